// Answers, in order, the dialogs that the code under test opens with open(): each dialog
// shown takes the next scripted answer, which runs once the event loop turns again (so
// after open() has returned). A dialog shown with no answer left is recorded and left open.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace morvane {

class DialogAnswerer : public QObject {
 public:
  using Answer = std::function<void(QDialog&)>;

  DialogAnswerer();
  ~DialogAnswerer() override;

  DialogAnswerer& then(Answer answer);
  // Lets the event loop run until every scripted answer has been given.
  bool waitAnswered(int ms = 5000);

  // The objectNames of the dialogs shown so far, in order.
  const QStringList& shown() const { return shown_; }
  // The last dialog shown, while it exists.
  QDialog* last() const { return last_; }

  // Answers: press the button (any QAbstractButton) with the key; close the dialog.
  static Answer click(const QString& key);
  static Answer dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::deque<Answer> answers_;
  QStringList shown_;
  QPointer<QDialog> last_;
  int pending_ = 0;
};

}  // namespace morvane
