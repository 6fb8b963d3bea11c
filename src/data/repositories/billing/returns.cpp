// Credit and debit notes against final sale and purchase bills, limited to what is
// left to return, with an optional refund; and sale bills made from what sale orders
// still have to deliver. A note, its new series and its refund are one transaction,
// numbered under the numbering lock.
#include <algorithm>

#include "core/money/int_math.h"
#include "data/repositories/billing_repository.h"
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

}  // namespace

std::map<std::string, Returnable> BillingRepository::returnable(const std::string& billId) {
  std::map<std::string, Returnable> out;
  for (const auto& line : db_.select(db_.invoiceLines(), "WHERE invoice_id = ?", {billId})) {
    out[line.id] = {line.qtyMilli, 0};
  }
  const auto rows = db_.query(
      "SELECT l.source_line_id AS line, sum(l.qty_milli) AS qty FROM invoice_lines l JOIN "
      "invoices n ON n.id = l.invoice_id WHERE n.source_document_id = ? AND n.type IN "
      "('credit_note', 'debit_note') AND n.status = 'final' AND l.source_line_id IS NOT NULL "
      "GROUP BY l.source_line_id",
      {billId});
  for (const auto& row : rows) {
    const auto it = out.find(std::get<std::string>(row.at("line")));
    if (it != out.end()) it->second.returnedMilli = std::get<std::int64_t>(row.at("qty"));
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
  if (!purchase && hadGst) mode = GstMode::regular;
  const GstMode calcMode = supplierGst ? mode.forDocument("debit_note") : mode;
  const std::optional<std::string> home = firm && filled(firm->stateCode) ? firm->stateCode
                                          : business                      ? business->stateCode
                                                                          : std::nullopt;
  std::vector<LineInput> inputs;
  for (const auto& l : lines) inputs.push_back(l.input());
  const InvoiceResult result = TaxCalculator::calculate(
      calcMode, PlaceOfSupply::isInterState(view(bill.placeOfSupply), view(home)), inputs, true);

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
  if (madeByName_) p["made_by_name"] = *madeByName_;
  p["finalized_at"] = nowIso();
  putTotals(p, result);
  p["lines"] = linesPayload(lines, result, [this] { return newId(); });

  std::vector<SyncOp> ops;
  if (numbering.seriesOp) ops.push_back(std::move(*numbering.seriesOp));
  ops.push_back(op("invoice", "finalize", id, std::move(p)));
  const std::optional<std::string> mode_ = refundMode     ? refundMode
                                           : bill.partyId ? std::nullopt
                                                          : std::optional<std::string>("cash");
  if (mode_ && result.totalPaise > 0) {
    PaymentDraft d;
    d.firmId = bill.firmId;
    d.partyId = bill.partyId;
    d.direction = purchase ? "in" : "out";
    d.mode = *mode_;
    d.accountId = accountId;
    d.amountPaise = result.totalPaise;
    d.paidOn = date;
    d.madeByName = madeByName_;
    d.allocations.push_back({newId(), id, result.totalPaise});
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
