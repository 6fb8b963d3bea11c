// The figures that the bill page's blocks and its save share: firm, place of supply,
// taxes, TDS or TCS, what is owed and paid now, short cash, commission, salesman,
// godown and custom fields. Each is worked out from the open bill and what the
// providers hold at the moment of the call; nothing is kept.
#include "features/bill_page/bill_page_model.h"

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "core/money/int_math.h"
#include "core/money/money.h"
#include "domain/posting/posting_rules.h"
#include "domain/tax/gst_mode.h"
#include "domain/tax/place_of_supply.h"
#include "domain/tax/tds_tcs.h"
#include "features/godowns/godowns.h"
#include "features/invoices/margin_providers.h"
#include "features/staff/salesman.h"

namespace morvane {

namespace {

bool taxOn(ProviderContainer& container, const std::string& kind) {
  try {
    return container.read(tdsTcsOnProvider(kind));
  } catch (...) {
    // Tax settings that cannot be read leave the tax off on the bill.
    return false;
  }
}

}  // namespace

std::optional<BusinessData> BillPageModel::business() {
  // A row that is still loading and a loaded row without a business both come out as none, so
  // callers cannot tell the two apart.
  const auto row = container_.read(businessProvider);
  const auto* data = row.valueOrNull();
  return data ? *data : std::nullopt;
}

std::optional<std::string> BillPageModel::firmOf(const BillDraft& bill) {
  // firmSet decides, not whether firmId holds a value: a bill set to no firm id keeps that and
  // does not fall back to the current firm.
  if (bill.firmSet) return bill.firmId;
  return container_.read(currentFirmIdProvider);
}

std::optional<std::string> BillPageModel::place(const BillDraft& bill) {
  // The bill's own choice wins, then the party's state, then the business's. While the parties are
  // still loading, or when the party has no state, the business's own state is used, so the answer
  // can change once the list arrives.
  if (bill.placeOfSupply) return bill.placeOfSupply;
  if (bill.partyId) {
    const auto list = parties();
    // The local `list` keeps the snapshot alive while `all` points into it, even if the cached
    // parties_ is replaced.
    if (const auto* all = list->valueOrNull()) {
      for (const auto& p : *all)
        if (p.party.id == *bill.partyId && p.party.stateCode) return p.party.stateCode;
    }
  }
  const auto shop = business();
  return shop ? shop->stateCode : std::nullopt;
}

std::optional<InvoiceResult> BillPageModel::preview(const BillDraft& bill,
                                                    const std::vector<BillLine>& lines) {
  // No lines and lines the calculator rejects both give none, which tdsTcs(), owed() and
  // commission() treat as zero amounts.
  if (lines.empty()) return std::nullopt;
  const GstMode mode = container_.read(firmGstModeProvider(firmOf(bill))).forDocument(bill.kind);
  const auto shop = business();
  const auto ownState = shop ? shop->stateCode : std::nullopt;
  const auto placeState = place(bill);
  // The views passed here point into placeState and ownState, so those must stay named locals
  // rather than temporaries.
  const bool interState = PlaceOfSupply::isInterState(
      placeState ? std::optional<std::string_view>(*placeState) : std::nullopt,
      ownState ? std::optional<std::string_view>(*ownState) : std::nullopt);
  std::vector<LineInput> inputs;
  for (const auto& line : lines) inputs.push_back(line.input());
  try {
    return TaxCalculator::calculate(mode, interState, inputs, bill.roundOff);
  } catch (const InvalidTaxInput&) {
    return std::nullopt;
  }
}

bool BillPageModel::withholdOn(const BillDraft& bill) {
  if (!bill.partyId) return false;
  if (bill.kind == "sale") return taxOn(container_, "tds");
  if (bill.kind == "purchase") return taxOn(container_, "tcs");
  return false;
}

bool BillPageModel::withholdShown(const BillDraft& bill) {
  if (withholdOn(bill)) return true;
  // An amount already on the bill stays in force after the tax setting is turned off, so reopening
  // such a bill does not silently change what is owed.
  return bill.carriesMoney() && bill.partyId && bill.tdsTcsPaise.value_or(0) > 0;
}

std::int64_t BillPageModel::tdsTcs(const BillDraft& bill,
                                   const std::optional<InvoiceResult>& result) {
  if (!result || !withholdShown(bill)) return 0;
  // TDS is cut on the value without GST, TCS collected on the whole total.
  const std::int64_t base = bill.kind == "purchase" ? result->totalPaise : result->subtotalPaise;
  // An amount set on the bill replaces the one worked out from the rate, even when it is 0. The
  // result is then held between 0 and the total: 12000 set on a total of 10000 gives 10000.
  std::int64_t amount = bill.tdsTcsPaise.value_or(TdsTcs::amount(base, bill.tdsTcsMilliPct));
  amount = std::max<std::int64_t>(amount, 0);
  return std::min(amount, result->totalPaise);
}

std::int64_t BillPageModel::owed(const BillDraft& bill,
                                 const std::optional<InvoiceResult>& result) {
  const std::int64_t total = result ? result->totalPaise : 0;
  const std::int64_t withheld = tdsTcs(bill, result);
  // With a total of 118000 paise and 1000 withheld, a sale asks for 117000, since the customer
  // keeps the tax back, and a purchase for 119000, since the tax comes on top.
  return bill.kind == "purchase" ? IntMath::add(total, withheld) : IntMath::sub(total, withheld);
}

std::int64_t BillPageModel::paidNow(const BillDraft& bill, std::int64_t owedPaise) {
  // Editing a saved bill takes no new money, so nothing counts as paid now, whatever the boxes
  // hold.
  if (!bill.carriesMoney() || bill.editing) return 0;
  std::int64_t paid = 0;
  if (bill.cash) {
    // A cash bill counts as paid in full unless shortCash() finds less. With 50000 owed, 30000
    // received gives 30000, while 60000 received is not short and gives 50000, the rest being
    // change.
    paid = shortCash(bill, owedPaise).value_or(owedPaise);
  } else if (bill.payments.size() == 1) {
    paid = Money::parsePaise(bill.receivedText).value_or(0);
  } else {
    for (const auto typed : bill.typedPayments()) paid = IntMath::add(paid, typed);
  }
  // The upper bound is raised to at least 0 because std::clamp is undefined when its upper bound
  // lies below its lower one.
  return std::clamp<std::int64_t>(paid, 0, std::max<std::int64_t>(owedPaise, 0));
}

std::optional<std::int64_t> BillPageModel::shortCash(const BillDraft& bill,
                                                     std::int64_t amountPaise) {
  // None means the bill is not short, and a value is the smaller sum that was received. Zero is
  // therefore a real answer, meaning nothing was received, and must not be read as none.
  if (!bill.cash) return std::nullopt;
  if (bill.editing) {
    // An edit takes no money: a cash bill is short when it now asks more than was paid.
    // "Paid in full" fills the received box with the whole: the rest is paid now.
    if (!bill.carriesMoney() || bill.editingPaidPaise >= amountPaise) return std::nullopt;
    if (RowRules::paise(bill.receivedText).value_or(0) >= amountPaise) return std::nullopt;
    return bill.editingPaidPaise;
  }
  // Only a single payment row in cash mode can be short here. A split, or one row paid by another
  // mode, gives none.
  if (bill.payments.size() != 1 || bill.payments.front().mode != "cash") return std::nullopt;
  const auto received = RowRules::paise(bill.receivedText);
  if (!received) {
    // A blank or unreadable received box on a cash bill counts as nothing received, which is short
    // only when something is owed.
    if (amountPaise > 0) return 0;
    return std::nullopt;
  }
  if (*received < amountPaise) return *received;
  return std::nullopt;
}

std::vector<Party> BillPageModel::referrers() {
  std::vector<Party> out;
  const auto list = parties();
  if (const auto* all = list->valueOrNull()) {
    for (const auto& p : *all)
      if (p.party.commissionKind) out.push_back(p.party);
  }
  return out;
}

std::shared_ptr<const AverageCosts> BillPageModel::averageCosts() {
  if (!costsWatched_) {
    costsWatched_ = true;
    // The watch is set up once, before the first read, so a later change of costs always drops the
    // cached copy. The next call reads afresh, while callers still holding the older snapshot keep
    // it unchanged.
    costsWatch_ = container_.listen(knownAverageCostsProvider, [this] { costs_.reset(); });
  }
  if (!costs_)
    costs_ = std::make_shared<const AverageCosts>(container_.read(knownAverageCostsProvider));
  return costs_;
}

BillPageModel::PartyList BillPageModel::parties() {
  // Only fills the cache: the same snapshot, even one still loading, is handed out until parties_
  // is emptied.
  if (!parties_) {
    parties_ = std::make_shared<const AsyncValue<std::vector<PartyBalance>>>(
        container_.read(partiesProvider(std::string())));
  }
  return parties_;
}

std::int64_t BillPageModel::commission(const BillDraft& bill,
                                       const std::optional<InvoiceResult>& result) {
  if (bill.kind != "sale" || !bill.referrerId) return 0;
  const std::int64_t subtotal = result ? result->subtotalPaise : 0;
  std::int64_t amount = 0;
  if (bill.commissionPaise) {
    amount = *bill.commissionPaise;
  } else {
    for (const auto& party : referrers()) {
      if (party.id != *bill.referrerId) continue;
      // The kind can be dereferenced because referrers() lists only parties that have one. A
      // referrer no longer in that list earns 0.
      amount = PostingRules::commissionFor(*party.commissionKind, party.commissionValue.value_or(0),
                                           subtotal);
      break;
    }
  }
  // Commission never exceeds the value before GST: 5000 set on a subtotal of 3000 gives 3000.
  // Without a result the subtotal is 0, so a set amount comes down to 0 as well.
  return std::min(amount, subtotal);
}

std::optional<std::string> BillPageModel::salesmanOf(BillDraft& bill) {
  if (bill.salesmanSet) return bill.salesmanId;
  const bool loaded = container_.read(allStaffProvider).hasValue() &&
                      !container_.read(lastSalesmanProvider).isLoading();
  // Until both staff and last salesman have loaded, the bill is left unmarked so that a later call
  // tries again. Once they have, the default is written into the bill and stays, even if the
  // default for new bills changes.
  if (!loaded) return bill.salesmanId;
  bill.salesmanId = defaultSalesman(container_);
  bill.salesmanSet = true;
  return bill.salesmanId;
}

std::optional<std::string> BillPageModel::godownOf(BillDraft& bill) {
  if (bill.godownSet) return godownToSave(container_, GodownChoice{bill.godownId});
  // godownSet stays false here, unlike salesmanSet above, so the default is worked out again on
  // each call and follows a change of the bill's firm.
  bill.godownId = counterGodown(container_, firmOf(bill));
  return bill.godownId;
}

BillFieldMap BillPageModel::billFields(const BillDraft& bill) {
  const auto shop = business();
  // While the business is not loaded the bill simply has no custom fields.
  if (!shop) return {};
  return BillFields::forKind(BillFields::parse(shop->billFields), bill.kind);
}

bool BillPageModel::typedBecomesProduct(const BillDraft& bill,
                                        const std::vector<std::string>& rights) {
  const auto holds = [&](const char* right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
  };
  // The purchases right counts only on supplier-side bills; items or stock is enough on its own
  // for any kind.
  return holds("items") || holds("stock") || (bill.supplierSide() && holds("purchases"));
}

bool BillPageModel::serialRow(const BillDraft& bill, const BillRow& row) {
  // Serials need a row with a product that tracks both serials and stock, so rows typed by name
  // never ask for them.
  if (!row.item || !row.item->item.trackSerials || !row.item->item.trackStock) return false;
  return bill.kind == "sale" || bill.kind == "purchase" || bill.kind == "delivery_challan";
}

}  // namespace morvane
