// FaceList offscreen: the model follows rows by key without a reset, a tap, a double click
// and Enter each open a row once, a row's button presses alone, and a long list in a
// scrolling page holds a few widgets and keeps its scroll and current row through a change.
#include "core/ui/views/face_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "support/qt/face_list_taps.h"

namespace morvane {
namespace {

// Works at two levels: first the model FaceRows alone, then a FaceList in a scrolling page, driven
// by mouse and key events. setFaces takes a complete new list each time, and the key says which
// old row a new one continues. The fixture writes the opened and pressed signals into two vectors,
// which the tests clear between gestures so that a check sees the effect of one gesture. Scrolling
// is read from the outer scroll area, since the page scrolls and not the list.
RowFace face(const std::string& key, const QString& figure = QString()) {
  RowFace f;
  f.key = key;
  f.title = QString::fromStdString("Row " + key);
  f.figure = figure;
  return f;
}

std::vector<RowFace> faces(const std::vector<std::string>& keys) {
  std::vector<RowFace> all;
  for (const auto& key : keys) all.push_back(face(key));
  return all;
}

TEST(FaceRows, FollowEachRowByItsKeyWithoutAReset) {
  struct Case {
    const char* name;
    std::vector<std::string> before, after;
  } cases[] = {
      {"one new at the top", {"a", "b", "c"}, {"n", "a", "b", "c"}},
      {"new ones between and after", {"a", "b"}, {"a", "x", "y", "b", "z"}},
      {"one gone from the middle", {"a", "b", "c", "d"}, {"a", "d"}},
      {"the last moved first", {"a", "b", "c"}, {"c", "a", "b"}},
      {"reversed", {"a", "b", "c", "d"}, {"d", "c", "b", "a"}},
      {"gone, new and moved at once", {"a", "b", "c", "d"}, {"d", "n", "b"}},
      {"all replaced", {"a", "b"}, {"x", "y"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    FaceRows rows;
    rows.setFaces(faces(k.before));
    // Qt moves persistent indexes along only when the model announces its inserts, removals and
    // moves properly, and a reset makes them all invalid. They therefore show more than the final
    // order of the keys, which a plain swap of the data would also get right.
    std::vector<QPersistentModelIndex> held;
    for (int i = 0; i < rows.rowCount(); ++i) held.emplace_back(rows.index(i));
    // Created after the first setFaces, so it counts resets of the second call alone.
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    rows.setFaces(faces(k.after));
    std::vector<std::string> keys;
    for (const RowFace& f : rows.rows()) keys.push_back(f.key);
    EXPECT_EQ(keys, k.after);
    EXPECT_EQ(resets.count(), 0);
    // A kept row's persistent index, as a view's current row, still points at it.
    for (std::size_t i = 0; i < k.before.size(); ++i) {
      // For {"a", "b", "c", "d"} becoming {"d", "n", "b"}, the indexes held for a and c must turn
      // invalid, while b's now points at row 2 and d's at row 0.
      const bool kept = std::find(k.after.begin(), k.after.end(), k.before[i]) != k.after.end();
      ASSERT_EQ(held[i].isValid(), kept) << k.before[i];
      if (kept) {
        EXPECT_EQ(rows.face(held[i]).key, k.before[i]);
      }
    }
  }
}

TEST(FaceRows, SignalsOnlyTheRowsThatChanged) {
  FaceRows rows;
  rows.setFaces({face("a", "1"), face("b", "2"), face("c", "3")});
  QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
  rows.setFaces({face("a", "1"), face("b", "20"), face("c", "3")});
  ASSERT_EQ(changes.count(), 1);
  // The first argument of dataChanged is the top left index: row 1, where the figure of "b" went
  // from 2 to 20.
  EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(rows.face(rows.index(1)).figure, "20");
  rows.setFaces({face("a", "1"), face("b", "20"), face("c", "3")});
  EXPECT_EQ(changes.count(), 1) << "the same faces again change nothing";
}

// Nests the list in a holder inside the scroll area inside the page. Layouts and setWidget hand
// each widget to its parent, so the page, declared first, deletes them all.
class FaceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page.resize(600, 400);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(scroll);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->addWidget(list);
    // The stretch takes the height that a short list leaves over.
    column->addStretch(1);
    scroll->setWidget(holder);
    QObject::connect(list, &FaceList::opened,
                     [this](const std::string& key) { opened.push_back(key); });
    QObject::connect(
        list, &FaceList::pressed,
        [this](const std::string& key, const std::string& b) { pressed.push_back(key + "/" + b); });
  }

  QWidget page;
  QScrollArea* scroll = new QScrollArea(&page);
  FaceList* list = new FaceList;
  std::vector<std::string> opened;
  std::vector<std::string> pressed;
};

TEST_F(FaceListTest, ATapADoubleClickAndEnterEachOpenARowOnce) {
  RowFace withButton = face("b");
  withButton.buttons = {{"send", QStringLiteral("Send"), -1, QString()}};
  RowFace shut = face("c");
  // The row still takes taps, but they must not emit opened.
  shut.opens = false;
  list->setFaces({face("a"), withButton, shut});
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

  tapRow(list, "a");
  EXPECT_EQ(opened, (std::vector<std::string>{"a"}));
  opened.clear();
  doubleTap(list->viewport(), list->visualRect(list->faces()->indexOf("a")).center());
  // A second opening that had been queued would arrive only here, so the events run before the
  // count is checked.
  QApplication::processEvents();
  EXPECT_EQ(opened, (std::vector<std::string>{"a"})) << "a double click opens once";
  opened.clear();
  list->setFocus();
  // Return acts on the current row, so that is set before the key is sent.
  list->setCurrentIndex(list->faces()->indexOf("a"));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(opened, (std::vector<std::string>{"a"}));
  opened.clear();

  tapRow(list, "c");
  EXPECT_TRUE(opened.empty()) << "a row that does not open";

  tapButton(list, "b", "send");
  EXPECT_EQ(pressed, (std::vector<std::string>{"b/send"}));
  EXPECT_TRUE(opened.empty()) << "the button is not the row";
  pressed.clear();
  doubleTap(list->viewport(), list->buttonRect(list->faces()->indexOf("b"), "send").center());
  QApplication::processEvents();
  EXPECT_EQ(pressed, (std::vector<std::string>{"b/send"})) << "a double click presses once";
  EXPECT_TRUE(opened.empty());
}

TEST_F(FaceListTest, AButtonWithChoicesDropsThemDownAndTheContextMenuOffersThemToo) {
  RowFace row = face("a");
  row.buttons = {{"more", QString(), -1, QString(), {{"rename", "Rename"}, {"remove", "Remove"}}},
                 {"send", QStringLiteral("Send"), -1, QString()}};
  list->setFaces({row, face("b")});
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

  std::vector<std::string> offered;
  // Set up before the tap, because the menu opens in the course of it and the choice has to be
  // waiting.
  chooseFromNextMenu(&offered, "remove");
  tapButton(list, "a", "more");
  EXPECT_EQ(offered, (std::vector<std::string>{"rename", "remove"}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"a/remove"})) << "the choice, not the button";
  EXPECT_TRUE(opened.empty());

