// The style's standard icons, read once per style: QStyle::standardIcon loads its pictures
// from files on every call, which a page that makes a row of buttons feels.
#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace morvane {

// `which` as `widget`'s style draws it, from a cache the style owns (so that a new style
// reads its own icons).
QIcon standardIcon(const QWidget& widget, QStyle::StandardPixmap which);

// The way-back arrow: the desktop's icon theme's where it has one, else the style's own, so
// that a back button is never blank on a computer without an icon theme.
QIcon backArrowIcon(const QWidget& widget);

}  // namespace morvane
