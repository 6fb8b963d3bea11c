/*
 * Turns the typed new-business form into the JSON fields to send, and finds the state that a typed
 * GSTIN points to.
 */
#include "features/business/business_form.h"

#include "core/ui/forms/indian_states.h"

namespace morvane {

Json BusinessForm::fields() const {
  Json out = Json::object();
  out["name"] = name.trimmed().toStdString();
  if (stateCode) out["state_code"] = stateCode->toStdString();
  out["gst_mode"] = gstRegistered ? "regular" : "none";
  if (gstRegistered) out["gstin"] = gstin.trimmed().toUpper().toStdString();
  return out;
}

std::optional<QString> stateToSelect(const QString& gstin, const std::optional<QString>& chosen) {
  // The same trimming and capitals as in fields(), so the state is read from the GSTIN as it will
  // be sent.
  const auto state = stateFromGstin(gstin.trimmed().toUpper());
  if (!state || state == chosen) return std::nullopt;
  return state;
}

}  // namespace morvane
