// The working copy of the GST registration dialog: the GSTIN as typed and the chosen
// state. A valid GSTIN of a known state moves the state to its own while typing; Save
// checks the field against the chosen state and answers only a valid pair.
#pragma once

#include <QString>

#include <optional>

#include "features/settings/taxes_page_model.h"

namespace morvane {

class AppLocalizations;

class GstinForm {
 public:
  GstinForm(const std::optional<std::string>& gstin, const std::optional<std::string>& stateCode);

  const QString& text() const { return text_; }
  const std::optional<QString>& state() const { return state_; }
  // The message under the field from the last Save; none before it or once it passed.
  const std::optional<QString>& error() const { return error_; }

  void type(const QString& text);
  void chooseState(const std::optional<QString>& code) { state_ = code; }
  // Runs the checks in order (blank, shape, check character, a state, the same state);
  // answers the trimmed GSTIN in capitals and the state, or none with error() set.
  std::optional<GstinChoice> save(const AppLocalizations& texts);

 private:
  QString text_;
  std::optional<QString> state_;
  std::optional<QString> error_;
};

}  // namespace morvane
