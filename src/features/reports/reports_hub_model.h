// The rules of the reports hub: the six fixed groups of the catalogue's reports and the
// three page entries (the change log, the period export and the money accounts), which of
// them the signed-in user sees, the report shown (the chosen one, else "sales", else the
// first visible), its group, list or report mode, the search and what choosing an entry
// does. The hub remembers the last chosen report in "reports.last".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/reports/report_defs.h"

namespace morvane {

struct ReportGroup {
  std::string key;
  std::string icon;  // a freedesktop icon name
  ReportText title;
  std::vector<std::string> reportKeys;
};

// The six groups, in the order shown.
const std::vector<ReportGroup>& reportGroups();

// A report or page entry as the hub lists it.
struct HubEntry {
  std::string key;
  std::string icon;
  std::string title;
  std::string hint;
};

class ReportsHubModel {
 public:
  static constexpr const char* kLastKey = "reports.last";

  explicit ReportsHubModel(ReportOfferFacts facts);

  bool nothingVisible() const { return reports_.empty() && pages_.empty(); }
  bool visibleReport(const std::string& key) const;
  // The groups with a visible member, in order, and each one's visible members.
  std::vector<const ReportGroup*> visibleGroups() const;
  std::vector<std::string> members(const ReportGroup& group) const;

  std::optional<std::string> shownReport(const std::optional<std::string>& chosen) const;
  // The first visible group holding the shown report; none without one.
  const ReportGroup* currentGroup(const std::optional<std::string>& shown) const;
  static bool listMode(const std::string& query, const std::optional<std::string>& shown);

  HubEntry entry(const AppLocalizations& texts, const std::string& key) const;
  // Every word of the query is in the title and hint, in any letter case.
  static bool matches(const std::string& query, const std::string& title, const std::string& hint);
  // The matching entries of the visible groups, in order.
  std::vector<HubEntry> matching(const AppLocalizations& texts, const std::string& query) const;

  // The page a page entry opens, or none for a report (which becomes the chosen one).
  static std::optional<std::string> pageOf(const std::string& key);
  // The remembered report is taken only while nothing was chosen.
  static bool restores(const std::optional<std::string>& chosen,
                       const std::optional<std::string>& remembered) {
    return !chosen && remembered.has_value();
  }

 private:
  std::vector<std::string> reports_;  // visible, in catalogue order
  std::vector<std::string> pages_;    // visible page entries
};

}  // namespace morvane
