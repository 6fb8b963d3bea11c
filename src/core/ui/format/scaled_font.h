// A font a factor larger or smaller than another, whether that one is sized in points or, as
// the look's style sheet sizes it, in pixels (whose point size reads -1).
#pragma once

#include <QFont>

namespace morvane {

QFont scaledFont(QFont font, double factor);

}  // namespace morvane
