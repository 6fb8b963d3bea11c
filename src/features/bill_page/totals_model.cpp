// The block asks again after every change of the bill, so everything here is worked out
// at the call from the bill and what the providers hold; only the loyalty balances read
// so far are kept, by party, for as long as the page lives.
#include "features/bill_page/totals_model.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/queries/queries.h"

#include <algorithm>
#include <cctype>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "core/money/int_math.h"
#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "domain/billing/additional_charges.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/tax/gst_states.h"
#include "domain/tax/tds_tcs.h"
#include "features/bill_page/payment_block_model.h"
#include "features/bill_page/row_rules.h"
#include "features/invoices/cost_margin.h"
#include "features/invoices/margin_providers.h"

namespace morvane {

namespace {

// Gives a copy of the list, or an empty one while the provider holds no value. Callers then carry
// on without rates: shippingRates() offers just its zero entry and charges() taxes each charge at
// 0.
std::vector<TaxRate> taxRates(ProviderContainer& container) {
  const auto value = container.read(taxRatesProvider);
  const auto* rates = value.valueOrNull();
  return rates ? *rates : std::vector<TaxRate>{};
}

bool holds(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool marginKind(const std::string& kind) {
  return kind == "sale" || kind == "quotation" || kind == "proforma" || kind == "sale_order";
}

}  // namespace

TotalsModel::TotalsModel(ProviderContainer& container, BillPageModel& page)
    : container_(container), page_(page) {}

// The balance read started in points() can finish after the model is gone. Its callback holds a
// copy of this shared flag, which is how it learns that it must not touch the members.
TotalsModel::~TotalsModel() { *alive_ = false; }

namespace {

// The box typed last decides: its value replaces the other's, and a blank box clears both.
void typedDiscount(BillDraft& bill, const std::string& text, bool percent) {
  // The percent box goes through the same parser as the amount box, so a percentage is held in
  // hundredths: "12.5" becomes 1250.
  const auto typed = RowRules::paise(text);
  if (!typed) {
    bill.billDiscount.reset();
    return;
  }
  // 10000 is 100%, so a typed "150" is stored as 10000. An amount is not capped here.
  bill.billDiscount =
      LineDiscount{percent, percent ? std::clamp<std::int64_t>(*typed, 0, 10000) : *typed};
}

}  // namespace

// The text is kept exactly as typed, beside the parsed discount. It has to be parsed before it is
// moved away, so the order of these two lines matters.
void TotalsModel::setDiscountPercent(BillDraft& bill, std::string text) {
  typedDiscount(bill, text, true);
  bill.discountPctText = std::move(text);
}

void TotalsModel::setDiscountAmount(BillDraft& bill, std::string text) {
  typedDiscount(bill, text, false);
  bill.discountText = std::move(text);
}

void TotalsModel::setShipping(BillDraft& bill, std::string text) {
  // Blank or unreadable text counts as no shipping, yet the text itself stays on the bill.
  bill.shippingPaise = RowRules::paise(text).value_or(0);
  bill.shippingText = std::move(text);
}

// The parsed number is stored the same way for both sorts of charge; chargeAmount() later reads it
// as a percentage or an amount by the charge's percent flag. A row outside the list throws
// std::out_of_range.
void TotalsModel::setChargeValue(BillDraft& bill, std::size_t row, std::string text) {
  auto& charge = bill.charges.at(row);
  charge.value = RowRules::paise(text).value_or(0);
  charge.amount = std::move(text);
}

bool TotalsModel::gstShown(const BillDraft& bill) {
  if (bill.supplierSide()) return true;
  return container_.read(firmGstModeProvider(page_.firmOf(bill))) == GstMode::regular;
}

bool TotalsModel::shippingOn() {
  const auto business = page_.business();
  if (!business) return true;
  return TransactionPrefixes::shippingCharge(business->transactionSettings);
}

std::vector<TotalsModel::RateChoice> TotalsModel::shippingRates(const AppLocalizations& texts) {
  // The zero choice always comes first. Rates below 1 are skipped further down, so it is not
  // offered twice.
  std::vector<RateChoice> out{{texts.noGst(), 0}};
  for (const auto& rate : taxRates(container_)) {
    if (!rate.isActive || rate.rateBp < 1) continue;
    // Two tax rates with the same percentage make one choice, since the choice carries the rate
    // and no id: stored rates 1800, 1800 and 500 give 0, 1800 and 500. The search starts after the
    // zero entry.
    const bool known = std::any_of(out.begin() + 1, out.end(),
                                   [&](const RateChoice& c) { return c.rateBp == rate.rateBp; });
    if (!known) out.push_back({RowRules::plain(rate.rateBp) + "%", rate.rateBp});
  }
  return out;
}

// Rebuilds the bill's charges from the business settings, carrying over what was typed by slot.
// Without a business the bill is left untouched, while a supplier-side bill ends up with no
// charges.
void TotalsModel::charges(BillDraft& bill) {
  const auto business = page_.business();
  if (!business) return;
  std::vector<std::pair<int, AdditionalCharge>> active;
  if (!bill.supplierSide()) {
    try {
      active = AdditionalCharges::parse(business->transactionSettings).active();
    } catch (const MorvaneError&) {
      // Settings that cannot be read offer no charges.
    }
  }
  const auto rates = taxRates(container_);
  std::vector<DraftCharge> next;
  for (const auto& [slot, charge] : active) {
    // Stays 0 when the charge is untaxed, names no rate, or names one that is not in the list.
    // Unlike shippingRates(), this lookup does not ask whether the rate is active.
    std::int64_t rateBp = 0;
    if (charge.taxed) {
      for (const auto& rate : rates) {
        if (charge.taxRateId && rate.id == *charge.taxRateId) {
          rateBp = rate.rateBp;
          break;
        }
      }
    }
    DraftCharge row;
    row.slot = slot;
    for (const auto& old : bill.charges) {
      if (old.slot != slot) continue;
      row = old;
      // A typed 5 is held as 500, which would be 5% in one mode and 5 rupees in the other. When
      // the charge has switched mode, the old entry is therefore dropped instead of changing its
      // meaning.
      if (old.percent != charge.percent) {
        row.value = 0;
        row.amount.clear();
      }
      break;
    }
    // Set after the old row is copied, so name, code, mode and rate follow the current settings
    // and just the typed value and its text survive.
    row.name = charge.name;
    row.sac = charge.sac;
    row.percent = charge.percent;
    row.taxRateBp = rateBp;
    next.push_back(std::move(row));
  }
  // Replaces the whole list, so a charge whose slot is no longer active leaves the bill along with
  // its value.
  bill.charges = std::move(next);
}

std::string TotalsModel::chargeLabel(const AppLocalizations& texts, const DraftCharge& charge,
                                     bool gstShown) {
  std::string out = charge.name;
  if (charge.percent) out += " (" + texts.chargeOfGoods() + ")";
  if (gstShown && charge.taxRateBp > 0) out += " + GST " + RowRules::plain(charge.taxRateBp) + "%";
  return out;
}

std::int64_t TotalsModel::chargeAmount(const BillDraft& bill, const DraftCharge& charge) {
  return AdditionalCharges::amount(bill.goodsNow(), charge.percent, charge.value);
}

TotalsModel::View TotalsModel::view(BillDraft& bill, const std::vector<BillLine>& lines,
                                    const std::optional<InvoiceResult>& result) {
  View v;
  v.hasResult = result.has_value();
  v.gstShown = gstShown(bill);
  if (result && v.gstShown) {
    // The two halves are tested by their sum and shown as a pair, so a half that is zero still
    // appears beside the other.
    if (IntMath::add(result->cgstPaise, result->sgstPaise) > 0) {
      v.cgst = result->cgstPaise;
      v.sgst = result->sgstPaise;
      const auto place = page_.place(bill);
      v.sgstLabel = std::string(
          GstStates::stateTaxName(place ? std::optional<std::string_view>(*place) : std::nullopt));
    }
    if (result->igstPaise > 0) v.igst = result->igstPaise;
  }
  if (result) v.roundOff = result->roundOffPaise;
  v.total = result ? result->totalPaise : 0;

  v.withholdKind = withholdKind(bill);
  v.withholdOn = page_.withholdOn(bill);
  v.withholdShown = result && page_.withholdShown(bill);
  v.withheld = page_.tdsTcs(bill, result);
  // Worked out before the paid part below, because both paidNow and the balance start from the
  // owed figure.
  v.owed = page_.owed(bill, result);

  v.pointsShown = bill.kind == "sale" && bill.partyId && loyalty().on;

  // Commission is filled in just for those allowed to see costs. If the referrer is no longer in
  // the page's list, the name stays empty but the commission is still given.
  if (result && bill.kind == "sale" && bill.referrerId && container_.read(seesCostProvider)) {
    v.commissionShown = true;
    for (const auto& party : page_.referrers())
      if (party.id == *bill.referrerId) v.referrerName = party.name;
    v.commission = page_.commission(bill, result);
  }

  if (result && marginKind(bill.kind) && container_.read(marginsOnProvider)) {
    const GstMode mode = container_.read(firmGstModeProvider(page_.firmOf(bill)));
    v.margin = BillMargin::of(marginsFor(lines, *result, *page_.averageCosts(), mode));
  }

  v.paidNow = page_.paidNow(bill, v.owed);
  v.balance = IntMath::sub(v.owed, v.paidNow);
  if (bill.carriesMoney() && !bill.cash) {
    v.paid = bill.split() ? Paid::split : Paid::box;
  } else if (bill.cash && !bill.split() && bill.payments.front().mode == "cash") {
    v.paid = Paid::cashBox;
    if (const auto received = page_.shortCash(bill, v.total))
      v.pending = IntMath::sub(v.total, *received);
    // Change is measured against the total: with a total of 95000 paise and "1000" typed, the
    // change is 5000. An exact or smaller sum sets none.
    const auto typed = RowRules::paise(bill.receivedText);
    if (typed && *typed > v.total) v.change = IntMath::sub(*typed, v.total);
  }
  return v;
}

std::string TotalsModel::withholdKind(const BillDraft& bill) {
  return bill.kind == "purchase" ? "tcs" : "tds";
}

std::vector<TotalsModel::RateEntry> TotalsModel::rateEntries(const AppLocalizations& texts,
                                                             const BillDraft& bill) {
  std::vector<RateEntry> out;
  // The first entry stands for a bill without a rate id. If such a bill still carries a
  // percentage, the entry shows that percentage instead of the "none" text. shownEntry() relies on
  // this entry being at index 0.
  if (!bill.tdsTcsRateId && bill.tdsTcsMilliPct > 0) {
    out.push_back({TdsTcs::percentLabel(bill.tdsTcsMilliPct) + "%", std::nullopt, false});
  } else {
    out.push_back({texts.ttNoTds(), std::nullopt, false});
  }
  const auto value = container_.read(activeTdsTcsRatesProvider(withholdKind(bill)));
  if (const auto* rates = value.valueOrNull()) {
    for (const auto& rate : *rates)
      out.push_back(
          {rate.name + " " + TdsTcs::percentLabel(rate.rateMilliPct) + "%", rate.id, false});
  }
  if (page_.withholdOn(bill) && holds(container_.read(rightsProvider), "settings"))
    out.push_back({texts.ttAddRateShort(), std::nullopt, true});
  return out;
}

std::size_t TotalsModel::shownEntry(const BillDraft& bill, const std::vector<RateEntry>& entries) {
  // Index 0 is also the answer when the bill's rate id is not among the entries, as happens while
  // the rates are still loading.
  if (!bill.tdsTcsRateId) return 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].addRate && entries[i].rateId == bill.tdsTcsRateId) return i;
  return 0;
}

