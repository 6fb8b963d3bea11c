// The money trail of a bill that is cancelled or edited below what was paid on it: money
// paid back goes out of (or, for a supplier's bill, into) the very accounts it came
// through, as payments taken with the bill and linked to it for minus their amounts, so
// what the bill holds, the passbooks and the party's balance agree. Money a party leaves
// with the shop stays on its ledger as an advance and needs no entry.
#include <algorithm>

#include "data/repositories/billing_repository.h"

namespace morvane {
namespace {

std::optional<std::string> optionalText(const ResultRow& row, const char* column) {
  const auto it = row.find(column);
  if (it == row.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

// The direction in which a bill of this kind is paid.
std::string paidDirection(const std::string& kind) {
  return kind == "purchase" || kind == "credit_note" ? "out" : "in";
}

}  // namespace

std::int64_t BillingRepository::paidOnBill(const std::string& billId) {
  const auto rows = db_.query(
      "SELECT coalesce(sum(a.amount_paise), 0) AS paid FROM payment_allocations a JOIN payments "
      "p ON p.id = a.payment_id AND p.status = 'active' WHERE a.invoice_id = ?",
      {billId});
  return rows.empty() ? 0 : std::get<std::int64_t>(rows.front().at("paid"));
}

std::optional<PaymentPart> BillingRepository::latestPaymentWay(const std::string& billId) {
  const auto rows = db_.query(
      "SELECT p.mode, p.account_id FROM payment_allocations a JOIN payments p ON p.id = "
      "a.payment_id AND p.status = 'active' WHERE a.invoice_id = ? AND a.amount_paise > 0 "
      "ORDER BY p.rowid DESC LIMIT 1",
      {billId});
  if (rows.empty()) return std::nullopt;
  return PaymentPart{optionalText(rows.front(), "mode").value_or("cash"), 0,
                     optionalText(rows.front(), "account_id")};
}

std::vector<SyncOp> BillingRepository::moneyBackOps(const Invoice& bill, std::int64_t amountPaise) {
  // What the bill holds per account (money taken less money paid back), the account
  // used last first.
  const auto held = db_.query(
      "SELECT p.mode, p.account_id, sum(a.amount_paise) AS held, max(p.rowid) AS last "
      "FROM payment_allocations a JOIN payments p ON p.id = a.payment_id AND p.status = "
      "'active' WHERE a.invoice_id = ? GROUP BY p.mode, p.account_id ORDER BY last DESC",
      {bill.id});
  const std::string in = paidDirection(bill.type);
  std::vector<SyncOp> ops;
  std::int64_t left = amountPaise;
  for (const auto& row : held) {
    if (left < 1) break;
    const std::int64_t back = std::min(left, std::get<std::int64_t>(row.at("held")));
    if (back < 1) continue;
    PaymentDraft d;
    d.firmId = bill.firmId;
    d.partyId = bill.partyId;
    d.direction = in == "in" ? "out" : "in";
    d.mode = optionalText(row, "mode").value_or("cash");
    d.accountId = optionalText(row, "account_id");
    d.amountPaise = back;
    d.paidOn = today();
    d.madeByName = madeByName_;
    d.allocations.push_back({newId(), bill.id, -back});
    ops.push_back(op("payment", "create", newId(), companionPaymentPayload(d)));
    left -= back;
  }
  return ops;
}

}  // namespace morvane
