// Every read goes through the background runner and comes back on the UI thread, where
// it is applied only while the page lives, its bill is still open and, for a party's
// row, the bill still has that party. Rows filled from a saved document keep its price
// and discount as typed values, so that repricing never replaces them.
#include "features/bill_page/bill_page_model.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <utility>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "data/repositories/billing/repository_errors.h"
#include "data/repositories/billing/trimmed.h"
#include "domain/billing/bill_fields.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"

namespace morvane {

struct BillPageModel::Source {
  std::optional<BillDetail> detail;
  std::optional<std::vector<OrderPending>> pending;
  std::map<std::string, ItemStock> items;
  // The kind of the document this one was made from, when it still exists.
  std::optional<std::string> sourceType;
};

namespace {

// Stored line details: none stays none, the empty text is an empty map, and text that
// is not a JSON object is dropped.
std::optional<nlohmann::ordered_json> decodeDetails(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  if (text->empty()) return nlohmann::ordered_json::object();
  auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// A row for a saved line, with its product when that still exists; its price and
// discount count as typed.
BillRowPtr savedRow(const InvoiceLine& line, const std::map<std::string, ItemStock>& items,
                    std::int64_t qtyMilli, std::int64_t discountPaise) {
  std::optional<ItemStock> product;
  if (line.itemId) {
    if (auto it = items.find(*line.itemId); it != items.end()) product = it->second;
  }
  auto row = std::make_shared<BillRow>(std::move(product));
  row->text = line.name;
  row->nameCell = line.name;
  row->hsnSac = line.hsnSac;
  row->unitSizeMilli = line.unitSizeMilli;
  row->qtyMilli = qtyMilli;
  row->pricePaise = line.unitPricePaise;
  row->priceSet = true;
  if (discountPaise != 0) row->discount = LineDiscount{false, discountPaise};
  row->discountSet = true;
  row->taxRateBp = line.taxRateBp;
  row->details = decodeDetails(line.details);
  row->qtyCell = Quantity::format(qtyMilli);
  row->priceCell = RowRules::plain(line.unitPricePaise);
  RowRules::showDiscount(*row);
  return row;
}

std::string joinedAddress(const Party& party) {
  std::string out;
  for (const auto& part : {party.address, party.pincode}) {
    if (!part) continue;
    const std::string text = trimmed(*part);
    if (text.empty()) continue;
    if (!out.empty()) out += " - ";
    out += text;
  }
  return out;
}

}  // namespace

// The list is dropped as soon as it changes, before any block hears of the change and
// asks for it again.
BillPageModel::BillPageModel(ProviderContainer& container, BillRoute route)
    : container_(container),
      route_(std::move(route)),
      partiesWatch_(
          container_.listen(partiesProvider(std::string()), [this] { parties_.reset(); })) {}

BillPageModel::~BillPageModel() { *alive_ = false; }

// Reading first lets a change of business or person discard the bills before they are used.
OpenBills& BillPageModel::bills() {
  container_.read(openBillsProvider);
  return container_.notifier(openBillsProvider);
}

BillDraftPtr BillPageModel::draft() { return bills().activePtr(); }

void BillPageModel::open() {
  OpenBills& open = bills();
  if (route_.id) {
    const auto& list = open.bills();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->editing && list[i]->editing->id == *route_.id) {
        open.select(static_cast<int>(i));
        loadNumber();
        return;
      }
    }
    fillForEdit(*route_.id);
    return;
  }
  int reusable = -1;
  if (!route_.from) {
    const auto& list = open.bills();
    for (std::size_t i = 0; i < list.size() && reusable < 0; ++i)
      if (!list[i]->started() && list[i]->kind == route_.kind) reusable = static_cast<int>(i);
  }
  if (reusable < 0) {
    auto bill = open.open(route_.cash, route_.kind, route_.from, route_.party);
    if (route_.party) setParty(bill, route_.party);
    if (route_.from) fillFromDocument(bill, *route_.from);
  } else {
    open.select(reusable);
    auto bill = open.activePtr();
    if (route_.party) setParty(bill, route_.party);
    if (route_.cash) bill->cash = *route_.cash;
  }
  loadNumber();
}

void BillPageModel::loadNumber() {
  auto bill = draft();
  if (!bill) return;
  if (bill->editing) {
    numberText_ = bill->editingNumber;
    changed();
    return;
  }
  try {
    const auto firm = bill->firmSet ? bill->firmId : container_.read(currentFirmIdProvider);
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, kind = bill->kind, firm] { return repository->nextNumber(kind, firm); },
            [this, alive = alive_, bill](BackgroundResult<std::string>& result) {
              if (!*alive) {
                result.error();
                return;
              }
              if (!result.ok()) return fail(result.error());
              // A number for a tab that is no longer shown is not this page's.
              if (bills().activePtr() != bill) return;
              numberText_ = result.value();
              changed();
            });
  } catch (...) {
    fail(std::current_exception());
  }
}