// Passing no rate clears both the id and the percentage. An amount set through setWithheld() is
// dropped too, so it cannot outlive the rate it was entered under.
void TotalsModel::chooseRate(BillDraft& bill, const std::optional<TdsTcsRate>& rate) {
  bill.tdsTcsRateId = rate ? std::optional<std::string>(rate->id) : std::nullopt;
  bill.tdsTcsMilliPct = rate ? rate->rateMilliPct : 0;
  bill.tdsTcsPaise.reset();
  bill.tdsTcsSet = true;
}

// Leaves the chosen rate and its percentage as they are; the amount is held beside them.
void TotalsModel::setWithheld(BillDraft& bill, std::int64_t paise) {
  bill.tdsTcsPaise = paise;
  bill.tdsTcsSet = true;
}

LoyaltySettings TotalsModel::loyalty() {
  const auto business = page_.business();
  if (!business) return {};
  try {
    return LoyaltySettings::parse(business->loyaltySettings);
  } catch (const std::exception&) {
    // Unreadable settings count as the programme being off.
    return {};
  }
}

// Answers at once from the stored balance. For a party not read yet it starts a background read
// and reports 0 available; onChanged_ then lets the block ask again.
TotalsModel::Points TotalsModel::points(const BillDraft& bill) {
  Points out;
  out.used = bill.pointsRedeemed > 0;
  // True when an edited bill still has its saved count of points but no value for them, which is
  // the state before usePoints() or undoPoints() changes it.
  out.kept = out.used && bill.editing && bill.editing->pointsRedeemed == bill.pointsRedeemed &&
             bill.pointsPaise == 0;
  if (!bill.partyId) return out;
  const LoyaltySettings settings = loyalty();
  const std::string party = *bill.partyId;
  if (auto it = balances_.find(party); it != balances_.end()) {
    out.available = it->second.available();
  } else if (!reading_.count(party)) {
    // Marked before the read starts, so refreshes arriving meanwhile do not start a second read
    // for the same party.
    reading_.insert(party);
    try {
      auto queries = container_.read(queriesProvider);
      container_.read(backgroundRunnerProvider)
          ->runInBackground(
              [queries, party, settings] { return queries->loyaltyBalance(party, settings); },
              [this, alive = alive_, party](BackgroundResult<LoyaltyBalance>& result) {
                // Must come before any use of a member, as the model may already be destroyed
                // here.
                if (!*alive) {
                  result.error();
                  return;
                }
                reading_.erase(party);
                // A failed read leaves the balance at 0, and "Use points" stays off.
                balances_[party] = result.ok() ? result.value() : LoyaltyBalance{};
                if (!result.ok()) result.error();
                // Comes last: the refresh it triggers calls points() again, which must find the
                // balance already stored.
                if (onChanged_) onChanged_();
              });
    } catch (...) {
      reading_.erase(party);
      // A read that could not be started is stored as an empty balance, so later refreshes do not
      // keep retrying it.
      balances_[party] = LoyaltyBalance{};
    }
  }
  out.availableValue =
      IntMath::mul(std::max<std::int64_t>(out.available, 0), settings.pointValuePaise);
  // Whole points that fit in the room left on the bill, rounded down; a point value of 0 gives
  // none and avoids dividing by zero. With room for 10050 paise, points worth 100 and 80
  // available, 100 fit and most becomes 80; a minimum of 100 would then leave canUse false.
  const std::int64_t fits =
      settings.pointValuePaise > 0 ? bill.pointsRoom() / settings.pointValuePaise : 0;
  out.most = std::clamp<std::int64_t>(fits, 0, std::max<std::int64_t>(out.available, 0));
  out.canUse = out.most >= 1 && out.most >= settings.minPoints;
  return out;
}

