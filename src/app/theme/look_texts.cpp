// English names of the looks.
#include "app/theme/look_texts.h"

namespace morvane {

// Maps a look's id to its fixed display name through a switch without a default; a new look needs
// its own case here, since an unmatched id yields an empty string.
QString lookName(AppLook look) {
  switch (look.id()) {
    case AppLook::royal:
      return QStringLiteral("Royal blue and gold");
    case AppLook::ruby:
      return QStringLiteral("Ruby red and gold");
    case AppLook::ocean:
      return QStringLiteral("Ocean teal and coral");
    case AppLook::plum:
      return QStringLiteral("Plum and amber");
    case AppLook::charcoal:
      return QStringLiteral("Charcoal and saffron");
    case AppLook::classic:
      return QStringLiteral("Classic green");
  }
  return {};
}

}  // namespace morvane
