// Credit and debit notes against final sale and purchase bills, limited to what is
// left to return, with an optional refund; and sale bills made from what sale orders
// still have to deliver. A note, its new series and its refund are one transaction,
// numbered under the numbering lock.
#include <algorithm>
#include <cstdlib>

#include "core/money/int_math.h"
#include "data/repositories/billing/issued_party.h"
#include "data/repositories/billing_repository.h"
#include "data/store/return_room.h"
#include "data/store/store_errors.h"
#include "domain/tax/place_of_supply.h"
#include "domain/units/unit_conversion.h"

namespace morvane {
namespace {

std::optional<std::string_view> view(const std::optional<std::string>& v) {
  return v ? std::optional<std::string_view>(*v) : std::nullopt;
}

bool filled(const std::optional<std::string>& v) { return v && !v->empty(); }

// part × share ÷ whole, half up; 0 when there is nothing to share.
std::int64_t shareOf(std::int64_t part, std::int64_t share, std::int64_t whole) {
  if (whole < 1 || part < 1) return 0;
  return IntMath::divHalfUp(IntMath::mul(part, share), whole);
}

std::optional<nlohmann::ordered_json> detailsOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  if (text->empty()) return nlohmann::ordered_json::object();
  auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (!parsed.is_object()) return nlohmann::ordered_json::object();
  return parsed;
}

// What a bill's final notes already took back, per bill line and in all.
struct TakenBack {
  std::map<std::string, LineResult> lines;
  std::map<std::string, std::int64_t> discounts;
  std::map<std::string, std::int64_t> notes;  // how many notes took from each line
  std::int64_t totalPaise = 0;
  std::int64_t deductedPaise = 0;  // TDS or TCS given back
};

TakenBack takenBack(AppDatabase& db, const std::string& billId) {
  TakenBack out;
  const std::string notes =
      " WHERE n.source_document_id = ? AND n.type IN ('credit_note', 'debit_note') AND "
      "n.status = 'final'";
  for (const auto& row :
       db.query("SELECT l.source_line_id AS line, sum(l.taxable_paise) AS taxable, "
                "sum(l.cgst_paise) AS cgst, sum(l.sgst_paise) AS sgst, sum(l.igst_paise) AS igst, "
                "sum(l.total_paise) AS total, sum(l.discount_paise) AS discount, "
                "count(DISTINCT n.id) AS notes FROM invoice_lines l "
                "JOIN invoices n ON n.id = l.invoice_id" +
                    notes + " AND l.source_line_id IS NOT NULL GROUP BY l.source_line_id",
                {billId})) {
    const auto at = [&](const char* column) { return std::get<std::int64_t>(row.at(column)); };
    const std::string line = std::get<std::string>(row.at("line"));
    LineResult& r = out.lines[line];
    r.taxablePaise = at("taxable");
    r.cgstPaise = at("cgst");
    r.sgstPaise = at("sgst");
    r.igstPaise = at("igst");
    r.totalPaise = at("total");
    out.discounts[line] = at("discount");
    out.notes[line] = at("notes");
  }
  const auto sums = db.query(
      "SELECT coalesce(sum(n.total_paise), 0) AS t, coalesce(sum(n.tds_paise + n.tcs_paise), 0) "
      "AS d FROM invoices n" +
          notes,
      {billId});
  out.totalPaise = std::get<std::int64_t>(sums.front().at("t"));
  out.deductedPaise = std::get<std::int64_t>(sums.front().at("d"));
  return out;
}

// Whether two figures of the same goods differ by no more than the roundings of `notes`
// notes and one more: each rounds a figure by at most a paisa.
bool onlyRoundings(std::int64_t left, std::int64_t own, std::int64_t notes) {
  return std::llabs(IntMath::sub(left, own)) <= IntMath::add(notes, 1);
}

// A note that returns the last of a bill line takes exactly what the line has left, and
// the note that returns the last of the whole bill exactly the total that is left: a bill
// returned in several notes is then undone to the paisa, whatever each note's rounding.
// What is left only absorbs roundings: where it differs from the note's own quantity x
// price by more (an earlier note made on another counter at a price the bill no longer
// holds), the note keeps its own figures. Returns whether the note completes the bill.
bool takeWhatIsLeft(const std::vector<InvoiceLine>& billLines, std::vector<BillLine>& lines,
                    const std::map<std::string, Returnable>& left, const TakenBack& taken,
                    const Invoice& bill, InvoiceResult& result) {
  std::map<std::string, std::int64_t> now;
  for (const auto& l : lines) now[*l.sourceLineId] = l.qtyMilli;
  const auto completes = [&](const std::string& lineId) {
    const Returnable& r = left.at(lineId);
    const auto q = now.find(lineId);
    return r.returnedMilli + (q == now.end() ? 0 : q->second) >= r.soldMilli;
  };
  struct Rest {
    std::size_t index;
    LineResult figures;
    std::int64_t discountPaise;
  };
  std::vector<Rest> rests;
  bool rounded = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& lineId = *lines[i].sourceLineId;
    if (!completes(lineId)) continue;
    const auto sold = std::find_if(billLines.begin(), billLines.end(),
                                   [&](const InvoiceLine& l) { return l.id == lineId; });
    const auto before = taken.lines.find(lineId);
    const LineResult back = before == taken.lines.end() ? LineResult{} : before->second;
    const auto counted = taken.notes.find(lineId);
    const std::int64_t notes = counted == taken.notes.end() ? 0 : counted->second;
    Rest rest{i, result.lines.at(i), 0};
    LineResult& r = rest.figures;
    r.taxablePaise = IntMath::sub(sold->taxablePaise, back.taxablePaise);
    r.cgstPaise = IntMath::sub(sold->cgstPaise, back.cgstPaise);
    r.sgstPaise = IntMath::sub(sold->sgstPaise, back.sgstPaise);
    r.igstPaise = IntMath::sub(sold->igstPaise, back.igstPaise);
    r.totalPaise = IntMath::sub(sold->totalPaise, back.totalPaise);
    const auto discount = taken.discounts.find(lineId);
    rest.discountPaise =
        IntMath::sub(sold->discountPaise, discount == taken.discounts.end() ? 0 : discount->second);
    const LineResult& own = result.lines.at(i);
    rounded = rounded && onlyRoundings(r.taxablePaise, own.taxablePaise, notes) &&
              onlyRoundings(r.cgstPaise, own.cgstPaise, notes) &&
              onlyRoundings(r.sgstPaise, own.sgstPaise, notes) &&
              onlyRoundings(r.igstPaise, own.igstPaise, notes) &&
              onlyRoundings(rest.discountPaise, lines[i].discountPaise, notes);
    rests.push_back(rest);
  }
  if (!rounded) return false;
  const bool changed = !rests.empty();
  for (const Rest& rest : rests) {
    result.lines.at(rest.index) = rest.figures;
    lines[rest.index].discountPaise = rest.discountPaise;
  }
  const bool whole = std::all_of(left.begin(), left.end(),
                                 [&](const auto& entry) { return completes(entry.first); });
  if (!changed && !whole) return false;
  result.subtotalPaise = result.cgstPaise = result.sgstPaise = result.igstPaise = 0;
  for (const LineResult& r : result.lines) {
    result.subtotalPaise = IntMath::add(result.subtotalPaise, r.taxablePaise);
    result.cgstPaise = IntMath::add(result.cgstPaise, r.cgstPaise);
    result.sgstPaise = IntMath::add(result.sgstPaise, r.sgstPaise);
    result.igstPaise = IntMath::add(result.igstPaise, r.igstPaise);
  }
  const std::int64_t unrounded = IntMath::add(IntMath::add(result.subtotalPaise, result.cgstPaise),
                                              IntMath::add(result.sgstPaise, result.igstPaise));
  result.totalPaise = whole ? IntMath::sub(bill.totalPaise, taken.totalPaise)
                            : IntMath::roundToRupee(std::max<std::int64_t>(unrounded, 0));
  result.roundOffPaise = IntMath::sub(result.totalPaise, unrounded);
  return whole;
}

