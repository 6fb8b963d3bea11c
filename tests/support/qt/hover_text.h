// What a person reads on resting the pointer on a widget: the tooltip Qt shows for it (its
// own, or one an application's watcher shows), or empty. A tip still fading from the widget
// before is waited away first, so that its text is never taken for this one's.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace morvane {

QString hoverText(QWidget& widget);
// The same with the pointer resting at a point of the widget (a row of a list, a bar of a
// chart).
QString hoverTextAt(QWidget& widget, QPoint at);

}  // namespace morvane
