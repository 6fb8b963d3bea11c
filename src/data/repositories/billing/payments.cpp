// Money received from and paid to parties: validation, the payment's firm, settling
// the party's open bills (oldest first, only ticked bills, or typed amounts per bill),
// shared receipt numbers, and the cancel and recycle-bin operations of a payment.
#include <algorithm>

#include "data/repositories/billing/number_text.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"
#include "data/store/store_errors.h"
#include "domain/billing/settle_order.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

const std::vector<std::string> kMoneyRights = {"billing", "collection", "purchases"};
const std::vector<std::string> kMoneyRows = {"sale_invoice", "sale_docs", "counter",
                                             "purchase_docs"};

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so the receipt limit
// is in characters: a Devanagari letter of three bytes counts as one.
std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A missing column and an SQL NULL both come back as none, so a bill without a firm does not throw
// on reading the variant.
std::optional<std::string> textOf(const ResultRow& row, const char* column) {
  const auto it = row.find(column);
  if (it == row.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

struct OpenBillRow {
  std::string id;
  std::int64_t due = 0;
  std::optional<std::string> firmId;
};

// The party's final bills of that kind with something due, in the order a payment
// settles them.
std::vector<OpenBillRow> openBillRows(AppDatabase& db, const std::string& partyId,
                                      const std::string& kind) {
  // What a bill still owes is its total less TDS plus TCS, less the shares of active payments,
  // less its final credit and debit notes. With a total of 100000, TDS 1000, 40000 paid and a note
  // of 10000, 49000 is due. A payment that is cancelled or binned stops counting, which opens its
  // bills again.
  const auto rows = db.query(
      "SELECT i.*, i.total_paise - i.tds_paise + i.tcs_paise "
      "- coalesce((SELECT sum(a.amount_paise) FROM payment_allocations a JOIN payments p ON "
      "p.id = a.payment_id WHERE a.invoice_id = i.id AND p.status = 'active'), 0) "
      "- coalesce((SELECT sum(n.total_paise - n.tds_paise + n.tcs_paise) FROM invoices n "
      "WHERE n.source_document_id = i.id "
      "AND n.type IN ('credit_note', 'debit_note') AND n.status = 'final'), 0) AS due "
      "FROM invoices i WHERE i.party_id = ? AND i.type = ? AND i.status = 'final'",
      {partyId, kind});
  std::vector<std::pair<Invoice, std::int64_t>> open;
  for (const auto& row : rows) {
    const std::int64_t due = std::get<std::int64_t>(row.at("due"));
    // Bills settled in full, or credited beyond their total, have a due below 1 and are left out.
    if (due >= 1) open.emplace_back(db.invoices().map(row), due);
  }
  std::sort(open.begin(), open.end(),
            [](const auto& a, const auto& b) { return settlesBefore(a.first, b.first); });
  std::vector<OpenBillRow> out;
  for (const auto& [bill, due] : open) out.push_back({bill.id, due, bill.firmId});
  return out;
}

Payment paymentById(AppDatabase& db, const std::string& id) {
  auto rows = db.select(db.payments(), "WHERE id = ?", {id});
  if (rows.empty()) throw MissingRowError("No payment " + id);
  return std::move(rows.front());
}

// A walk-in bill is owed by no one: the money taken on it is the bill's for as long as the
// bill stands, and goes back only with the bill's own edit or cancel.
void refuseWalkInMoney(AppDatabase& db, const Payment& payment) {
  // Money with a party passes at once. Money without one is held only while a final bill without a
  // party has a share of it; once that bill is no longer final, the payment can be cancelled or
  // deleted.
  if (payment.partyId) return;
  const bool held = !db.query(
                           "SELECT 1 FROM payment_allocations a JOIN invoices i ON i.id = "
                           "a.invoice_id WHERE a.payment_id = ? AND i.status = 'final' AND "
                           "i.party_id IS NULL LIMIT 1",
                           {payment.id})
                         .empty();
  if (held) throw WalkInBillMoney();
}

}  // namespace

// Lists the open bills of all the party's firms in settling order, whereas payment() settles only
// those of the firm it picks.
std::vector<OpenBill> BillingRepository::openBills(const std::string& partyId,
                                                   const std::string& kind) {
  std::vector<OpenBill> out;
  for (const auto& row : openBillRows(db_, partyId, kind)) out.push_back({row.id, row.due});
  return out;
}

void BillingRepository::receivePayment(std::int64_t amountPaise,
                                       const std::optional<std::string>& date,
                                       const std::string& mode, const std::string& partyId,
                                       const PaymentOptions& options) {
  require({"billing", "collection"});
  payment("in", partyId, amountPaise, mode, date, options);
}

void BillingRepository::payOut(std::int64_t amountPaise, const std::string& mode,
                               const std::string& partyId,
                               const std::optional<std::string>& reference,
                               const std::optional<std::string>& date,
                               const PaymentOptions& options) {
  require({"purchases"});
  PaymentOptions o = options;
  // The reference argument replaces the one in the options, even when it is none.
  o.reference = reference;
  payment("out", partyId, amountPaise, mode, date, o);
}

void BillingRepository::payment(const std::string& direction, const std::string& partyId,
                                std::int64_t amountPaise, const std::string& mode,
                                const std::optional<std::string>& date, const PaymentOptions& o) {
  const bool in = direction == "in";
  // TDS counts only on money received and TCS only on money paid; the one that does not fit the
  // direction is taken as 0, whatever the options say.
  const std::int64_t tds = in ? o.tdsPaise : 0;
  const std::int64_t tcs = in ? 0 : o.tcsPaise;
  // The amount itself may be 0 when a discount or TDS settles the bill: amount 0 with a discount
  // of 500 passes, while 0 with only TCS is refused.
  if (amountPaise < 0 || o.discountPaise < 0 || tds < 0 || tcs < 0 ||
      amountPaise + o.discountPaise + tds < 1) {
    throw RepositoryArgumentError("Money or a discount is needed.");
  }
  if (!in && tcs > amountPaise) throw RepositoryArgumentError("TCS is part of the money paid.");
  std::string receipt = trimmed(o.receiptNumber.value_or(""));
  if (codePoints(receipt) > 30) {
    throw RepositoryArgumentError("A receipt no. has at most 30 characters.");
  }

  // Typed amounts take precedence over ticked bills, and entries of 0 or less do not name a bill.
  // The first bill named decides the payment's firm.
  std::vector<std::string> named;
  if (o.linked) {
    for (const auto& [id, paise] : *o.linked) {
      if (paise > 0) named.push_back(id);
    }
  } else if (o.bills) {
    named = *o.bills;
  }
  const std::string defaultFirm = DeterministicId::firm(businessId_);
  std::optional<std::string> firm;
  if (!named.empty()) {
    const auto rows = db_.query("SELECT firm_id FROM invoices WHERE id = ?", {named.front()});
    if (!rows.empty()) firm = textOf(rows.front(), "firm_id");
    // Where firms are in use a bill without one is the first firm's, as it is below and
    // in the linking dialog, whichever firm this computer bills for now.
    if (!rows.empty() && !firm && firmId_) firm = defaultFirm;
  }
  // With no bill named, or the first one not stored, the payment belongs to the firm this computer
  // bills for. If that is none too, no firm filter applies below.
  if (!firm) firm = firmId_;

  // Held until the method returns, so that the dues read here, the receipt number and the recorded
  // payment form one step. Without it, two payments could both settle the same due.
  auto lock = holdNumbering();
  std::vector<OpenBillRow> eligible;
  for (auto& bill : openBillRows(db_, partyId, in ? "sale" : "purchase")) {
    // A bill without a firm is compared as the first firm's, matching the choice of firm above.
    if (firm && bill.firmId.value_or(defaultFirm) != *firm) continue;
    eligible.push_back(std::move(bill));
  }

  // With shared numbers the typed receipt text only signals that a number is wanted; the answer
  // replaces it. An empty receipt stays empty, and a preview asks for no number.
  if (sharedNumbers_ && !receipt.empty() && !previewing()) {
    const std::string kind = in ? "payment_in" : "payment_out";
    const std::string prefix = sharedPrefixFor(kind, firm, false);
    const auto business = businessRow();
    const auto settings = business && business->transactionSettings
                              ? std::optional<std::string_view>(*business->transactionSettings)
                              : std::nullopt;
    const SharedNumber answer = ask(kind, prefix, TransactionPrefixes::startFor(kind, settings));
    receipt = numberText(answer.prefix, answer.number);
  }

  // What can be spread over bills. Received: 9000 in money, 500 discount and 500 TDS settle 10000.
  // Paid: 10000 that includes 100 TCS settles 9900, since the TCS is not for the bills.
  std::int64_t left =
      in ? amountPaise + o.discountPaise + tds : amountPaise + o.discountPaise - tcs;
  std::vector<AllocationDraft> allocations;
  if (!o.linked) {
    // Fills the bills in settling order: 10000 against dues of 6000 and 7000 gives 6000 and 4000.
    // Whatever remains after the last bill is recorded as part of the payment without an
    // allocation.
    for (const auto& bill : eligible) {
      if (left < 1) break;
      // Ticked bills are still settled in the order of the open list, not of ticking. A list that
      // is present but empty allocates nothing.
      if (o.bills && std::find(o.bills->begin(), o.bills->end(), bill.id) == o.bills->end()) {
        continue;
      }
      const std::int64_t share = std::min(left, bill.due);
      allocations.push_back({newId(), bill.id, share});
      left -= share;
    }
  } else {
    // Counts the amounts above 0 to compare with the allocations made. An id that is settled, of
    // another firm or of another party matches no eligible bill, so the counts differ and the
    // payment is refused instead of losing a link silently.
    std::size_t typed = 0;
    for (const auto& [id, paise] : *o.linked) {
      if (paise > 0) ++typed;
    }
    for (const auto& bill : eligible) {
      const auto it = std::find_if(o.linked->begin(), o.linked->end(),
                                   [&](const auto& entry) { return entry.first == bill.id; });
      if (it == o.linked->end() || it->second <= 0) continue;
      if (it->second > bill.due) {
        throw RepositoryArgumentError("More linked than the bill still owes.");
      }
      allocations.push_back({newId(), bill.id, it->second});
      left -= it->second;
    }
    if (allocations.size() != typed) {
      throw RepositoryArgumentError("A linked bill is not open for this payment.");
    }
    // Linking less than the payment is fine and leaves the rest unallocated; typed shares of 6000
    // and 5000 against 10000 leave -1000 and are refused.
    if (left < 0) throw RepositoryArgumentError("More linked than the payment.");
  }

  PaymentDraft d;
  d.firmId = firm;
  d.partyId = partyId;
  d.direction = direction;
  d.mode = mode;
  d.accountId = o.accountId;
  d.amountPaise = amountPaise;
  d.discountPaise = o.discountPaise;
  d.tdsPaise = tds;
  d.tcsPaise = tcs;
  d.paidOn = date ? *date : today();
  d.reference = o.reference;
  d.receiptNumber = receipt;
  d.allocations = std::move(allocations);
  d.madeByName = madeByName_;
  store_.record(op("payment", "create", newId(), paymentPayload(d)));
}

void BillingRepository::cancelPayment(const std::string& id) {
  require(kMoneyRights);
  // Cancelling is for good; a payment already cancelled or in the bin stays as it is.
  const Payment payment = paymentById(db_, id);
  if (payment.status == "cancelled") {
    throw RepositoryArgumentError("This payment is already cancelled.");
  }
  // A cancelled payment was caught above, so any other status that is not active is reported as
  // being in the bin.
  if (payment.status != "active") {
    throw RepositoryArgumentError("This payment is in the Recycle bin.");
  }
  refuseWalkInMoney(db_, payment);
  store_.record(op("payment", "cancel", id, {{"cancelled_at", nowIso()}}));
}

void BillingRepository::deletePayment(const std::string& id) { binMoney(id, true); }
void BillingRepository::restorePayment(const std::string& id) { binMoney(id, false); }

// Deleting and restoring share these checks. The payment is read first because the rights depend
// on its firm.
void BillingRepository::binMoney(const std::string& id, bool isDelete) {
  const Payment payment = paymentById(db_, id);
  require(kMoneyRights);
  // The owner passes outright. Others need the delete right on one of the money rows in the
  // payment's own firm, and are refused when no permissions are set.
  if (!can("owner") &&
      (!grid_.permissions() || !grid_.forFirm(payment.firmId).canAny(kMoneyRows, "delete"))) {
    throw NotAllowed(kMoneyRows);
  }
  // Delete takes only an active payment and restore only a deleted one, so a cancelled payment can
  // go neither way.
  if (payment.status != (isDelete ? "active" : "deleted")) {
    throw RepositoryArgumentError(std::string("This payment is not ") +
                                  (isDelete ? "active" : "in the Recycle bin") + ".");
  }
  // The closing date itself is closed: with books closed until 2024-03-31, a payment of that day
  // is refused and one of 2024-04-01 passes. Restoring is bound by this too, as it changes the
  // dues of that period.
  if (booksClosedUntil_ && payment.paidOn <= *booksClosedUntil_) {
    throw PeriodClosed(*booksClosedUntil_);
  }
  if (isDelete) refuseWalkInMoney(db_, payment);
  // Carries the version of the row just checked, so the operation states which state of the
  // payment it was based on.
  Payload p = {{"base_version", payment.version}};
  if (madeByName_) p["made_by_name"] = *madeByName_;
  store_.record(op("payment", isDelete ? "delete" : "restore", id, std::move(p)));
}

}  // namespace morvane
