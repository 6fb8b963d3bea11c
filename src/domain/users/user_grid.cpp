// Reading, writing and asking a permission grid. Anything malformed in what was read allows
// less, never more: a grid narrows the user's rights.
#include "domain/users/user_grid.h"

#include <algorithm>

namespace morvane {

namespace {

using Json = nlohmann::ordered_json;

// The text elements of a list; other elements are passed over.
std::vector<std::string> texts(const Json& value) {
  std::vector<std::string> out;
  if (!value.is_array()) return out;
  for (const Json& v : value) {
    if (v.is_string()) out.push_back(v.get<std::string>());
  }
  return out;
}

// A value that is not an object gives an empty grid, not an unset one, so can() then refuses every
// action. A row whose actions are not a list keeps its name but gets no actions: {"counter":
// "full"} allows nothing on "counter", while {"counter": ["full"]} allows everything there.
GridPermissions rowsOf(const Json& value) {
  GridPermissions out;
  if (!value.is_object()) return out;
  for (const auto& [row, actions] : value.items()) out.emplace_back(row, texts(actions));
  return out;
}

Json rowsJson(const GridPermissions& rows) {
  Json out = Json::object();
  for (const auto& [row, actions] : rows) out[row] = actions;
  return out;
}

// An absent key and a null both give nullptr, so the caller's field keeps its default. The pointer
// leads into json and is valid only as long as json is.
const Json* member(const Json& json, const char* key) {
  if (!json.is_object()) return nullptr;
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace

UserGrid::UserGrid(std::optional<GridPermissions> permissions, std::string scope,
                   std::optional<std::vector<std::string>> firmIds,
                   std::vector<std::pair<std::string, GridPermissions>> firmPermissions)
    : permissions_(std::move(permissions)),
      scope_(std::move(scope)),
      firmIds_(std::move(firmIds)),
      firmPermissions_(std::move(firmPermissions)) {}

UserGrid UserGrid::fromJson(const Json& json) {
  UserGrid g;
  if (const Json* p = member(json, "permissions")) g.permissions_ = rowsOf(*p);
  if (const Json* s = member(json, "scope")) {
    // A scope that is not text cannot be trusted to mean "all": it limits to own bills.
    g.scope_ = s->is_string() ? s->get<std::string>() : "own";
  }
  if (const Json* f = member(json, "firm_ids")) g.firmIds_ = texts(*f);
  if (const Json* fp = member(json, "firm_permissions"); fp && fp->is_object()) {
    for (const auto& [firm, rows] : fp->items())
      g.firmPermissions_.emplace_back(firm, rowsOf(rows));
  }
  return g;
}

Json UserGrid::toJson() const {
  Json out = Json::object();
  // Null and an empty object mean opposite things: fromJson() reads null back as unset, which
  // allows everything, and {} as a grid that allows nothing.
  out["permissions"] = permissions_ ? rowsJson(*permissions_) : Json(nullptr);
  out["scope"] = scope_;
  out["firm_ids"] = firmIds_ ? Json(*firmIds_) : Json(nullptr);
  Json firms = Json::object();
  for (const auto& [firm, rows] : firmPermissions_) firms[firm] = rowsJson(rows);
  out["firm_permissions"] = std::move(firms);
  return out;
}

bool UserGrid::can(std::string_view row, std::string_view action) const {
  if (!permissions_) return true;
  for (const auto& [name, actions] : *permissions_) {
    if (name != row) continue;
    // The first row of that name decides; a later row with the same name is not looked at.
    return std::any_of(actions.begin(), actions.end(),
                       [&](const std::string& a) { return a == action || a == "full"; });
  }
  return false;
}

// One allowed row is enough. An empty list of rows gives false, even for a grid without
// permissions.
bool UserGrid::canAny(const std::vector<std::string>& rows, std::string_view action) const {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return can(row, action); });
}

bool UserGrid::canFirm(std::string_view firmId) const {
  if (!firmIds_) return true;
  return std::find(firmIds_->begin(), firmIds_->end(), firmId) != firmIds_->end();
}

// The firm's rows replace the general ones whole and are not merged with them, so a row missing
// from the firm's entry is refused. Scope and firm list stay as they were, and whether the user
// may work in the firm at all is a separate question for canFirm().
UserGrid UserGrid::forFirm(const std::optional<std::string>& firmId) const {
  UserGrid g = *this;
  if (!firmId) return g;
  for (const auto& [firm, rows] : firmPermissions_) {
    if (firm == *firmId) {
      g.permissions_ = rows;
      break;
    }
  }
  return g;
}

// A kind not named here falls to "sale_docs". Where two rows come back, canAny() is content with
// either.
std::vector<std::string> UserGrid::documentRows(std::string_view kind) {
  if (kind == "sale") return {"sale_invoice", "counter"};
  if (kind == "sale_order") return {"sale_docs", "sale_order"};
  if (kind == "purchase" || kind == "purchase_order" || kind == "debit_note") {
    return {"purchase_docs"};
  }
  return {"sale_docs"};
}

}  // namespace morvane