void BillPageModel::setParty(const BillDraftPtr& bill, std::optional<std::string> partyId) {
  bill->partyId = partyId;
  bill->placeOfSupply.reset();
  bill->pointsRedeemed = 0;
  bill->pointsPaise = 0;
  if (!bill->editing && !bill->tdsTcsSet) {
    bill->tdsTcsRateId.reset();
    bill->tdsTcsMilliPct = 0;
    bill->tdsTcsPaise.reset();
  }
  if (bill->billingFilled && bill->billingAddress == *bill->billingFilled)
    bill->billingAddress.clear();
  bill->billingFilled.reset();
  if (bill->shippingFilled && bill->shippingAddress == *bill->shippingFilled)
    bill->shippingAddress.clear();
  bill->shippingFilled.reset();

  if (partyId) {
    bill->phone.clear();
    try {
      auto queries = container_.read(queriesProvider);
      container_.read(backgroundRunnerProvider)
          ->runInBackground([queries, id = *partyId] { return queries->party(id).now(); },
                            [this, alive = alive_, bill,
                             id = *partyId](BackgroundResult<std::optional<Party>>& result) {
                              if (!*alive) {
                                result.error();
                                return;
                              }
                              if (!result.ok()) return fail(result.error());
                              if (!bills().isOpen(*bill) || bill->partyId != id) return;
                              if (result.value()) applyParty(bill, id, *result.value());
                            });
    } catch (...) {
      fail(std::current_exception());
    }
    followPartyPrices(bill, *partyId);
  }

  const RowContext rules = context(*bill);
  for (const auto& row : bill->filled()) RowRules::refresh(*row, rules);
  touch(*bill);
}

void BillPageModel::applyParty(const BillDraftPtr& bill, const std::string& partyId,
                               const Party& party) {
  bill->partyName = party.name;
  if (!bill->editing && bill->kind == "sale" && !bill->tdsTcsSet && party.tdsRateId &&
      !party.tdsRateId->empty()) {
    bool tdsOn = false;
    try {
      tdsOn = container_.read(tdsTcsOnProvider(std::string("tds")));
    } catch (...) {
      // Tax settings that cannot be read leave TDS off here; the settings screen shows them.
    }
    if (tdsOn) fillDefaultTds(bill, partyId, *party.tdsRateId);
  }
  const std::string billing = joinedAddress(party);
  if (!billing.empty() && trimmed(bill->billingAddress).empty()) {
    bill->billingAddress = billing;
    bill->billingFilled = billing;
  }
  const std::string shipping = trimmed(party.shippingAddress.value_or(""));
  if (!shipping.empty() && trimmed(bill->shippingAddress).empty()) {
    bill->shippingAddress = shipping;
    bill->shippingFilled = shipping;
  }
  touch(*bill);
  changed();
}

void BillPageModel::fillDefaultTds(const BillDraftPtr& bill, const std::string& partyId,
                                   const std::string& rateId) {
  whenLoaded(activeTdsTcsRatesProvider(std::string("tds")),
             [this, bill, partyId, rateId](const AsyncValue<std::vector<TdsTcsRate>>& rates) {
               if (!stillFor(bill) || bill->partyId != partyId || bill->tdsTcsSet) return;
               const auto* list = rates.valueOrNull();
               if (!list) return;
               for (const auto& rate : *list) {
                 if (rate.id != rateId) continue;
                 bill->tdsTcsRateId = rate.id;
                 bill->tdsTcsMilliPct = rate.rateMilliPct;
                 touch(*bill);
                 changed();
                 return;
               }
             });
}

// Rows are repriced at once for a new party with whatever prices are already known; the
// party's own, list and last prices usually arrive a moment later (and follow changes of
// the price settings), so the rows are priced again whenever they change while the bill
// keeps that party. Typed prices and discounts stay as typed.
void BillPageModel::followPartyPrices(const BillDraftPtr& bill, const std::string& partyId) {
  auto reprice = [this, alive = alive_, bill, partyId] {
    if (!*alive || !bills().isOpen(*bill) || bill->partyId != partyId) return;
    try {
      const RowContext rules = context(*bill);
      for (const auto& row : bill->filled()) RowRules::refresh(*row, rules);
      touch(*bill);
    } catch (...) {
      fail(std::current_exception());
    }
  };
  const bool supplier = bill->supplierSide();
  // The previous party's prices are no longer followed for this bill.
  auto& watches = partyWatches_[bill->key];
  watches.clear();
  watches.push_back(
      container_.listen(partyLastPricesProvider(PartyPricesKey{partyId, supplier}), reprice));
  if (!supplier) watches.push_back(container_.listen(partyListPricesProvider(partyId), reprice));
}

