// The question before an action that cannot be undone (cancelling a bill or a payment,
// deleting one): a title, the text, optionally a warning in the error colour and a field
// under them, a button that keeps things as they are and the confirming one drawn in the
// error colour. Each dialog and button carries the element key its page gives. A page asks
// one question at a time: while one is open over it a second ask is dropped, so the taps of
// a double click, the late answer of an earlier tap or two buttons pressed in a row open
// one dialog.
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

// done(true) only for the confirming button; dismissing the dialog counts as no. A dropped
// ask calls nothing and deletes the field.
void askConfirmQuestion(QWidget* page, ConfirmQuestion question, std::function<void(bool)> done);

}  // namespace morvane
