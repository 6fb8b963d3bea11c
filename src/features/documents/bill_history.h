// What a bill's history holds, without widgets: every replaced version of the bill and
// the changes this counter made to it that another counter's change replaced, each kept
// with what it would have made of the bill. Lost changes come first, newest first, then
// the versions, highest first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/local/app_database.h"
#include "features/documents/bill_snapshot.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct BillHistoryEntry {
  std::string key;        // "version-<n>" or "lost-<op id>": the entry's widget names
  std::string heading;    // "Version 2: ₹118.00" or "Not kept: Edit of Bill A-0001 ₹177.00"
  std::string changed;    // who replaced the version and when, or why the change was not kept
  BillSnapshot snapshot;  // the lines it had, or the lines a lost edit would have given
  bool notKept = false;
  bool operator==(const BillHistoryEntry&) const = default;
};

// lost: this counter's refused changes of the bill; those that did not lose to another
// counter's change are left out.
std::vector<BillHistoryEntry> billHistory(const AppLocalizations& t,
                                          const std::vector<InvoiceVersion>& versions,
                                          const std::vector<SyncRejection>& lost);

// How many of the refusals are changes of the bill that lost to another counter's.
std::size_t lostChangesOf(const std::string& billId, const std::vector<SyncRejection>& rejections);

// The text of the button that opens the history: the earlier versions while there are
// any, else the changes not kept; none when there is neither.
std::optional<std::string> billHistoryButton(const AppLocalizations& t, std::int64_t version,
                                             std::size_t lostChanges);

}  // namespace morvane
