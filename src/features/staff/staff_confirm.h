// The yes-or-no question of the staff pages (removing a person, cancelling a payment): a
// dialog over the page, opened with open(), whose "yes" button runs onYes; the other
// button and dismissing do nothing. Answers the dialog, deleted when closed.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace morvane {

struct ConfirmButton {
  QString key;  // the element key, the text key of its label
  QString text;
};

QDialog* askToConfirm(QWidget* page, const QString& title, const QString& text, ConfirmButton no,
                      ConfirmButton yes, std::function<void()> onYes);

}  // namespace morvane
