// The bill-wide facts: titles, shop, party and detail lines, footer texts, amount lines and
// the tax summary. The item table's members are in bill_table.cpp.
#include "features/sharing/bill/bill_facts.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "domain/billing/bill_fields.h"
#include "domain/billing/document_names.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/billing/transport.h"
#include "domain/loyalty/loyalty_settings.h"
#include "domain/medicines/prescription.h"
#include "domain/printing/amount_in_words.h"
#include "domain/printing/more_details.h"
#include "domain/tax/gst_states.h"
#include "features/sharing/bill/bill_line_details.h"
#include "features/sharing/bill/print_show.h"
#include "features/sharing/documents/shop_text.h"
#include "features/sharing/documents/stored_settings.h"

namespace morvane {

namespace {

// Skips empty parts, so no separator is doubled or left hanging: "a", "", "b" with ", " gives "a,
// b". With nothing to join the result is empty, which shopLines() relies on when it drops empty
// lines.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    out += (out.empty() ? "" : separator) + part;
  }
  return out;
}

// "2.5" for 250 basis points, "5" for 500.
std::string percentOfBp(std::int64_t bp) {
  // The digits are taken from the absolute value and the sign is put back at the end; otherwise
  // -50 would lose its sign in -50 / 100 = 0. It comes out as "-0.5".
  const std::int64_t abs = bp < 0 ? -bp : bp;
  std::string text = std::to_string(abs / 100);
  if (abs % 100 != 0) {
    std::string cents = std::to_string(abs % 100);
    // The remainder counts hundredths, so one digit needs a leading zero: 1805 gives "18.05", not
    // "18.5".
    if (cents.size() < 2) cents = "0" + cents;
    while (!cents.empty() && cents.back() == '0') cents.pop_back();
    text += "." + cents;
  }
  return (bp < 0 ? "-" : "") + text;
}

std::string stateLabel(const std::string& code) {
  return ShopText::stateName(code) + " (" + code + ")";
}

}  // namespace

// Copies the values out of the query's answer, so the record does not lean on detail afterwards.
// Two names change on the way: baseSizes fills caseSizes and modelNos fills modelNumbers.
BillFactsInput billFactsInputOf(const BillDetail& detail) {
  BillFactsInput in;
  in.invoice = detail.summary.invoice;
  in.numberText = detail.summary.number;
  in.paidPaise = detail.summary.paidPaise;
  in.returnedPaise = detail.summary.returnedPaise;
  in.sourceNumber = detail.summary.sourceNumber;
  in.sourceDate = detail.summary.sourceDate;
  in.sourceSupplierNumber = detail.summary.sourceSupplierNumber;
  in.sourceSupplierDate = detail.summary.sourceSupplierDate;
  in.lines = detail.lines;
  in.party = detail.party;
  in.shop = detail.shop;
  in.partyBalance = detail.partyBalancePaise;
  in.paymentModes = detail.paymentModes;
  in.modelNumbers = detail.modelNos;
  in.barcodes = detail.barcodes;
  in.brands = detail.brands;
  in.caseSizes = detail.baseSizes;
  in.salesmanName = detail.salesmanName;
  return in;
}

// Other kinds and bills that are not final owe 0, which also keeps the Balance line off them in
// afterTotal(). For a total of 100000 with 1000 TDS, 60000 paid and 50000 returned the sum is
// -11000, so 0 is answered.
std::int64_t BillFactsInput::duePaise() const {
  const bool moneyKind = invoice.type == "sale" || invoice.type == "purchase";
  if (!moneyKind || invoice.status != "final") return 0;
  const std::int64_t due =
      invoice.totalPaise + invoice.tcsPaise - invoice.tdsPaise - paidPaise - returnedPaise;
  return std::max<std::int64_t>(0, due);
}

// A setup passed in wins; otherwise the shop's stored print settings are parsed, with a default
// PrintSetup as the fallback. The parse reads detail_, not the parameter, which has been moved
// from by then.
BillFacts::BillFacts(BillFactsInput detail, bool thermal, std::optional<PrintSetup> setup)
    : detail_(std::move(detail)),
      thermal_(thermal),
      setup_(setup ? std::move(*setup)
                   : readStoredOr([&] { return PrintSetup::parse(detail_.shop.printSettings); },
                                  PrintSetup())) {
  // show() reads detail_, thermal_ and setup_, so it can be asked only here, once all three are
  // set.
  money_.decimals = show("decimals");
  money_.grouping = show("grouping");
  money_.symbol = "₹";
}

