// A yes-or-no question of the step bill screens: a title, a body, a text button that
// answers no and a filled one under its element key that answers yes. Closing the dialog
// any other way is no. Opened with open() over context; deleted when closed.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

namespace morvane {

struct StepQuestionTexts {
  QString title;
  QString body;
  QString no;
  QString yes;
  QString yesKey;
};

QDialog* askStepQuestion(QWidget* context, const StepQuestionTexts& texts,
                         std::function<void(bool)> done);

}  // namespace morvane
