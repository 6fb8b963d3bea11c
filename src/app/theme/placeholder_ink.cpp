// One application-wide event filter, made on the first call, watches boxes being polished
// and their palettes being set; it changes nothing but the placeholder role, so every other
// colour a box takes still comes from the style sheet and the palette it inherits.
#include "app/theme/placeholder_ink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace morvane {
namespace {

class PlaceholderInk : public QObject {
 public:
  explicit PlaceholderInk(QObject* parent) : QObject(parent) {}
  QColor colour;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::PaletteChange) return false;
    if (!qobject_cast<QLineEdit*>(watched) && !qobject_cast<QTextEdit*>(watched) &&
        !qobject_cast<QPlainTextEdit*>(watched))
      return false;
    auto* box = static_cast<QWidget*>(watched);
    QPalette palette = box->palette();
    if (!colour.isValid() ||
        (palette.color(QPalette::Active, QPalette::PlaceholderText) == colour &&
         palette.color(QPalette::Inactive, QPalette::PlaceholderText) == colour))
      return false;
    // Setting it sends another palette change, which finds the colour in place.
    palette.setColor(QPalette::Active, QPalette::PlaceholderText, colour);
    palette.setColor(QPalette::Inactive, QPalette::PlaceholderText, colour);
    box->setPalette(palette);
    return false;
  }
};

}  // namespace

void keepPlaceholderInk(const QColor& colour) {
  // Made again for an application that follows one that ended.
  static QPointer<PlaceholderInk> ink;
  if (!ink) {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    ink = new PlaceholderInk(app);
    app->installEventFilter(ink);
  }
  ink->colour = colour;
}

}  // namespace morvane