// Tax as stored on the bill itself; lineTax() adds up the lines instead.
std::int64_t BillFacts::billTax() const {
  return inv().cgstPaise + inv().sgstPaise + inv().igstPaise;
}

// These three kinds face a supplier. The answer picks the "Supplier" heading and "Paid" in place
// of "Received", and keeps firmCharged() false.
bool BillFacts::supplierSide() const {
  const std::string& kind = inv().type;
  return kind == "purchase" || kind == "purchase_order" || kind == "debit_note";
}

bool BillFacts::carriesMoney() const { return inv().type == "sale" || inv().type == "purchase"; }

// A firm's bill that carries tax counts as a GST bill even if the shop's own mode is not
// "regular". Supplier-side documents are left out, so tax on a purchase does not turn the shop
// into a GST shop.
bool BillFacts::firmCharged() const {
  return inv().firmId.has_value() && !supplierSide() && billTax() > 0;
}

// Steers the title, the taxable value line, the state beside the GSTIN and the place of supply,
// and is passed on to the print switches. It must not call show(), because showSwitch() calls it
// and the two would recurse.
bool BillFacts::gstShop() const { return detail_.shop.gstMode == "regular" || firmCharged(); }

bool BillFacts::gstColumn() const { return gstShop() && show("gst"); }

// The switches come from the map of the current printer kind, but both designs are handed over,
// along with thermal_ to tell which one applies.
bool BillFacts::showSwitch(const std::string& key) const {
  const ShowSwitches& map = thermal_ ? setup_.thermal.show : setup_.regular.show;
  return PrintShow::on(key, map, setup_.regular.design, gstShop(), setup_.thermal.design, thermal_);
}

// Answers for two sorts of key. A key in the table stands for item columns and is on when at least
// one of them is on, so "discount" is true with only "discount_pct" showing; other keys, such as
// "phone", are looked up among the print switches.
bool BillFacts::show(const std::string& key) const {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> kTableKeys = {
      {"sno", {"sno"}},
      {"hsn", {"hsn"}},
      {"unit", {"unit"}},
      {"mrp", {"mrp"}},
      {"discount", {"discount", "discount_pct"}},
      {"gst", {"gst_pct", "gst_amt"}},
      {"description", {"description"}},
      {"batch", {"batch"}},
      {"expiry", {"expiry"}},
      {"model_no", {"model_no"}},
      {"serials", {"serials"}},
      {"custom_fields", {"field_1", "field_2", "field_3", "field_4", "field_5", "field_6"}},
  };
  for (const auto& [tableKey, columnKeys] : kTableKeys) {
    if (tableKey != key) continue;
    // Returns for a table key even when no column is on, so the switch of the same name is not
    // consulted as a second chance.
    return std::any_of(columnKeys.begin(), columnKeys.end(),
                       [&](const std::string& column) { return columnOn(column); });
  }
  return showSwitch(key);
}

std::string BillFacts::shopName() const {
  const BusinessData& shop = detail_.shop;
  const bool firmName = inv().firmId && setup_.billName == BillName::firm;
  if (firmName || !ShopText::present(shop.legalName)) return shop.name;
  return *shop.legalName;
}

// With BillName::both the heading may carry the legal name, while the signature still goes by
// shop.name.
std::string BillFacts::signatoryName() const {
  if (inv().firmId && setup_.billName == BillName::both) return detail_.shop.name;
  return shopName();
}

std::string BillFacts::stateTax() const {
  return std::string(GstStates::stateTaxName(inv().placeOfSupply));
}

