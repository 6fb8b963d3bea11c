// The party and price operations of the repository: new and changed parties, a party's
// own prices of products, and named price lists with their prices. Each checks the
// rights first and records its operations in one store transaction, so a refusal or a
// failed write leaves nothing behind.
#include "data/repositories/billing/recycle_bin_check.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

// An optional holding an empty string counts as none here, so a field left blank on a form adds no
// key to the payload.
bool filled(const std::optional<std::string>& v) { return v && !v->empty(); }

}  // namespace

std::string BillingRepository::addParty(const PartyInput& in) {
  require({"parties", "billing", "purchases", "orders"});
  requireAction({"parties"}, "create");
  const std::string id = newId();
  Payload p = Payload::object();
  p["name"] = in.name;
  // The type key is written only when it differs from the default "customer"; a create without the
  // key is a customer's.
  if (in.type != "customer") p["type"] = in.type;
  if (filled(in.phone)) p["phone"] = *in.phone;
  if (in.address) p["address"] = *in.address;
  if (in.shippingAddress && !trimmed(*in.shippingAddress).empty()) {
    p["shipping_address"] = trimmed(*in.shippingAddress);
  }
  if (in.gstAddress && !trimmed(*in.gstAddress).empty()) {
    p["gst_address"] = trimmed(*in.gstAddress);
  }
  if (in.pincode) p["pincode"] = *in.pincode;
  if (in.stateCode) p["state_code"] = *in.stateCode;
  if (filled(in.gstin)) p["gstin"] = *in.gstin;
  if (filled(in.category)) p["category"] = *in.category;
  if (in.creditLimitPaise) p["credit_limit_paise"] = *in.creditLimitPaise;
  // Kind and value go in as a pair or not at all: 250 means 2.5 percent under "percent" but 250
  // paise under "amount", so a value without its kind cannot be read.
  if (in.commissionKind && in.commissionValue) {
    p["commission_kind"] = *in.commissionKind;
    p["commission_value"] = *in.commissionValue;
  }
  if (in.priceListId) p["price_list_id"] = *in.priceListId;
  if (filled(in.pan)) p["pan"] = *in.pan;
  if (in.tdsRateId) p["tds_rate_id"] = *in.tdsRateId;
  // A zero opening balance writes neither key. The sign is kept: -50000 records that the business
  // owes the party 50000 paise.
  if (in.openingYouGetPaise != 0) {
    p["opening_balance_paise"] = in.openingYouGetPaise;
    p["opening_balance_date"] = in.openingDate.value_or(today());
  }
  store_.record(op("party", "create", id, std::move(p)));
  return id;
}

void BillingRepository::updateParty(const std::string& id, const Payload& changes) {
  require({"parties"});
  requireAction({"parties"}, "edit");
  // An empty set of changes ends here, so saving an untouched form records no operation.
  if (changes.empty()) return;
  if (!changes.is_object()) throw RepositoryArgumentError("Party changes are a map of fields.");
  refuseInRecycleBin(db_, EditedTable::parties, id);
  store_.record(op("party", "update", id, changes));
}

// The entries go to the store in one recordAll call, so they are recorded together. Each id is
// derived from party and product, so pricing the same pair again reuses the id instead of adding a
// second price.
void BillingRepository::setPartyPrices(const std::vector<PartyPriceEntry>& prices) {
  require({"items"});
  if (prices.empty()) return;
  std::vector<SyncOp> ops;
  ops.reserve(prices.size());
  for (const auto& entry : prices) {
    Payload p = Payload::object();
    p["party_id"] = entry.partyId;
    p["item_id"] = entry.itemId;
    // A price of none is written as an explicit null, because the null is what removes the party's
    // own price.
    p["price_paise"] = entry.pricePaise ? Payload(*entry.pricePaise) : Payload(nullptr);
    p["includes_tax"] = entry.includesTax;
    ops.push_back(op("party_price", "create",
                     DeterministicId::partyPrice(entry.partyId, entry.itemId), std::move(p)));
  }
  store_.recordAll(ops);
}

// Without an id a new list is created, with one the list is renamed; either way the id of the list
// comes back.
std::string BillingRepository::savePriceList(const std::optional<std::string>& id,
                                             const std::string& name) {
  require({"items"});
  Payload p = Payload::object();
  p["name"] = trimmed(name);
  if (id) {
    store_.record(op("price_list", "update", *id, std::move(p)));
    return *id;
  }
  const std::string created = newId();
  store_.record(op("price_list", "create", created, std::move(p)));
  return created;
}

void BillingRepository::deletePriceList(const std::string& id) {
  require({"items"});
  store_.record(op("price_list", "delete", id, Payload::object()));
}

// Works like a party's own price: the id comes from list and product, so a repeated call addresses
// the same price, and none is sent as null.
void BillingRepository::setListPrice(const std::string& listId, const std::string& itemId,
                                     std::optional<std::int64_t> pricePaise, bool includesTax) {
  require({"items"});
  Payload p = Payload::object();
  p["price_list_id"] = listId;
  p["item_id"] = itemId;
  p["price_paise"] = pricePaise ? Payload(*pricePaise) : Payload(nullptr);
  p["includes_tax"] = includesTax;
  store_.record(
      op("price_list_price", "create", DeterministicId::listPrice(listId, itemId), std::move(p)));
}

}  // namespace morvane