// The TDS (of a sale) or TCS (of a purchase) that a note gives back: its share of what it
// returns, all that is left when it completes the return, never more than that.
std::int64_t returnedDeduction(const Invoice& bill, const InvoiceResult& note,
                               const TakenBack& taken, bool completesBill) {
  const bool purchase = bill.type == "purchase";
  const std::int64_t whole = purchase ? bill.tcsPaise : bill.tdsPaise;
  if (!bill.partyId || whole < 1) return 0;
  const std::int64_t open = IntMath::sub(whole, taken.deductedPaise);
  if (open < 1) return 0;
  if (completesBill) return open;
  // TDS is worked out on the taxable value of a sale, TCS on the total of a purchase.
  const std::int64_t share = purchase ? shareOf(whole, note.totalPaise, bill.totalPaise)
                                      : shareOf(whole, note.subtotalPaise, bill.subtotalPaise);
  return std::min(share, open);
}

}  // namespace

std::map<std::string, Returnable> BillingRepository::returnable(const std::string& billId) {
  std::map<std::string, Returnable> out;
  for (const auto& line : db_.select(db_.invoiceLines(), "WHERE invoice_id = ?", {billId})) {
    out[line.id] = {line.qtyMilli, 0};
  }
  for (const auto& [line, returned] : returnedByLine(db_, billId)) {
    const auto it = out.find(line);
    if (it != out.end()) it->second.returnedMilli = returned;
  }
  return out;
}

