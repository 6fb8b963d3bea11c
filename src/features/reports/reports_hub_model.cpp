/*
 * Decides what the reports hub offers and finds. The constructor turns the facts about a user into
 * two key lists, one of catalogue reports and one of page entries, and the instance methods work
 * from those lists. Group order and membership come from a fixed table that is filtered by the
 * lists on each call, so search results follow the table and not the catalogue. A model is a
 * snapshot: when rights or settings change, the caller builds a new one.
 */
#include "features/reports/reports_hub_model.h"

#include <algorithm>

#include "core/text/text_scanner.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Texts = AppLocalizations;

// Texts are held as pointers to getters, not as strings, so one static table serves every
// language.
struct PageEntry {
  const char* key;
  const char* icon;
  std::string (Texts::*title)() const;
  std::string (Texts::*hint)() const;
  const char* right;
  const char* route;
};

const std::vector<PageEntry>& pageEntries() {
  static const std::vector<PageEntry> entries{
      {"activity", "document-open-recent", &Texts::whoDidWhat, &Texts::whoDidWhatHint, "admin",
       "/reports/activity"},
      {"export", "package-x-generic", &Texts::exportTitle, &Texts::exportHint, "reports",
       "/reports/export"},
      {"money-accounts", "wallet-open", &Texts::moneyAccounts, &Texts::moneyAccountsHint, "reports",
       "/money-accounts"}};
  return entries;
}

// The returned pointer aims into the static table, which never changes, so it stays valid after
// the call.
const PageEntry* pageEntry(const std::string& key) {
  for (const auto& e : pageEntries()) {
    if (key == e.key) return &e;
  }
  return nullptr;
}

bool holds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

ReportText textOf(std::string (Texts::*get)() const) {
  return [get](const Texts& t) { return (t.*get)(); };
}

}  // namespace

// Report keys and page keys are mixed here, as with "counter" and "money-accounts" under cash. A
// key must stand in a group to be listed or found by search; one that the user may not see is
// passed over. The static vector also lets callers keep and compare ReportGroup pointers across
// models.
const std::vector<ReportGroup>& reportGroups() {
  static const std::vector<ReportGroup> groups{
      {"transactions",
       "view-list-details",
       textOf(&Texts::repGroupTransactions),
       {"sales", "purchases", "item-sales", "daybook", "pending-orders", "by-field", "expenses",
        "bill-history"}},
      {"parties",
       "system-users",
       textOf(&Texts::repGroupParties),
       {"ageing", "party-history", "salesmen", "commission", "loyalty"}},
      {"inventory",
       "package-x-generic",
       textOf(&Texts::repGroupInventory),
       {"stock", "expiring", "serials", "brands", "containers", "schedule-register"}},
      {"gst",
       "accessories-calculator",
       textOf(&Texts::repGroupGst),
       {"gst", "gst-purchases", "tds-tcs"}},
      {"cash", "wallet-open", textOf(&Texts::repGroupCash), {"counter", "money-accounts"}},
      {"business",
       "office-chart-line",
       textOf(&Texts::repGroupBusiness),
       {"profit", "bill-profit", "position", "staff", "year-end", "activity", "export"}},
  };
  return groups;
}

// A page needs exactly its own right: "admin" alone gives "activity" but neither "export" nor
// "money-accounts".
ReportsHubModel::ReportsHubModel(ReportOfferFacts facts) {
  for (const auto& def : reportDefs()) {
    if (reportOffered(def, facts)) reports_.push_back(def.key);
  }
  for (const auto& page : pageEntries()) {
    if (holds(facts.rights, page.right)) pages_.emplace_back(page.key);
  }
}

bool ReportsHubModel::visibleReport(const std::string& key) const { return holds(reports_, key); }

std::vector<std::string> ReportsHubModel::members(const ReportGroup& group) const {
  std::vector<std::string> out;
  for (const auto& key : group.reportKeys) {
    if (holds(reports_, key) || holds(pages_, key)) out.push_back(key);
  }
  return out;
}

std::vector<const ReportGroup*> ReportsHubModel::visibleGroups() const {
  std::vector<const ReportGroup*> out;
  for (const auto& group : reportGroups()) {
    if (!members(group).empty()) out.push_back(&group);
  }
  return out;
}

// Only reports count here, so a user with nothing but page entries gets none, and listMode then
// keeps the hub on its list. A chosen report that is no longer offered falls back in the same way
// as no choice.
std::optional<std::string> ReportsHubModel::shownReport(
    const std::optional<std::string>& chosen) const {
  if (chosen && visibleReport(*chosen)) return chosen;
  if (visibleReport("sales")) return std::string("sales");
  if (!reports_.empty()) return reports_.front();
  return std::nullopt;
}

const ReportGroup* ReportsHubModel::currentGroup(const std::optional<std::string>& shown) const {
  if (!shown) return nullptr;
  for (const ReportGroup* group : visibleGroups()) {
    if (holds(members(*group), *shown)) return group;
  }
  return nullptr;
}

// A false result means that shown holds a value, and callers may then dereference it. A query of
// blanks alone does not open the list.
bool ReportsHubModel::listMode(const std::string& query, const std::optional<std::string>& shown) {
  return !text::trim(query).empty() || !shown;
}

// A key known to neither table is shown under its own name with no icon.
HubEntry ReportsHubModel::entry(const AppLocalizations& t, const std::string& key) const {
  if (const PageEntry* page = pageEntry(key)) {
    return {key, page->icon, (t.*(page->title))(), (t.*(page->hint))()};
  }
  const ReportDef* def = reportDef(key);
  if (def == nullptr) return {key, "", key, ""};
  return {key, def->icon, def->title(t), def->hint ? def->hint(t) : std::string()};
}

bool ReportsHubModel::matches(const std::string& query, const std::string& title,
                              const std::string& hint) {
  const std::string haystack = text::lowerUnicode(title + " " + hint);
  const std::string lowered = text::lowerUnicode(query);
  TextScanner words(lowered);
  // Words match as substrings in any order: "pur GST" finds the title "GST purchases", since "pur"
  // and "gst" both occur in the lowered text. An empty query never enters the loop and matches
  // everything, which fills the list when there is no report to show.
  for (words.skipBlanks(); !words.atEnd(); words.skipBlanks()) {
    const std::string_view word = words.take([](char c) { return !TextScanner::isBlank(c); });
    if (haystack.find(word) == std::string::npos) return false;
  }
  return true;
}

std::vector<HubEntry> ReportsHubModel::matching(const AppLocalizations& t,
                                                const std::string& query) const {
  std::vector<HubEntry> out;
  for (const ReportGroup* group : visibleGroups()) {
    for (const auto& key : members(*group)) {
      HubEntry e = entry(t, key);
      if (matches(query, e.title, e.hint)) out.push_back(std::move(e));
    }
  }
  return out;
}

std::optional<std::string> ReportsHubModel::pageOf(const std::string& key) {
  if (const PageEntry* page = pageEntry(key)) return std::string(page->route);
  return std::nullopt;
}

}  // namespace morvane
