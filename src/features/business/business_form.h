// The new-business form's rules, without widgets: the fields a valid form sends ("name"
// trimmed, "state_code" when chosen, "gst_mode", "gstin" in capitals only when GST
// registered) and the state a typed GSTIN selects.
#pragma once

#include <QString>

#include <optional>

#include "data/session/session.h"

namespace morvane {

struct BusinessForm {
  QString name;
  std::optional<QString> stateCode;
  bool gstRegistered = false;
  QString gstin;

  Json fields() const;
};

// The GSTIN's state when it is a valid GSTIN of a known state other than the chosen one.
std::optional<QString> stateToSelect(const QString& gstin, const std::optional<QString>& chosen);

}  // namespace morvane