std::vector<std::string> BillingRepository::serialsOfLine(const InvoiceLine& line) {
  std::vector<std::string> out;
  if (!line.serials || line.serials->empty()) return out;
  const auto list = nlohmann::json::parse(*line.serials, nullptr, false);
  if (!list.is_array()) return out;
  for (const auto& s : list) {
    if (s.is_string()) out.push_back(s.get<std::string>());
  }
  return out;
}

std::string BillingRepository::createReturn(
    const std::string& billId, const std::map<std::string, std::int64_t>& quantities,
    const std::optional<std::string>& notes, const std::optional<std::string>& accountId,
    const std::optional<std::string>& refundMode,
    const std::map<std::string, std::vector<std::string>>& serials) {
  auto lock = holdNumbering();
  if (waitingForRestoreSync()) throw WaitingForRestoreSync();
  auto found = db_.select(db_.invoices(), "WHERE id = ?", {billId});
  if (found.empty()) throw MissingRowError("No bill " + billId);
  const Invoice bill = std::move(found.front());
  if ((bill.type != "sale" && bill.type != "purchase") || bill.status != "final") {
    throw RepositoryArgumentError("Only a final sale or supplier bill takes returns.");
  }
  const bool purchase = bill.type == "purchase";
  require({purchase ? "purchases" : "billing"});
  const std::string kind = purchase ? "debit_note" : "credit_note";
  requireAction(UserGrid::documentRows(kind), "create", bill.firmId);
  if (bill.firmId && !grid_.canFirm(*bill.firmId)) throw NotAllowed({"billing"});

  const auto billLines =
      db_.select(db_.invoiceLines(), "WHERE invoice_id = ? ORDER BY position", {billId});
  const auto left = returnable(billId);
  std::vector<BillLine> lines;
  for (const auto& bl : billLines) {
    const auto q = quantities.find(bl.id);
    if (q == quantities.end() || q->second < 1) continue;
    BillLine l;
    l.itemId = bl.itemId;
    l.sourceLineId = bl.id;
    l.name = bl.name;
    l.unit = bl.unit;
    l.hsnSac = bl.hsnSac;
    l.qtyMilli = q->second;
    l.unitPricePaise = bl.unitPricePaise;
    l.discountPaise = shareOf(bl.discountPaise, q->second, bl.qtyMilli);
    l.taxRateBp = bl.taxRateBp;
    l.priceIncludesTax = bl.priceIncludesTax;
    l.unitSizeMilli = bl.unitSizeMilli;
    l.details = detailsOf(bl.details);
    l.batchId = bl.batchId;
    const auto given = serials.find(bl.id);
    if (given != serials.end()) l.serials = given->second;

    const Returnable& r = left.at(bl.id);
    if (q->second + r.returnedMilli > r.soldMilli) {
      throw RepositoryArgumentError("More than is left to return.");
    }
    if (!l.serials.empty()) {
      const auto onBill = serialsOfLine(bl);
      const bool allOnBill = std::all_of(l.serials.begin(), l.serials.end(), [&](const auto& s) {
        return std::find(onBill.begin(), onBill.end(), s) != onBill.end();
      });
      const std::int64_t stockQty = UnitConversion::stockQty(q->second, bl.unitSizeMilli);
      if (!allOnBill || static_cast<std::int64_t>(l.serials.size()) * 1000 != stockQty) {
        throw RepositoryArgumentError("Those numbers are not on the bill.");
      }
    }
    lines.push_back(std::move(l));
  }
  if (lines.empty()) throw RepositoryArgumentError("Nothing to return.");

  const auto business = businessRow();
  const bool hadGst = bill.cgstPaise + bill.sgstPaise + bill.igstPaise > 0;
  const bool supplierGst = purchase && hadGst;
  const auto firm = firmOf(bill.firmId);
  GstMode mode = business ? GstMode::from(business->gstMode) : GstMode(GstMode::none);
  if (firm && !filled(firm->gstin)) mode = GstMode::none;
  // A credit note takes off what its sale charged: GST when the sale charged it, none when
  // it did not, whatever the business's mode is now.
  if (!purchase) mode = hadGst ? GstMode(GstMode::regular) : GstMode(GstMode::none);
  const GstMode calcMode = supplierGst ? mode.forDocument("debit_note") : mode;
  // A debit note gives back only the credit its purchase gave: its tax goes into the cost
  // exactly when the purchase's did, whatever the mode is now.
  if (purchase && mode.taxInCost("debit_note") != bill.taxInCost) {
    mode = bill.taxInCost ? GstMode(GstMode::none) : GstMode(GstMode::regular);
  }
  const std::optional<std::string> home = firm && filled(firm->stateCode) ? firm->stateCode
                                          : business                      ? business->stateCode
                                                                          : std::nullopt;
  std::vector<LineInput> inputs;
  for (const auto& l : lines) inputs.push_back(l.input());
  InvoiceResult result = TaxCalculator::calculate(
      calcMode, PlaceOfSupply::isInterState(view(bill.placeOfSupply), view(home)), inputs, true);
  const TakenBack taken = takenBack(db_, billId);
  const bool completesBill = takeWhatIsLeft(billLines, lines, left, taken, bill, result);

  Numbering numbering = numberFor(kind, bill.firmId);
  const std::string id = newId();
  const std::string date = today();
  Payload p = Payload::object();
  p["type"] = kind;
  p["source_document_id"] = billId;
  p["series_id"] = numbering.seriesId;
  p["number"] = numbering.number;
  if (numbering.seriesStart) p["series_start"] = *numbering.seriesStart;
  p["invoice_date"] = date;
  p["party_id"] = bill.partyId ? Payload(*bill.partyId) : Payload(nullptr);
  // A walk-in bill made out to a typed name returns to the same name.
  if (filled(bill.cashCustomerName)) p["cash_customer_name"] = *bill.cashCustomerName;
  if (filled(bill.cashCustomerPhone)) p["cash_customer_phone"] = *bill.cashCustomerPhone;
  if (filled(bill.billingAddress)) p["billing_address"] = *bill.billingAddress;
  p["place_of_supply"] = bill.placeOfSupply ? Payload(*bill.placeOfSupply) : Payload(nullptr);
  p["gst_mode"] = std::string(mode.text());
  if (supplierGst) p["supplier_gst"] = true;
  p["business_state_code"] = home ? Payload(*home) : Payload(nullptr);
  p["notes"] = filled(notes) ? Payload(*notes) : Payload(nullptr);
  if (bill.godownId) p["godown_id"] = *bill.godownId;
  if (bill.firmId) p["firm_id"] = *bill.firmId;
  // A return is made out to the party as its bill was.
  const auto issuedBill = issuedPartyOf(bill);
  putIssuedParty(p, issuedBill ? issuedBill : issuedPartyOf(db_, bill.partyId));
  if (madeByName_) p["made_by_name"] = *madeByName_;
  p["finalized_at"] = nowIso();
  putTotals(p, result);
  const std::int64_t deducted = returnedDeduction(bill, result, taken, completesBill);
  if (deducted > 0) p[purchase ? "tcs_paise" : "tds_paise"] = deducted;
  p["lines"] = linesPayload(lines, result, [this] { return newId(); });

  std::vector<SyncOp> ops;
  if (numbering.seriesOp) ops.push_back(std::move(*numbering.seriesOp));
  ops.push_back(op("invoice", "finalize", id, std::move(p)));
  const std::optional<std::string> mode_ = refundMode     ? refundMode
                                           : bill.partyId ? std::nullopt
                                                          : std::optional<std::string>("cash");
  // The refund settles the note: its total less the TDS it gives back, or plus the TCS.
  const std::int64_t refund = purchase ? IntMath::add(result.totalPaise, deducted)
                                       : IntMath::sub(result.totalPaise, deducted);
  if (mode_ && refund > 0) {
    PaymentDraft d;
    d.firmId = bill.firmId;
    d.partyId = bill.partyId;
    d.direction = purchase ? "in" : "out";
    d.mode = *mode_;
    d.accountId = accountId;
    d.amountPaise = refund;
    d.paidOn = date;
    d.madeByName = madeByName_;
    d.allocations.push_back({newId(), id, refund});
    ops.push_back(op("payment", "create", newId(), companionPaymentPayload(d)));
  }
  store_.recordAll(ops);
  return id;
}

