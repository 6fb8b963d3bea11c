/*
 * Keeps a typed GSTIN and a chosen state in step: typing may move the state, and saving checks the
 * two together.
 */
#include "features/settings/gstin_form.h"

#include "core/ui/forms/indian_states.h"
#include "core/ui/forms/validators.h"

namespace morvane {

GstinForm::GstinForm(const std::optional<std::string>& gstin,
                     const std::optional<std::string>& stateCode)
    : text_(QString::fromStdString(gstin.value_or(""))) {
  if (stateCode && !stateCode->empty()) state_ = QString::fromStdString(*stateCode);
}

void GstinForm::type(const QString& text) {
  text_ = text;
  const auto own = stateFromGstin(text);
  // A text that yields no state leaves the earlier choice alone, so a half-typed number does not
  // clear it.
  if (own && own != state_) state_ = own;
}

std::optional<GstinChoice> GstinForm::save(const AppLocalizations& texts) {
  error_ = gstinError(texts, text_, state_, true);
  // The test of state_ also guards the dereference in the next line.
  if (error_ || !state_) return std::nullopt;
  return GstinChoice{text_.trimmed().toUpper().toStdString(), state_->toStdString()};
}

}  // namespace morvane
