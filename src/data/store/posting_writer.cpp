// Insert-or-ignore writes of journals, movements, mirrors and serial entries.
#include "data/store/posting_writer.h"

#include <algorithm>
#include <array>

#include "data/store/payload_readers.h"
#include "data/store/row_writes.h"
#include "domain/posting/bill_versions.h"

namespace morvane {
namespace {

// Turns postings into rows of ledger entries, stock movements and serial entries, and adds mirror
// rows for postings already stored. _post settles the journal's firm, then writes entries and
// movements in batches through insertRows, with the serial entries of each batch following its
// movements. _reverse works from the stored rows instead of a posting and writes them one at a
// time. Every insert ignores an id that is already there, so repeating a call with the same ids
// adds nothing.
SqlValue optionalText(const std::optional<std::string>& v) { return v ? SqlValue{*v} : SqlValue{}; }

int signOf(std::int64_t qty) { return qty > 0 ? 1 : (qty < 0 ? -1 : 0); }

// Gives none when the bill is not stored, and the journal is then written without a firm.
std::optional<std::string> billFirm(StoreContext& ctx, const std::string& invoiceId) {
  const auto found =
      ctx.db.query("SELECT firm_id FROM invoices WHERE id = ?", {SqlValue{invoiceId}});
  if (found.empty()) return std::nullopt;
  return rows::textOf(found.front(), "firm_id");
}

// An empty list is stored as NULL, the same as no list, which agrees with storedSerials reading an
// empty list as none.
std::optional<std::string> serialsText(const std::optional<std::vector<std::string>>& serials) {
  if (!serials || serials->empty()) return std::nullopt;
  return compactJson(nlohmann::ordered_json(*serials));
}

// The two rows every posting writes, many to a bill: one fixed statement head each and
// the values of each row bound in this order. The rows of one posting go in statements of
// up to kRowsPerStatement rows, so a bill runs one statement per table, not one per row.
constexpr std::string_view kEntryInsert =
    "INSERT OR IGNORE INTO ledger_entries (firm_id, id, journal_id, source_type, source_id, "
    "account, party_id, money_account_id, entry_date, debit_paise, credit_paise) VALUES ";
// Has to equal the number of columns in the statement head and of values bound for each entry in
// _post; a column added to one must be added to all three.
constexpr std::size_t kEntryValues = 11;
constexpr std::string_view kMovementInsert =
    "INSERT OR IGNORE INTO stock_movements (id, item_id, qty_delta_milli, kind, source_id, "
    "batch_id, serials, occurred_on, godown_id, firm_id) VALUES ";
// The same agreement holds here between the movement columns, this count and the values bound for
// a movement.
constexpr std::size_t kMovementValues = 10;
constexpr std::size_t kRowsPerStatement = 16;

// The statement texts of head for 1 to kRowsPerStatement rows of `values` values each.
using RowsTexts = std::array<std::string, kRowsPerStatement + 1>;
// Each text extends the one before by a row, so out[3] is the head followed by three groups of
// placeholders. out[0] stays empty and is never asked for, since a batch has at least one row.
RowsTexts rowsTexts(std::string_view head, std::size_t values) {
  const std::string row = "(" + rows::placeholders(values) + ")";
  RowsTexts out;
  std::string text(head);
  for (std::size_t n = 1; n <= kRowsPerStatement; ++n) {
    if (n > 1) text += ", ";
    text += row;
    out[n] = text;
  }
  return out;
}

// Writes `count` rows in statements of up to kRowsPerStatement rows: bindRow(i, binder)
// binds the values of row i where they lie, and written(first, end) follows each statement
// that wrote rows first to end.
template <class BindRow, class Written>
void insertRows(StoreContext& ctx, const RowsTexts& texts, std::size_t count, BindRow bindRow,
                Written written) {
  // With 35 rows the batches are 0 to 16, 16 to 32 and 32 to 35, using the texts for 16, 16 and 3
  // rows. With no rows the loop does not run and no statement is sent.
  for (std::size_t first = 0; first < count; first += kRowsPerStatement) {
    const std::size_t end = std::min(count, first + kRowsPerStatement);
    ctx.db.executeBinding(texts[end - first], [&](StatementBinder& binder) {
      for (std::size_t i = first; i < end; ++i) bindRow(i, binder);
    });
    written(first, end);
  }
}

}  // namespace

void _post(StoreContext& ctx, const Posting& posting, const std::optional<std::string>& firmId,
           const std::optional<std::string>& invoiceId) {
  std::optional<std::string> firm = firmId;
  // The bill is read only when there is a journal to write and no firm was given; movements carry
  // their own firm and do not need it.
  if (posting.journal && !firm && invoiceId) firm = billFirm(ctx, *invoiceId);
  // Wrapping the result picks the overload that does no lookup, so a firm that is still empty here
  // is final.
  _post(ctx, posting, StoredFirm{std::move(firm)}, invoiceId);
}

void _post(StoreContext& ctx, const Posting& posting, const StoredFirm& storedFirm,
           const std::optional<std::string>& invoiceId) {
  if (posting.journal) {
    // Built once, on the first posting with a journal, and shared by the later calls.
    static const RowsTexts texts = rowsTexts(kEntryInsert, kEntryValues);
    const JournalDraft& journal = *posting.journal;
    const std::optional<std::string>& firm = storedFirm.id;
    const std::vector<EntryDraft>& entries = journal.entries();
    insertRows(
        ctx, texts, entries.size(),
        [&](std::size_t i, StatementBinder& binder) {
          // Values are bound by position, so these calls must keep the column order of
          // kEntryInsert. Debit and credit are both integers, and the database would not notice if
          // they were swapped.
          const EntryDraft& entry = entries[i];
          binder.text(firm);
          binder.text(entry.id);
          binder.text(journal.id());
          binder.text(journal.sourceType().code());
          binder.text(journal.sourceId());
          binder.text(entry.account.code());
          binder.text(entry.partyId);
          binder.text(entry.moneyAccountId);
          binder.text(journal.date());
          binder.integer(entry.debitPaise);
          binder.integer(entry.creditPaise);
        },
        [](std::size_t, std::size_t) {});
  }
  static const RowsTexts movementTexts = rowsTexts(kMovementInsert, kMovementValues);
  const std::vector<StockMovementDraft>& movements = posting.movements;
  // The serials' texts, made before the statement that binds them.
  std::vector<std::optional<std::string>> serials;
  serials.reserve(movements.size());
  // The binder takes values where they lie, so each text has to outlive the statement; one made
  // inside the binding callback would be gone before the statement ran.
  for (const StockMovementDraft& m : movements) serials.push_back(serialsText(m.serials));
  insertRows(
      ctx, movementTexts, movements.size(),
      [&](std::size_t i, StatementBinder& binder) {
        // The order follows the columns of kMovementInsert. The serials come from the texts made
        // above, at the same index as the movement.
        const StockMovementDraft& m = movements[i];
        binder.text(m.id);
        binder.text(m.itemId);
        binder.integer(m.qtyMilli);
        binder.text(m.kind.code());
        binder.text(m.sourceId);
        binder.text(m.batchId);
        binder.text(serials[i]);
        binder.text(m.date);
        binder.text(m.godownId);
        binder.text(m.firmId);
      },
      [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
          const StockMovementDraft& m = movements[i];
          // A movement of -2000 gives its serials direction -1 and one of 2000 gives 1. The
          // movement's id is the start of each serial entry's id, which ties the entries to their
          // movement.
          _serialEntries(ctx, m.id, m.itemId, m.serials, signOf(m.qtyMilli), m.date,
                         std::string(m.kind.code()), invoiceId);
        }
      });
}

