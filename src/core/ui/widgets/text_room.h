// The room a one-line box leaves its text: inside its frame, its text margins, the icons of
// its actions (a search glass, a clear button) and Qt's own two pixels a side.
#pragma once

class QLineEdit;

namespace morvane {

int textRoom(const QLineEdit& box);

}  // namespace morvane
