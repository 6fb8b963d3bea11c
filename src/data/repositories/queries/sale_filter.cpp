// SaleFilter's conditions, in the fixed order of its fields.
#include "data/repositories/queries/sale_filter.h"

#include "data/repositories/queries/place_scope.h"
#include "data/repositories/queries/sight_sql.h"

namespace morvane {

// Text and values grow side by side: a block that writes a ? appends its value in the same step,
// since values meet their marks by position. An unset field adds nothing.
SqlPart SaleFilter::sql() const {
  SqlPart out;
  if (counter) {
    out.text += " AND i.series_id IN (";
    // A counter without series still writes its IN condition, with a literal and no bound value,
    // so the filter is not silently dropped.
    if (counterSeries.empty()) {
      out.text += "''";
    } else {
      for (std::size_t k = 0; k < counterSeries.size(); ++k) {
        out.text += k == 0 ? "?" : ", ?";
        out.args.emplace_back(counterSeries[k]);
      }
    }
    out.text += ")";
  }
  if (firm) {
    const PlaceCondition place = placeSql(*firm, "i");
    out.text += " AND " + place.condition;
    if (place.value) out.args.emplace_back(*place.value);
  }
  if (place) {
    if (place->empty()) {
      out.text += " AND i.godown_id IS NULL";
    } else {
      out.text += " AND i.godown_id = ?";
      out.args.emplace_back(*place);
    }
  }
  // A document without its own salesman takes the one of the document it was made from. With
  // neither, the comparison is null and the row is left out.
  if (salesman) {
    out.text +=
        " AND coalesce(i.salesman_id, (SELECT o.salesman_id FROM invoices o WHERE o.id = "
        "i.source_document_id)) = ?";
    out.args.emplace_back(*salesman);
  }
  if (person) {
    out.text += " AND i.created_by = ?";
    out.args.emplace_back(*person);
  }
  // EXISTS keeps a bill settled by two payments of this mode to one row, where a plain join would
  // repeat it.
  if (mode) {
    out.text +=
        " AND EXISTS (SELECT 1 FROM payment_allocations fa JOIN payments fp ON fp.id = "
        "fa.payment_id AND fp.status = 'active' WHERE fa.invoice_id = i.id AND fp.mode = ?)";
    out.args.emplace_back(*mode);
  }
  if (account) {
    const SqlPart money = accountSql(*account, "fp");
    out.text +=
        " AND EXISTS (SELECT 1 FROM payment_allocations fa JOIN payments fp ON fp.id = "
        "fa.payment_id AND fp.status = 'active' WHERE fa.invoice_id = i.id AND " +
        money.text + ")";
    out.args.insert(out.args.end(), money.args.begin(), money.args.end());
  }
  // billSight appends to the same value list, so its text has to be added at this same point,
  // after the other conditions.
  out.text += sql::billSight(sight, out.args, "i");
  return out;
}

bool SaleFilter::includes(bool returns) const {
  if (!kind) return true;
  return *kind == (returns ? "returns" : "bills");
}

// With no kind set, types(true) gives 'purchase', 'debit_note'; with "returns" it gives
// 'debit_note' alone.
std::string SaleFilter::types(bool purchases) const {
  std::string out;
  if (includes(false)) out += purchases ? "'purchase'" : "'sale'";
  if (includes(true)) {
    if (!out.empty()) out += ", ";
    out += purchases ? "'debit_note'" : "'credit_note'";
  }
  return out;
}

// Cash and bank also require that no named account is set, so money of a named account is not
// counted under them as well. Only an account id is bound.
SqlPart SaleFilter::accountSql(const std::string& account, const std::string& alias, bool ledger) {
  const std::string a = alias.empty() ? std::string() : alias + ".";
  if (account == "cash") {
    return {ledger ? a + "account = 'cash' AND " + a + "money_account_id IS NULL"
                   : a + "account_id IS NULL AND " + a + "mode = 'cash'",
            {}};
  }
  if (account == "bank") {
    return {ledger ? a + "account = 'bank' AND " + a + "money_account_id IS NULL"
                   : a + "account_id IS NULL AND " + a + "mode IN ('upi', 'bank')",
            {}};
  }
  return {ledger ? a + "money_account_id = ?" : a + "account_id = ?", {account}};
}

}  // namespace morvane