  pressed.clear();
  offered.clear();
  list->setFocus();
  list->setCurrentIndex(list->faces()->indexOf("a"));
  chooseFromNextMenu(&offered, "rename");
  // The event stands for the menu key and carries empty positions, so the current row is set
  // beforehand.
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  QApplication::sendEvent(list->viewport(), &menuKey);
  // The context menu lays the choices of "more" out flat, followed by the plain button "send";
  // "more" itself is not an entry. A pick is reported in the same form as one from the
  // dropped-down menu.
  EXPECT_EQ(offered, (std::vector<std::string>{"rename", "remove", "send"}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"a/rename"}));
}

TEST_F(FaceListTest, ALongListHoldsFewWidgetsAndKeepsItsScrollAndCurrentRowThroughAChange) {
  std::vector<std::string> keys;
  for (int i = 0; i < 3000; ++i) keys.push_back("k" + std::to_string(i));
  list->setFaces(faces(keys));
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QApplication::processEvents();
  // One widget for each row would give at least 3000 here, so the rows cannot be widgets of their
  // own.
  EXPECT_LT(page.findChildren<QWidget*>().size(), 30);
  // The list takes its full height: 50000 pixels over 3000 rows is about 17 for each row.
  ASSERT_GT(scroll->verticalScrollBar()->maximum(), 50000);

  list->setFocus();
  list->setCurrentIndex(list->faces()->indexOf("k1500"));
  const int value = scroll->verticalScrollBar()->value();
  EXPECT_GT(value, 0) << "the page brings the current row into view";
  QSignalSpy resets(list->faces(), &QAbstractItemModel::modelReset);

  // Both changes lie below row 1500, so the rows above it keep their places and the scroll value
  // must stay exactly the same. The insert shifts later rows by one, so the erase at 2500 removes
  // "k2499", and the length is 3000 again.
  keys.insert(keys.begin() + 2000, "new");
  keys.erase(keys.begin() + 2500);
  auto next = faces(keys);
  // Row 2100 holds "k2099" by now, so a changed face is mixed in with the insert and the removal.
  next[2100].figure = QStringLiteral("changed");
  list->setFaces(std::move(next));
  QApplication::processEvents();
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), value);
  EXPECT_EQ(list->currentKey(), "k1500");
  EXPECT_TRUE(list->hasFocus());

  QTest::keyClick(list, Qt::Key_End);
  QApplication::processEvents();
  EXPECT_GT(scroll->verticalScrollBar()->value(), value) << "the page follows the current row";
}

}  // namespace
}  // namespace morvane
