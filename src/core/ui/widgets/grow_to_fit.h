// Growing a dialog to what its layout asks for as its contents arrive (a list read after it
// opened, rows that take the look's padding once shown), never beyond the window it stands
// over, or the screen when it has none, and never smaller than the person left it. A dialog
// that grows while shown is moved back inside that window. A dialog of a size of its own
// opens at that size within the same room.
#pragma once

class QSize;
class QWidget;

namespace morvane {

// Opens the dialog at the size it asks for, as far as the window it stands over allows.
void resizeWithin(QWidget& dialog, QSize wanted);
// Grows the dialog now.
void growToFit(QWidget& dialog);
// Grows the dialog when it shows and whenever its layout asks for more room.
void keepGrownToFit(QWidget& dialog);

}  // namespace morvane