template <class X, class F>
void BillPageModel::whenLoaded(const X& provider, F then) {
  const auto value = container_.read(provider);
  if (!value.isLoading()) {
    then(value);
    return;
  }
  auto done = std::make_shared<bool>(false);
  waits_.push_back(container_.listen(provider, [this, alive = alive_, done, provider, then] {
    if (!*alive || *done) return;
    const auto next = container_.read(provider);
    if (next.isLoading()) return;
    *done = true;
    then(next);
  }));
}

void BillPageModel::readSaved(const std::string& id, std::function<void(const Source&)> then) {
  try {
    auto queries = container_.read(queriesProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [queries, id] {
              Source source;
              source.detail = queries->billNow(id);
              if (source.detail && source.detail->summary.invoice.type == "sale_order")
                source.pending = queries->orderPending(id);
              if (source.detail && source.detail->summary.invoice.sourceDocumentId) {
                const auto from =
                    queries->billNow(*source.detail->summary.invoice.sourceDocumentId);
                if (from) source.sourceType = from->summary.invoice.type;
              }
              for (auto& stock : queries->items().now()) source.items.emplace(stock.item.id, stock);
              return source;
            },
            [this, alive = alive_, then = std::move(then)](BackgroundResult<Source>& result) {
              if (!*alive) {
                result.error();
                return;
              }
              if (!result.ok()) return fail(result.error());
              // A document deleted meanwhile leaves the bill as it is.
              if (result.value().detail) then(result.value());
            });
  } catch (...) {
    fail(std::current_exception());
  }
}

// What a bill made from a saved document and an edit of one both take from its row.
void BillPageModel::takeSaved(BillDraft& bill, const BillDetail& detail) {
  const Invoice& saved = detail.summary.invoice;
  bill.pricesIncludeTax = detail.lines.empty()
                              ? std::nullopt
                              : std::optional<bool>(detail.lines.front().priceIncludesTax);
  bill.notes = saved.notes;
  bill.salesmanId = saved.salesmanId;
  bill.salesmanSet = true;
  bill.transport = Transport::parse(saved.transport);
  bill.firmId = saved.firmId;
  bill.firmSet = true;
  bill.godownId = saved.godownId;
  bill.godownSet = true;
  bill.billingAddress = saved.billingAddress.value_or("");
  bill.shippingAddress = saved.shippingAddress.value_or("");
  for (const auto& [slot, value] : BillFields::values(saved.customFields))
    bill.fields[slot] = value;
}

void BillPageModel::fillFromDocument(const BillDraftPtr& bill, const std::string& sourceId) {
  readSaved(sourceId, [this, bill](const Source& source) {
    if (!bills().isOpen(*bill)) return;
    const Invoice& saved = source.detail->summary.invoice;
    bill->cash = !saved.partyId;
    takeSaved(*bill, *source.detail);
    if (saved.partyId) {
      setParty(bill, saved.partyId);
    } else {
      bill->partyName = saved.cashCustomerName.value_or("");
      bill->phone = saved.cashCustomerPhone.value_or("");
    }
    bill->placeOfSupply = saved.placeOfSupply;

    std::vector<BillRowPtr> rows;
    if (source.pending) {
      for (const auto& pending : *source.pending) {
        if (pending.pendingMilli < 1) continue;
        const InvoiceLine& line = pending.line;
        // The discount of a line taken in part is scaled to the part.
        const std::int64_t discount =
            line.qtyMilli > 0
                ? mulDivRoundAway(pending.pendingMilli, line.discountPaise, line.qtyMilli)
                : line.discountPaise;
        auto row = savedRow(line, source.items, pending.pendingMilli, discount);
        row->orderLineId = line.id;
        rows.push_back(std::move(row));
      }
    } else {
      const bool challan = saved.type == "delivery_challan";
      for (const auto& line : source.detail->lines) {
        auto row = savedRow(line, source.items, line.qtyMilli, line.discountPaise);
        if (challan) {
          row->sourceLineId = line.id;
          row->serials = BillingRepository::serialsOfLine(line);
        }
        rows.push_back(std::move(row));
      }
    }
    bill->rows = std::move(rows);
    touch(*bill);
    changed();
  });
}

