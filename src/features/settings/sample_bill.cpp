/*
 * Builds a bill by running the ordinary write and read path on a temporary database: the business
 * and firm rows go in first, then a customer and a bill through the repository, and the query
 * result comes back with its shop details replaced. The order matters, since the bill refers to
 * the customer's id and to the firm's row.
 */
#include "features/settings/sample_bill.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/local/open_database.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

namespace {

using Json = nlohmann::ordered_json;

// Shown as the UPI id of a business that has none, so that the preview can show the QR.
constexpr const char* kPlaceholderUpi = "yourshop@upi";

// Closes the database on every way out.
struct Closing {
  AppDatabase& db;
  ~Closing() {
    try {
      db.close();
    } catch (...) {
      // Nothing was kept in it; a failed close loses nothing.
    }
  }
};

// Quantities are thousandths of the unit, money is in paise and tax in basis points: 2000, 52500
// and 500 mean 2 units at 525.00 with 5% tax, which the price already includes.
BillLine line(std::string name, std::string unit, std::string hsn, std::int64_t qtyMilli,
              std::int64_t pricePaise, std::int64_t discountPaise, std::int64_t taxBp,
              Json details) {
  BillLine l;
  l.name = std::move(name);
  l.unit = std::move(unit);
  l.hsnSac = std::move(hsn);
  l.qtyMilli = qtyMilli;
  l.unitPricePaise = pricePaise;
  l.discountPaise = discountPaise;
  l.taxRateBp = taxBp;
  l.priceIncludesTax = true;
  l.unitSizeMilli = 1000;
  l.details = std::move(details);
  return l;
}

}  // namespace

BillDetail samplePrintBill(const BusinessData& business, const std::optional<Firm>& firm) {
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  // Declared after db, so it is destroyed first and closes the database while the object still
  // exists, also when a later step throws.
  Closing closing{*db};

  db->insert(db->business(), business);
  if (firm) db->insert(db->firms(), *firm);

  BillingRepository repository(business.id, true, *db, "sample", "A", "Sample user");
  BusinessData shop = billShop(business, firm);
  // Decided on the merged shop, not on the business row alone, so the line rates agree with the
  // shop details put on the bill below.
  const bool taxed = shop.gstMode == "regular";

  PartyInput customer;
  customer.name = "Sunrise Traders";
  customer.phone = "9876543210";
  customer.address = "12 Station Road";
  customer.pincode = business.pincode;
  customer.stateCode = business.stateCode;
  const std::string partyId = repository.addParty(customer);

  const std::vector<BillLine> lines = {
      line("Basmati Rice 5 kg", "bag", "1006", 2000, 52500, 2500, taxed ? 500 : 0,
           Json{{"mrp_paise", 56000}, {"description", "Long grain, aged"}}),
      line("Sunflower Oil 1 L", "btl", "1512", 3000, 15500, 0, taxed ? 500 : 0,
           Json{{"mrp_paise", 17000}, {"batch", "B2611"}, {"expiry_on", "2027-06-30"}}),
      line("Detergent Powder 1 kg", "pkt", "3402", 1000, 12000, 0, taxed ? 1800 : 0,
           Json{{"fields", Json::array({Json{{"name", "Colour"}, {"value", "Blue"}}})}}),
  };
  BillOptions options;
  options.partyId = partyId;
  if (firm) options.firmId = firm->id;
  options.notes = "Deliver after 5 pm";
  // 500.00 against lines of 1050.00 + 465.00 + 120.00 = 1635.00 before discount, so the bill shows
  // both a payment and a balance.
  options.receivedNowPaise = 50000;
  const std::string billId = repository.createBill(lines, options);

  std::optional<BillDetail> read = Queries(*db).billNow(billId);
  if (!read) throw std::logic_error("the sample bill was not read back");

  BillDetail detail = std::move(*read);
  // An empty UPI id counts as none, just like a missing one.
  shop.upiId = business.upiId && !business.upiId->empty()
                   ? business.upiId
                   : std::optional<std::string>(kPlaceholderUpi);
  detail.shop = std::move(shop);
  detail.baseSizes.clear();
  detail.salesmanName.reset();
  return detail;
}

}  // namespace morvane
