/*
 * Keeps the state behind the customer price table and decides what each keystroke, tick and save
 * does to it. Stored prices (own_) come from outside, and edits_ holds just the differences from
 * them, so type and setValue drop an edit that returns to the stored price. boxes_ holds the shown
 * text apart from the values, since unreadable text has no value and is noted in bad_ instead. A
 * save reads saveRefusal, then saveEntries, and afterwards hands saved the copy of edits_ taken at
 * its start.
 */
#include "features/items/party_prices_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "domain/products/bulk_edits.h"
#include "domain/units/unicode_text.h"
#include "features/items/price_list_model.h"

namespace morvane {

namespace {
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

// Missing and empty values are left out; the set drops repeats and gives sorted order.
std::vector<std::string> distinct(const std::vector<Item>& products,
                                  const std::optional<std::string> Item::*field) {
  std::set<std::string> values;
  for (const auto& item : products) {
    if (present(item.*field)) values.insert(*(item.*field));
  }
  return {values.begin(), values.end()};
}
}  // namespace

PartyPricesModel::PartyPricesModel(std::optional<std::string> partyId,
                                   std::optional<std::string> itemId)
    : byProduct_(itemId && !partyId), partyId_(std::move(partyId)), itemId_(std::move(itemId)) {}

bool PartyPricesModel::mayEdit(bool canWrite, const std::vector<std::string>& editRights) {
  return PriceListsModel::mayEdit(canWrite, editRights);
}

std::vector<Party> PartyPricesModel::customers(const std::vector<PartyBalance>& parties) {
  std::vector<Party> out;
  for (const auto& row : parties) {
    if (row.party.type != "supplier") out.push_back(row.party);
  }
  return out;
}

std::vector<Item> PartyPricesModel::products(const std::vector<ItemStock>& items) {
  std::vector<Item> out;
  for (const auto& row : items) {
    // An item with an option but no parent id is left out; one that carries a parent id stays.
    const bool parent = present(row.item.option1) && !present(row.item.parentItemId);
    if (!parent) out.push_back(row.item);
  }
  return out;
}

std::string PartyPricesModel::plain(std::optional<std::int64_t> paise) {
  return PriceListPricesModel::priceText(paise);
}

void PartyPricesModel::chooseParty(std::optional<std::string> partyId) {
  // Choosing the same customer again must not throw away what is pending.
  if (partyId == partyId_) return;
  partyId_ = std::move(partyId);
  // Without own_ the prices count as not loaded until setOwnPrices brings the new customer's.
  own_.reset();
  edits_.clear();
  bad_.clear();
  ticked_.clear();
  boxes_.clear();
}

void PartyPricesModel::showByProduct() {
  byProduct_ = true;
  // The customer, the stored prices and the ticks are kept, so going back shows the same customer.
  undoAll();
}

void PartyPricesModel::undoAll() {
  edits_.clear();
  bad_.clear();
  boxes_.clear();
}

void PartyPricesModel::setOwnPrices(const PriceMap& prices) {
  std::map<std::string, std::int64_t> next;
  for (const auto& [itemId, price] : prices) next.emplace(itemId, price.pricePaise);
  own_ = std::move(next);
  for (auto& [itemId, box] : boxes_) {
    // A box filled by a ticked action is not typed but has an edit, so it too keeps its text.
    if (!box.typed && !changed(itemId) && !bad(itemId)) box.text = plain(stored(itemId));
  }
}

std::optional<std::int64_t> PartyPricesModel::stored(const std::string& itemId) const {
  if (!own_) return std::nullopt;
  const auto it = own_->find(itemId);
  if (it == own_->end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> PartyPricesModel::current(const std::string& itemId) const {
  const auto it = edits_.find(itemId);
  // A pending removal is an entry holding none, so it gives none here and does not fall back to
  // the stored price.
  return it != edits_.end() ? it->second : stored(itemId);
}

const Item* PartyPricesModel::product(const std::string& itemId) const {
  for (const auto& item : products_) {
    if (item.id == itemId) return &item;
  }
  return nullptr;
}

std::vector<Item> PartyPricesModel::shown() const {
  const std::string needle = text::lowerAscii(trimmed(search));
  std::vector<Item> out;
  for (const auto& item : products_) {
    const bool found = needle.empty() ||
                       text::lowerAscii(item.name).find(needle) != std::string::npos ||
                       item.barcode.value_or("") == trimmed(search);
    if (found && (!category || item.category == category) && (!brand || item.brand == brand)) {
      out.push_back(item);
    }
  }
  return out;
}

std::vector<std::string> PartyPricesModel::categories() const {
  return distinct(products_, &Item::category);
}

std::vector<std::string> PartyPricesModel::brands() const {
  return distinct(products_, &Item::brand);
}

std::string PartyPricesModel::boxText(const std::string& itemId) {
  auto it = boxes_.find(itemId);
  // The text is made once and kept; later calls return it even if the price has changed since.
  if (it == boxes_.end()) it = boxes_.emplace(itemId, Box{plain(current(itemId)), false}).first;
  return it->second.text;
}

// With 12000 stored, "120" drops the edit, "120.50" notes 12050 and an empty box notes a removal.
// Unreadable or negative text returns early, so an earlier edit stays beside the red mark, and
// saveRefusal then holds back the save.
void PartyPricesModel::type(const std::string& itemId, const std::string& text) {
  auto& box = boxes_[itemId];
  box.text = text;
  box.typed = true;
  const std::string value = trimmed(text);
  std::optional<std::int64_t> price;
  if (!value.empty()) {
    price = Money::parsePaise(value);
    if (!price || *price < 0) {
      bad_.insert(itemId);
      return;
    }
  }
  bad_.erase(itemId);
  if (price == stored(itemId)) {
    edits_.erase(itemId);
  } else {
    edits_[itemId] = price;
  }
}

void PartyPricesModel::tick(const std::string& itemId, bool ticked) {
  if (ticked) {
    ticked_.insert(itemId);
  } else {
    ticked_.erase(itemId);
  }
}

// Looks at the shown rows alone: ticks hidden by a filter do not count, and no rows give None.
TickAllState PartyPricesModel::tickAll() const {
  const auto rows = shown();
  const auto count =
      std::count_if(rows.begin(), rows.end(), [&](const Item& item) { return ticked(item.id); });
  if (count == 0) return TickAllState::None;
  return count == static_cast<std::ptrdiff_t>(rows.size()) ? TickAllState::All : TickAllState::Some;
}

void PartyPricesModel::pressTickAll() {
  // Read once before the loop, because each tick changes the answer. From Some, the press ticks
  // the rest.
  const bool untick = tickAll() == TickAllState::All;
  for (const auto& item : shown()) tick(item.id, !untick);
}

void PartyPricesModel::setValue(const std::string& itemId, std::optional<std::int64_t> value) {
  if (value == stored(itemId)) {
    edits_.erase(itemId);
  } else {
    edits_[itemId] = value;
  }
  bad_.erase(itemId);
  const auto box = boxes_.find(itemId);
  if (box != boxes_.end()) box->second.text = plain(value);
}

bool PartyPricesModel::percentForTicked(const std::string& answer) {
  const auto bp = BulkEdits::parsePercent(answer);
  if (!bp || *bp <= -10000) return false;
  for (const auto& item : products_) {
    // Worked from the sale price, not the own price, so the same percentage twice does not add up.
    if (ticked(item.id)) setValue(item.id, BulkEdits::byPercent(item.salePricePaise, *bp));
  }
  return true;
}

bool PartyPricesModel::priceForTicked(const std::string& answer) {
  const auto price = Money::parsePaise(answer);
  if (!price) return false;
  for (const auto& item : products_) {
    if (ticked(item.id)) setValue(item.id, *price);
  }
  return true;
}

void PartyPricesModel::clearTicked() {
  for (const auto& item : products_) {
    // A product with no stored own price gets no edit, as none equals none.
    if (ticked(item.id)) setValue(item.id, std::nullopt);
  }
}

std::optional<std::string> PartyPricesModel::saveRefusal(const AppLocalizations& texts) const {
  if (!bad_.empty()) return texts.buFixMarked();
  return std::nullopt;
}

std::vector<PartyPriceEntry> PartyPricesModel::saveEntries() const {
  std::vector<PartyPriceEntry> out;
  if (!partyId_) return out;
  for (const auto& [itemId, price] : edits_) {
    if (const Item* item = product(itemId)) {
      out.push_back({*partyId_, itemId, price, item->priceIncludesTax});
    }
  }
  return out;
}

std::int64_t PartyPricesModel::saved(const PendingPrices& noted) {
  std::int64_t written = 0;
  for (const auto& [itemId, price] : noted) {
    if (product(itemId)) ++written;
    const auto it = edits_.find(itemId);
    // An edit changed during the save stays pending: noted 12000, now 13000, so 13000 waits for
    // the next save.
    if (it == edits_.end() || it->second != price) continue;
    edits_.erase(it);
    const auto box = boxes_.find(itemId);
    if (box != boxes_.end()) box->second.typed = false;
  }
  return written;
}

}  // namespace morvane