void BillPageModel::fillForEdit(const std::string& savedId) {
  readSaved(savedId, [this](const Source& source) {
    const Invoice& saved = source.detail->summary.invoice;
    // The closed books hold the bill: refused now, not after the changes are typed.
    const auto business = container_.read(businessProvider);
    if (const auto* row = business.valueOrNull();
        row && *row && (*row)->booksClosedUntil &&
        saved.invoiceDate.substr(0, 10) <= *(*row)->booksClosedUntil) {
      const auto refusal = std::make_exception_ptr(PeriodClosed(*(*row)->booksClosedUntil));
      if (onEditRefused_) return onEditRefused_(refusal);
      return fail(refusal);
    }
    auto bill = bills().open(saved.type == "sale" && !saved.partyId, saved.type, std::nullopt,
                             saved.partyId);
    bill->editing = saved;
    bill->editingNumber = source.detail->summary.number;
    bill->editingPaidPaise = source.detail->summary.paidPaise;
    bill->date = saved.invoiceDate;
    bill->dueDate = saved.dueDate;
    bill->duePicked = saved.dueDate.has_value();
    bill->roundOff = saved.roundOffPaise != 0 || saved.totalPaise % 100 == 0;
    bill->referrerId = saved.referrerId;
    if (saved.referrerId) bill->commissionPaise = saved.commissionPaise;
    bill->prescription = Prescription::parse(saved.prescription);
    const bool purchase = saved.type == "purchase";
    bill->tdsTcsRateId = purchase ? saved.tcsRateId : saved.tdsRateId;
    bill->tdsTcsMilliPct = purchase ? saved.tcsMilliPct : saved.tdsMilliPct;
    const std::int64_t withheld = purchase ? saved.tcsPaise : saved.tdsPaise;
    if (withheld != 0) bill->tdsTcsPaise = withheld;
    bill->tdsTcsSet = true;
    bill->supplierBillDate = saved.supplierBillDate;
    bill->validUntil = saved.validUntil;
    bill->partyName = saved.cashCustomerName.value_or("");
    bill->phone = saved.cashCustomerPhone.value_or("");
    bill->supplierBillNumber = saved.supplierBillNumber.value_or("");
    takeSaved(*bill, *source.detail);
    if (saved.partyId) setParty(bill, saved.partyId);
    // Choosing the party clears both, so they are set after it. The points' value is
    // already inside the saved lines' discounts.
    bill->placeOfSupply = saved.placeOfSupply;
    bill->pointsRedeemed = saved.pointsRedeemed;

    std::vector<BillRowPtr> rows;
    for (const auto& line : source.detail->lines) {
      auto row = savedRow(line, source.items, line.qtyMilli, line.discountPaise);
      row->lineId = line.id;
      if (source.sourceType == "sale_order") {
        row->orderLineId = line.sourceLineId;
      } else {
        row->sourceLineId = line.sourceLineId;
      }
      row->batchId = line.batchId;
      row->serials = BillingRepository::serialsOfLine(line);
      rows.push_back(std::move(row));
    }
    bill->rows = std::move(rows);
    touch(*bill);
    loadNumber();
    changed();
  });
}

void BillPageModel::touch() {
  if (auto bill = draft()) bill->keepEmptyRow();
  bills().touch();
  // Reading the context starts the party's prices and the rows' batches loading, so
  // that they are there by the time the user works on the rows.
  if (auto bill = draft()) context(*bill);
}

void BillPageModel::touch(BillDraft& bill) {
  bill.keepEmptyRow();
  touch();
}

RowContext BillPageModel::context(const BillDraft& bill,
                                  const std::map<std::string, std::vector<BatchStock>>& more) {
  RowContext rules;
  rules.supplierSide = bill.supplierSide();
  rules.includesTax = bill.includesTax();
  rules.settings = container_.read(productSettingsProvider);
  if (bill.partyId) {
    std::vector<LastPrice> last;
    if (rules.supplierSide || rules.settings.on("customer_prices")) {
      const auto value = container_.read(
          partyLastPricesProvider(PartyPricesKey{*bill.partyId, rules.supplierSide}));
      if (const auto* prices = value.valueOrNull()) last = *prices;
    }
    if (!rules.supplierSide) {
      const auto value = container_.read(partyListPricesProvider(*bill.partyId));
      if (const auto* prices = value.valueOrNull()) rules.prices = *prices;
    }
    rules.prices.insert(rules.prices.end(), last.begin(), last.end());
  }
  for (const auto& row : bill.filled()) {
    if (!row->item || !row->item->item.trackBatches) continue;
    const std::string& id = row->item->item.id;
    const auto value = container_.read(batchesProvider(id));
    const auto* batches = value.valueOrNull();
    rules.batches[id] = batches ? *batches : std::vector<BatchStock>{};
  }
  for (const auto& [id, batches] : more) rules.batches[id] = batches;
  return rules;
}

void BillPageModel::changed() {
  if (onChanged_) onChanged_();
}

void BillPageModel::fail(std::exception_ptr error) {
  if (onError_) {
    onError_(error);
    return;
  }
  container_.read(backgroundRunnerProvider)->errorSink().report(error);
}

}  // namespace morvane
