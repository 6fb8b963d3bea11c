// Builds the document payloads in their fixed key order.
#include "data/repositories/billing/bill_payloads.h"

#include "data/repositories/billing/trimmed.h"
#include "domain/tax/gst_mode.h"

namespace morvane {
namespace {

// For keys that are written in any case: none becomes a JSON null, where putIf leaves the key out
// altogether.
Payload orNull(const std::optional<std::string>& v) { return v ? Payload(*v) : Payload(nullptr); }

// None, empty and whitespace-only all count as blank. The test for none also guards the
// dereference that follows at each use.
bool blank(const std::optional<std::string>& v) {
  return !v || v->find_first_not_of(" \t\r\n") == std::string::npos;
}

void putIf(Payload& p, const char* key, const std::optional<std::string>& v) {
  if (v) p[key] = *v;
}

// Without allocations this gives an empty array, not null.
Payload allocationsOf(const PaymentDraft& d) {
  Payload list = Payload::array();
  for (const auto& a : d.allocations) {
    list.push_back({{"id", a.id}, {"invoice_id", a.invoiceId}, {"amount_paise", a.amountPaise}});
  }
  return list;
}

}  // namespace

Payload invoicePayload(const InvoiceDraft& d, const InvoiceResult& r, Payload lines) {
  Payload p = Payload::object();
  if (d.baseVersion) p["base_version"] = *d.baseVersion;
  putIf(p, "edited_at", d.editedAt);
  // A payload without "type" stands for a sale; every other kind is named.
  if (d.kind != "sale") p["type"] = d.kind;
  if (d.kind == "delivery_challan") p["reserves_stock"] = true;
  if (d.kind == "purchase") {
    putIf(p, "supplier_bill_number", d.supplierBillNumber);
    putIf(p, "supplier_bill_date", d.supplierBillDate);
  }
  putIf(p, "valid_until", d.validUntil);
  putIf(p, "source_document_id", d.sourceDocumentId);
  putIf(p, "repeat_bill_id", d.repeatBillId);
  putIf(p, "due_date", d.dueDate);
  p["series_id"] = d.seriesId;
  p["number"] = d.number;
  if (d.seriesStart) p["series_start"] = *d.seriesStart;
  p["invoice_date"] = d.invoiceDate;
  p["party_id"] = orNull(d.partyId);
  p["place_of_supply"] = orNull(d.placeOfSupply);
  p["gst_mode"] = d.gstMode;
  if (GstMode::isPurchaseSide(d.kind)) p["supplier_gst"] = true;
  p["business_state_code"] = orNull(d.businessStateCode);
  p["notes"] = orNull(d.notes);
  // A party takes precedence: once one is set, a walk-in name or phone left in the draft is not
  // written.
  if (!d.partyId && !blank(d.cashCustomerName))
    p["cash_customer_name"] = trimmed(*d.cashCustomerName);
  if (!d.partyId && !blank(d.cashCustomerPhone)) {
    p["cash_customer_phone"] = trimmed(*d.cashCustomerPhone);
  }
  if (!blank(d.billingAddress)) p["billing_address"] = trimmed(*d.billingAddress);
  if (!blank(d.shippingAddress)) p["shipping_address"] = trimmed(*d.shippingAddress);
  // Written only when rounding is off, so a missing key means it is on.
  if (!d.roundOff) p["round_off"] = false;
  if (!d.customFields.empty()) {
    Payload fields = Payload::object();
    // If a name comes twice, the later value wins in the place of the first.
    for (const auto& [name, value] : d.customFields) fields[name] = value;
    p["custom_fields"] = std::move(fields);
  }
  putIf(p, "salesman_id", d.salesmanId);
  // The commission depends on the referrer: without one it is dropped, and with one it is written
  // even when it is 0.
  if (d.kind == "sale" && d.referrerId) {
    p["referrer_id"] = *d.referrerId;
    p["commission_paise"] = d.commissionPaise;
  }
  putIf(p, "godown_id", d.godownId);
  putIf(p, "firm_id", d.firmId);
  putIssuedParty(p, d.issuedParty);
  if (!d.transport.isEmpty()) p["transport"] = d.transport.toJson();
  if (!d.prescription.isEmpty()) p["prescription"] = d.prescription.toJson();
  // The kind picks the key names: 1% on a sale gives "tds_milli_pct" 1000, and on a purchase
  // "tcs_milli_pct" 1000. createBillLocked applies the deduction under the same party and kind
  // conditions, so the tax recorded here agrees with the amount it lets be paid.
  const bool deducts = d.partyId && d.tdsTcs && d.tdsTcs->paise > 0;
  if (deducts && (d.kind == "sale" || d.kind == "purchase")) {
    const std::string tax = d.kind == "sale" ? "tds" : "tcs";
    if (d.tdsTcs->rateId) p[tax + "_rate_id"] = *d.tdsTcs->rateId;
    p[tax + "_milli_pct"] = d.tdsTcs->milliPct;
    p[tax + "_paise"] = d.tdsTcs->paise;
  }
  if (d.kind == "sale" && d.partyId && d.pointsRedeemed > 0) {
    p["points_redeemed"] = d.pointsRedeemed;
  }
  putIf(p, "made_by_name", d.madeByName);
  p["finalized_at"] = d.finalizedAt;
  putTotals(p, r);
  p["lines"] = std::move(lines);
  return p;
}

Payload linesPayload(const std::vector<BillLine>& lines, const InvoiceResult& result,
                     const std::function<std::string()>& newId) {
  Payload out = Payload::array();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const BillLine& l = lines[i];
    // Pairs by index, so the result must come from these very lines. With fewer results than
    // lines, at() throws instead of reading past the end.
    const LineResult& r = result.lines.at(i);
    Payload o = Payload::object();
    o["id"] = l.id ? *l.id : newId();
    o["item_id"] = orNull(l.itemId);
    putIf(o, "source_line_id", l.sourceLineId);
    o["name"] = l.name;
    o["hsn_sac"] = orNull(l.hsnSac);
    o["unit"] = orNull(l.unit);
    o["qty_milli"] = l.qtyMilli;
    // 1000 thousandths is a unit size of one, the default, and is left out.
    if (l.unitSizeMilli != 1000) o["unit_size_milli"] = l.unitSizeMilli;
    if (l.details && l.details->is_object() && !l.details->empty()) o["details"] = *l.details;
    putIf(o, "batch_id", l.batchId);
    if (!l.serials.empty()) o["serials"] = l.serials;
    o["unit_price_paise"] = l.unitPricePaise;
    o["discount_paise"] = l.discountPaise;
    o["price_includes_tax"] = l.priceIncludesTax;
    // The rate comes from the calculation, not from the line, so it is the one that belongs to the
    // amounts written after it. Quantity, price and discount above are the line's own.
    o["tax_rate_bp"] = r.taxRateBp;
    o["taxable_paise"] = r.taxablePaise;
    o["cgst_paise"] = r.cgstPaise;
    o["sgst_paise"] = r.sgstPaise;
    o["igst_paise"] = r.igstPaise;
    o["total_paise"] = r.totalPaise;
    out.push_back(std::move(o));
  }
  return out;
}