std::optional<std::int64_t> TotalsModel::checkPoints(const std::string& text,
                                                     std::int64_t available,
                                                     const LoyaltySettings& settings) {
  const std::string typed = trimmed(text);
  // Fifteen digits always fit in 64 bits, so the std::stoll below cannot overflow. Signs, decimal
  // points and inner spaces fail the digit test.
  if (typed.empty() || typed.size() > 15) return std::nullopt;
  if (!std::all_of(typed.begin(), typed.end(),
                   [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  const std::int64_t n = std::stoll(typed);
  if (n < 1 || n > available || n < settings.minPoints) return std::nullopt;
  return n;
}

// Checks nothing but that the count is positive; the upper bound and the minimum are for
// checkPoints() to enforce beforehand. The value is fixed now: 80 points worth 100 paise each
// store 8000.
void TotalsModel::usePoints(BillDraft& bill, std::int64_t count, const LoyaltySettings& settings) {
  if (count < 1) return;
  bill.pointsRedeemed = count;
  bill.pointsPaise = IntMath::mul(count, settings.pointValuePaise);
}

// Both fields are cleared together, because a count left without a value could be taken by
// points() for the kept state.
void TotalsModel::undoPoints(BillDraft& bill) {
  bill.pointsRedeemed = 0;
  bill.pointsPaise = 0;
}

// Whole rupees are written without decimals, so 50000 gives "500", while 50050 goes to
// rupeesText().
std::string TotalsModel::amountText(std::int64_t paise) {
  if (paise % 100 == 0) return std::to_string(paise / 100);
  return PaymentBlockModel::rupeesText(paise);
}

}  // namespace morvane
