// The scanner and scale preferences and the reading of scale labels against the items.
#include "features/settings/scale_labels.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/background/preference_writes_provider.h"
#include "app/state/platform_providers.h"
#include "domain/barcode/scale_reading.h"

namespace morvane {

const AsyncNotifierProvider<BarcodeScannerNotifier> barcodeScannerProvider(
    "barcodeScannerProvider");
const AsyncNotifierProvider<ScaleFormatNotifier> scaleFormatProvider("scaleFormatProvider");

void BarcodeScannerNotifier::build(Ref& ref, AsyncSink<bool> result) {
  store_ = ref.watch(preferencesStoreProvider);
  // A counter that has stored nothing starts with the scanner switched off.
  result.data(store_->getBool(kBarcodeScannerKey).value_or(false));
}

void BarcodeScannerNotifier::set(bool on) {
  setData(on);
  // The job holds its own shared pointer to the store and a copy of the value, so it doesn't
  // depend on this notifier still existing when it runs.
  ref().read(preferenceWritesProvider)->run([store = store_, on] {
    store->setBool(kBarcodeScannerKey, on);
  });
}

std::optional<ScaleFormat> scaleFormatFromText(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  try {
    const auto json = nlohmann::ordered_json::parse(*text);
    // Text such as "5" is well-formed JSON but no layout, so it is turned away before the format's
    // own parser sees it.
    if (!json.is_object()) return std::nullopt;
    return ScaleFormat::parse(json);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void ScaleFormatNotifier::build(Ref& ref, AsyncSink<std::optional<ScaleFormat>> result) {
  store_ = ref.watch(preferencesStoreProvider);
  result.data(scaleFormatFromText(store_->getString(kScaleLabelsKey)));
}

void ScaleFormatNotifier::set(const std::optional<ScaleFormat>& format) {
  setData(format);
  std::optional<std::string> text;
  // Turned into text before queueing, so the job carries a finished string and only writes or
  // removes.
  if (format) text = format->toJson().dump();
  ref().read(preferenceWritesProvider)->run([store = store_, text] {
    if (text) {
      store->setString(kScaleLabelsKey, *text);
    } else {
      store->remove(kScaleLabelsKey);
    }
  });
}

std::optional<ScaleLabelMatch> scaleMatch(std::string_view scanned,
                                          const std::vector<ItemStock>& items,
                                          const std::optional<ScaleFormat>& format) {
  if (!format) return std::nullopt;
  const auto reading = ScaleReading::read(scanned, *format);
  if (!reading) return std::nullopt;
  for (const auto& stock : items) {
    const Item& item = stock.item;
    if (!reading->matches(item.barcode)) continue;
    // The item's base size counts only when a base unit is named and the size is at least 1;
    // otherwise 1000 thousandths, one whole unit, is used.
    const bool hasBase = item.baseUnit.has_value() && item.baseSizeMilli.value_or(0) >= 1;
    const std::int64_t base = hasBase ? *item.baseSizeMilli : 1000;
    const auto qty = reading->qtyMilli(format->value, base, item.unit, item.salePricePaise);
    // The first matching item settles the answer: when its quantity is unusable, later items with
    // the same barcode aren't tried.
    if (!qty || *qty <= 0) return std::nullopt;
    return ScaleLabelMatch{stock, *qty};
  }
  return std::nullopt;
}

}  // namespace morvane
