// The message bar: one short text at the bottom of a window for 5 seconds, not
// persistent; texts shown in quick succession queue one after another. Screens call
// showMessage (or showError, which goes through friendlyError) with any widget of the
// window; the bar is made on first use as a child of that window.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class QLabel;
class QTimer;

namespace morvane {

class MessageBar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kShowMs = 5000;

  explicit MessageBar(QWidget* window);

  // The bar of the window that holds context, made when the window has none.
  static MessageBar* of(QWidget* context);

  void enqueue(const QString& text);
  // The text on show, empty when the bar is hidden.
  QString currentText() const;
  QStringList queued() const { return queue_; }
  // Tests shorten the time a text stays.
  void setShowMs(int ms);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showNext();
  void place();

  QLabel* label_;
  QTimer* timer_;
  QStringList queue_;
};

// Shows text in the message bar of context's window for 5 seconds; returns at once.
void showMessage(QWidget* context, const QString& text);

}  // namespace morvane