// Kinds in the table have a fixed title whatever the tax mode. The rest, a sale among them, are
// titled by GST mode, and gstShop() is asked first so that a firm's taxed bill reads "TAX INVOICE"
// even in a shop of another mode.
std::string BillFacts::standardTitle() const {
  static const std::vector<std::pair<std::string, std::string>> kTitles = {
      {"purchase", "PURCHASE BILL"},        {"quotation", "QUOTATION"},
      {"purchase_order", "PURCHASE ORDER"}, {"proforma", "PROFORMA INVOICE"},
      {"sale_order", "SALE ORDER"},         {"credit_note", "CREDIT NOTE"},
      {"debit_note", "DEBIT NOTE"},         {"delivery_challan", "DELIVERY CHALLAN"},
  };
  for (const auto& [kind, title] : kTitles) {
    if (kind == inv().type) return title;
  }
  const std::string mode = gstShop() ? "regular" : detail_.shop.gstMode;
  if (mode == "regular") return "TAX INVOICE";
  if (mode == "composition") return "BILL OF SUPPLY";
  // Reached for modes other than "regular" and "composition"; only here does the printer kind
  // change the title.
  return thermal_ ? "BILL" : "BILL OF SUPPLY";
}

// An untaxed sale in a shop with the bill-of-supply setting on takes that title ahead of a stored
// custom one. The setting is read last in the condition, so it is parsed only for a sale without
// tax, and counts as off if it cannot be read.
std::string BillFacts::title() const {
  const auto& settings = detail_.shop.transactionSettings;
  const bool noTaxSupply =
      inv().type == "sale" && billTax() == 0 &&
      readStoredOr([&] { return DocumentNames::billOfSupplyNoTax(settings); }, false);
  if (noTaxSupply) return "BILL OF SUPPLY";
  const std::string standard = standardTitle();
  // The standard title serves twice: as the default handed to DocumentNames::title and as the
  // fallback if the stored settings cannot be read.
  return readStoredOr([&] { return DocumentNames::title(settings, inv().type, standard); },
                      standard);
}

std::vector<std::string> BillFacts::pageHeading() const {
  return {title() + "  No. " + detail_.numberText, "Date: " + date(inv().invoiceDate), shopName()};
}

