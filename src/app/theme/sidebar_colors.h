// The colours of the desktop side menu that a two-colour look adds to its theme. A theme
// without them leaves the side menu in the colour scheme's own colours.
#pragma once

#include <QColor>

namespace morvane {

struct SidebarColors {
  QColor backgroundTop;  // the menu is a vertical gradient from this colour
  QColor backgroundBottom;
  QColor text;
  QColor muted;  // icons, section headings, the search field
  QColor selectedBackground;
  QColor highlight;         // the selected entry's text and icon
  QColor buttonBackground;  // the new-bill button
  QColor buttonText;

  bool operator==(const SidebarColors&) const = default;
};

}  // namespace morvane
