// The item-table columns dialog on screen: dragging a cell of the strip, the rows of a shop
// without batches, Done with the whole list, and a person who may not change anything.
#include "features/settings/table_columns_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

// Opens the real dialog over a page, drives it with simulated mouse, keyboard and button events,
// and checks both its widgets and the list its callback hands back. The fixture holds the page,
// the starting columns and the slot for the answer, and open() ties them together. Widgets are
// looked up by object names made of a prefix and a column key, such as cell-qty on the strip or
// tick-batch and heading-qty in the rows.
TableColumn col(std::string key, bool on = true) { return TableColumn{std::move(key), on, {}}; }

class ColumnsDialogTest : public ::testing::Test {
 protected:
  QWidget page;
  // Declared after page because it takes the page's address; members are destroyed in reverse
  // order, so the scope goes first.
  TextScope scope{&page, "en"};
  // Tells three outcomes apart: no outer value means the callback has not run, an outer value
  // without an inner one is Cancel, and both together hold the list given by Done.
  std::optional<std::optional<std::vector<TableColumn>>> chosen;
  // sno is stored off and batch on, but open() switches batches off for the shop, so the strip
  // starts as name, qty, unit, price, amount.
  const std::vector<TableColumn> columns = {col("sno", false), col("name"), col("batch"),
                                            col("qty"),        col("unit"), col("price"),
                                            col("amount")};

  TableColumnsDialog* open(bool canEdit) {
    page.show();
    return showTableColumnsDialog(&page, canEdit, columns, {}, false,
                                  ProductSettings::fromJson(std::nullopt, R"({"batches":false})"),
                                  [this](auto list) { chosen = std::move(list); });
  }
  static std::vector<std::string> keys(const std::vector<TableColumn>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.key);
    return out;
  }
};

TEST_F(ColumnsDialogTest, DraggingACellAndDoneGiveTheWholeReorderedList) {
  TableColumnsDialog* dialog = open(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  auto* strip = dialog->findChild<ColumnStrip*>("ptStrip");
  ASSERT_TRUE(strip);
  EXPECT_FALSE(dialog->findChild<QWidget*>("cell-batch")) << "batches are not recorded";
  QWidget* amount = strip->findChild<QWidget*>("cell-amount");
  QWidget* name = strip->findChild<QWidget*>("cell-name");
  ASSERT_TRUE(amount && name);
  // geometry() is in the parent's coordinates, which suits events sent to the strip itself. No
  // move event is sent, so the release point alone must decide the place: two pixels inside the
  // left edge of name means before name.
  QTest::mousePress(strip, Qt::LeftButton, {}, amount->geometry().center());
  QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(name->geometry().left() + 2, 10));

  auto* batch = dialog->findChild<QCheckBox*>("tick-batch");
  ASSERT_TRUE(batch);
  // The stored flag of batch is on, so an unticked box shows that the shop's setting overrides it
  // on screen.
  EXPECT_FALSE(batch->isChecked());
  EXPECT_FALSE(batch->isEnabled());
  EXPECT_FALSE(dialog->findChild<QLineEdit*>("heading-batch")->isEnabled());
  EXPECT_EQ(dialog->findChild<QLabel*>("explain-batch")->text(),
            "Switch on \"Batch and expiry tracking\" in Product settings first");
  // setText() does not emit textEdited, so the strip has to follow changes made by code as well as
  // by keys.
  dialog->findChild<QLineEdit*>("heading-qty")->setText("  Nos ");
  EXPECT_EQ(strip->findChild<QWidget*>("cell-qty")->findChild<QLabel*>("heading")->text(), "Nos");

  dialog->findChild<QPushButton*>("done")->click();
  ASSERT_TRUE(chosen && *chosen);
  // sno is off and keeps its place at the front, so amount lands second, which puts batch at index
  // 3 and qty at index 4 for the checks below.
  EXPECT_EQ(keys(**chosen),
            (std::vector<std::string>{"sno", "amount", "name", "batch", "qty", "unit", "price"}));
  EXPECT_TRUE((**chosen)[3].on) << "the stored flag of a column not recorded stays";
  EXPECT_EQ((**chosen)[4].label, "Nos");
}

