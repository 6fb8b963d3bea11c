// One application-wide event filter, made on the first call, takes back the minimum the style
// sheet gave a push button each time it polished one: once the button is polished (its
// parent hears of it) and after every restyle. A minimum a screen sets on a polished button
// is its own and stays, as does every size of a button whose face is a layout (it measures
// itself).
#include "app/theme/button_least_size.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

namespace morvane {
namespace {

// The marks the style sheet leaves on a widget whose minimum width or height it has set; it
// reads them again to take that minimum back under a later sheet without the rule.
constexpr const char* kSheetMinWidth = "_q_stylesheet_minw";
constexpr const char* kSheetMinHeight = "_q_stylesheet_minh";

QPushButton* polishedButton(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildPolished)
    return qobject_cast<QPushButton*>(static_cast<QChildEvent*>(event)->child());
  if (event->type() == QEvent::StyleChange) return qobject_cast<QPushButton*>(watched);
  return nullptr;
}

class ButtonsWhole : public QObject {
 public:
  explicit ButtonsWhole(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    QPushButton* button = polishedButton(watched, event);
    if (!button || button->layout()) return false;
    if (button->property(kSheetMinWidth).toBool()) {
      button->setProperty(kSheetMinWidth, QVariant());
      button->setMinimumWidth(0);
    }
    if (button->property(kSheetMinHeight).toBool()) {
      button->setProperty(kSheetMinHeight, QVariant());
      button->setMinimumHeight(0);
    }
    return false;
  }
};

}  // namespace

void keepButtonsWhole() {
  // Made again for an application that follows one that ended.
  static QPointer<ButtonsWhole> filter;
  if (filter) return;
  auto* app = QCoreApplication::instance();
  if (!app) return;
  filter = new ButtonsWhole(app);
  app->installEventFilter(filter);
}

}  // namespace morvane