void putTotals(Payload& p, const InvoiceResult& r) {
  p["subtotal_paise"] = r.subtotalPaise;
  p["cgst_paise"] = r.cgstPaise;
  p["sgst_paise"] = r.sgstPaise;
  p["igst_paise"] = r.igstPaise;
  p["round_off_paise"] = r.roundOffPaise;
  p["total_paise"] = r.totalPaise;
}

// Optional amounts are written only above 0, and a tax set for the wrong direction is dropped
// without an error: tdsPaise on a payment going out leaves no trace in the payload.
Payload paymentPayload(const PaymentDraft& d) {
  Payload p = Payload::object();
  putIf(p, "firm_id", d.firmId);
  p["party_id"] = orNull(d.partyId);
  p["direction"] = d.direction;
  p["mode"] = d.mode;
  putIf(p, "account_id", d.accountId);
  p["amount_paise"] = d.amountPaise;
  if (d.discountPaise > 0) p["discount_paise"] = d.discountPaise;
  if (d.direction == "in" && d.tdsPaise > 0) p["tds_paise"] = d.tdsPaise;
  if (d.direction == "out" && d.tcsPaise > 0) p["tcs_paise"] = d.tcsPaise;
  p["paid_on"] = d.paidOn;
  if (d.reference && !d.reference->empty()) p["reference"] = *d.reference;
  if (!d.receiptNumber.empty()) p["receipt_number"] = d.receiptNumber;
  p["with_bill"] = d.withBill;
  p["allocations"] = allocationsOf(d);
  putIf(p, "made_by_name", d.madeByName);
  return p;
}

// Discount, TDS, TCS, reference and receipt number are not written even if the draft holds them,
// and "with_bill" is true whatever the draft says. A draft that needs those values must go through
// paymentPayload.
Payload companionPaymentPayload(const PaymentDraft& d) {
  Payload p = Payload::object();
  putIf(p, "firm_id", d.firmId);
  p["party_id"] = orNull(d.partyId);
  p["direction"] = d.direction;
  p["mode"] = d.mode;
  putIf(p, "account_id", d.accountId);
  p["amount_paise"] = d.amountPaise;
  p["paid_on"] = d.paidOn;
  putIf(p, "made_by_name", d.madeByName);
  p["with_bill"] = true;
  p["allocations"] = allocationsOf(d);
  return p;
}

}  // namespace morvane
