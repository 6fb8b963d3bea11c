/*
 * An event filter on the whole application notices each window dialog as it is shown, takes the
 * front answer off the queue and posts it to the event loop, where it runs on that dialog. The
 * queue and the count of posted answers together tell the wait when nothing is left to give.
 */
#include "support/qt/dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace morvane {

DialogAnswerer::DialogAnswerer() { qApp->installEventFilter(this); }

DialogAnswerer::~DialogAnswerer() { qApp->removeEventFilter(this); }

DialogAnswerer& DialogAnswerer::then(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

bool DialogAnswerer::waitAnswered(int ms) {
  return QTest::qWaitFor([this] { return answers_.empty() && pending_ == 0; }, ms);
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || !dialog->isWindow()) return false;
  shown_.push_back(dialog->objectName());
  last_ = dialog;
  if (answers_.empty()) return false;
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  // The answer has already left the queue, so without this count the wait could end between the
  // Show event and the answer's turn.
  ++pending_;
  const QPointer<QDialog> target(dialog);
  QTimer::singleShot(0, this, [this, target, answer] {
    --pending_;
    if (!target) {
      ADD_FAILURE() << "the dialog closed before it was answered";
      return;
    }
    answer(*target);
  });
  // False lets the dialog go on to handle its own Show event.
  return false;
}

DialogAnswerer::Answer DialogAnswerer::click(const QString& key) {
  return [key](QDialog& dialog) {
    auto* button = dialog.findChild<QAbstractButton*>(key);
    if (!button) {
      ADD_FAILURE() << "no button " << key.toStdString() << " in "
                    << dialog.objectName().toStdString();
      return;
    }
    button->click();
  };
}

DialogAnswerer::Answer DialogAnswerer::dismiss() {
  return [](QDialog& dialog) { dialog.reject(); };
}

}  // namespace morvane
