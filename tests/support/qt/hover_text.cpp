/*
 * Sends the widget a tooltip event directly, without moving the pointer or waiting out the hover
 * delay, and reads back the text of the tip that shows.
 */
#include "support/qt/hover_text.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWidget>

namespace morvane {

QString hoverText(QWidget& widget) { return hoverTextAt(widget, widget.rect().center()); }

QString hoverTextAt(QWidget& widget, QPoint at) {
  if (QToolTip::isVisible()) {
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
  }
  QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
  QCoreApplication::sendEvent(&widget, &help);
  QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
  // A tip written as HTML comes back as the words shown, without its tags.
  if (Qt::mightBeRichText(shown)) shown = QTextDocumentFragment::fromHtml(shown).toPlainText();
  QToolTip::hideText();
  return shown;
}

}  // namespace morvane
