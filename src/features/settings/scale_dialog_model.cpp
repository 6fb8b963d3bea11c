/*
 * Keeps the dialog's fields as typed and derives the rest on request: format() trims the prefix,
 * and layoutLine(), canSave() and result() all build on it, so the preview and the stored value
 * agree.
 */
#include "features/settings/scale_dialog_model.h"

namespace morvane {

ScaleDialogModel::ScaleDialogModel(const std::optional<ScaleFormat>& current)
    : on_(current.has_value()),
      prefix_(current ? current->prefix : "20"),
      codeDigits_(current ? current->codeDigits : 5),
      value_(current ? current->value : ScaleValue::weight) {}

ScaleFormat ScaleDialogModel::format() const {
  const auto first = prefix_.find_first_not_of(" \t");
  // A prefix of blanks alone becomes empty; substr() would throw on npos.
  const std::string trimmed =
      first == std::string::npos
          ? std::string()
          : prefix_.substr(first, prefix_.find_last_not_of(" \t") - first + 1);
  return ScaleFormat{trimmed, codeDigits_, value_};
}

std::optional<std::string> ScaleDialogModel::layoutLine() const {
  const ScaleFormat f = format();
  if (!f.valid()) return std::nullopt;
  // Twelve digits precede the final C: prefix "20" and 5 code digits leave 12 - 2 - 5 = 5 value
  // digits. Validity is checked first because a negative count would turn huge in the cast.
  const auto valueDigits =
      static_cast<std::size_t>(12 - static_cast<int>(f.prefix.size()) - f.codeDigits);
  return f.prefix + " " + std::string(static_cast<std::size_t>(f.codeDigits), 'P') + " " +
         std::string(valueDigits, f.value == ScaleValue::weight ? 'W' : 'R') + " C";
}

// While off, the typed fields don't matter, since result() ignores them.
bool ScaleDialogModel::canSave() const { return !on_ || format().valid(); }

std::optional<ScaleFormat> ScaleDialogModel::result() const {
  if (!on_) return std::nullopt;
  return format();
}

std::string scaleSummary(const AppLocalizations& t, const std::optional<ScaleFormat>& format) {
  if (!format) return t.scaleHint();
  return t.scaleOn(format->prefix, std::to_string(format->codeDigits),
                   format->value == ScaleValue::weight ? t.scaleWeight() : t.scalePrice());
}

}  // namespace morvane
