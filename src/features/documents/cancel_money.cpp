/*
 * Works out from a bill's kind, paid sum and party whether cancelling it raises a money question,
 * and turns the answer into a refund or an advance.
 */
#include "features/documents/cancel_money.h"

namespace morvane {

MoneyBack CancelMoney::back(bool givenBack) const {
  // Without a choice the answer is ignored: even back(false) is a refund.
  if (!choice) return MoneyBack::refund;
  return givenBack ? MoneyBack::refund : MoneyBack::advance;
}

CancelMoney cancelMoneyOf(const BillSummary& bill) {
  const std::string& kind = bill.invoice.type;
  if (kind != "sale" && kind != "purchase" && kind != "credit_note") return {};
  if (bill.paidPaise < 1) return {};
  return CancelMoney{bill.paidPaise, bill.invoice.partyId.has_value()};
}

}  // namespace morvane
