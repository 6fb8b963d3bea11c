// The look's least size for a push button (the style sheet's min-width and min-height) as a
// wish its size hint holds, never a fixed minimum. The style sheet sets that least size as
// the widget's minimum, and a layout short of room gives a widget with a minimum of its own
// no more than that minimum: a row squeezed a button below its text ("Properties" read
// "ropertie"). A push button's hint already counts the look's least size, and one without a
// minimum of its own is never laid out below its hint. Called by applyTheme.
#pragma once

namespace morvane {

void keepButtonsWhole();

}  // namespace morvane