// Collects the lines in print order, each behind its own switch. Parts that turn out empty are
// still pushed and are removed together at the end, so callers get no blank lines.
std::vector<std::string> BillFacts::shopLines() const {
  const BusinessData& shop = detail_.shop;
  std::vector<std::string> lines;
  // Adds the second name only when it differs from the heading; a shop without a legal name
  // already has shop.name there and would print it twice.
  if (inv().firmId && setup_.billName == BillName::both && shop.name != shopName()) {
    lines.push_back(shop.name);
  }
  if (show("tagline") && ShopText::present(shop.tagline)) lines.push_back(*shop.tagline);
  if (show("address")) {
    if (auto address = ShopText::addressLine(shop.address, shop.pincode)) lines.push_back(*address);
  }
  std::vector<std::string> contact;
  if (show("phone") && ShopText::present(shop.phone)) contact.push_back("Phone: " + *shop.phone);
  if (show("email") && ShopText::present(shop.email)) contact.push_back("Email: " + *shop.email);
  lines.push_back(joined(contact, "  ·  "));
  if (show("gstin") && ShopText::present(shop.gstin)) {
    std::string line = "GSTIN: " + *shop.gstin;
    // The state shares the GSTIN's line, so it disappears with it when the GSTIN is off or
    // missing.
    if (gstShop() && ShopText::present(shop.stateCode)) {
      line += "  ·  State: " + stateLabel(*shop.stateCode);
    }
    lines.push_back(line);
  }
  if (show("more_details")) {
    lines.push_back(joined(MoreDetails::printed(shop.moreDetails), "  ·  "));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  return lines;
}

std::string BillFacts::partyHeading() const { return supplierSide() ? "Supplier" : "Bill to"; }

// A linked party's name wins over the name typed in for a cash customer.
std::string BillFacts::partyName() const {
  if (detail_.party) return detail_.party->name;
  if (ShopText::present(inv().cashCustomerName)) return *inv().cashCustomerName;
  return "Walk-in customer";
}

std::vector<std::string> BillFacts::partyLines() const {
  const std::optional<Party>& party = detail_.party;
  std::optional<std::string> address;
  // The address saved on the bill goes before the party's own, so a later change to the party does
  // not alter what a bill with its own address prints.
  if (ShopText::present(inv().billingAddress)) {
    address = inv().billingAddress;
  } else if (party) {
    address = ShopText::addressLine(party->address, party->pincode);
  }
  // Falls back to the cash customer's phone both without a party and when the party has no phone.
  std::optional<std::string> phone =
      party && ShopText::present(party->phone) ? party->phone : inv().cashCustomerPhone;
  std::vector<std::string> lines;
  if (show("party_address") && ShopText::present(address)) lines.push_back(*address);
  if (show("party_phone") && ShopText::present(phone)) lines.push_back("Phone: " + *phone);
  if (show("party_gstin") && party && ShopText::present(party->gstin)) {
    lines.push_back("GSTIN: " + *party->gstin);
  }
  // Unlike the party's address, phone and GSTIN, the shipping and supplier bill lines have no
  // switch: they print whenever the bill holds them. The label is "Ship to" if none is set or the
  // settings cannot be read.
  if (ShopText::present(inv().shippingAddress)) {
    const auto label = readStoredOr(
        [&] { return TransactionPrefixes::shippingLabel(detail_.shop.transactionSettings); },
        std::optional<std::string>());
    lines.push_back(label.value_or("Ship to") + ": " + *inv().shippingAddress);
  }
  if (ShopText::present(inv().supplierBillNumber)) {
    std::string line = "Supplier bill: " + *inv().supplierBillNumber;
    if (ShopText::present(inv().supplierBillDate))
      line += " dated " + date(*inv().supplierBillDate);
    lines.push_back(line);
  }
  return lines;
}

// Joins the shop's field definitions with the values stored on this bill. Both are parsed inside
// one readStoredOr, so if either is unreadable the bill has no custom fields rather than half of
// them.
std::vector<LabelText> BillFacts::customFields() const {
  return readStoredOr(
      [&] {
        return BillFields::printed(BillFields::parse(detail_.shop.billFields),
                                   BillFields::values(inv().customFields));
      },
      std::vector<LabelText>());
}

// Number and date are present on every document; the other rows follow only if they have something
// to say. The order here is the print order, with custom fields, transport and prescription at the
// end.
std::vector<LabelText> BillFacts::details() const {
  std::vector<LabelText> out = {{"Bill No.", detail_.numberText},
                                {"Date", date(inv().invoiceDate)}};
  if (ShopText::present(inv().validUntil)) out.emplace_back("Valid until", date(*inv().validUntil));
  if (show("due_date") && ShopText::present(inv().dueDate)) {
    out.emplace_back("Due date", date(*inv().dueDate));
  }
  if (show("place_of_supply") && gstShop() && ShopText::present(inv().placeOfSupply)) {
    out.emplace_back("Place of supply", stateLabel(*inv().placeOfSupply));
  }
  const bool note = inv().type == "credit_note" || inv().type == "debit_note";
  if (note && ShopText::present(detail_.sourceNumber)) {
    std::string against = *detail_.sourceNumber;
    if (ShopText::present(detail_.sourceDate)) against += " dated " + date(*detail_.sourceDate);
    out.emplace_back("Against", against);
  }
  // A supplier's return names the supplier's own invoice, which the supplier can match.
  if (inv().type == "debit_note" && ShopText::present(detail_.sourceSupplierNumber)) {
    std::string invoice = *detail_.sourceSupplierNumber;
    if (ShopText::present(detail_.sourceSupplierDate))
      invoice += " dated " + date(*detail_.sourceSupplierDate);
    out.emplace_back("Supplier invoice", invoice);
  }
  // customFields() answers by value and the loop keeps that vector alive, so its entries can be
  // moved out.
  for (auto& field : customFields()) out.push_back(std::move(field));
  // Transport and prescription are read separately, so one that cannot be parsed does not take the
  // other's rows with it.
  const auto transport = readStoredOr([&] { return Transport::parse(inv().transport).printed(); },
                                      std::vector<LabelText>());
  const auto prescription = readStoredOr(
      [&] { return Prescription::parse(inv().prescription).printed(); }, std::vector<LabelText>());
  out.insert(out.end(), transport.begin(), transport.end());
  out.insert(out.end(), prescription.begin(), prescription.end());
  return out;
}

std::optional<std::string> BillFacts::notes() const {
  if (!show("notes") || !ShopText::present(inv().notes)) return std::nullopt;
  // On a credit or debit note the same stored text is labelled "Reason".
  const bool note = inv().type == "credit_note" || inv().type == "debit_note";
  return std::string(note ? "Reason" : "Note") + ": " + *inv().notes;
}

std::optional<std::string> BillFacts::terms() const {
  if (!show("terms") || !ShopText::present(detail_.shop.billTerms)) return std::nullopt;
  return detail_.shop.billTerms;
}

std::optional<std::string> BillFacts::paidBy() const {
  if (!show("payment_mode") || detail_.paymentModes.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& mode : detail_.paymentModes) {
    // Modes other than "upi" and "bank" are printed as "Cash"; "bank" and "upi" together give
    // "Paid by: Bank, UPI".
    names.push_back(mode == "upi" ? "UPI" : mode == "bank" ? "Bank" : "Cash");
  }
  return "Paid by: " + joined(names, ", ");
}

std::vector<std::string> BillFacts::bankLines() const {
  const BusinessData& shop = detail_.shop;
  // Needs a bank name or an account number; an IFSC alone prints nothing.
  if (!show("bank") || !(ShopText::present(shop.bankName) || ShopText::present(shop.bankAccount))) {
    return {};
  }
  std::vector<std::string> lines;
  if (ShopText::present(shop.bankName)) lines.push_back("Bank: " + *shop.bankName);
  if (ShopText::present(shop.bankAccount)) lines.push_back("A/c No.: " + *shop.bankAccount);
  if (ShopText::present(shop.bankIfsc)) lines.push_back("IFSC: " + *shop.bankIfsc);
  return lines;
}

std::optional<std::string> BillFacts::billedBy() const {
  if (!ShopText::present(inv().createdByName)) return std::nullopt;
  return "Billed by " + *inv().createdByName;
}

// Spells out the stored total, before TCS, TDS, payments or returns are counted.
std::string BillFacts::words() const { return AmountInWords::rupees(inv().totalPaise); }

bool BillFacts::cancelled() const { return inv().status == "cancelled"; }

std::optional<std::string> BillFacts::salesman() const { return detail_.salesmanName; }

// Picks the lines marked as charges in their details. The amount is the value before tax, since
// tax has its own rows in totals(); a charge_pct of 250 adds " (2.5%)" to the label.
std::vector<LabelPaise> BillFacts::charges() const {
  std::vector<LabelPaise> out;
  for (const InvoiceLine& line : detail_.lines) {
    const BillLineDetails extra(line);
    if (extra.flag("charge") != true) continue;
    std::string label = line.name;
    if (const auto pct = extra.integer("charge_pct")) label += " (" + percentOfBp(*pct) + "%)";
    out.emplace_back(label, line.taxablePaise);
  }
  return out;
}

// The amount lines above the total: charges, taxable value, taxes, round off. Tax rows need a
// positive amount, but round off is tested against 0 because it can go either way, say -40 paise.
std::vector<LabelPaise> BillFacts::totals() const {
  std::vector<LabelPaise> out = charges();
  if (gstShop()) out.emplace_back("Taxable value", inv().subtotalPaise);
  if (inv().cgstPaise > 0) out.emplace_back("CGST", inv().cgstPaise);
  if (inv().sgstPaise > 0) out.emplace_back(stateTax(), inv().sgstPaise);
  if (inv().igstPaise > 0) out.emplace_back("IGST", inv().igstPaise);
  if (inv().roundOffPaise != 0) out.emplace_back("Round off", inv().roundOffPaise);
  return out;
}

std::vector<LabelPaise> BillFacts::afterTotal() const {
  std::vector<LabelPaise> out;
  // The status is checked here because paidPaise is taken as it stands; duePaise() below does its
  // own check.
  if (carriesMoney() && show("received") && inv().status == "final" && detail_.paidPaise > 0) {
    out.emplace_back(supplierSide() ? "Paid" : "Received", detail_.paidPaise);
  }
  const std::int64_t due = detail_.duePaise();
  if (carriesMoney() && show("balance") && due > 0) out.emplace_back("Balance", due);
  const std::int64_t saved = youSaved();
  if (show("you_saved") && saved > 0) out.emplace_back("You saved", saved);
  if (inv().pointsRedeemed > 0) {
    const auto loyalty = readStoredOr(
        [&] { return LoyaltySettings::parse(detail_.shop.loyaltySettings); }, LoyaltySettings());
    // Points are valued at the rate in the shop's settings: 50 points at 100 paise give 5000. With
    // unreadable settings the default rate is used.
    out.emplace_back("Points used (" + std::to_string(inv().pointsRedeemed) + ")",
                     inv().pointsRedeemed * loyalty.pointValuePaise);
  }
  if (show("party_balance") && detail_.party && detail_.partyBalance) {
    const std::int64_t balance = *detail_.partyBalance;
    // The balance is debits minus credits, so below 0 the party has paid ahead. The sign goes into
    // the label: -25000 prints as "Advance with us" 25000, while 0 still gets the due line.
    if (balance < 0) {
      out.emplace_back("Advance with us", -balance);
    } else {
      out.emplace_back("Total due from customer", balance);
    }
  }
  return out;
}

// Compares each line at MRP with what was charged, skipping lines without an MRP. A line sold
// above its MRP lowers the sum; only the final sum is held at 0.
std::int64_t BillFacts::youSaved() const {
  std::int64_t saved = 0;
  for (const InvoiceLine& line : goods()) {
    const auto mrp = lineMrp(line);
    if (!mrp) continue;
    // The cast comes before the multiplication, so the product is formed in ExactInt. Adding half
    // of 1000 with the product's sign rounds halves away from zero: 1500 thousandths at 3333 paise
    // is 4999500, which becomes 5000.
    const ExactInt product = static_cast<ExactInt>(line.qtyMilli) * *mrp;
    const ExactInt half = product >= 0 ? 500 : -500;
    saved += static_cast<std::int64_t>((product + half) / 1000) - line.totalPaise;
  }
  return std::max<std::int64_t>(0, saved);
}

// Lines at 0 % have a row of their own, so the summary's taxable values add up to the bill's;
// a bill with no taxed line at all has no summary.
std::vector<TaxRow> BillFacts::taxSummary() const {
  std::vector<TaxRow> rows;
  bool taxed = false;
  for (const InvoiceLine& line : detail_.lines) {
    // A negative rate marks a line that stays out of the summary altogether.
    if (line.taxRateBp < 0) continue;
    taxed = taxed || line.taxRateBp > 0;
    const std::string hsn = line.hsnSac.value_or("");
    // Lines are merged by code and rate together, so one HSN at two rates gives two rows, in order
    // of first appearance. Lines without a code share the empty one.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const TaxRow& r) {
      return r.hsnSac == hsn && r.rateBp == line.taxRateBp;
    });
    if (row == rows.end()) {
      rows.push_back(TaxRow{hsn, line.taxRateBp});
      // push_back may move the rows in memory, so the iterator is taken afresh before the amounts
      // are added.
      row = rows.end() - 1;
    }
    row->taxablePaise += line.taxablePaise;
    row->cgstPaise += line.cgstPaise;
    row->sgstPaise += line.sgstPaise;
    row->igstPaise += line.igstPaise;
  }
  if (!taxed) return {};
  return rows;
}

std::int64_t BillFacts::totalDiscount() const {
  std::int64_t sum = 0;
  for (const InvoiceLine& line : goods()) sum += line.discountPaise;
  return sum;
}

std::int64_t BillFacts::totalQtyMilli() const {
  std::int64_t sum = 0;
  for (const InvoiceLine& line : goods()) sum += line.qtyMilli;
  return sum;
}

// Covers all the lines, whereas totalDiscount() and totalQtyMilli() take only goods().
std::int64_t BillFacts::lineTax() const {
  std::int64_t sum = 0;
  for (const InvoiceLine& line : detail_.lines)
    sum += line.cgstPaise + line.sgstPaise + line.igstPaise;
  return sum;
}

std::string BillFacts::date(const std::string& ymd) { return ShopText::date(ymd); }

}  // namespace morvane
