// A tooltip is shown by the widget's own event handler from its text (or, over an item view,
// from the model's tooltip role); the filter answers the event first for a text that Qt
// would take for rich text, with that text converted to rich text that draws it literally.
#include "core/ui/input/plain_text_only.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

namespace morvane {
namespace {

// The tooltip the widget would show at the event's place.
QString toolTipAt(QWidget* widget, const QHelpEvent& help) {
  if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
      view && view->viewport() == widget) {
    const QModelIndex index = view->indexAt(help.pos());
    return index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
  }
  return widget->toolTip();
}

}  // namespace

PlainTextOnly::PlainTextOnly(QObject* parent) : QObject(parent) {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
}

bool PlainTextOnly::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Polish) {
    if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
      label->setTextFormat(Qt::PlainText);
    return false;
  }
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->property("richToolTip").toBool()) return false;
  const auto& help = *static_cast<QHelpEvent*>(event);
  const QString text = toolTipAt(widget, help);
  if (text.isEmpty() || !Qt::mightBeRichText(text)) return false;
  QToolTip::showText(help.globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                     widget);
  return true;
}

}  // namespace morvane
