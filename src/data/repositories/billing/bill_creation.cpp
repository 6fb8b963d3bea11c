// Bill creation: every document kind but returns, new or edited. Checks, the tax
// context and calculation, numbering, the invoice operation and one payment operation
// per part of what is paid now, all recorded in one transaction. The whole creation
// holds the business's numbering lock, so the number read is still the highest when
// the bill is committed.
#include <algorithm>
#include <set>

#include "data/repositories/billing/follow_ups.h"
#include "data/repositories/billing/iso_time.h"
#include "data/repositories/billing/issued_party.h"
#include "data/repositories/billing/points_check.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"

namespace morvane {
namespace {

// A kind not named here, credit notes and challans among them, falls to the billing right alone,
// so a new kind needs a branch only when it belongs under other rights.
std::vector<std::string> rightsForKind(const std::string& kind) {
  if (kind == "purchase" || kind == "purchase_order") return {"purchases"};
  if (kind == "quotation" || kind == "proforma" || kind == "sale_order") {
    return {"orders", "billing"};
  }
  return {"billing"};
}

// Builds the marks of an SQL IN list: 3 gives "?, ?, ?". Zero gives an empty text, which is why
// both callers return before querying when they have no ids. The ids themselves travel as bound
// arguments.
std::string placeholders(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "?" : ", ?";
  return out;
}

// A column that is absent and one that holds anything but text, such as a null, both come back as
// none.
std::optional<std::string> textOf(const ResultRow& row, const char* column) {
  const auto it = row.find(column);
  if (it == row.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

}  // namespace

std::string BillingRepository::createBill(const std::vector<BillLine>& lines,
                                          const BillOptions& options) {
  auto lock = holdNumbering();
  return createBillLocked(lines, options);
}

// Takes no numbering lock itself, so a caller other than createBill must already hold it. The
// operations are gathered in memory and handed to recordAll at the end; a check that throws before
// that leaves none of them recorded.
std::string BillingRepository::createBillLocked(const std::vector<BillLine>& givenLines,
                                                const BillOptions& o) {
  if (waitingForRestoreSync()) throw WaitingForRestoreSync();

  // These four start from the options, and an edit overwrites them with the saved bill's own
  // values below. An edit can therefore not change the kind, the source document, the repeat link
  // or the id.
  std::string kind = o.type;
  std::optional<std::string> sourceDocumentId = o.sourceDocumentId;
  std::optional<std::string> repeatBillId = o.repeatBillId;
  std::optional<std::string> givenId = o.id;
  const std::optional<Invoice>& saved = o.editing;
  if (saved) {
    if (!can("owner")) {
      // Someone who is not the owner needs the edit right in the firm the bill was saved under,
      // not in a firm named by the options. Without any permissions loaded the edit is refused.
      if (!grid_.permissions() ||
          !grid_.forFirm(saved->firmId).canAny(UserGrid::documentRows(saved->type), "edit")) {
        throw NotAllowed({"owner"});
      }
    }
    if (saved->status != "final" || saved->type == "credit_note" || saved->type == "debit_note") {
      throw RepositoryArgumentError("Only a saved bill can be edited.");
    }
    // Its returns were made of the bill as it stood; an edit would leave them over lines
    // and prices it no longer has.
    if (const auto returns = blockingKind(saved->type, false);
        returns && hasFollowUp(db_, saved->id, *returns)) {
      throw BillHasReturns(false);
    }
    kind = saved->type;
    // The closing day itself counts as closed: with books closed until 2024-03-31, a bill of that
    // day is refused and one of 2024-04-01 goes on.
    if (booksClosedUntil_ && saved->invoiceDate <= *booksClosedUntil_) {
      throw PeriodClosed(*booksClosedUntil_);
    }
    sourceDocumentId = saved->sourceDocumentId;
    repeatBillId = saved->repeatBillId;
    givenId = saved->id;
  }

  std::vector<std::pair<std::string, std::string>> customFields;
  for (const auto& [name, value] : o.customFields) {
    // A value of spaces only drops its field. If that leaves no fields at all, invoicePayload
    // writes no "custom_fields" key.
    std::string v = trimmed(value);
    if (!v.empty()) customFields.emplace_back(name, std::move(v));
  }

  require(rightsForKind(kind));
  // Edits had their own rights check at the top, so only a new document is tested for "create", in
  // the firm given or else the current one.
  if (!saved) requireAction(UserGrid::documentRows(kind), "create", o.firmId ? o.firmId : firmId_);
  if ((kind == "purchase" || kind == "purchase_order") && !o.partyId) {
    throw RepositoryArgumentError("A purchase bill or order needs the supplier.");
  }
  if (kind == "sale_order" && !o.partyId) {
    throw RepositoryArgumentError("A sale order needs the customer.");
  }

  // An edit stays in the saved bill's firm, even when that is none, and ignores a firm in the
  // options. Only a new bill falls back to the current firm.
  const std::optional<std::string> firm = saved ? saved->firmId : o.firmId ? o.firmId : firmId_;
  if (firm && !grid_.canFirm(*firm)) throw NotAllowed({"billing"});

  const TaxContext ctx = taxContext(o.partyId, firm, o.placeOfSupply);
  // The tax inputs are made from these enriched lines in the same order, because linesPayload
  // later pairs line i with result line i. Dropping or reordering lines between the two steps
  // would put amounts on the wrong line.
  const std::vector<BillLine> lines = withSupplyKind(withBatchDetails(givenLines));
  std::vector<LineInput> inputs;
  inputs.reserve(lines.size());
  for (const auto& l : lines) inputs.push_back(l.input());
  const InvoiceResult result =
      TaxCalculator::calculate(ctx.mode.forDocument(kind), ctx.interState, inputs, o.roundOff);

  Numbering numbering;
  if (saved) {
    numbering.seriesId = saved->seriesId;
    numbering.number = saved->number;
  } else {
    numbering = numberFor(kind, firm);
  }

  const std::string id = givenId ? *givenId : newId();
  const std::string date = o.date ? *o.date : today();
  // Dates are compared as year-first text, which sorts by day. For a bill of 2024-05-10, a due
  // date of 2024-05-10 passes and 2024-05-09 throws.
  if (o.dueDate && ((kind != "sale" && kind != "purchase") || *o.dueDate < date)) {
    throw RepositoryArgumentError(
        "Only sale and supplier bills fall due, and not before the bill date.");
  }

  InvoiceDraft d;
  d.kind = kind;
  if (saved) {
    d.baseVersion = saved->version;
    d.editedAt = nowIso();
  }
  d.supplierBillNumber = o.supplierBillNumber;
  d.supplierBillDate = o.supplierBillDate;
  d.validUntil = o.validUntil;
  d.sourceDocumentId = sourceDocumentId;
  d.repeatBillId = repeatBillId;
  d.dueDate = o.dueDate;
  d.seriesId = numbering.seriesId;
  d.number = numbering.number;
  d.seriesStart = numbering.seriesStart;
  d.invoiceDate = date;
  d.partyId = o.partyId;
  d.placeOfSupply = ctx.placeOfSupply;
  d.gstMode = std::string(ctx.mode.text());
  d.businessStateCode = ctx.businessStateCode;
  d.notes = o.notes;
  d.cashCustomerName = o.cashCustomerName;
  d.cashCustomerPhone = o.cashCustomerPhone;
  d.billingAddress = o.billingAddress;
  d.shippingAddress = o.shippingAddress;
  d.roundOff = o.roundOff;
  d.customFields = std::move(customFields);
  d.salesmanId = o.salesmanId;
  d.referrerId = o.referrerId;
  d.commissionPaise = o.commissionPaise;
  d.godownId = o.godownId;
  d.firmId = firm;
  // An edit to the same party keeps the party as the bill was issued to it.
  d.issuedParty = saved && saved->partyId == o.partyId && issuedPartyOf(*saved)
                      ? issuedPartyOf(*saved)
                      : issuedPartyOf(db_, o.partyId);
  d.transport = o.transport;
  d.prescription = o.prescription;
  d.tdsTcs = o.tdsTcs;
  d.pointsRedeemed = o.pointsRedeemed;
  d.madeByName = madeByName_;
  // An edit keeps the time the bill was first finalized, turned from seconds into milliseconds. A
  // new bill without a chosen date, or one made as a repeat, takes the current time. With a chosen
  // date it gets a fixed hour on that day, such as 2024-05-10T11:00:00+05:30.
  if (saved) {
    d.finalizedAt = isoUtcMillis(saved->finalizedAt.unixSeconds() * 1000);
  } else if (!o.date || repeatBillId) {
    d.finalizedAt = nowIso();
  } else {
    d.finalizedAt = date + "T11:00:00+05:30";
  }
  SyncOp invoiceOp =
      op("invoice", saved ? "edit" : "finalize", id,
         invoicePayload(d, result, linesPayload(lines, result, [this] { return newId(); })));

  std::int64_t paidNow = 0;
  std::vector<SyncOp> moneyBack;
  // For the other kinds paidNow stays 0 and the part list empty, so money given in the options is
  // ignored and no payment is made.
  const bool pays = kind == "sale" || kind == "purchase" || kind == "credit_note";
  if (pays) {
    const std::int64_t deduction =
        o.tdsTcs && o.partyId && (kind == "sale" || kind == "purchase") ? o.tdsTcs->paise : 0;
    // TDS lowers what a customer pays and TCS raises what a supplier is paid: on a total of 100000
    // paise with 1000 of tax, a sale asks 99000 and a purchase 101000. The floor of 0 also keeps
    // the clamp below valid, since its upper bound may not be under its lower one.
    const std::int64_t limit = std::max<std::int64_t>(
        0, kind == "purchase" ? result.totalPaise + deduction : result.totalPaise - deduction);
    // With a party the amount received is held between 0 and the limit: 120000 against 100000
    // becomes 100000. A walk-in bill ignores that amount and counts as paid in full.
    if (!saved) {
      paidNow =
          o.partyId ? std::clamp<std::int64_t>(o.receivedNowPaise, 0, limit) : result.totalPaise;
    } else {
      // An edit takes no money from a party, but a walk-in bill is paid in full whatever its
      // amount: what it grew by is paid now and what it shrank by is paid back. A party's
      // money beyond the bill is paid back or stays as its advance, as asked.
      const std::int64_t paid = paidOnBill(id);
      // A walk-in bill paid at 50000 and edited to 70000 takes 20000 now.
      if (!o.partyId && paid < limit) paidNow = limit - paid;
      if (paid > limit && (!o.partyId || o.moneyBack == MoneyBack::refund)) {
        // moneyBackOps gets a copy of the saved bill that carries the party chosen in the edit,
        // and only the surplus: 50000 paid on a bill now asking 40000 gives back 10000.
        Invoice cut = *saved;
        cut.partyId = o.partyId;
        cut.firmId = firm;
        moneyBack = moneyBackOps(cut, paid - limit);
      }
    }
  }
  std::vector<PaymentPart> parts;
  if (paidNow > 0 && saved) {
    // What a walk-in bill grew by is paid the way the bill was paid.
    parts = {latestPaymentWay(id).value_or(PaymentPart{o.receivedMode, 0, o.receivedAccountId})};
    // The earlier way supplies only mode and account; its amount is replaced by the growth.
    parts.front().amountPaise = paidNow;
  } else if (paidNow > 0) {
    parts = o.receivedParts.empty()
                ? std::vector<PaymentPart>{{o.receivedMode, paidNow, o.receivedAccountId}}
                : o.receivedParts;
  }
  std::int64_t sum = 0;
  for (const auto& part : parts) {
    // Refusing zero and negative parts stops a list such as 120000 and -20000 from reaching the
    // right sum.
    if (part.amountPaise <= 0) {
      throw RepositoryArgumentError("The payments do not add up to what is paid now.");
    }
    sum += part.amountPaise;
  }
  // Parts given by the caller must match the amount after clamping. With a limit of 100000, parts
  // of 60000 and 40000 pass, while parts adding up to 120000 throw instead of being cut down.
  if (sum != paidNow)
    throw RepositoryArgumentError("The payments do not add up to what is paid now.");

  std::vector<SyncOp> ops;
  // The order follows the references: a new series first, then the bill that names it, then the
  // payments whose allocations name the bill.
  if (numbering.seriesOp) ops.push_back(std::move(*numbering.seriesOp));
  ops.push_back(std::move(invoiceOp));
  for (const auto& part : parts) {
    PaymentDraft pd;
    pd.firmId = firm;
    pd.partyId = o.partyId;
    // A credit note pays the customer back, so its money goes out like that of a purchase.
    pd.direction = kind == "purchase" || kind == "credit_note" ? "out" : "in";
    pd.mode = part.mode;
    pd.accountId = part.accountId;
    pd.amountPaise = part.amountPaise;
    pd.paidOn = date;
    pd.madeByName = madeByName_;
    pd.withBill = true;
    // Each part is allocated to this bill in full, which leaves no part of it unallocated.
    pd.allocations.push_back({newId(), id, part.amountPaise});
    ops.push_back(op("payment", "create", newId(), companionPaymentPayload(pd)));
  }
  for (SyncOp& back : moneyBack) ops.push_back(std::move(back));
  // invoicePayload writes "points_redeemed" under these same three conditions; keep the two in
  // step, or points would be recorded without being checked.
  const bool redeems = kind == "sale" && o.partyId && o.pointsRedeemed > 0;
  store_.recordAll(ops, [&] {
    if (redeems) checkPointsLeft(db_, *o.partyId, o.pointsRedeemed, saved);
  });
  return id;
}

InvoiceResult BillingRepository::preview(const std::optional<std::string>& partyId,
                                         const std::vector<BillLine>& lines) {
  // Figures the lines as a rounded sale in the current firm with no place of supply given, so a
  // bill created with other options can come to a different total. No number is read and nothing
  // is recorded.
  const TaxContext ctx = taxContext(partyId, firmId_, std::nullopt);
  std::vector<LineInput> inputs;
  inputs.reserve(lines.size());
  for (const auto& l : lines) inputs.push_back(l.input());
  return TaxCalculator::calculate(ctx.mode.forDocument("sale"), ctx.interState, inputs, true);
}

std::vector<BillLine> BillingRepository::withBatchDetails(std::vector<BillLine> lines) {
  std::vector<std::string> ids;
  for (const auto& l : lines) {
    // Each batch is asked for once, however many lines share it.
    if (l.batchId && std::find(ids.begin(), ids.end(), *l.batchId) == ids.end()) {
      ids.push_back(*l.batchId);
    }
  }
  if (ids.empty()) return lines;
  SqlArgs args(ids.begin(), ids.end());
  const auto rows = db_.query("SELECT id, number, expiry_on, mfg_on FROM batches WHERE id IN (" +
                                  placeholders(ids.size()) + ")",
                              args);
  for (auto& l : lines) {
    // Lines without a batch must be skipped here: a row without a readable id would otherwise
    // equal them, none matching none.
    if (!l.batchId) continue;
    for (const auto& row : rows) {
      if (textOf(row, "id") != l.batchId) continue;
      // A batch without a number still writes an empty text, while a missing date adds no key.
      nlohmann::ordered_json extra = {{"batch", textOf(row, "number").value_or("")}};
      if (const auto e = textOf(row, "expiry_on")) extra["expiry_on"] = *e;
      if (const auto m = textOf(row, "mfg_on")) extra["mfg_on"] = *m;
      l = l.withDetails(extra);
      break;
    }
  }
  return lines;
}

std::vector<BillLine> BillingRepository::withSupplyKind(std::vector<BillLine> lines) {
  std::vector<std::string> ids;
  for (const auto& l : lines) {
    // Only lines taxed at 0 are looked up, since the kind tells apart reasons for charging no tax.
    // A line with a rate stays unmarked even if its item is exempt.
    if (l.taxRateBp == 0 && l.itemId && std::find(ids.begin(), ids.end(), *l.itemId) == ids.end()) {
      ids.push_back(*l.itemId);
    }
  }
  if (ids.empty()) return lines;
  SqlArgs args(ids.begin(), ids.end());
  // Items without a tax rate fall out through the join and other supply kinds through the filter;
  // their lines come back unchanged.
  const auto rows = db_.query(
      "SELECT i.id, t.supply_kind FROM items i JOIN tax_rates t ON t.id = i.tax_rate_id "
      "WHERE t.supply_kind IN ('exempt', 'non_gst') AND i.id IN (" +
          placeholders(ids.size()) + ")",
      args);
  for (auto& l : lines) {
    if (l.taxRateBp != 0 || !l.itemId) continue;
    for (const auto& row : rows) {
      if (textOf(row, "id") != l.itemId) continue;
      l = l.withDetails({{"supply_kind", textOf(row, "supply_kind").value_or("")}});
      break;
    }
  }
  return lines;
}

}  // namespace morvane
