// The wheel over a drop-down or number box that has no focus scrolls the page around it
// and leaves the value alone; with the focus, the box takes the wheel.
#include "core/ui/input/wheel_needs_focus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace morvane {
namespace {

// Positive steps turn the wheel down: one step is an angle delta of -120. The pixel delta stays
// empty, so the angle decides.
void turnWheelOver(QWidget& widget, int steps) {
  const QPointF centre(widget.width() / 2.0, widget.height() / 2.0);
  QWheelEvent wheel(centre, widget.mapToGlobal(centre), QPoint(),
                    QPoint(0, -QWheelEvent::DefaultDeltasPerStep * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // QApplication passes a wheel event that a widget ignores on to its parent, which is how the
  // turn can reach the scroll area.
  QApplication::sendEvent(&widget, &wheel);
}

TEST(WheelNeedsFocus, ABoxWithoutFocusPassesTheWheelToThePageAndWithFocusTakesIt) {
  QObject owner;
  WheelNeedsFocus::install(owner);
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* area = new QScrollArea(&window);
  column->addWidget(area);
  auto* page = new QWidget;
  auto* rows = new QVBoxLayout(page);
  // Takes the focus away from the box under test at the start of each round.
  auto* other = new QSpinBox(page);
  auto* combo = new QComboBox(page);
  // The first item is current, so a turn down has later items to move to.
  combo->addItems({"a", "b", "c", "d"});
  auto* number = new QSpinBox(page);
  number->setRange(0, 40);
  number->setValue(20);  // a turn down has room to change it
  rows->addWidget(other);
  rows->addWidget(combo);
  rows->addWidget(number);
  // Makes the page far taller than the 300 pixel window; without it the scroll bar would have no
  // range to move in.
  rows->addSpacing(3000);
  area->setWidget(page);
  window.resize(300, 300);
  window.show();
  QApplication::setActiveWindow(&window);
  // A widget has the focus only while its window is active, so the checks below depend on this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  struct Box {
    const char* name;
    QWidget* widget;
    std::function<int()> value;
  };
  const std::vector<Box> boxes = {{"drop-down", combo, [&] { return combo->currentIndex(); }},
                                  {"number box", number, [&] { return number->value(); }}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    // Both kinds of box start with Qt's WheelFocus, under which the turn itself would give them
    // the focus.
    EXPECT_EQ(box.widget->focusPolicy(), Qt::StrongFocus);
    other->setFocus();
    // The round before left the page scrolled, so each one starts from the top.
    area->verticalScrollBar()->setValue(0);
    const int before = box.value();
    turnWheelOver(*box.widget, 1);
    EXPECT_EQ(box.value(), before);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(box.widget->hasFocus());

    box.widget->setFocus();
    ASSERT_TRUE(box.widget->hasFocus());
    const int scrolled = area->verticalScrollBar()->value();
    turnWheelOver(*box.widget, 1);
    EXPECT_NE(box.value(), before);
    // The page stands still, so the focused box used the turn up instead of also passing it on.
    EXPECT_EQ(area->verticalScrollBar()->value(), scrolled);
  }
}

}  // namespace
}  // namespace morvane
