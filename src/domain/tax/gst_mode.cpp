// Implements GstMode's stored texts and the purchase-side rule.
#include "domain/tax/gst_mode.h"

namespace morvane {

// Converts a GST mode from and to its stored text, matched exactly and with case, and adjusts it
// by document kind; forDocument and taxInCost both rely on isPurchaseSide.
GstMode GstMode::from(std::string_view text) {
  if (text == "none") return none;
  if (text == "regular") return regular;
  if (text == "composition") return composition;
  throw UnknownGstMode();
}

bool GstMode::isPurchaseSide(std::string_view kind) {
  return kind == "purchase" || kind == "purchase_order" || kind == "debit_note";
}

std::string_view GstMode::text() const {
  switch (value_) {
    case none:
      return "none";
    case regular:
      return "regular";
    case composition:
      return "composition";
  }
  return "none";
}

GstMode GstMode::forDocument(std::string_view kind) const {
  return isPurchaseSide(kind) ? GstMode(regular) : *this;
}

bool GstMode::taxInCost(std::string_view kind) const {
  // Needs the business's own mode: called on the result of forDocument it would be false for every
  // kind.
  return isPurchaseSide(kind) && value_ != regular;
}

}  // namespace morvane
