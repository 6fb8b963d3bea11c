// The rules of the phone shell, without widgets: which tab shows which branch, which
// floating button a page gets, the new-document options that the edit rights allow and
// the app bar's title. HomeShell and showNewMenu show what these decide.
#pragma once

#include <string>
#include <vector>

namespace morvane {

class AppLocalizations;

struct NewOption {
  std::string icon;
  std::string label;
  std::string path;  // empty: add an expense instead of opening a page
  std::string key;
};

struct ShellTab {
  std::string icon;
  std::string selectedIcon;
  std::string label;
};

enum class ShellFab { none, newMenu, newSale };

class HomeShellModel {
 public:
  static constexpr int kReportsBranch = 3;

  // The tab shown selected for a branch (the reports branch shows the Dashboard tab).
  static int tabOfBranch(int branch);
  static int branchOfTab(int tab);
  static std::vector<ShellTab> tabs(const AppLocalizations& texts);

  // The options in their fixed order, each only when the edit rights allow it.
  static std::vector<NewOption> newOptions(const AppLocalizations& texts,
                                           const std::vector<std::string>& editRights);
  // The floating button of a branch showing depth pages; none also when the new menu
  // would have no option, and over a page pushed on the tab's own (depth above 1), whose
  // own buttons it would cover.
  static ShellFab floatingButton(bool wide, bool canWrite, int branch, int depth,
                                 const std::vector<std::string>& editRights);

  // The app bar's title: the trimmed business name, or "Add your shop name" (muted).
  struct Title {
    std::string text;
    bool muted = false;
    bool operator==(const Title&) const = default;
  };
  static Title title(const AppLocalizations& texts, const std::string& businessName);
  // Where the title leads: the settings hub searching for the business profile.
  static std::string profileSearch(const AppLocalizations& texts);
};

}  // namespace morvane
