// How wide a sticker's barcode is drawn: small, medium or large, each the share of the
// label's inner width that the barcode takes. Stored in the device preferences by its name;
// a missing or unknown name reads as medium.
#pragma once

#include <optional>
#include <string_view>

namespace morvane {

class BarcodeSize {
 public:
  enum Value { small, medium, large };

  constexpr BarcodeSize(Value value = medium) : value_(value) {}  // NOLINT: a value type

  static BarcodeSize from(std::optional<std::string_view> name);

  Value value() const { return value_; }
  std::string_view name() const;
  // Grows from small to large, at most 1.
  double fraction() const;

  bool operator==(const BarcodeSize&) const = default;

 private:
  Value value_;
};

}  // namespace morvane
