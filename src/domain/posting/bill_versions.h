// Ids of a document's successive versions. Editing, binning or restoring a bill or a payment
// raises its version; the local store undoes version n by mirror rows keyed for n + 1 and posts
// version n + 1 under re-keyed ids. Every id here is derived from the document alone, so the
// rows to undo are found, and written once, on every computer. Cancelling is not versioned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/tables.h"
#include "domain/posting/posting_drafts.h"

namespace morvane {

class BillVersions {
 public:
  // The posting under the ids of version n: unchanged for n <= 1, else the journal, each entry
  // and each movement re-keyed with "v", n, ":" and the old id. The journal is re-checked.
  static Posting versioned(const Posting& posting, std::int64_t version);

  // The journals a bill of this kind posted at version n: a sale its own, its commission and
  // its TDS; a purchase its own and its TCS; a credit note its own, the commission taken
  // back and the TDS given back; a debit note its own and the TCS given back; any other
  // kind none.
  static std::vector<std::string> journalIds(std::string_view kind, std::string_view billId,
                                             std::int64_t version);
  // The stock movements of those lines at version n; empty for kinds that move no stock.
  static std::vector<std::string> movementIds(std::string_view kind,
                                              const std::vector<std::string>& lineIds,
                                              std::int64_t version);

  // The mirror rows that undo a stored row for the version newVersion: ids (and a mirror
  // entry's journal id) keyed "edit:", newVersion, ":" and the old id; debit and credit swapped,
  // or the quantity negated; every other column, the date included, copied.
  static LedgerEntry reversal(const LedgerEntry& entry, std::int64_t newVersion);
  static StockMovement reversal(const StockMovement& movement, std::int64_t newVersion);
};

}  // namespace morvane
