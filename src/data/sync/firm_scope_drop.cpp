// The statements run child rows first, so that each subquery still finds the parents it
// names. ?1 is the first firm's id, ?2 the allowed ids as a JSON list.
#include "data/sync/firm_scope_drop.h"

#include <nlohmann/json.hpp>

#include "domain/ids/deterministic_id.h"
#include "domain/posting/source_type.h"

namespace morvane {
namespace {

// True for a row of another firm; `alias` qualifies the firm column ("" for none).
std::string otherFirm(const std::string& alias = "") {
  // Only a NULL firm_id falls back to ?1, and that row stays only if the first firm is itself in
  // the list. With ["f2"] allowed and f1 first, rows of f1 and rows without a firm both match.
  return "coalesce(" + alias + "firm_id, ?1) NOT IN (SELECT value FROM json_each(?2))";
}

}  // namespace

void dropOtherFirms(AppDatabase& db, const std::string& businessId,
                    const std::vector<std::string>& allowedFirmIds) {
  // An empty list is bound as [], which no firm is in, so every row tested by firm goes.
  const SqlArgs args{DeterministicId::firm(businessId), nlohmann::json(allowedFirmIds).dump()};
  const std::string bills = "SELECT id FROM invoices WHERE " + otherFirm();
  const std::string payments = "SELECT id FROM payments WHERE " + otherFirm();

  // Bound as ?3 in the journal delete: lines from these sources stay whatever firm they carry.
  nlohmann::json unfirmedSources = nlohmann::json::array();
  for (const SourceType type : {SourceType::staffPayment, SourceType::staffPaymentCancel,
                                SourceType::moneyMovement, SourceType::moneyMovementCancel}) {
    unfirmedSources.push_back(std::string(type.code()));
  }
  const std::string opening(SourceType(SourceType::opening).code());

  db.transaction([&] {
    // An entry's id is its movement's id, a colon and the serial: movement m1 with ["A","B"] gives
    // m1:A and m1:B. Serials that are NULL or malformed read as an empty list, since json_each
    // would raise an error on bad JSON and stop the whole drop.
    db.execute(
        "DELETE FROM serial_entries WHERE id IN (SELECT m.id || ':' || j.value "
        "FROM stock_movements m, json_each(CASE WHEN json_valid(m.serials) "
        "THEN m.serials ELSE '[]' END) j WHERE " +
            otherFirm("m.") + ")",
        args);
    db.execute("DELETE FROM stock_movements WHERE " + otherFirm(), args);
    // An opening line is spared only while its source_id is a party or money account; other
    // opening lines go by their firm.
    db.execute("DELETE FROM ledger_entries WHERE " + otherFirm() +
                   " AND source_type NOT IN (SELECT value FROM json_each(?3))"
                   " AND NOT (source_type = ?4 AND source_id IN"
                   " (SELECT id FROM parties UNION ALL SELECT id FROM money_accounts))",
               {args[0], args[1], unfirmedSources.dump(), opening});
    // One side in another firm is enough: an allocation from an allowed firm's payment to a
    // dropped bill goes too.
    db.execute("DELETE FROM payment_allocations WHERE payment_id IN (" + payments +
                   ") OR invoice_id IN (" + bills + ")",
               args);
    db.execute("DELETE FROM payments WHERE " + otherFirm(), args);
    db.execute("DELETE FROM expenses WHERE " + otherFirm(), args);
    db.execute("DELETE FROM invoice_versions WHERE invoice_id IN (" + bills + ")", args);
    db.execute("DELETE FROM invoice_lines WHERE invoice_id IN (" + bills + ")", args);
    db.execute("DELETE FROM invoices WHERE " + otherFirm(), args);
    db.execute(
        "DELETE FROM stock_transfer_lines WHERE transfer_id IN "
        "(SELECT id FROM stock_transfers WHERE " +
            otherFirm() + ")",
        args);
    db.execute("DELETE FROM stock_transfers WHERE " + otherFirm(), args);
  });
}

}  // namespace morvane
