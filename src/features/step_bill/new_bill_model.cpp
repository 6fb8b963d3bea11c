// The step bill screen's state and rules: the kind's titles, the providers it follows,
// the line and price rules of each product, the bill's lines and tax preview, the due
// date, the template fill and the items step's taps, scans and line edits. Saving is in
// new_bill_save.cpp. After every wait an operation goes on only while the model lives.
#include "features/step_bill/new_bill_model.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <algorithm>
#include <utility>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/failure_codes.h"
#include "data/repositories/queries/product_line.h"
#include "domain/batches/batch_rules.h"
#include "domain/billing/calendar_day.h"
#include "domain/serials/serials.h"
#include "domain/tax/place_of_supply.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"
#include "features/counter/counter_cart.h"
#include "features/invoices/margin_providers.h"
#include "features/settings/scale_labels.h"

namespace morvane {

namespace {

bool holds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives a pointer into the map, or null when the key has no entry. Some of the maps hold
// optionals, so a found entry that is itself empty differs from a missing one; the pointer must
// not be used after its entry is erased.
template <class M, class K>
const typename M::mapped_type* find(const M& map, const K& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// Counts in day numbers, so month ends need no special case: 20 February plus 15 days is 7 March
// in a common year.
std::string plusDays(const std::string& date, std::int64_t days) {
  return CalendarDay::text(
      CalendarDay::ofDays(CalendarDay::daysOf(CalendarDay::require(date)) + days));
}

// A template that is not in the list: deleted, or never there.
class TemplateNotFound : public MorvaneError {
 public:
  TemplateNotFound() : MorvaneError(failure::kNotFound, "The repeat bill was not found.") {}
};

}  // namespace

std::string stepBillTitle(const AppLocalizations& texts, const StepBillArgs& args) {
  const std::string& k = args.kind;
  if (k == "purchase") return texts.newPurchase();
  if (k == "purchase_order") return texts.newSupplierOrder();
  if (k == "quotation") return texts.newQuotation();
  if (k == "delivery_challan") return texts.newChallan();
  if (k == "proforma") return texts.newAdvanceBill();
  if (k == "credit_note") return texts.returnWithoutBill();
  // A repeat bill with an id is an existing template being edited; without one it is a new
  // template.
  if (k == "repeat") return args.repeatBillId ? texts.editRepeatBill() : texts.newRepeatBill();
  return texts.newBill();
}

std::string stepBillSaveLabel(const AppLocalizations& texts, const std::string& kind) {
  if (kind == "purchase") return texts.savePurchase();
  if (kind == "purchase_order") return texts.saveOrder();
  if (kind == "credit_note") return texts.saveReturn();
  if (kind == "repeat") return texts.chooseWhen();
  return texts.saveAndShare();
}

NewBillModel::NewBillModel(ProviderContainer& container, StepBillArgs args)
    : container_(container), args_(std::move(args)) {
  state_.partyId = args_.partyId;
  state_.customerChosen = args_.partyId.has_value();
  // A quotation starts out valid for 15 days from the business's today.
  if (args_.kind == "quotation") state_.validUntil = plusDays(today(), 15);
  // Comes last because following the providers reads the party set above.
  follow();
}

// Callbacks hold their own copy of this shared flag, so one that runs after the model is gone sees
// false and returns before touching a member.
NewBillModel::~NewBillModel() { *alive_ = false; }

void NewBillModel::changed() {
  if (onChanged_) onChanged_();
}

// The serial check is marked as ended first, so an error can't leave it running on screen. With no
// error question set, the error goes to the background runner's sink instead of being lost.
void NewBillModel::fail(std::exception_ptr error) {
  checkingSerials_ = false;
  if (questions_.error) {
    questions_.error(error);
    return;
  }
  container_.read(backgroundRunnerProvider)->errorSink().report(error);
}

// ---- the providers

void NewBillModel::follow() {
  auto rebuild = [this] { changed(); };
  watches_.push_back(container_.listen(sellableItemsProvider, [this] {
    // A reloaded list can hold batch-tracked products that weren't there before, so their batches
    // are followed before the screen is told.
    ++productsVersion_;
    followBatches();
    changed();
  }));
  watches_.push_back(container_.listen(partiesProvider(std::string()), [this] {
    // The remembered party comes from the old list. It must be dropped before checkLinkedParty,
    // which asks party() and would otherwise get the old answer.
    foundParty_.reset();
    checkLinkedParty();
    changed();
  }));
  watches_.push_back(container_.listen(businessProvider, rebuild));
  watches_.push_back(container_.listen(productSettingsProvider, rebuild));
  watches_.push_back(container_.listen(marginsOnProvider, rebuild));
  watches_.push_back(container_.listen(knownAverageCostsProvider, rebuild));
  watches_.push_back(container_.listen(barcodeScannerProvider, rebuild));
  // A new scale format changes nothing in the bill, so no change is announced; onScan reads the
  // current format itself.
  watches_.push_back(container_.listen(scaleFormatProvider, [] {}));
  watches_.push_back(
      container_.listen(firmGstModeProvider(container_.read(currentFirmIdProvider)), rebuild));
  checkLinkedParty();
  followParty();
  followBatches();
}

void NewBillModel::checkLinkedParty() {
  // The party from the opening arguments is checked once, against the first list that loads. If
  // that party disappears later, this check doesn't clear the choice.
  if (linkedPartyChecked_ || !args_.partyId) return;
  const auto value = container_.read(partiesProvider(std::string()));
  // While the list isn't loaded nothing is decided; the listener on the parties calls this again.
  if (!value.valueOrNull()) return;
  linkedPartyChecked_ = true;
  // If another party, or none, has been chosen in the meantime, that choice stands.
  if (state_.partyId != args_.partyId || party()) return;
  // No such party here (a stale or mistyped link): the bill starts without one.
  state_.partyId.reset();
  state_.customerChosen = false;
  followParty();
}

void NewBillModel::followParty() {
  // Dropping the old subscriptions first means that price changes of the previous party no longer
  // redraw the screen.
  partyWatches_.clear();
  if (!state_.partyId) return;
  partyWatches_.push_back(container_.listen(
      partyLastPricesProvider(PartyPricesKey{*state_.partyId, kind().supplierSide()}),
      [this] { changed(); }));
}

// The batches of every batch-tracked product are followed, so that the line rules find
// them loaded when the product is tapped.
void NewBillModel::followBatches() {
  for (const auto& product : products()) {
    // This runs again on each change of the product list; the map keyed by item id keeps a product
    // from being followed twice.
    if (!product.item.trackBatches || batchWatches_.count(product.item.id)) continue;
    batchWatches_[product.item.id] =
        container_.listen(batchesProvider(product.item.id), [this] { changed(); });
  }
}

// Gives an empty list while the products have no value, so callers need no loading case.
std::vector<ItemStock> NewBillModel::products() const {
  const auto value = container_.read(sellableItemsProvider);
  const auto* list = value.valueOrNull();
  return list ? *list : std::vector<ItemStock>{};
}

std::optional<PartyBalance> NewBillModel::party() const {
  if (!state_.partyId) return std::nullopt;
  // The answer is remembered with its id, so a changed party id misses it. A party that wasn't
  // found is remembered as none too, until the list changes.
  if (foundParty_ && foundParty_->first == *state_.partyId) return foundParty_->second;
  const auto value = container_.read(partiesProvider(std::string()));
  const auto* list = value.valueOrNull();
  // An unloaded list is not remembered as "not found", or the party would stay missing until the
  // next change of the list.
  if (!list) return std::nullopt;
  std::optional<PartyBalance> found;
  for (const auto& p : *list)
    if (p.party.id == *state_.partyId) found = p;
  foundParty_.emplace(*state_.partyId, found);
  return found;
}

std::optional<std::string> NewBillModel::partyName() const {
  if (auto p = party()) return p->party.name;
  return std::nullopt;
}

GstMode NewBillModel::gstMode() const {
  return container_.read(firmGstModeProvider(container_.read(currentFirmIdProvider)));
}

bool NewBillModel::showsMargins() const {
  return kind().marginKind() && container_.read(marginsOnProvider);
}

bool NewBillModel::scannerOn() const {
  const auto value = container_.read(barcodeScannerProvider);
  const bool* on = value.valueOrNull();
  // No value yet counts as the scanner being off.
  return on && *on;
}

std::optional<std::int64_t> NewBillModel::paymentTermsDays() const {
  const auto value = container_.read(businessProvider);
  const auto* row = value.valueOrNull();
  if (!row || !*row) return std::nullopt;
  return (*row)->paymentTermsDays;
}

std::string NewBillModel::today() const { return businessToday(container_); }

// ---- the template

void NewBillModel::loadTemplate() {
  if (!args_.repeatBillId) return;
  // A retry after a failure must discard the provider's result first, or the same failure could be
  // read again.
  if (templateLoad_ == TemplateLoad::failed) container_.invalidate(repeatBillsProvider);
  templateLoad_ = TemplateLoad::loading;
  templateError_ = nullptr;
  // Fills the bill from a loaded list. Whatever is thrown inside, TemplateNotFound included, ends
  // in the failed state with the error kept for the screen.
  auto apply = [this](const AsyncValue<std::vector<RepeatBillRow>>& value) {
    try {
      const RepeatBillRow* row = nullptr;
      for (const auto& r : value.value())
        if (r.repeatBill.id == *args_.repeatBillId) row = &r;
      if (!row) throw TemplateNotFound();
      const RepeatBill& t = row->repeatBill;
      RepeatScheduleFields fields;
      fields.frequency = t.frequency;
      if (t.weekday) fields.weekday = static_cast<int>(*t.weekday);
      if (t.monthDay) fields.monthDay = static_cast<int>(*t.monthDay);
      fields.startOn = t.startOn;
      fields.endOn = t.endOn;
      // The schedule and the lines are both built before the state is touched. If either throws,
      // the bill stays as it was, and a retry doesn't add the lines twice.
      auto schedule = RepeatSchedule::from(fields);
      auto lines = BillingRepository::templateLines(t.lines);
      state_.partyId = t.partyId;
      state_.customerChosen = true;
      state_.billNote = t.notes;
      state_.schedule = std::move(schedule);
      state_.extraLines.insert(state_.extraLines.end(), lines.begin(), lines.end());
      templateLoad_ = TemplateLoad::done;
      // The party was set directly and not through chooseParty, so its prices have to be followed
      // from here.
      followParty();
    } catch (...) {
      templateLoad_ = TemplateLoad::failed;
      templateError_ = std::current_exception();
    }
    changed();
  };
  const auto now = container_.read(repeatBillsProvider);
  if (!now.isLoading()) {
    apply(now);
    return;
  }
  // The subscription stays in waits_ after the first result, so the listener can run again. The
  // flag makes the template fill the bill once; a second pass would append its lines again and
  // overwrite the user's changes.
  auto done = std::make_shared<bool>(false);
  waits_.push_back(container_.listen(repeatBillsProvider, [this, done, apply] {
    if (*done) return;
    const auto next = container_.read(repeatBillsProvider);
    if (next.isLoading()) return;
    *done = true;
    apply(next);
  }));
}

// ---- the customer step

void NewBillModel::chooseParty(std::optional<std::string> partyId) {
  // No party is a valid choice as well: customerChosen records that the step was answered, whoever
  // was chosen.
  state_.partyId = std::move(partyId);
  state_.customerChosen = true;
  state_.searchText.clear();
  followParty();
  changed();
}

void NewBillModel::addCustomer() {
  if (!questions_.form) return;
  // The form can answer after this model is destroyed, so the flag is checked before chooseParty.
  // An answer without an id leaves the party as it was.
  questions_.form("/party/new", [this, alive = alive_](std::optional<std::string> id) {
    if (id && *alive) chooseParty(*id);
  });
}

void NewBillModel::changeParty() {
  // The party id is kept while the step is shown again, so the earlier choice isn't lost before a
  // new one is made.
  state_.customerChosen = false;
  state_.searchText.clear();
  changed();
}

// ---- line rules

std::int64_t NewBillModel::unitSize(const ItemStock& product) const {
  // A unit set in the line dialog goes before the product's default unit.
  if (const auto* size = find(state_.sizeOverrides, product.item.id)) return *size;
  return ProductLine(product.item).defaultSize();
}

std::int64_t NewBillModel::pieces(const ItemStock& product, std::int64_t qtyMilli) const {
  // The stock quantity is in thousandths, and the division drops a part piece: 2000 of a unit of
  // size 12000 is 24 pieces.
  return UnitConversion::stockQty(qtyMilli, unitSize(product)) / 1000;
}

std::optional<BatchStock> NewBillModel::batchOf(const ItemStock& product) const {
  if (!product.item.trackBatches) return std::nullopt;
  const auto value = container_.read(batchesProvider(product.item.id));
  const auto* list = value.valueOrNull();
  const std::vector<BatchStock> batches = list ? *list : std::vector<BatchStock>{};
  // A chosen batch that is no longer in the list gives none. It doesn't fall back to an automatic
  // pick, which would put a different batch on the bill than the one chosen.
  if (const auto* chosen = find(state_.chosenBatches, product.item.id)) {
    for (const auto& batch : batches)
      if (batch.id == *chosen) return batch;
    return std::nullopt;
  }
  // For incoming goods no batch is guessed; tapItem asks for one. For the other kinds BatchRules
  // picks from the batches loaded so far.
  if (kind().incoming()) return std::nullopt;
  return BatchRules::pick(batches);
}

bool NewBillModel::needsSerials(const ItemStock& product) const {
  return product.item.trackSerials && product.item.trackStock && kind().serialKind();
}

std::int64_t NewBillModel::qtyOf(const std::string& id) const {
  const auto* qty = find(state_.quantities, id);
  return qty ? *qty : 0;
}

// ---- price rules

bool NewBillModel::usesCustomerPrices() const {
  const std::string& k = args_.kind;
  const bool customerKind =
      k == "sale" || k == "quotation" || k == "proforma" || k == "delivery_challan";
  // Needs a party, one of the four kinds above and the product setting. A credit note is not among
  // them, so it keeps the product's own prices.
  return state_.partyId && customerKind &&
         container_.read(productSettingsProvider).on("customer_prices");
}

std::optional<LastPrice> NewBillModel::lastFor(const std::string& productId,
                                               std::int64_t sizeMilli) const {
  if (!state_.partyId) return std::nullopt;
  const bool supplier = kind().supplierSide();
  if (!supplier && !usesCustomerPrices()) return std::nullopt;
  const auto value =
      container_.read(partyLastPricesProvider(PartyPricesKey{*state_.partyId, supplier}));
  if (const auto* prices = value.valueOrNull()) {
    for (const auto& price : *prices)
      if (price.itemId == productId && price.unitSizeMilli == sizeMilli) return price;
  }
  return std::nullopt;
}

std::int64_t NewBillModel::defaultPrice(const ItemStock& product, std::int64_t qtyMilli,
                                        std::int64_t sizeMilli) const {
  const ProductLine line(product.item);
  // The supplier's last price isn't consulted here, and a product without a purchase price gives
  // 0. supplierTap and priceFnFor look for the last price before they use the product's own.
  if (kind().supplierSide()) return line.purchasePrice(sizeMilli).value_or(0);
  // The price this customer last paid goes before the product's sale price, whatever the quantity.
  if (auto last = lastFor(product.item.id, sizeMilli)) return last->pricePaise;
  return line.salePrice(qtyMilli, sizeMilli);
}

std::int64_t NewBillModel::priceOf(const ItemStock& product) const {
  if (const auto* typed = find(state_.typedPrices, product.item.id)) return *typed;
  const std::int64_t qty = qtyOf(product.item.id);
  // The sale price can depend on the quantity, so a product not yet on the bill is priced as one
  // whole unit, 1000, and not as 0.
  return defaultPrice(product, qty > 0 ? qty : 1000, unitSize(product));
}

std::optional<LineDiscount> NewBillModel::discountOf(const ItemStock& product) const {
  // The stored value is itself optional: an entry holding none means that the discount was removed
  // for this bill, while no entry means that the product's own rule applies.
  if (const auto* set = find(state_.discountOverrides, product.item.id)) return *set;
  const std::int64_t size = unitSize(product);
  // A last price stands by itself; the product's discount is not taken off it again.
  if (kind().supplierSide() || lastFor(product.item.id, size)) return std::nullopt;
  return ProductLine(product.item).discount(qtyOf(product.item.id), size);
}

std::optional<nlohmann::ordered_json> NewBillModel::detailsOf(const ItemStock& product) const {
  // As with discounts, an entry holding none means that the details were emptied in the dialog,
  // and the product's own don't come back.
  if (const auto* set = find(state_.detailOverrides, product.item.id)) return *set;
  if (kind().supplierSide()) return std::nullopt;
  return ProductLine(product.item)
      .details(container_.read(productSettingsProvider), unitSize(product));
}

bool NewBillModel::includesTax(const ItemStock& product) const {
  if (kind().supplierSide()) return product.item.purchasePriceIncludesTax.value_or(false);
  const std::int64_t size = unitSize(product);
  // The tax flag comes from the same source as the default price. Pairing a last price with the
  // product's flag could add tax to a price that already contains it.
  if (auto last = lastFor(product.item.id, size)) return last->includesTax;
  const std::int64_t qty = qtyOf(product.item.id);
  return ProductLine(product.item).saleIncludesTax(qty > 0 ? qty : 1000, size);
}

// ---- the bill

bool NewBillModel::hasLines() const {
  // An entry of 0 doesn't count as a line, in step with lines(), which skips quantities below 1.
  for (const auto& [id, qty] : state_.quantities)
    if (qty > 0) return true;
  return !state_.extraLines.empty();
}

std::vector<BillLine> NewBillModel::lines(const std::vector<ItemStock>& products) const {
  std::vector<BillLine> out;
  // Lines come out in the order of the given products, not in the order of tapping. A product
  // missing from that list gives no line even if a quantity is held for it; the extra lines follow
  // at the end.
  for (const auto& product : products) {
    const std::int64_t qty = qtyOf(product.item.id);
    if (qty < 1) continue;
    const std::int64_t size = unitSize(product);
    BillLine line;
    line.itemId = product.item.id;
    line.name = product.item.name;
    line.hsnSac = product.item.hsnSac;
    line.unit = ProductLine(product.item).unitName(size);
    line.qtyMilli = qty;
    line.unitSizeMilli = size;
    line.unitPricePaise = priceOf(product);
    // A line carries its discount as an amount in paise, so it is worked out from this line's
    // quantity and price, percentage or not.
    if (auto discount = discountOf(product))
      line.discountPaise = discount->paiseFor(qty, line.unitPricePaise);
    line.taxRateBp = product.rateBp;
    line.priceIncludesTax = includesTax(product);
    line.details = detailsOf(product);
    if (auto batch = batchOf(product)) line.batchId = batch->id;
    // Chosen numbers are put on the line only while the product and the bill's kind call for them.
    if (needsSerials(product)) {
      if (const auto* serials = find(state_.chosenSerials, product.item.id))
        line.serials = *serials;
    }
    out.push_back(std::move(line));
  }
  out.insert(out.end(), state_.extraLines.begin(), state_.extraLines.end());
  return out;
}

InvoiceResult NewBillModel::preview(const std::vector<BillLine>& lines) const {
  const auto value = container_.read(businessProvider);
  const auto* row = value.valueOrNull();
  std::optional<std::string> ownState;
  if (row && *row) ownState = (*row)->stateCode;
  // The place of supply starts as the firm's own state, so a bill with no party, or a party with
  // no state code, is taxed as a sale within the state.
  std::optional<std::string> place = ownState;
  if (auto p = party(); p && p->party.stateCode && !p->party.stateCode->empty())
    place = p->party.stateCode;
  const bool interState = PlaceOfSupply::isInterState(
      place ? std::optional<std::string_view>(*place) : std::nullopt,
      ownState ? std::optional<std::string_view>(*ownState) : std::nullopt);
  std::vector<LineInput> inputs;
  for (const auto& line : lines) inputs.push_back(line.input());
  // The firm's GST mode is first adapted to the kind of document, so the preview can differ
  // between kinds for the same lines.
  return TaxCalculator::calculate(gstMode().forDocument(args_.kind), interState, inputs, true);
}

std::optional<std::string> NewBillModel::effectiveDue() const {
  if (!kind().fallsDue() || !state_.partyId || state_.paidNow) return std::nullopt;
  // dueChosen separates a chosen "no due date" from no choice at all. Without it, picking no date
  // would bring the payment terms back; with terms of 30 days and no choice, the date is today
  // plus 30.
  if (state_.dueChosen) return state_.chosenDue;
  if (auto days = paymentTermsDays()) return plusDays(today(), *days);
  return std::nullopt;
}

void NewBillModel::chooseDue(std::optional<std::int64_t> days) {
  // None is kept as a choice too. The date is fixed when chosen and doesn't move if the day
  // changes afterwards.
  state_.chosenDue = days ? std::optional<std::string>(plusDays(today(), *days)) : std::nullopt;
  state_.dueChosen = true;
  changed();
}

void NewBillModel::chooseDueDate(std::string date) {
  state_.chosenDue = std::move(date);
  state_.dueChosen = true;
  changed();
}

// ---- the items step

void NewBillModel::tapItem(const ItemStock& product, std::int64_t addMilli,
                           std::function<void()> done) {
  const std::string& id = product.item.id;
  // A batch of incoming goods has to be known before a quantity is added. Once chosen it stays in
  // chosenBatches, so later taps go straight on.
  if (kind().incoming() && product.item.trackBatches && !state_.chosenBatches.count(id)) {
    // The product is captured by value, because the caller's list may be replaced while the
    // question is open.
    chooseBatch(product, [this, alive = alive_, product, addMilli, done] {
      if (!*alive) return;
      // The question was closed without a choice: nothing is added, but done still runs so that
      // the caller can go on.
      if (!state_.chosenBatches.count(product.item.id)) {
        if (done) done();
        return;
      }
      afterBatch(product, addMilli, done);
    });
    return;
  }
  afterBatch(product, addMilli, std::move(done));
}

void NewBillModel::afterBatch(const ItemStock& product, std::int64_t addMilli,
                              std::function<void()> done) {
  // Serial numbers are asked for on the tap that first puts the product on the bill. Later taps
  // just add to the quantity.
  if (!needsSerials(product) || qtyOf(product.item.id) != 0) {
    afterSerials(product, std::nullopt, addMilli, std::move(done));
    return;
  }
  chooseSerials(product, [this, alive = alive_, product, addMilli,
                          done](std::optional<std::vector<std::string>> numbers) {
    if (!*alive) return;
    // No list means that the question was dismissed, and nothing is added. An empty list goes on
    // without numbers, and the tapped quantity is used.
    if (!numbers) {
      if (done) done();
      return;
    }
    std::optional<std::int64_t> serialQty;
    if (!numbers->empty()) serialQty = qtyFor(product, static_cast<std::int64_t>(numbers->size()));
    afterSerials(product, serialQty, addMilli, done);
  });
}

void NewBillModel::afterSerials(const ItemStock& product, std::optional<std::int64_t> serialQty,
                                std::int64_t addMilli, std::function<void()> done) {
  const std::string& id = product.item.id;
  // The first tap on the supplier side looks up a price and opens the line dialog. That stores a
  // typed price, so the next taps take the short way below.
  if (kind().supplierSide() && !state_.typedPrices.count(id)) {
    supplierTap(product, serialQty, addMilli, std::move(done));
    return;
  }
  // The number of serials sets the quantity outright; adding addMilli as well would count goods
  // that have no number.
  if (serialQty) {
    state_.quantities[id] = *serialQty;
    changed();
  } else {
    bump(id, addMilli);
  }
  if (done) done();
}

void NewBillModel::supplierTap(const ItemStock& product, std::optional<std::int64_t> serialQty,
                               std::int64_t addMilli, std::function<void()> done) {
  auto open = [this, product, serialQty, addMilli, done](std::optional<std::int64_t> price) {
    const std::string& id = product.item.id;
    // Price and quantity are stored before the dialog opens, since editLine fills it from the
    // state. Closing the dialog without an edit therefore leaves the line on the bill, at price 0
    // if none was found.
    state_.typedPrices[id] = price.value_or(0);
    state_.quantities[id] = serialQty ? *serialQty : qtyOf(id) + addMilli;
    changed();
    editLine(product, done);
  };
  const std::int64_t size = unitSize(product);
  // Prices are tried in order: the supplier's last price for this unit, the product's own purchase
  // price, then the last purchase price on record. The first two are at hand; the third waits for
  // a query.
  if (auto last = lastFor(product.item.id, size)) return open(last->pricePaise);
  if (auto own = ProductLine(product.item).purchasePrice(size)) return open(*own);
  auto queries = container_.read(queriesProvider);
  // The query captures the queries object and a copy of the id, and nothing of the model.
  readOff([queries, id = product.item.id] { return queries->lastPurchasePrice(id); },
          [open](std::optional<std::int64_t>& price) { open(price); });
}

void NewBillModel::bump(const std::string& productId, std::int64_t deltaMilli) {
  // The quantity stops at 0: 500 less 1000 gives 0, not -500. The entry is then erased, while a
  // typed price or chosen unit stays for the next tap.
  const std::int64_t next = std::max<std::int64_t>(0, qtyOf(productId) + deltaMilli);
  if (next == 0) {
    state_.quantities.erase(productId);
  } else {
    state_.quantities[productId] = next;
  }
  changed();
}

std::optional<std::int64_t> NewBillModel::qtyFor(const ItemStock& product,
                                                 std::int64_t count) const {
  const std::int64_t size = unitSize(product);
  if (size <= 0) return std::nullopt;
  // Finds the quantity whose stock is exactly this many pieces, the reverse of pieces(). For size
  // 12000, 24 pieces give 24000000 / 12000 = 2000, two units; 10 pieces don't divide evenly and
  // give none rather than a rounded quantity.
  const std::int64_t whole = count * 1'000'000;
  if (whole % size != 0) return std::nullopt;
  return whole / size;
}

void NewBillModel::chooseSerials(
    const ItemStock& product, std::function<void(std::optional<std::vector<std::string>>)> done) {
  // With nobody to ask, the caller gets the same answer as for a dismissed question.
  if (!questions_.serials) {
    if (done) done(std::nullopt);
    return;
  }
  const std::int64_t qty = qtyOf(product.item.id);
  const auto* current = find(state_.chosenSerials, product.item.id);
  std::optional<std::int64_t> count;
  // A count is passed along only when the product is already on the bill; on the first tap the
  // numbers themselves decide the quantity.
  if (qty >= 1) count = pieces(product, qty);
  questions_.serials(
      product, current ? *current : std::vector<std::string>{},
      kind().incoming() ? SerialFlow::into : SerialFlow::out, count,
      [this, alive = alive_, product, done](std::optional<std::vector<std::string>> numbers) {
        if (!*alive) return;
        if (numbers) {
          const std::string& id = product.item.id;
          // An empty list is stored as well and so clears the numbers chosen earlier.
          state_.chosenSerials[id] = *numbers;
          // At a first tap the quantity is still 0 and is left to afterSerials. For a line already
          // on the bill the count replaces the quantity, unless it makes no exact number of units.
          if (!numbers->empty() && qtyOf(id) > 0) {
            if (auto q = qtyFor(product, static_cast<std::int64_t>(numbers->size())))
              state_.quantities[id] = *q;
          }
          changed();
        }
        if (done) done(numbers);
      });
}

void NewBillModel::chooseBatch(const ItemStock& product, std::function<void()> done) {
  // Done runs without saying whether a batch was chosen; tapItem finds out from chosenBatches.
  if (!questions_.batch) {
    if (done) done();
    return;
  }
  std::optional<std::string> current;
  // The batch shown as current can be the automatic pick and not a choice the user made.
  if (auto batch = batchOf(product)) current = batch->id;
  questions_.batch(
      product.item, current, kind().incoming(),
      [this, alive = alive_, id = product.item.id, done](std::optional<std::string> batchId) {
        if (!*alive) return;
        if (batchId) {
          state_.chosenBatches[id] = *batchId;
          changed();
        }
        if (done) done();
      });
}

// Looks for the scanned text in a fixed order: exact barcode, scale label, the one product whose
// name contains it, and last a serial number in stock. The first hit ends the search through
// scanned() or, for a serial, by adding the number.
void NewBillModel::onScan(const std::string& text, const std::vector<ItemStock>& products,
                          std::function<void()> done) {
  auto [qty, rest] = parseQuantity(text);
  if (rest.empty()) return;
  const ItemStock* barcode = nullptr;
  for (const auto& product : products) {
    if (product.item.barcode && *product.item.barcode == rest) {
      barcode = &product;
      break;
    }
  }
  const ItemStock* named = nullptr;
  int matches = 0;
  const std::string needle = text::lowerUnicode(rest);
  for (const auto& product : products) {
    if (text::lowerUnicode(product.item.name).find(needle) == std::string::npos) continue;
    ++matches;
    named = &product;
  }
  // A name counts only when it is the single match: "sugar" with two sugars in the list names
  // neither.
  if (matches != 1) named = nullptr;
  // A barcode match doesn't depend on the scale format, so it doesn't wait for that to load.
  if (barcode) return scanned(barcode, qty, rest, std::move(done));

  auto withFormat = [this, alive = alive_, products, qty = qty, rest = rest,
                     namedId = named ? std::optional<std::string>(named->item.id) : std::nullopt,
                     done](const std::optional<ScaleFormat>& format) {
    if (!*alive) return;
    if (auto label = scaleMatch(rest, products, format))
      return scanned(&label->itemStock, label->qtyMilli, rest, done);
    const ItemStock* one = nullptr;
    for (const auto& product : products)
      if (namedId && product.item.id == *namedId) one = &product;
    // For incoming goods the search ends here, without asking which product in stock holds the
    // serial; with no match the text is shown as not found.
    if (one || kind().incoming()) return scanned(one, qty, rest, done);
    const std::string serial = Serials::normalize(rest);
    auto queries = container_.read(queriesProvider);
    readOff([queries, serial] { return queries->itemOfSerialInStock(serial); },
            [this, products, qty, rest, serial, done](std::optional<std::string>& holder) {
              const ItemStock* product = nullptr;
              for (const auto& p : products)
                if (holder && p.item.id == *holder) product = &p;
              // The holder has to be among the products offered, and the bill's kind has to take
              // serials, or the scan counts as not found.
              if (!product || !needsSerials(*product)) return scanned(nullptr, qty, rest, done);
              auto& numbers = state_.chosenSerials[product->item.id];
              // A number that is scanned twice stays in the list once.
              if (!holds(numbers, serial)) numbers.push_back(serial);
              const auto count = static_cast<std::int64_t>(numbers.size());
              // The quantity follows the count: three numbers at size 1000 give 3000. Where the
              // count makes no exact number of units, 1000 is added instead.
              state_.quantities[product->item.id] =
                  qtyFor(*product, count).value_or(qtyOf(product->item.id) + 1000);
              state_.searchText.clear();
              state_.notFoundText.reset();
              changed();
              if (done) done();
            });
  };
  const auto format = container_.read(scaleFormatProvider);
  if (!format.isLoading()) {
    const auto* value = format.valueOrNull();
    // A format that failed to load is passed on as none, so names and serials can still be found.
    withFormat(value ? *value : std::nullopt);
    return;
  }
  // As in loadTemplate, the subscription outlives its first result. Without the flag, a later
  // change of the format would add the same scan to the bill again.
  auto waited = std::make_shared<bool>(false);
  waits_.push_back(container_.listen(scaleFormatProvider, [this, waited, withFormat] {
    const auto next = container_.read(scaleFormatProvider);
    if (*waited || next.isLoading()) return;
    *waited = true;
    const auto* value = next.valueOrNull();
    withFormat(value ? *value : std::nullopt);
  }));
}

// The scan's product, or none: the text is shown as not found.
void NewBillModel::scanned(const ItemStock* product, std::int64_t qtyMilli, const std::string& rest,
                           std::function<void()> done) {
  state_.searchText.clear();
  if (!product) {
    state_.notFoundText = rest;
    changed();
    if (done) done();
    return;
  }
  state_.notFoundText.reset();
  changed();
  // From here a scan is handled like a tap with the scanned quantity, including the questions for
  // batch and serials.
  tapItem(*product, qtyMilli, std::move(done));
}

LinePriceFn NewBillModel::priceFnFor(const ItemStock& product) const {
  // The dialog keeps this function and may call it after the model is gone; the price is then 0.
  return [this, alive = alive_, product](std::int64_t qty, std::int64_t size) -> std::int64_t {
    if (!*alive) return 0;
    if (!kind().supplierSide()) return defaultPrice(product, qty, size);
    // The same order as in supplierTap, but without the query, since the dialog needs a price at
    // once.
    if (auto last = lastFor(product.item.id, size)) return last->pricePaise;
    if (auto own = ProductLine(product.item).purchasePrice(size)) return *own;
    const std::int64_t current = unitSize(product);
    if (current <= 0) return priceOf(product);
    // Scales the current price to the asked unit; adding half the divisor rounds to the nearest
    // paisa. With 2000 for size 12000, size 1000 gives 2006000 / 12000 = 167. The check above
    // keeps a size of 0 out of the division.
    return (priceOf(product) * size + current / 2) / current;
  };
}

void NewBillModel::editLine(const ItemStock& product, std::function<void()> done) {
  if (!questions_.lineDialog) {
    if (done) done();
    return;
  }
  const auto rights = container_.read(rightsProvider);
  LineDialogArgs dialog;
  // Changing the product needs the "items" right, and on the supplier side the "purchases" right
  // as well.
  dialog.mayUpdateProduct =
      holds(rights, "items") && (!kind().supplierSide() || holds(rights, "purchases"));
  dialog.updateProduct = state_.priceUpdateIds.count(product.item.id) > 0;
  dialog.product = product;
  // The dialog gets the values in force, whether they were set by hand or come from the product.
  // applyEdit sorts them apart again when the edit returns.
  dialog.qtyMilli = qtyOf(product.item.id);
  dialog.pricePaise = priceOf(product);
  dialog.discount = discountOf(product);
  dialog.sizeMilli = unitSize(product);
  dialog.details = detailsOf(product);
  dialog.priceFn = priceFnFor(product);
  questions_.lineDialog(std::move(dialog),
                        [this, alive = alive_, product, done](std::optional<LineEdit> edit) {
                          if (!*alive) return;
                          if (edit) applyEdit(product, *edit);
                          if (done) done();
                        });
}

// Stores what differs from the product's own rules and erases overrides that equal them, so an
// untouched price or discount still follows later changes of quantity or product.
void NewBillModel::applyEdit(const ItemStock& product, const LineEdit& edit) {
  const std::string& id = product.item.id;
  const ProductLine line(product.item);
  if (edit.qtyMilli > 0) {
    state_.quantities[id] = edit.qtyMilli;
  } else {
    // A quantity of 0 takes the product off the bill.
    state_.quantities.erase(id);
  }
  if (edit.sizeMilli == line.defaultSize()) {
    state_.sizeOverrides.erase(id);
  } else {
    state_.sizeOverrides[id] = edit.sizeMilli;
  }
  if (edit.updateProduct) {
    state_.priceUpdateIds.insert(id);
  } else {
    state_.priceUpdateIds.erase(id);
  }
  const bool supplier = kind().supplierSide();
  // A supplier price is kept as typed even when it equals the default, because afterSerials takes
  // a missing one as a first tap and would open the dialog again. Otherwise a price equal to the
  // default is dropped and goes on following the quantity.
  if (supplier || edit.pricePaise != defaultPrice(product, edit.qtyMilli, edit.sizeMilli)) {
    state_.typedPrices[id] = edit.pricePaise;
  } else {
    state_.typedPrices.erase(id);
  }
  std::optional<LineDiscount> reference;
  // The comparison is with the product's discount for the edited quantity and unit. If that is 5%
  // and the edit has none, none is stored, and discountOf then gives no discount instead of the
  // 5%.
  if (!supplier) reference = line.discount(edit.qtyMilli, edit.sizeMilli);
  if (edit.discount == reference) {
    state_.discountOverrides.erase(id);
  } else {
    state_.discountOverrides[id] = edit.discount;
  }
  // Details are stored after each edit, also when they are none, so they no longer follow the
  // product's settings for this bill.
  state_.detailOverrides[id] = edit.details;
  changed();
}

void NewBillModel::addExtraLine(BillLine line) {
  state_.extraLines.push_back(std::move(line));
  changed();
}

void NewBillModel::removeExtraLine(std::size_t index) {
  // An index past the end, such as one from a list drawn before a removal, is ignored.
  if (index >= state_.extraLines.size()) return;
  state_.extraLines.erase(state_.extraLines.begin() + static_cast<std::ptrdiff_t>(index));
  changed();
}

void NewBillModel::setNote(const std::string& text) {
  const std::string trimmed = text::trim(text);
  // A note of nothing but spaces is kept as no note.
  state_.billNote = trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
  changed();
}

}  // namespace morvane
