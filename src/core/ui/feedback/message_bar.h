// The message bar: one short text at the bottom of a window for 5 seconds, not
// persistent, with at most one action button ("Open folder"); texts shown in quick
// succession queue one after another. Screens call showMessage (or showError, which goes
// through friendlyError) with any widget of the window, or hand the printing and sharing
// flows the page's PageContext (pageContextOf); the bar is made on first use as a child
// of that window. A screen may hide the text on show (hideShownMessage), which moves the
// bar on to the next queued text.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>

#include "features/sharing/share/page_context.h"

class QLabel;
class QPushButton;
class QTimer;

namespace morvane {

class MessageBar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kShowMs = 5000;

  explicit MessageBar(QWidget* window);

  // The bar of the window that holds context, made when the window has none.
  static MessageBar* of(QWidget* context);

  // With an action, its label shows on a button ("message-bar-action"); a click runs the
  // action and moves on to the next text.
  void enqueue(const QString& text, const QString& actionLabel = {},
               std::function<void()> action = {});
  // The text on show, empty when the bar is hidden.
  QString currentText() const;
  // The action label on show, empty when the text has none or the bar is hidden.
  QString currentAction() const;
  QStringList queued() const;
  // Ends the text on show at once and goes on to the next queued one, if any.
  void hideCurrent();
  // Tests shorten the time a text stays.
  void setShowMs(int ms);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showNext();
  void place();

  struct Entry {
    QString text;
    QString actionLabel;
    std::function<void()> action;
  };

  QLabel* label_;
  QPushButton* button_;
  QTimer* timer_;
  QList<Entry> queue_;
  std::function<void()> action_;
};

// Shows text in the message bar of context's window for 5 seconds; returns at once.
void showMessage(QWidget* context, const QString& text);
// The same with one action button.
void showMessage(QWidget* context, const QString& text, const QString& actionLabel,
                 std::function<void()> action);

// Hides the text on show in the message bar of context's window, when it has one; the
// texts queued behind it follow as usual.
void hideShownMessage(QWidget* context);

// What the printing, preview, save and share flows see of a page: the page, its failures
// shown through showError and its message bar.
PageContext pageContextOf(QWidget* page);

}  // namespace morvane
