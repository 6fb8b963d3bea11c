// The JSON form of an opening batch, as the new product's operation carries it.
#include "data/repositories/billing/item_inputs.h"

namespace morvane {

nlohmann::ordered_json OpeningBatch::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["number"] = number;
  if (expiryOn) j["expiry_on"] = *expiryOn;
  j["qty_milli"] = qtyMilli;
  return j;
}

}  // namespace morvane
