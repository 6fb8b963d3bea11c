// A report table in a view narrower than its columns: a column of figures keeps its figures
// whole and gives up only the room its heading takes beyond them, the heading on two lines,
// before a column of words is cut; the headings come back on one line when there is room,
// and a larger text measures the columns again.
#include "features/reports/table_fill.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace morvane {
namespace {

struct Table {
  QTableWidget view{0, 3};

  Table() {
    view.setHorizontalHeaderLabels({"Product", "Reduction brought forward", "Amount"});
    view.verticalHeader()->setVisible(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  void fill(int width) {
    view.resize(width, 300);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    fillAndFitTable(view, {{"Masala tea leaves", "₹0.00", "₹1,234.00"}, {"Tea", "₹12.00", "₹9.00"}},
                    {false, true, true});
    QApplication::processEvents();
  }
  void resize(int width) {
    view.resize(width, 300);
    QApplication::processEvents();
  }
  int total() const {
    int sum = 0;
    for (int c = 0; c < view.columnCount(); ++c) sum += view.columnWidth(c);
    return sum;
  }
  QString heading(int c) const { return view.horizontalHeaderItem(c)->text(); }
  int cells(int c) const {
    return static_cast<const QAbstractItemView&>(view).sizeHintForColumn(c);
  }
};

TEST(TableFill, AFigureColumnGivesUpItsHeadingsRoomBeforeAColumnOfWordsIsCut) {
  Table wide;
  wide.fill(1200);
  const int product = wide.view.columnWidth(0);
  const int reduction = wide.view.columnWidth(1);
  ASSERT_GT(reduction, wide.cells(1) + 20) << "the heading is what makes the column wide";
  const int frame = wide.view.width() - wide.view.viewport()->width();

  // A few pixels short: the long heading goes on two lines, the words stay whole.
  Table narrow;
  narrow.fill(wide.total() + frame - 12);
  EXPECT_EQ(narrow.heading(1), "Reduction\nbrought forward");
  EXPECT_EQ(narrow.view.columnWidth(0), product) << "the product names are not cut";
  EXPECT_LT(narrow.view.columnWidth(1), reduction);
  EXPECT_GE(narrow.view.columnWidth(1), narrow.cells(1)) << "the figures stay whole";
  EXPECT_GE(narrow.view.columnWidth(1), narrow.view.horizontalHeader()->sectionSizeHint(1))
      << "the heading on two lines stays whole";
  EXPECT_EQ(narrow.view.horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(narrow.heading(0), "Product");
  EXPECT_EQ(narrow.heading(2), "Amount");

  // Much shorter: the words give up their part too; the figures never do.
  const int least = std::max(narrow.cells(1), narrow.view.horizontalHeader()->sectionSizeHint(1));
  narrow.resize(frame + product * 3 / 4 + least + narrow.view.columnWidth(2));
  EXPECT_LT(narrow.view.columnWidth(0), product);
  EXPECT_GE(narrow.view.columnWidth(0), product / 2);
  EXPECT_GE(narrow.view.columnWidth(1), narrow.cells(1));
  EXPECT_GE(narrow.view.columnWidth(2), narrow.cells(2));

  // Room again: every heading on its one line, every column as fitted.
  narrow.resize(1200);
  EXPECT_EQ(narrow.heading(1), "Reduction brought forward");
  EXPECT_EQ(narrow.view.columnWidth(1), reduction);
  EXPECT_EQ(narrow.view.columnWidth(0), product);
}

// A search fills the table again while its heading stands on two lines.
TEST(TableFill, AFillAfterAFitThatBrokeAHeadingMeasuresItWhole) {
  Table wide;
  wide.fill(1200);
  const int reduction = wide.view.columnWidth(1);
  const int frame = wide.view.width() - wide.view.viewport()->width();
  Table narrow;
  narrow.fill(wide.total() + frame - 12);
  ASSERT_TRUE(narrow.heading(1).contains('\n'));
  fillAndFitTable(narrow.view, {{"Tea", "₹1.00", "₹2.00"}}, {false, true, true});
  QApplication::processEvents();
  narrow.resize(1200);
  EXPECT_EQ(narrow.heading(1), "Reduction brought forward");
  EXPECT_EQ(narrow.view.columnWidth(1), reduction);
}

// A larger text size chosen while the table is shown: its columns are measured again, so
// a figure measured at the smaller size is never cut at the larger one.
TEST(TableFill, ALargerTextMeasuresTheColumnsAgain) {
  Table narrow;
  Table wide;
  wide.fill(1200);
  const int frame = wide.view.width() - wide.view.viewport()->width();
  narrow.fill(wide.total() + frame - 12);
  ASSERT_TRUE(narrow.heading(1).contains('\n'));
  QFont larger = narrow.view.font();
  larger.setPixelSize(QFontInfo(larger).pixelSize() * 3 / 2);
  narrow.view.setFont(larger);
  narrow.view.horizontalHeader()->setFont(larger);
  QApplication::processEvents();
  for (int c : {1, 2}) {  // the figures; the product names may end in "…"
    SCOPED_TRACE(c);
    EXPECT_GE(narrow.view.columnWidth(c), narrow.cells(c));
  }
}

}  // namespace
}  // namespace morvane
