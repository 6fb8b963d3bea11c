// Whether a bill has room for a return, from the stored bill, its lines and the final
// returns that stand against it.
#include "data/store/return_room.h"

#include "core/money/int_math.h"
#include "data/store/row_writes.h"

namespace morvane {

// Decides whether a return fits its bill by comparing, line by line, what was sold with what final
// returns have taken and what the new one takes. returnRoom does the comparison for quantities
// handed to it; roomToRestore first collects them from a stored note's own lines. This mapping
// ties each bill type to its one note type, and a type outside it takes no returns. The functions
// only read, so the answer holds for the rows as they are at the call.
std::optional<std::string> returnKindOf(const std::string& kind) {
  if (kind == "sale") return "credit_note";
  if (kind == "purchase") return "debit_note";
  return std::nullopt;
}

std::map<std::string, std::int64_t> returnedByLine(AppDatabase& db, const std::string& billId) {
  std::map<std::string, std::int64_t> returned;
  // Returns of 2000 and 500 against one line add up to 2500. Notes in any status other than final
  // do not count.
  for (const auto& row :
       db.query("SELECT l.source_line_id AS line, sum(l.qty_milli) AS n FROM invoice_lines l JOIN "
                "invoices n ON n.id = l.invoice_id WHERE n.source_document_id = ? AND n.type IN "
                "('credit_note', 'debit_note') AND n.status = 'final' AND l.source_line_id IS NOT "
                "NULL GROUP BY l.source_line_id",
                {billId})) {
    returned[rows::textOf(row, "line").value_or("")] = rows::integerOf(row, "n").value_or(0);
  }
  return returned;
}

ReturnRoom returnRoom(AppDatabase& db, const std::string& billId, const std::string& noteType,
                      const std::map<std::string, std::int64_t>& taken) {
  const auto bill = db.query("SELECT type, status FROM invoices WHERE id = ?", {billId});
  // A bill type that takes no returns maps to none, which equals no note type, so it ends here
  // too.
  if (bill.empty() || rows::textOf(bill.front(), "status") != "final" ||
      returnKindOf(rows::textOf(bill.front(), "type").value_or("")) != noteType) {
    return ReturnRoom::BillNotFinal;
  }
  const auto returned = returnedByLine(db, billId);
  for (const auto& [lineId, qty] : taken) {
    // The line must belong to this bill; a line id of another bill finds nothing and counts as
    // more than is left.
    const auto sold = db.query(
        "SELECT qty_milli FROM invoice_lines WHERE id = ? AND invoice_id = ?", {lineId, billId});
    if (sold.empty()) return ReturnRoom::MoreThanLeft;
    const auto before = returned.find(lineId);
    // With 5000 sold and 3000 returned, taking 2000 reaches exactly 5000 and fits, while 2001 does
    // not.
    if (IntMath::add(before == returned.end() ? 0 : before->second, qty) >
        rows::integerOf(sold.front(), "qty_milli").value_or(0)) {
      return ReturnRoom::MoreThanLeft;
    }
  }
  return ReturnRoom::Fits;
}

namespace {

// What a stored note takes back from each line of its bill.
std::map<std::string, std::int64_t> takenByNote(AppDatabase& db, const std::string& noteId) {
  std::map<std::string, std::int64_t> taken;
  for (const auto& row :
       db.query("SELECT source_line_id, qty_milli FROM invoice_lines WHERE invoice_id = ? AND "
                "source_line_id IS NOT NULL",
                {noteId})) {
    // A note may name the same bill line twice, so its quantities are summed and checked together.
    // A new entry starts at 0.
    std::int64_t& sum = taken[rows::textOf(row, "source_line_id").value_or("")];
    sum = IntMath::add(sum, rows::integerOf(row, "qty_milli").value_or(0));
  }
  return taken;
}

}  // namespace

ReturnRoom roomToRestore(AppDatabase& db, const Invoice& document) {
  if (!document.sourceDocumentId ||
      (document.type != "credit_note" && document.type != "debit_note")) {
    return ReturnRoom::Fits;
  }
  // A note in the bin is not final, so its own quantities are missing from the returned sums and
  // are counted once, as taken.
  return returnRoom(db, *document.sourceDocumentId, document.type, takenByNote(db, document.id));
}

}  // namespace morvane
