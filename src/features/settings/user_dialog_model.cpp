/*
 * Holds what the dialog has collected and turns it into one add or change request. A missing firm
 * list means all firms, while an empty one means none is ticked. There is one main grid plus
 * optional grids for single firms, and ticksFor_ selects which of them editedGrid reads and
 * applyEdit writes. The caller runs check and noFirmChosen before save, which does not repeat
 * them.
 */
#include "features/settings/user_dialog_model.h"

#include <algorithm>

#include "core/text/text_scanner.h"
#include "domain/units/unicode_text.h"
#include "features/settings/team_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Drops the prefix only at the very start: "+919000000000" becomes "9000000000", and a number
// without it comes back unchanged.
std::string phoneDigits(const std::string& stored) {
  return stored.rfind("+91", 0) == 0 ? stored.substr(3) : stored;
}

}  // namespace

UserDialogModel::UserDialogModel(TeamOverview overview, std::optional<TeamMember> editing,
                                 std::vector<FirmChoice> activeFirms)
    : overview_(std::move(overview)), editing_(std::move(editing)), firms_(std::move(activeFirms)) {
  // A new person starts with no role, an empty grid, scope "all" and all firms.
  if (!editing_) return;
  name = editing_->name.value_or("");
  phone = phoneDigits(editing_->phone);
  const auto& roles = assignableRoles();
  // A stored role that is not among the assignable ones is taken as "staff"; the grid and scope
  // below still come from the stored person.
  role_ = std::find(roles.begin(), roles.end(), editing_->role) != roles.end() ? editing_->role
                                                                               : "staff";
  main_ = editing_->permissions;
  scope_ = editing_->scope;
  firmList_ = editing_->firmIds;
  perFirm_ = editing_->firmPermissions;
}

// A role without a definition gets an empty grid and scope "all". The firm list is left as it was.
void UserDialogModel::chooseRole(const std::string& role) {
  role_ = role;
  const Json* definition = overview_.definitionOf(role);
  main_ = definition != nullptr ? definitionGrid(*definition) : GridPermissions{};
  scope_ = definition != nullptr ? definitionScope(*definition) : "all";
  perFirm_.clear();
  ticksFor_.reset();
}

void UserDialogModel::setAllFirms(bool all) {
  if (all) {
    firmList_.reset();
    return;
  }
  // Starts with every active firm ticked, so access narrows only as boxes are cleared.
  firmList_.emplace();
  for (const auto& firm : firms_) firmList_->push_back(firm.id);
}

bool UserDialogModel::firmTicked(const std::string& firmId) const {
  return !firmList_ || std::find(firmList_->begin(), firmList_->end(), firmId) != firmList_->end();
}

void UserDialogModel::setFirm(const std::string& firmId, bool ticked) {
  if (!firmList_) return;  // every firm: the single boxes are not shown
  auto& list = *firmList_;
  // Erasing before adding keeps an id from being listed twice. Ticking "a" in [a, b] gives [b, a].
  list.erase(std::remove(list.begin(), list.end(), firmId), list.end());
  if (ticked) list.push_back(firmId);
  if (!ticked && ticksFor_ == firmId) ticksFor_.reset();
}

const Json* UserDialogModel::definition() const {
  return role_ ? overview_.definitionOf(*role_) : nullptr;
}

std::vector<UserDialogModel::FirmChoice> UserDialogModel::ticksChips() const {
  std::vector<FirmChoice> out;
  if (!showsFirms()) return out;
  for (const auto& firm : firms_) {
    if (firmTicked(firm.id)) out.push_back(firm);
  }
  return out;
}

void UserDialogModel::chooseTicksFor(const std::optional<std::string>& firmId) {
  ticksFor_ = firmId;
}

bool UserDialogModel::firmHasOwnTicks(const std::string& firmId) const {
  return std::any_of(perFirm_.begin(), perFirm_.end(),
                     [&](const auto& entry) { return entry.first == firmId; });
}

void UserDialogModel::setOwnTicks(bool own) {
  if (!ticksFor_) return;
  const std::string firm = *ticksFor_;
  // The old entry goes first, so a firm has at most one grid. Later edits of the main grid don't
  // reach the copy.
  std::erase_if(perFirm_, [&](const auto& entry) { return entry.first == firm; });
  if (own) perFirm_.emplace_back(firm, main_);
}

std::optional<GridPermissions> UserDialogModel::editedGrid() const {
  if (!ticksFor_) return main_;
  for (const auto& [firm, grid] : perFirm_) {
    if (firm == *ticksFor_) return grid;
  }
  return std::nullopt;
}

void UserDialogModel::applyEdit(const GridPermissions& grid, const std::string& scope) {
  // The scope is one value for the person, so an edit made for a single firm sets it too.
  scope_ = scope;
  if (!ticksFor_) {
    main_ = grid;
    return;
  }
  for (auto& [firm, own] : perFirm_) {
    if (firm == *ticksFor_) own = grid;
  }
}

UserDialogModel::FieldErrors UserDialogModel::check(const AppLocalizations& t) const {
  FieldErrors errors;
  if (text::trim(name).empty()) errors.name = t.nameRequired();
  if (!editing_) {
    const std::string mobile = text::trim(phone);
    const bool indianMobile =
        TextScanner::allOf(mobile, 10, 10, TextScanner::isDigit) && mobile.front() >= '6';
    if (!indianMobile) errors.phone = t.invalidPhone();
  }
  if (!role_) errors.role = t.gridChooseRole();
  return errors;
}

void UserDialogModel::save(ApiClient& api, const ApiTenant& tenant) const {
  // Starts as an object, so that without own ticks {} is sent and not null.
  Json perFirm = Json::object();
  for (const auto& [firm, grid] : perFirm_) perFirm[firm] = gridJson(grid);
  // All firms are sent as null, chosen firms as an array of ids.
  const Json firmIds = firmList_ ? Json(*firmList_) : Json();
  const std::string role = role_.value_or("staff");
  if (editing_) {
    api.changeUser(tenant, editing_->id, text::trim(name), role, gridJson(main_), scope_, firmIds,
                   perFirm);
  } else {
    api.addUser(tenant, "+91" + text::trim(phone), text::trim(name), role, gridJson(main_), scope_,
                firmIds, perFirm);
  }
}

}  // namespace morvane
