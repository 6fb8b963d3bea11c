// ChipBar offscreen: chips handed over again keep their buttons and the focus, take their
// new texts, states and actions in place, follow the new order, and only a key that has
// gone loses its button; a one-row bar never wraps and scrolls sideways in a narrow page.
#include "core/ui/views/chip_bar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace morvane {
namespace {

// Hands whole lists of chips to the bar and looks the buttons up by key between the calls. The
// fixture's chips write their key, text and new state into clicks, so a test can tell which
// version of an action ran. Guarded pointers taken before a second setChips show whether a button
// was kept or deleted. The one-row test does without the fixture, because its bar belongs to a
// scroll area.
struct Bar : ::testing::Test {
  QWidget page;
  // The bar is a child of page and goes with it, so page has to be declared first.
  ChipBar* bar = new ChipBar(&page);
  std::vector<std::string> clicks;

  // The action keeps key and text as bare pointers, so they must outlive the chip; string literals
  // do.
  FilterChip chip(const char* key, const char* text, bool checked = false, bool shown = true) {
    return {.key = QString::fromLatin1(key),
            .text = QString::fromUtf8(text),
            .checked = checked,
            .shown = shown,
            .onClick = [this, key, text](bool on) {
              clicks.push_back(std::string(key) + ":" + text + (on ? ":on" : ":off"));
            }};
  }
  // The shown chips' keys from left to right, then top to bottom.
  std::vector<std::string> shownOrder() const {
    std::vector<QAbstractButton*> shown;
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(bar)) shown.push_back(b);
    std::sort(shown.begin(), shown.end(), [](QAbstractButton* a, QAbstractButton* b) {
      // Comparing y before x puts a chip at x 200 in the first row ahead of one at x 0 in the
      // second.
      return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    std::vector<std::string> keys;
    for (QAbstractButton* b : shown) keys.push_back(b->objectName().toStdString());
    return keys;
  }
};

TEST_F(Bar, ChipsHandedOverAgainKeepTheirButtonsFocusAndOrderByKey) {
  page.resize(800, 200);
  bar->resize(800, 200);
  bar->setChips({chip("all", "All", true), chip("get", "Get"), chip("cat-A", "A")});
  page.show();
  QApplication::setActiveWindow(&page);
  // A widget reports hasFocus() only in the active window, so the focus checks need this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  QPointer<QAbstractButton> get = bar->chip("get");
  QPointer<QAbstractButton> gone = bar->chip("cat-A");
  get->setFocus();
  ASSERT_TRUE(get->hasFocus());

  bar->setChips({chip("all", "Everyone"), chip("cat-B", "B"), chip("get", "You get", true),
                 chip("hidden", "Hidden", false, false)});
  QApplication::processEvents();
  ASSERT_EQ(bar->chip("get"), get.data()) << "the same button";
  EXPECT_TRUE(get->hasFocus());
  EXPECT_EQ(get->text(), "You get");
  EXPECT_TRUE(get->isChecked());
  EXPECT_FALSE(bar->chip("all")->isChecked());
  EXPECT_EQ(bar->chip("all")->text(), "Everyone");
  // Waiting, instead of checking at once, also lets a deletion left to the event loop pass.
  EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); })) << "a key that went is deleted";
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"all", "cat-B", "get"}));
  ASSERT_NE(bar->chip("hidden"), nullptr);
  EXPECT_FALSE(bar->chip("hidden")->isVisibleTo(bar));

  QTest::mouseClick(get, Qt::LeftButton);
  // "get" was handed over checked, so a click turns it off. The first list's action would have
  // written "get:Get:off".
  EXPECT_EQ(clicks, (std::vector<std::string>{"get:You get:off"})) << "the latest action runs";
}

TEST(OneRowChipBar, KeepsEveryChipOnOneLineThatScrollsSidewaysAndFollowsTheNewOrder) {
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* bar = new ChipBar(nullptr, ChipBar::Shape::oneRow);
  scroll.setWidget(bar);
  scroll.resize(200, 80);
  auto chips = [](std::vector<const char*> keys) {
    std::vector<FilterChip> out;
    for (const char* key : keys)
      out.push_back({.key = QString::fromLatin1(key), .text = QStringLiteral("Category ") + key});
    return out;
  };
  bar->setChips(chips({"a", "b", "c", "d", "e", "f"}));
  scroll.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
  QPointer<QAbstractButton> c = bar->chip("c");

  bar->setChips(chips({"f", "a", "c", "b", "e", "d"}));
  QApplication::processEvents();
  ASSERT_EQ(bar->chip("c"), c.data()) << "the same button";
  // Holds the last pixel column of the chip before: one at x 0 and 60 wide gives 59, so the next
  // must start at 60 or later. Starting at -1 lets the first chip stand at x 0.
  int right = -1;
  for (const char* key : {"f", "a", "c", "b", "e", "d"}) {
    QAbstractButton* chip = bar->chip(QString::fromLatin1(key));
    EXPECT_EQ(chip->y(), bar->chip("f")->y()) << key;
    EXPECT_GT(chip->x(), right) << key;
    right = chip->x() + chip->width() - 1;
  }
  EXPECT_GT(bar->width(), scroll.viewport()->width());
  EXPECT_GT(scroll.horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace morvane
