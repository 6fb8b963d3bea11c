// Cards and rows that act on the mouse's release tap once for each click and once for a
// double click, whatever part of them the pointer is over.
#include "core/ui/widgets/tap_once.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "core/ui/widgets/card.h"

namespace morvane {
namespace {

// What a window receives for a double click: press, release, press, double click, release.
void doubleClick(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

TEST(TapOnce, ACardAndATapAreaTapOncePerClickAndOncePerDoubleClick) {
  int taps = 0;
  Card card;
  card.setOnTap([&] { ++taps; });
  auto* label = new QLabel(QStringLiteral("Cash"), &card);
  card.column()->addWidget(label);
  TapArea area([&] { ++taps; }, nullptr);
  area.resize(40, 40);
  card.resize(200, 80);
  card.show();

  struct Case {
    const char* gesture;
    QWidget* on;
    int clicks;  // 1, 2 for a double click, 3 for a double click and one more click
    int taps;
  };
  const Case cases[] = {
      {"click on the card", &card, 1, 1},
      {"double click on the card", &card, 2, 1},
      {"double click on the card's label", label, 2, 1},
      {"triple click on the card", &card, 3, 2},
      {"click on the area", &area, 1, 1},
      {"double click on the area", &area, 2, 1},
  };
  for (const Case& c : cases) {
    taps = 0;
    const QPoint at = c.on->rect().center();
    if (c.clicks == 1) QTest::mouseClick(c.on, Qt::LeftButton, {}, at);
    if (c.clicks >= 2) doubleClick(c.on, at);
    if (c.clicks == 3) QTest::mouseClick(c.on, Qt::LeftButton, {}, at);
    EXPECT_EQ(taps, c.taps) << c.gesture;
  }
}

}  // namespace
}  // namespace morvane