void _reverse(StoreContext& ctx, const std::vector<std::string>& journalIds,
              const std::vector<std::string>& movementIds, std::int64_t n,
              const std::string& documentId) {
  if (!journalIds.empty()) {
    const SqlArgs args(journalIds.begin(), journalIds.end());
    // Mirrors are made from the rows as stored, not from the document computed again, so they
    // answer what was really posted. The rowid order writes them in the order of the originals.
    const auto entries = ctx.db.select(
        ctx.db.ledgerEntries(),
        "WHERE journal_id IN (" + rows::placeholders(args.size()) + ") ORDER BY rowid", args);
    for (const LedgerEntry& entry : entries) {
      // The number n goes into the reversal, so a caller repeating one must pass the same n to
      // meet the rows already written.
      rows::insert(ctx.db, ctx.db.ledgerEntries(),
                   BillVersions::reversal(entry, n).toColumns(false), InsertMode::OrIgnore);
    }
  }
  if (!movementIds.empty()) {
    const SqlArgs args(movementIds.begin(), movementIds.end());
    const auto movements =
        ctx.db.select(ctx.db.stockMovements(),
                      "WHERE id IN (" + rows::placeholders(args.size()) + ") ORDER BY rowid", args);
    for (const StockMovement& movement : movements) {
      const StockMovement mirror = BillVersions::reversal(movement, n);
      rows::insert(ctx.db, ctx.db.stockMovements(), mirror.toColumns(false), InsertMode::OrIgnore);
      // The serials are read back from the column's text, and the direction comes from the
      // mirror's own quantity. The document's id fills the invoice_id column here.
      _serialEntries(ctx, mirror.id, mirror.itemId, storedSerials(mirror.serials),
                     signOf(mirror.qtyDeltaMilli), mirror.occurredOn, mirror.kind, documentId);
    }
  }
}

void _serialEntries(StoreContext& ctx, const std::string& sourceId, const std::string& itemId,
                    const std::optional<std::vector<std::string>>& serials, int direction,
                    const std::string& date, const std::string& kind,
                    const std::optional<std::string>& invoiceId) {
  if (!serials || direction == 0) return;
  for (const std::string& serial : *serials) {
    rows::insert(ctx.db, ctx.db.serialEntries(),
                 {{"id", sourceId + ":" + serial},
                  {"item_id", itemId},
                  {"serial", serial},
                  {"direction", std::int64_t{direction}},
                  {"occurred_on", date},
                  {"invoice_id", optionalText(invoiceId)},
                  {"kind", kind}},
                 InsertMode::OrIgnore);
  }
}

std::optional<std::vector<std::string>> storedSerials(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // The last argument turns off exceptions, so text that is not JSON gives a discarded value,
  // which is not an array and ends as none.
  const auto value = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (!value.is_array() || value.empty()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& element : value) {
    // One element that is not text discards the whole list, so a caller never gets part of the
    // serials.
    if (!element.is_string()) return std::nullopt;
    out.push_back(element.get<std::string>());
  }
  return out;
}

}  // namespace morvane
