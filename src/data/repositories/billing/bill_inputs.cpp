// BillLine's two helpers.
#include "data/repositories/billing/bill_inputs.h"

namespace morvane {

BillLine BillLine::withDetails(const nlohmann::ordered_json& extra) const {
  BillLine copy = *this;
  // Details that are not a JSON object are discarded, and the merge then starts empty.
  nlohmann::ordered_json merged =
      details && details->is_object() ? *details : nlohmann::ordered_json::object();
  for (const auto& [key, value] : extra.items()) merged[key] = value;
  copy.details = std::move(merged);
  return copy;
}

LineInput BillLine::input() const {
  // Values are matched by position, so their order must follow LineInput's members.
  return LineInput{qtyMilli, unitPricePaise, discountPaise, taxRateBp, priceIncludesTax};
}

}  // namespace morvane
