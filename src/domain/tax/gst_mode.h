// The GST registration of a business (none, regular, composition) and the stored text of each.
// The repository and the bill screens pass a document's mode through forDocument, so purchase-
// side documents are always taxed as regular; for other businesses that GST becomes cost.
#pragma once

#include <string_view>

#include "core/errors/morvane_error.h"

namespace morvane {

// A stored GST mode text that is none of "none", "regular", "composition".
class UnknownGstMode : public MorvaneError {
 public:
  UnknownGstMode() : MorvaneError("no_element", "No element") {}
};

class GstMode {
 public:
  enum Value { none, regular, composition };

  // Implicit both ways, so a mode reads and switches like its enumerator.
  constexpr GstMode(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }

  // The mode whose stored text equals text; throws UnknownGstMode otherwise.
  static GstMode from(std::string_view text);
  // True for "purchase", "purchase_order" and "debit_note".
  static bool isPurchaseSide(std::string_view kind);

  // The stored text: "none", "regular" or "composition".
  std::string_view text() const;
  // regular for a purchase-side kind, else this mode.
  GstMode forDocument(std::string_view kind) const;
  // True when the GST of a purchase-side document cannot be claimed back (mode not regular).
  bool taxInCost(std::string_view kind) const;

 private:
  Value value_;
};

}  // namespace morvane
