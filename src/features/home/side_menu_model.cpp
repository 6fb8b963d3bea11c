// The side menu's rules. The open set keeps the order in which groups were opened, as
// the saved preference does.
#include "features/home/side_menu_model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Maps the start of a path to the menu entry it belongs to. The first match wins, so longer
// prefixes must stand before shorter ones: "/settings/godowns" after "/settings" would never be
// reached, nor "/items/barcodes" after "/item". "/bill/12" gives "/documents/sale".
constexpr std::array<std::pair<const char*, const char*>, 20> kSections{{
    {"/settings/godowns", "/settings/godowns"},
    {"/transfers", "/settings/godowns"},
    {"/items/barcodes", "/items/barcodes"},
    {"/party", "/parties"},
    {"/item", "/items"},
    {"/reports", "/reports"},
    {"/staff", "/staff"},
    {"/settings", "/settings"},
    {"/expenses", "/expenses"},
    {"/money-accounts", "/money-accounts"},
    {"/reminders", "/reminders"},
    {"/repeat-bills", "/repeat-bills"},
    {"/purchase/", "/documents/purchase"},
    {"/quotation/", "/documents/quotation"},
    {"/sale-order/", "/documents/sale_order"},
    {"/challan/", "/documents/delivery_challan"},
    {"/order/", "/documents/purchase_order"},
    {"/proforma/", "/documents/proforma"},
    {"/return/", "/documents/credit_note"},
    {"/bill/", "/documents/sale"},
}};

}  // namespace

std::string SideMenuModel::section(const std::string& path) {
  for (const auto& [prefix, section] : kSections) {
    if (path.starts_with(prefix)) return section;
  }
  // A path without a matching prefix, such as "/parties", is its own section.
  return path;
}

std::vector<std::string> SideMenuModel::defaultOpenGroups(std::optional<bool> productsOpen) {
  std::vector<std::string> ids;
  // With no saved choice the products group stays closed. It goes in before "sale" because the
  // position counts as the order of opening.
  if (productsOpen.value_or(false)) ids.push_back("products");
  ids.push_back("sale");
  return ids;
}

Destination SideMenuModel::settingsEntry(const std::string& label) {
  return {"/settings", "settings", label, {"setting"}, false};
}

// Opens no group by itself. Groups should be set before the path, since setPath looks the section
// up in them and skips a section it has already handled.
void SideMenuModel::setGroups(std::vector<NavGroup> groups, Destination settings) {
  groups_ = std::move(groups);
  settings_ = std::move(settings);
}

void SideMenuModel::setPath(const std::string& path) {
  section_ = section(path);
  // A group is opened only on entering a new section. Someone who closes the sale group and moves
  // from "/bill/1" to "/bill/2" therefore finds it still closed.
  if (lastSection_ == section_) return;
  lastSection_ = section_;
  if (const auto group = currentGroup()) addOpen({*group});
}

// Groups without an id are passed over, so an entry found only there gives no current group.
std::optional<std::string> SideMenuModel::currentGroup() const {
  for (const auto& g : groups_) {
    if (!g.id) continue;
    for (const auto& e : g.entries)
      if (e.path == section_) return g.id;
  }
  return std::nullopt;
}

std::string SideMenuModel::query() const { return text::lowerUnicode(text::trim(filter_)); }

SideMenuModel::Matches SideMenuModel::matches() const {
  Matches m;
  const std::string q = query();
  for (const auto& g : groups_)
    for (const auto& e : g.entries)
      if (e.matches(q)) m.main.push_back(e);
  if (settings_.matches(q)) m.main.push_back(settings_);
  for (const auto& e : settingsList_)
    if (e.matches(q)) m.settings.push_back(e);
  return m;
}

// Main entries come before settings entries, each in menu order. A filter that is blank after
// trimming has no target, so Enter does nothing useful by accident.
std::optional<Destination> SideMenuModel::enterTarget() const {
  if (query().empty()) return std::nullopt;
  auto m = matches();
  if (!m.main.empty()) return m.main.front();
  if (!m.settings.empty()) return m.settings.front();
  return std::nullopt;
}

bool SideMenuModel::isOpen(const std::string& groupId) const {
  return std::find(open_.begin(), open_.end(), groupId) != open_.end();
}

void SideMenuModel::addOpen(const std::vector<std::string>& ids) {
  for (const auto& id : ids)
    if (!isOpen(id)) open_.push_back(id);
}

// A reopened group goes to the end: from products, sale, toggling products twice leaves sale,
// products. The whole set is returned in that order.
std::vector<std::string> SideMenuModel::toggle(const std::string& groupId) {
  const auto at = std::find(open_.begin(), open_.end(), groupId);
  if (at != open_.end()) {
    open_.erase(at);
  } else {
    open_.push_back(groupId);
  }
  return open_;
}

bool SideMenuModel::isSelected(const Destination& d) const {
  return !d.inSettings && filter_.empty() && d.path == section_;
}

// The heading stands in for its entry while the group is closed; once open, the entry itself can
// be marked instead.
bool SideMenuModel::headingSelected(const NavGroup& g) const {
  return g.id && !isOpen(*g.id) && currentGroup() == g.id;
}

// Clears the filter, then gives the path to open. A settings entry such as "/settings/backup"
// yields "/settings" with its own path second; one starting with "/settings?" already addresses
// that page and is returned alone.
SideMenuModel::Opening SideMenuModel::open(const Destination& d) {
  filter_.clear();
  if (!d.inSettings || d.path.starts_with("/settings?")) return {d.path, std::nullopt};
  return {"/settings", d.path};
}

}  // namespace morvane
