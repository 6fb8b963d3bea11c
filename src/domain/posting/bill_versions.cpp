// Re-keying and reversal ids of document versions; the kinds' journal and stock lists mirror
// the posting rules of each kind.
#include "domain/posting/bill_versions.h"

#include <optional>
#include <utility>

#include "domain/ids/deterministic_id.h"
#include "domain/ids/id_text.h"
#include "domain/posting/source_type.h"
#include "domain/posting/stock_kind.h"

namespace morvane {

namespace {

// Derives the ids under which a document's later versions are posted, found again and undone.
// versioned() rewrites a fresh posting, while journalIds() and movementIds() recompute the ids of
// a version from the bill and line ids, with no stored row to read. The reversal() pair then turns
// each stored row into its mirror. The lists by kind have to follow PostingRules, or rows of a
// version would be missed.
std::string rekey(std::int64_t version, std::string_view id) {
  return DeterministicId::uuid5("v" + std::to_string(version) + ":" + lowerId(id));
}

std::vector<SourceType> journalSources(std::string_view kind) {
  if (kind == "sale") return {SourceType::invoice, SourceType::commission, SourceType::tds};
  if (kind == "purchase") return {SourceType::purchase, SourceType::tcs};
  if (kind == "credit_note") {
    return {SourceType::creditNote, SourceType::commissionCancel, SourceType::tdsCancel};
  }
  if (kind == "debit_note") return {SourceType::debitNote, SourceType::tcsCancel};
  // A delivery challan ends here as well: it moves stock but posts no journal.
  return {};
}

std::optional<StockKind> stockKindOf(std::string_view kind) {
  if (kind == "sale") return StockKind::invoice;
  if (kind == "purchase") return StockKind::purchase;
  if (kind == "delivery_challan") return StockKind::challan;
  if (kind == "credit_note") return StockKind::creditNote;
  if (kind == "debit_note") return StockKind::debitNote;
  return std::nullopt;
}

}  // namespace

Posting BillVersions::versioned(const Posting& posting, std::int64_t version) {
  if (version <= 1) return posting;
  Posting out;
  if (posting.journal) {
    const JournalDraft& j = *posting.journal;
    // JournalDraft has no setters, so the entries are copied, re-keyed and passed to a new draft.
    // Amounts and source id stay the same, so a balanced journal still balances.
    std::vector<EntryDraft> entries = j.entries();
    for (EntryDraft& e : entries) e.id = rekey(version, e.id);
    out.journal = JournalDraft(DeterministicId::versioned(version, j.id()), j.date(),
                               j.sourceType(), j.sourceId(), std::move(entries));
  }
  out.movements = posting.movements;
  for (StockMovementDraft& m : out.movements) m.id = rekey(version, m.id);
  return out;
}

std::vector<std::string> BillVersions::journalIds(std::string_view kind, std::string_view billId,
                                                  std::int64_t version) {
  std::vector<std::string> out;
  // Gives an id for each possible source, posted or not: a sale yields three even when it had no
  // commission or TDS, so an id may match no stored row.
  for (const SourceType s : journalSources(kind)) {
    out.push_back(DeterministicId::versioned(version, DeterministicId::journal(s, billId)));
  }
  return out;
}

std::vector<std::string> BillVersions::movementIds(std::string_view kind,
                                                   const std::vector<std::string>& lineIds,
                                                   std::int64_t version) {
  const std::optional<StockKind> stock = stockKindOf(kind);
  if (!stock) return {};
  std::vector<std::string> out;
  out.reserve(lineIds.size());
  // One id per line in the order given, including lines that moved no stock.
  for (const std::string& line : lineIds) {
    out.push_back(
        DeterministicId::versioned(version, DeterministicId::stockMovement(*stock, line)));
  }
  return out;
}

LedgerEntry BillVersions::reversal(const LedgerEntry& entry, std::int64_t newVersion) {
  LedgerEntry m = entry;
  m.id = DeterministicId::edit(newVersion, entry.id);
  // Depends only on the version and the old journal id, so the mirrors of one journal's entries
  // share one new journal.
  m.journalId = DeterministicId::edit(newVersion, entry.journalId);
  // A debit of 500 becomes a credit of 500, so the row and its mirror cancel out on the same
  // account.
  std::swap(m.debitPaise, m.creditPaise);
  return m;
}

StockMovement BillVersions::reversal(const StockMovement& movement, std::int64_t newVersion) {
  StockMovement m = movement;
  m.id = DeterministicId::edit(newVersion, movement.id);
  m.qtyDeltaMilli = -movement.qtyDeltaMilli;
  return m;
}

}  // namespace morvane