std::vector<std::string> BillingRepository::billsFromOrders(
    const std::vector<std::string>& orderIds, const OrderPendingReader& pending) {
  require({"billing"});
  std::vector<std::string> made;
  for (const auto& orderId : orderIds) {
    const auto found = db_.select(db_.invoices(), "WHERE id = ?", {orderId});
    if (found.empty() || found.front().type != "sale_order" || found.front().status != "final") {
      continue;
    }
    const Invoice& order = found.front();
    std::vector<BillLine> lines;
    for (const auto& p : pending(orderId)) {
      if (p.pendingMilli <= 0) continue;
      const InvoiceLine& ol = p.line;
      BillLine l;
      l.sourceLineId = ol.id;
      l.itemId = ol.itemId;
      l.name = ol.name;
      l.unit = ol.unit;
      l.hsnSac = ol.hsnSac;
      l.qtyMilli = p.pendingMilli;
      l.unitPricePaise = ol.unitPricePaise;
      l.discountPaise = p.pendingMilli == ol.qtyMilli
                            ? ol.discountPaise
                            : shareOf(ol.discountPaise, p.pendingMilli, ol.qtyMilli);
      l.taxRateBp = ol.taxRateBp;
      l.priceIncludesTax = ol.priceIncludesTax;
      l.unitSizeMilli = ol.unitSizeMilli;
      l.details = detailsOf(ol.details);
      lines.push_back(std::move(l));
    }
    if (lines.empty()) continue;
    BillOptions o;
    o.partyId = order.partyId;
    o.placeOfSupply = order.placeOfSupply;
    o.salesmanId = order.salesmanId;
    o.sourceDocumentId = orderId;
    made.push_back(createBill(lines, o));
  }
  return made;
}

}  // namespace morvane
