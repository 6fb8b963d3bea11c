#include "features/items/price_list_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "core/ui/format/rupee_input.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/queries/product_line.h"

namespace morvane {

bool PriceListsModel::mayEdit(bool canWrite, const std::vector<std::string>& editRights) {
  return canWrite && std::find(editRights.begin(), editRights.end(), "items") != editRights.end();
}

std::optional<PriceListWrite> PriceListsModel::afterNaming(
    const std::optional<std::string>& id, const std::string& presentName,
    const std::optional<PriceListAnswer>& answer) {
  if (!answer) return std::nullopt;
  if (answer->deleteRequest) {
    if (!id) return std::nullopt;
    return PriceListWrite{PriceListWrite::Kind::Delete, id, {}};
  }
  const std::string name = trimmed(answer->name);
  if (name.empty() || (id && name == presentName)) return std::nullopt;
  return PriceListWrite{PriceListWrite::Kind::Save, id, name};
}

std::int64_t PriceListsModel::priced(const AsyncValue<PriceMap>& prices) {
  const auto* loaded = prices.valueOrNull();
  return loaded ? static_cast<std::int64_t>(loaded->size()) : 0;
}

void PriceListPricesModel::setPrices(const PriceMap& prices) {
  std::map<std::string, std::int64_t> next;
  for (const auto& [itemId, price] : prices) next.emplace(itemId, price.pricePaise);
  prices_ = std::move(next);
  for (auto& [itemId, box] : boxes_) {
    if (!box.typed) box.text = priceText(stored(itemId));
  }
}

std::optional<std::int64_t> PriceListPricesModel::stored(const std::string& itemId) const {
  if (!prices_) return std::nullopt;
  const auto it = prices_->find(itemId);
  if (it == prices_->end()) return std::nullopt;
  return it->second;
}

std::vector<PriceListProductRow> PriceListPricesModel::rows(const AppLocalizations& texts,
                                                            const std::vector<ItemStock>& items) {
  std::vector<PriceListProductRow> out;
  out.reserve(items.size());
  for (const auto& row : items) {
    const Item& item = row.item;
    out.push_back({item.id, "price-row-" + item.name, "price-box-" + item.name, item.name,
                   texts.priceListOwn() + ": " + Money(item.salePricePaise).format() + " / " +
                       ProductLine(item).baseUnit()});
  }
  return out;
}

std::optional<std::string> PriceListPricesModel::boxText(const std::string& itemId) {
  if (!prices_) return std::nullopt;
  auto it = boxes_.find(itemId);
  if (it == boxes_.end()) it = boxes_.emplace(itemId, Box{priceText(stored(itemId)), false}).first;
  return it->second.text;
}

void PriceListPricesModel::type(const std::string& itemId, const std::string& text) {
  auto& box = boxes_[itemId];
  if (box.text == text) return;
  box.text = text;
  box.typed = true;
}

bool PriceListPricesModel::typed(const std::string& itemId) const {
  const auto it = boxes_.find(itemId);
  return it != boxes_.end() && it->second.typed;
}

PriceBoxLeave PriceListPricesModel::leave(const std::string& itemId) {
  const auto it = boxes_.find(itemId);
  if (!prices_ || it == boxes_.end() || !it->second.typed) return {};
  const std::string text = trimmed(it->second.text);
  std::optional<std::int64_t> price;
  if (!text.empty()) {
    price = Money::parsePaise(text);
    if (!price) return {PriceBoxLeave::Kind::Invalid, std::nullopt};
  }
  it->second.typed = false;
  if (price == stored(itemId)) return {};
  return {PriceBoxLeave::Kind::Write, price};
}

std::string PriceListPricesModel::priceText(std::optional<std::int64_t> paise) {
  return paise ? rupeeInputText(*paise).toStdString() : std::string();
}

}  // namespace morvane
