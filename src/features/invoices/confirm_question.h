// The question before an action that cannot be undone (cancelling a bill or a payment,
// deleting one): a title, the text, optionally a warning in the error colour and a field
// under them, a button that keeps things as they are and the confirming one drawn in the
// error colour. Each dialog and button carries the element key its page gives.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace morvane {

struct ConfirmQuestion {
  QString dialogKey;
  QString keepKey;
  QString confirmKey;
  std::string title;
  std::string text;
  std::string keep;
  std::string confirm;
  std::optional<std::string> warning = std::nullopt;
  QWidget* field = nullptr;  // handed to the dialog, which owns it from then on
};

// done(true) only for the confirming button; dismissing the dialog counts as no.
void askConfirmQuestion(QWidget* page, ConfirmQuestion question, std::function<void(bool)> done);

}  // namespace morvane
