// This counter's barcode gun switch and weighing-scale label layout, both preferences of
// one computer ("barcode_scanner", "scale_labels"), and scaleMatch, which the bill screens
// ask whether a scanned code is a scale label naming one of their products. Both
// notifiers publish a change first and write it after, off the UI thread through the one
// queue of preference writes, so readers never wait for disk and the last change stays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/state/providers.h"
#include "core/platform/preferences_store.h"
#include "data/repositories/queries/item_records.h"
#include "domain/barcode/scale_format.h"

namespace morvane {

inline constexpr const char* kBarcodeScannerKey = "barcode_scanner";
inline constexpr const char* kScaleLabelsKey = "scale_labels";

class BarcodeScannerNotifier : public AsyncNotifier<bool> {
 public:
  void build(Ref& ref, AsyncSink<bool> result) override;
  void set(bool on);

 private:
  std::shared_ptr<PreferencesStore> store_;
};

extern const AsyncNotifierProvider<BarcodeScannerNotifier> barcodeScannerProvider;

// The layout, or none while scale labels are off (also for a stored value that does not
// read as a valid layout).
class ScaleFormatNotifier : public AsyncNotifier<std::optional<ScaleFormat>> {
 public:
  void build(Ref& ref, AsyncSink<std::optional<ScaleFormat>> result) override;
  // None switches the labels off and removes the preference.
  void set(const std::optional<ScaleFormat>& format);

 private:
  std::shared_ptr<PreferencesStore> store_;
};

extern const AsyncNotifierProvider<ScaleFormatNotifier> scaleFormatProvider;

// The stored layout text read as a format; none for anything unreadable or invalid.
std::optional<ScaleFormat> scaleFormatFromText(const std::optional<std::string>& text);

struct ScaleLabelMatch {
  ItemStock itemStock;
  std::int64_t qtyMilli = 0;  // thousandths of the item's unit, above 0
  bool operator==(const ScaleLabelMatch&) const = default;
};

// The first item (in the order given) whose digit barcode is the label's item code, with
// the label's quantity; none when the text is no label of the format, no item matches,
// or the quantity does not come out above 0.
std::optional<ScaleLabelMatch> scaleMatch(std::string_view scanned,
                                          const std::vector<ItemStock>& items,
                                          const std::optional<ScaleFormat>& format);

}  // namespace morvane
