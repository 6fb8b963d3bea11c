// The form validators every screen shares. Each answers nothing when the value is
// acceptable, else the message to show under the field, in the screen's language.
#pragma once

#include <QString>

#include <optional>

class QObject;

namespace morvane {

class AppLocalizations;

// "Required" when the value is missing or only white space.
std::optional<QString> requiredText(const QObject* context, const std::optional<QString>& value);

// "Enter an amount like 120 or 120.50" when the value is no amount, or is 0 and zero
// is not allowed.
std::optional<QString> amountText(const QObject* context, const std::optional<QString>& value,
                                  bool allowZero = false);

// The GSTIN checks in order: shape, check character, a chosen state, the same state.
// An empty value passes unless required.
std::optional<QString> gstinError(const AppLocalizations& texts,
                                  const std::optional<QString>& value,
                                  const std::optional<QString>& stateCode, bool required = false);
// Only the shape and the check character, for a GSTIN that belongs to no state (a
// godown's). An empty value passes.
std::optional<QString> gstinFormError(const AppLocalizations& texts,
                                      const std::optional<QString>& value);

// An empty PIN code passes; otherwise six digits not starting with 0.
std::optional<QString> pincodeError(const AppLocalizations& texts,
                                    const std::optional<QString>& value);

}  // namespace morvane