// Narrower than its cells side by side, the strip wraps them onto further rows: every
// sample shows whole, with no sideways scroll; a cell let go on a lower row lands among
// that row's cells.
TEST_F(ColumnsDialogTest, TheStripWrapsItsCellsAndTickingAndTypingKeepTheFocusAndCells) {
  TableColumnsDialog* dialog = open(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  // hasFocus() is true only for a widget in the active window, so the focus checks further down
  // depend on this.
  QApplication::setActiveWindow(dialog);
  dialog->resize(420, 700);  // narrower than the strip's cells side by side
  QApplication::processEvents();
  auto* strip = dialog->findChild<ColumnStrip*>("ptStrip");
  ASSERT_TRUE(strip);
  for (QScrollBar* bar : dialog->findChildren<QScrollBar*>())
    EXPECT_FALSE(bar->orientation() == Qt::Horizontal && bar->isVisible());
  QWidget* name = strip->findChild<QWidget*>("cell-name");
  QWidget* amount = strip->findChild<QWidget*>("cell-amount");
  ASSERT_TRUE(name && amount);
  for (QFrame* cell : strip->findChildren<QFrame*>(QRegularExpression("^cell-")))
    EXPECT_TRUE(strip->contentsRect().contains(cell->geometry()))
        << cell->objectName().toStdString();
  EXPECT_GT(amount->y(), name->y()) << "the last cell wrapped onto a lower row";
  // Let go on the amount's row, just left of it: the name lands right before the amount.
  const QPoint onAmountsRow(amount->geometry().left() + 2, amount->geometry().center().y());
  // Places are counted without the dragged cell: qty 0, unit 1, price 2, amount 3, so just before
  // amount is 3.
  EXPECT_EQ(strip->placeAt("name", onAmountsRow), 3u);
  EXPECT_EQ(strip->placeAt("name", QPoint(2, name->geometry().center().y())), 0u);

  auto* sno = dialog->findChild<QCheckBox*>("tick-sno");
  QTest::mouseClick(sno, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(sno->hasFocus());
  ASSERT_TRUE(strip->findChild<QWidget*>("cell-sno"));
  // Compares pointers, not contents: the strip must keep its existing cells when one is added.
  // name and amount are used again below and would dangle if the cells were rebuilt.
  EXPECT_EQ(strip->findChild<QWidget*>("cell-name"), name);
  EXPECT_EQ(strip->findChild<QWidget*>("cell-amount"), amount);
  EXPECT_LT(strip->findChild<QWidget*>("cell-sno")->x(), name->x()) << "in print order";

  auto* heading = dialog->findChild<QLineEdit*>("heading-amount");
  heading->setFocus();
  // Sends one key at a time, so the field must keep the focus through each update of the strip for
  // the whole word to arrive.
  QTest::keyClicks(heading, "Total");
  QApplication::processEvents();
  EXPECT_TRUE(heading->hasFocus());
  EXPECT_EQ(strip->findChild<QWidget*>("cell-amount"), amount);
  EXPECT_EQ(amount->findChild<QLabel*>("heading")->text(), "Total");

  QTest::mouseClick(sno, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(strip->findChild<QWidget*>("cell-sno"));
  EXPECT_EQ(strip->findChild<QWidget*>("cell-name"), name);
}

TEST_F(ColumnsDialogTest, WithoutTheRightNothingMovesAndOnlyCancelCloses) {
  TableColumnsDialog* dialog = open(false);
  auto* strip = dialog->findChild<ColumnStrip*>("ptStrip");
  QWidget* amount = strip->findChild<QWidget*>("cell-amount");
  QWidget* name = strip->findChild<QWidget*>("cell-name");
  QTest::mousePress(strip, Qt::LeftButton, {}, amount->geometry().center());
  QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(name->geometry().left() + 2, 10));
  // The same drag as in the first test must leave the list equal to the one passed to open().
  EXPECT_EQ(dialog->model().columns(), columns);
  for (auto* tick : dialog->findChildren<QCheckBox*>()) {
    EXPECT_FALSE(tick->isEnabled()) << tick->objectName().toStdString();
  }
  for (auto* field : dialog->findChildren<QLineEdit*>()) {
    EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  }
  EXPECT_FALSE(dialog->findChild<QPushButton*>("done")->isEnabled());
  dialog->findChild<QPushButton*>("cancel")->click();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::nullopt);
}

}  // namespace
}  // namespace morvane
