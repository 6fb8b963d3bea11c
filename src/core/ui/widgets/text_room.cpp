/*
 * Asks the box's style for the contents rectangle, then takes off what lies inside it.
 */
#include "core/ui/widgets/text_room.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace morvane {

int textRoom(const QLineEdit& box) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.rect = box.rect();
  option.lineWidth =
      box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  int room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width();
  const QMargins margins = box.textMargins();
  // Contents 200 wide, margins of 3 a side and one shown icon 22 wide leave 200 - 6 - 4 - 22 =
  // 168.
  room -= margins.left() + margins.right() + 4;
  for (const QWidget* side : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (side->isVisible() && side->inherits("QLineEditIconButton")) room -= side->width();
  return room;
}

}  // namespace morvane
