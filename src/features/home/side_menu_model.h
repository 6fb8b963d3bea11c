// The rules of the desktop side menu, without widgets: the section a path belongs to and
// the group that holds it, the filter and its matches with the Enter target, the open
// groups (what the preferences held, the current group opened on arrival, the set to
// save after a toggle) and what opening an entry does. The side menu widget keeps one
// for as long as it is shown and feeds it the groups of every build.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/home/nav_groups.h"

namespace morvane {

class SideMenuModel {
 public:
  static constexpr const char* kOpenGroupsKey = "menu_open_groups";
  static constexpr const char* kProductsOpenKey = "menu_products_open";

  // The menu section of a path: the first matching prefix of the section table, else the
  // path itself.
  static std::string section(const std::string& path);
  // The groups to open when the preferences hold no list: "products" when the earlier
  // layout had it open, then "sale".
  static std::vector<std::string> defaultOpenGroups(std::optional<bool> productsOpen);

  // The bottom Settings entry, always present.
  static Destination settingsEntry(const std::string& label);

  void setGroups(std::vector<NavGroup> groups, Destination settings);
  void setSettingsList(std::vector<Destination> list) { settingsList_ = std::move(list); }
  const std::vector<NavGroup>& groups() const { return groups_; }
  const Destination& settings() const { return settings_; }

  // A new path: when its section differs from the last one seen, the current group joins
  // the open set (not saved).
  void setPath(const std::string& path);
  const std::string& currentSection() const { return section_; }
  // The first group with an id that holds an entry whose path is the section.
  std::optional<std::string> currentGroup() const;

  void setFilter(std::string text) { filter_ = std::move(text); }
  const std::string& filter() const { return filter_; }
  // The filter trimmed and in lower case.
  std::string query() const;

  struct Matches {
    std::vector<Destination> main;      // every group's matches, then the Settings entry
    std::vector<Destination> settings;  // matches of the settings list
    bool empty() const { return main.empty() && settings.empty(); }
  };
  Matches matches() const;
  // What Enter opens: the first main match, else the first settings match.
  std::optional<Destination> enterTarget() const;

  bool isOpen(const std::string& groupId) const;
  const std::vector<std::string>& openGroups() const { return open_; }
  // Adds ids read from the preferences (the default when none were stored).
  void addOpen(const std::vector<std::string>& ids);
  // Opens or closes the group; returns the whole open set, in order, to save.
  std::vector<std::string> toggle(const std::string& groupId);

  // An entry shown selected: a main entry whose path is the section, while not filtering.
  bool isSelected(const Destination& d) const;
  // A closed heading of the current group is shown selected.
  bool headingSelected(const NavGroup& g) const;

  // What opening an entry does: go to a location, then maybe push a page on top of it.
  struct Opening {
    std::string go;
    std::optional<std::string> push;
    bool operator==(const Opening&) const = default;
  };
  // Empties the filter.
  Opening open(const Destination& d);

 private:
  std::vector<NavGroup> groups_;
  Destination settings_;
  std::vector<Destination> settingsList_;
  std::string filter_;
  std::vector<std::string> open_;
  std::optional<std::string> lastSection_;
  std::string section_;
};

}  // namespace morvane
