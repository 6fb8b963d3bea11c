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

}  // namespace morvane
