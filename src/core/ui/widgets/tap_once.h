// One tap per double click for widgets that act when the mouse is released (cards, rows,
// tiles). A window sends a double click as press, release, press, double click, release:
// the first release has already tapped, so the release that ends the double click is
// dropped before the widget sees it. A triple click is a double click and one more tap.
#pragma once

class QWidget;

namespace morvane {

// Installs the filter on `widget` (owned by it). The widget keeps its own release handler.
void tapOncePerDoubleClick(QWidget* widget);

}  // namespace morvane
