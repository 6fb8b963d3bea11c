// Builds the sample business step by step through the repository's public operations:
// the shop's profile, fourteen products, six parties, a supplier's bill, fifteen days of
// sales, payments, a cancelled bill, staff with attendance and an advance, and expenses.
// A generator with a fixed seed makes every choice, so the sample has the same shape on
// every run; everything is recorded in one transaction.
#include "data/repositories/billing/sample_business.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/repositories/billing_repository.h"
#include "domain/billing/calendar_day.h"
#include "domain/tax/gstin.h"

namespace morvane {
namespace {

// Fills an empty business with sample records by running a chain of repository calls in a fixed
// order. DemoData::addTo opens the transaction and hands the repository to a SampleBuilder, whose
// run() calls the steps one after another. Earlier steps leave ids in items_, parties_, staff_ and
// cancelled_, and later steps look them up by position, so neither the order of the steps nor the
// order of the tables can change alone. Dates are counted back from today_, so the sample ends on
// the day it is made. The steps that draw share one generator, so an added or removed draw changes
// every choice after it.
struct City {
  const char* code;
  const char* name;
  const char* pincode;
};

// Keyed by the two-digit state code that also opens a GSTIN. There is no row for 25 or 28, so
// cityOf gives null for them and profile() falls back to 27.
constexpr std::array<City, 36> kCities = {{
    {"01", "Srinagar", "190001"},   {"02", "Shimla", "171001"},     {"03", "Ludhiana", "141001"},
    {"04", "Chandigarh", "160017"}, {"05", "Dehradun", "248001"},   {"06", "Gurugram", "122001"},
    {"07", "New Delhi", "110001"},  {"08", "Jaipur", "302001"},     {"09", "Lucknow", "226001"},
    {"10", "Patna", "800001"},      {"11", "Gangtok", "737101"},    {"12", "Itanagar", "791111"},
    {"13", "Kohima", "797001"},     {"14", "Imphal", "795001"},     {"15", "Aizawl", "796001"},
    {"16", "Agartala", "799001"},   {"17", "Shillong", "793001"},   {"18", "Guwahati", "781001"},
    {"19", "Kolkata", "700001"},    {"20", "Ranchi", "834001"},     {"21", "Bhubaneswar", "751001"},
    {"22", "Raipur", "492001"},     {"23", "Indore", "452001"},     {"24", "Ahmedabad", "380001"},
    {"26", "Silvassa", "396230"},   {"27", "Pune", "411001"},       {"29", "Bengaluru", "560001"},
    {"30", "Panaji", "403001"},     {"31", "Kavaratti", "682555"},  {"32", "Kochi", "682001"},
    {"33", "Chennai", "600001"},    {"34", "Puducherry", "605001"}, {"35", "Port Blair", "744101"},
    {"36", "Hyderabad", "500001"},  {"37", "Vijayawada", "520001"}, {"38", "Leh", "194101"},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// code has no row.
const City* cityOf(const std::string& code) {
  for (const auto& c : kCities) {
    if (code == c.code) return &c;
  }
  return nullptr;
}

struct Product {
  const char* name;
  const char* unit;
  std::int64_t salePricePaise;
  std::int64_t rateBp;
  const char* hsn;
  bool keepsStock;
  std::int64_t openingMilli;
};

// The position of a row is its identity: items_ is filled in this order, and partyPrices() and
// salesOf() name products by index, such as 0 for rice and 7 for biscuits. Add new rows at the
// end, and raise the array size with them.
constexpr std::array<Product, 14> kProducts = {{
    {"Basmati Rice", "kg", 12000, 500, "1006", true, 50000},
    {"Wheat Atta 5 kg", "pack", 24500, 500, "1101", true, 20000},
    {"Sugar", "kg", 4800, 500, "1701", true, 40000},
    {"Toor Dal", "kg", 16000, 0, "0713", true, 25000},
    {"Sunflower Oil 1 L", "pcs", 15500, 500, "1512", true, 30000},
    {"Iodised Salt 1 kg", "pcs", 2800, 0, "2501", true, 40000},
    {"Tea 250 g", "pack", 14000, 500, "0902", true, 24000},
    {"Glucose Biscuits", "pcs", 1000, 1800, "1905", true, 200000},
    {"Bath Soap", "pcs", 3800, 1800, "3401", true, 60000},
    {"Toothpaste 100 g", "pcs", 5800, 1800, "3306", true, 36000},
    {"Detergent Powder 1 kg", "pcs", 13500, 1800, "3402", true, 20000},
    {"Toned Milk 500 ml", "pcs", 3300, 0, "0401", false, 0},
    {"Instant Noodles", "pcs", 1400, 1800, "1902", true, 120000},
    {"Onion (loose)", "kg", 4000, 0, "0703", true, 60000},
}};

// The price without GST, less a fifth; each division truncates.
std::int64_t purchasePrice(const Product& p) {
  // Multiplying before dividing keeps the precision in whole paise. Rice at 12000 with 500 basis
  // points: 12000 * 10000 / 10500 gives 11428, and 11428 * 80 / 100 gives 9142.
  return p.salePricePaise * 10000 / (p.rateBp + 10000) * 80 / 100;
}

// Two digits of state, ten characters of PAN and "1Z" make the fourteen characters that the check
// digit is worked out from, so pan must be exactly ten characters long.
std::string sampleGstin(const std::string& stateCode, const std::string& pan) {
  const std::string first14 = stateCode + pan + "1Z";
  return first14 + Gstin::checkDigit(first14);
}

class SampleBuilder {
 public:
  // The day is read once here, so all dates made by day() agree even if midnight passes during the
  // run.
  explicit SampleBuilder(BillingRepository& repo)
      : repo_(repo), today_(CalendarDay::daysOf(CalendarDay::require(repo.today()))) {}

  void run() {
    // This runs inside the transaction and before the first write, so a refusal leaves the
    // business as it was.
    if (!repo_.database().query("SELECT 1 FROM invoices LIMIT 1").empty()) {
      throw SampleDataRefused();
    }
    profile();
    groups();
    products();
    parties();
    partyPrices();
    purchase();
    // Oldest day first, so bills are created in date order. The pass for i = 9 also sets
    // cancelled_, which cancelBill below needs.
    for (int i = 14; i >= 0; --i) salesOf(i);
    payments();
    repo_.cancelBill(cancelled_, "Wrong quantity");
    staff();
    attendance();
    // Must follow staff(), which fills staff_; at(0) is the Counter Assistant.
    repo_.giveAdvance(300000, "cash", staff_.at(0));
    expenses();
  }

 private:
  // A whole number from 0 to most.
  int draw(int most) { return static_cast<int>(random_() % static_cast<std::uint32_t>(most + 1)); }
  // Counts backwards: day(0) is today and day(15) is fifteen days ago.
  std::string day(int n) const { return CalendarDay::text(CalendarDay::ofDays(today_ - n)); }

  void profile() {
    const auto business = repo_.businessRow();
    const std::string stored = business && business->stateCode ? *business->stateCode : "";
    // A business without a state code, or with one that kCities lacks, becomes a shop in 27. The
    // lookup below can therefore be dereferenced, and so can the later ones for state_.
    state_ = cityOf(stored) ? stored : "27";
    const City& city = *cityOf(state_);
    Payload fields = {{"address", std::string("Shop 4, Station Road, ") + city.name},
                      {"pincode", city.pincode},
                      {"phone", "+919876543210"},
                      {"state_code", state_},
                      {"gstin", sampleGstin(state_, "AAKFM4821Q")},
                      {"gst_mode", "regular"},
                      {"upi_id", "sampleshop@upi"}};
    repo_.updateBusiness(fields);
  }

  void groups() {
    for (const auto& row : repo_.database().query(
             "SELECT id, rate_bp FROM tax_rates WHERE supply_kind IS NULL AND is_active = 1 "
             "ORDER BY rowid")) {
      const auto rate = std::get<std::int64_t>(row.at("rate_bp"));
      // try_emplace keeps the first entry, so when two active groups share a rate the one with the
      // lower rowid is used.
      groupOf_.try_emplace(rate, std::get<std::string>(row.at("id")));
    }
  }

  // None when the business has no active group at this rate; the product is then added without a
  // tax group.
  std::optional<std::string> groupFor(std::int64_t rateBp) const {
    const auto found = groupOf_.find(rateBp);
    if (found == groupOf_.end()) return std::nullopt;
    return found->second;
  }

  void products() {
    // The purchase price goes in only if the user holds the right "purchases"; without it the
    // products are still added, with no cost.
    const bool purchases = repo_.can("purchases");
    for (const auto& p : kProducts) {
      ItemInput in;
      in.name = p.name;
      in.salePricePaise = p.salePricePaise;
      in.taxRateId = groupFor(p.rateBp);
      in.trackStock = p.keepsStock;
      in.unit = p.unit;
      in.hsnSac = p.hsn;
      in.priceIncludesTax = true;
      in.openingStockMilli = p.openingMilli;
      // One day before the earliest sale, day(14), so the opening stock is there before anything
      // is sold.
      in.openingDate = day(15);
      if (purchases) {
        in.fields["purchase_price_paise"] = purchasePrice(p);
        in.fields["purchase_price_includes_tax"] = false;
      }
      items_.push_back(repo_.addItem(in));
    }
  }

  void parties() {
    const City& home = *cityOf(state_);
    // Both choices avoid the shop's own state: a shop in 27 gets a customer in 24, and a shop in
    // 29 gets its supplier from 33. The sample thus has bills within the state and across its
    // border, and all four codes have a row in kCities.
    const std::string otherState = state_ == "27" ? "24" : "27";
    const City& other = *cityOf(otherState);
    const std::string supplierState = state_ == "29" ? "33" : "29";
    const City& supplier = *cityOf(supplierState);

    PartyInput p1;
    p1.name = "Corner Traders";
    p1.phone = "+919812300001";
    p1.stateCode = state_;
    p1.openingYouGetPaise = 150000;
    p1.openingDate = day(15);
    PartyInput p2;
    p2.name = "Regular Customer";
    p2.phone = "+919812300002";
    PartyInput p3;
    p3.name = "Home Customer";
    p3.phone = "+919812300003";
    p3.stateCode = state_;
    PartyInput p4;
    p4.name = "Highway Hotel";
    p4.phone = "+919812300004";
    p4.stateCode = state_;
    p4.gstin = sampleGstin(state_, "AAHFH3107K");
    p4.address = std::string("MG Road, ") + home.name;
    p4.pincode = home.pincode;
    PartyInput p5;
    p5.name = "Market Provision Store";
    p5.phone = "+919812300005";
    p5.stateCode = otherState;
    p5.gstin = sampleGstin(otherState, "AAMFM5562L");
    p5.address = other.name;
    p5.pincode = other.pincode;
    PartyInput p6;
    p6.name = std::string(supplier.name) + " Wholesale (supplier)";
    p6.phone = "+919812300006";
    p6.stateCode = supplierState;
    p6.gstin = sampleGstin(supplierState, "AABFW7390P");
    p6.address = supplier.name;
    p6.pincode = supplier.pincode;
    // Negative means the shop owes the party: the supplier starts with 500000 paise to be paid,
    // while Corner Traders above starts with 150000 to be collected.
    p6.openingYouGetPaise = -500000;
    p6.openingDate = day(15);
    // This order fixes the indexes used later: 0 Corner Traders, 1 Regular Customer, 2 Home
    // Customer, 3 Highway Hotel, 4 Market Provision Store, 5 the supplier.
    for (const auto* p : {&p1, &p2, &p3, &p4, &p5, &p6}) parties_.push_back(repo_.addParty(*p));
  }

  void partyPrices() {
    if (!repo_.can("items")) return;
    std::vector<PartyPriceEntry> prices;
    // Five percent off rice, dal and oil for Highway Hotel, the same three products salesOf()
    // bills to it: 12000 becomes 11400, 16000 becomes 15200 and 15500 becomes 14725.
    for (const int n : {0, 3, 4}) {
      prices.push_back(
          {parties_.at(3), items_.at(n), kProducts.at(n).salePricePaise * 95 / 100, true});
    }
    repo_.setPartyPrices(prices);
  }

  // Needs products() to have run, since n indexes both kProducts and items_. Quantities are in
  // thousandths, so 10000 is ten units. The price is the sale price with GST included; purchase()
  // overrides both.
  BillLine line(int n, std::int64_t qtyMilli) const {
    const Product& p = kProducts.at(n);
    BillLine l;
    l.itemId = items_.at(n);
    l.name = p.name;
    l.unit = p.unit;
    l.hsnSac = p.hsn;
    l.qtyMilli = qtyMilli;
    l.unitPricePaise = p.salePricePaise;
    l.taxRateBp = p.rateBp;
    l.priceIncludesTax = true;
    l.unitSizeMilli = 1000;
    return l;
  }

  void purchase() {
    std::vector<BillLine> lines;
    for (int n = 0; n < static_cast<int>(kProducts.size()); ++n) {
      const Product& p = kProducts.at(n);
      // 25 of each product sold by the kg and 24 of each other one, toned milk included although
      // it keeps no stock.
      BillLine l = line(n, std::string(p.unit) == "kg" ? 25000 : 24000);
      l.unitPricePaise = purchasePrice(p);
      // purchasePrice() has already taken the GST out, so the flag that line() set must be turned
      // off with the price.
      l.priceIncludesTax = false;
      lines.push_back(l);
    }
    BillOptions o;
    o.type = "purchase";
    o.partyId = parties_.at(5);
    o.date = day(13);
    o.supplierBillNumber = "BW/2291";
    o.supplierBillDate = day(13);
    repo_.createBill(lines, o);
  }

  // n different products, each with a drawn quantity.
  std::vector<BillLine> basket(int n) {
    // Holds the product indexes not picked yet. Drawing a position in it and erasing that entry
    // rules out repeats without redrawing. n may be at most 14, as draw() cannot work on an empty
    // list; the largest basket asked for is 5.
    std::vector<int> left;
    for (int i = 0; i < static_cast<int>(kProducts.size()); ++i) left.push_back(i);
    std::vector<BillLine> lines;
    for (int k = 0; k < n; ++k) {
      const int at = draw(static_cast<int>(left.size()) - 1);
      const int product = left.at(at);
      left.erase(left.begin() + at);
      const bool kg = std::string(kProducts.at(product).unit) == "kg";
      // Goods by the kg come in halves from 0.5 to 3 kg, other goods in whole units from 1 to 4.
      const std::int64_t qty = kg ? 500 * (draw(5) + 1) : 1000 * (draw(3) + 1);
      lines.push_back(line(product, qty));
    }
    return lines;
  }

  // more runs after the party and the date are set and just before the bill is created, so it can
  // add receipt details or replace either of them. Without it the bill is created with no receipt
  // details given.
  std::string sale(const std::vector<BillLine>& lines, int i,
                   const std::optional<std::string>& partyId,
                   const std::function<void(BillOptions&)>& more = {}) {
    BillOptions o;
    o.partyId = partyId;
    o.date = day(i);
    if (more) more(o);
    return repo_.createBill(lines, o);
  }

  void salesOf(int i) {
    for (int made = 0;; ++made) {
      // The limit is drawn afresh on each pass, giving 2 to 4 walk-in sales: passes 0 and 1 can't
      // stop, pass 2 stops on a draw of 0, pass 3 on 0 or 1, and pass 4 on any draw. Drawing once
      // before the loop would shift all later choices.
      if (made >= 2 + draw(2)) break;
      const auto lines = basket(draw(3) + 1);
      const std::string mode = draw(1) == 0 ? "upi" : "cash";
      sale(lines, i, std::nullopt, [&](BillOptions& o) { o.receivedMode = mode; });
    }
    // The remainders spread the named customers over the days: Corner Traders on even i, Regular
    // Customer on 12, 9, 6, 3 and 0, Home Customer on 13, 9, 5 and 1, Highway Hotel on 12, 7 and
    // 2.
    if (i % 2 == 0) sale(basket(draw(2) + 3), i, parties_.at(0));
    if (i % 3 == 0) sale(basket(2), i, parties_.at(1));
    if (i % 4 == 1) {
      const auto lines = basket(2);
      // preview() gives the total for the same party and lines, so the amount received equals the
      // bill and Home Customer pays in full at once.
      const std::int64_t total = repo_.preview(parties_.at(2), lines).totalPaise;
      sale(lines, i, parties_.at(2), [&](BillOptions& o) {
        o.receivedNowPaise = total;
        o.receivedMode = "upi";
      });
    }
    if (i % 5 == 2) sale({line(0, 10000), line(4, 5000), line(3, 5000)}, i, parties_.at(3));
    // The bill that run() cancels later. Its id must be kept here, and the loop in run() has to
    // reach i = 9 for it to be set.
    if (i == 9) cancelled_ = sale({line(7, 48000)}, i, parties_.at(4));
    if (i == 6) sale({line(7, 96000), line(12, 48000)}, i, parties_.at(4));
  }

  // Runs after all sales and the purchase, although the payments carry earlier dates such as
  // day(5).
  void payments() {
    PaymentOptions upi;
    upi.reference = "UPI 4512";
    repo_.receivePayment(200000, day(5), "upi", parties_.at(0), upi);
    PaymentOptions neft;
    neft.reference = "NEFT 77812";
    repo_.receivePayment(150000, day(2), "bank", parties_.at(3), neft);
    repo_.receivePayment(30000, day(1), "cash", parties_.at(1));
    repo_.payOut(200000, "bank", parties_.at(5), std::string("NEFT 66120"), day(0));
  }

  void staff() {
    const struct {
      const char* name;
      const char* phone;
      const char* payType;
      std::int64_t ratePaise;
      int joinedDaysAgo;
    } people[] = {{"Counter Assistant", "+919812300011", "monthly", 1500000, 400},
                  {"Store Assistant", "+919812300012", "monthly", 1200000, 200},
                  {"Daily Worker", nullptr, "daily", 50000, 60}};
    for (const auto& person : people) {
      Payload fields = {{"name", person.name}};
      // The key is left out for the worker without a phone, because a null char pointer can't be
      // turned into text.
      if (person.phone != nullptr) fields["phone"] = person.phone;
      fields["pay_type"] = person.payType;
      fields["rate_paise"] = person.ratePaise;
      // Must match the weekday that attendance() skips.
      fields["weekly_off"] = 7;
      fields["joined_on"] = day(person.joinedDaysAgo);
      staff_.push_back(repo_.saveStaff(fields));
    }
  }

  void attendance() {
    // Stops at yesterday, so today stays unmarked. Fourteen days in a row hold each weekday twice,
    // so twelve days are marked whatever day the sample is made, and the number of draws stays the
    // same.
    for (int n = 14; n >= 1; --n) {
      if (CalendarDay::weekday(CalendarDay::ofDays(today_ - n)) == 7) continue;
      for (const auto& id : staff_) {
        // One value out of twenty each for absent, half day and leave; the other seventeen mean
        // present.
        const int d = draw(19);
        if (d == 0) {
          repo_.markDay(id, day(n), std::string("absent"));
        } else if (d == 1) {
          repo_.markDay(id, day(n), std::string("half_day"));
        } else if (d == 2) {
          repo_.markDay(id, day(n), std::string("leave"));
        } else {
          const int minute = draw(29);
          const std::string in =
              std::string("09:") + (minute < 10 ? "0" : "") + std::to_string(minute);
          repo_.markDay(id, day(n), std::string("present"), in);
        }
      }
    }
  }

  void expenses() {
    repo_.addExpense(1800000, "rent", day(14), "bank", std::nullopt, std::string("Shop rent"));
    repo_.addExpense(264000, "electricity", day(10), "upi", std::nullopt,
                     std::string("Electricity bill"));
    repo_.addExpense(59900, "phone_internet", day(8), "upi");
    repo_.addExpense(45000, "transport", day(6), "cash", std::nullopt,
                     std::string("Tempo from market"));
    for (int n = 14; n >= 0; n -= 2) {
      // Every second day from 14 down to 0, eight entries of 3000 to 5500 paise in steps of 500.
      repo_.addExpense(3000 + 500 * draw(5), "tea_snacks", day(n), "cash");
    }
  }

  BillingRepository& repo_;
  const std::int64_t today_;
  std::mt19937 random_{2026};
  std::string state_;
  std::map<std::int64_t, std::string> groupOf_;
  std::vector<std::string> items_;
  std::vector<std::string> parties_;
  std::vector<std::string> staff_;
  std::string cancelled_;
};

}  // namespace

void DemoData::addTo(BillingRepository& repository) {
  // A new builder for each call starts the generator from its seed again. An exception from run()
  // leaves through inOneTransaction, which is what undoes the steps already done.
  repository.inOneTransaction([](BillingRepository& repo) { SampleBuilder(repo).run(); });
}

}  // namespace morvane
