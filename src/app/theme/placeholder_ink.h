// The colour of the hint an empty box shows. A style sheet rule that gives a widget a text
// colour gives its placeholder the same colour at half strength, which reads under 4.5:1
// on a light box; the look's own placeholder colour is put back on every box each time the
// style sheet sets the box's palette. Called by applyTheme with each look.
#pragma once

#include <QColor>

namespace morvane {

void keepPlaceholderInk(const QColor& colour);

}  // namespace morvane
