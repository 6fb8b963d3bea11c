// A segmented switch in a window as small as it allows: its segments are of one width,
// and none is squeezed below the room its text and padding ask for.
#include "core/ui/widgets/segmented_switch.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>

namespace morvane {
namespace {

TEST(SegmentedSwitch, EverySegmentGetsTheRoomOfTheWidestInTheSmallestWindow) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* choice = new SegmentedSwitch(&window);
  QPushButton* shortOne = choice->addSegment(QStringLiteral("Add"), QStringLiteral("short"));
  QPushButton* longOne =
      choice->addSegment(QStringLiteral("Removed from the shelf"), QStringLiteral("long"));
  column->addWidget(choice);
  window.resize(window.minimumSizeHint());
  window.show();
  column->activate();

  EXPECT_GE(longOne->width(), longOne->sizeHint().width());
  EXPECT_EQ(shortOne->width(), longOne->width());
}

}  // namespace
}  // namespace morvane
