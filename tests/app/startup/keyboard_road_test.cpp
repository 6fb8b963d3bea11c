// A counter's bill with the keys alone, in the whole application over the sample business
// and a counter with a barcode gun: from the side menu Ctrl+N opens the bill ready to scan,
// two scans of one product make two lines, a name with a quantity and a name picked with
// Down and Enter make two more, Shift+Tab reaches a discount, Ctrl+P asks the cash question
// of a walk-in cash bill, Esc answers it, Tab reaches the cash box, and Ctrl+P saves the
// bill paid and prints it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/sharing/sharing_providers.h"
#include "app/startup/test_app.h"
#include "features/bill_page/bill_page.h"
#include "features/settings/scale_labels.h"
#include "features/sharing/print/fake_print_service.h"

namespace morvane {
namespace {

class KeyboardRoad : public ::testing::Test {
 protected:
  // The key goes where a person's would: to the focus of the window in front.
  QWidget* target() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
        QApplication::setActiveWindow(dialog);
        return dialog->focusWidget() ? dialog->focusWidget() : dialog;
      }
    }
    QApplication::setActiveWindow(&app->window());
    return QApplication::focusWidget() ? QApplication::focusWidget() : &app->window();
  }
  QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
  }
  bool focusOn(const QString& key) {
    return QTest::qWaitFor([&] { return focused() == key; }, 10000);
  }
  void type(const QString& text) { QTest::keyClicks(target(), text); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target(), key, modifiers);
  }

  TestComputer computer;
  std::shared_ptr<FakePrintService> printer = std::make_shared<FakePrintService>();
  std::unique_ptr<TestApp> app;
};

TEST_F(KeyboardRoad, AFourLineBillIsScannedTypedDiscountedPaidSavedAndPrintedByTheKeysAlone) {
  computer.steps = std::make_shared<DefaultBusinessBootstrap>(computer.paths);
  computer.prefs->setBool(kBarcodeScannerKey, true);
  app =
      std::make_unique<TestApp>(computer, /*withServer=*/false,
                                std::vector<Override>{overrideWithValue(
                                    printServiceProvider, std::shared_ptr<PrintService>(printer))});
  app->window().resize(1280, 800);
  ASSERT_TRUE(app->openSample());
  auto database = app->container().read(databaseProvider);
  database->execute("UPDATE items SET barcode = '8901' WHERE name = 'Sugar'");
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->find<QWidget>("nav-documents-sale"); }, 10000));

  // As after a click on the side menu: the focus is on one of its entries.
  app->find<QWidget>("nav-documents-sale")->setFocus();
  press(Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(app->waitFor("/bill/new"));
  ASSERT_TRUE(focusOn("bp-product-0")) << "ready to scan, not " << focused().toStdString();

  type("8901");
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-1")) << focused().toStdString();
  type("8901");
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-2"));
  type("2*toor");
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-3"));
  type("biscu");
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-4")) << focused().toStdString();

  // Back into the last line for its discount.
  for (int i = 0; i < 30 && focused() != "bp-discount-pct-3"; ++i)
    press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(focused(), "bp-discount-pct-3");
  type("10");

  press(Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* w = app->find<QWidget>("bp-who-owes");
        return w && w->isVisible();
      },
      10000))
      << "a walk-in cash bill with nothing typed as received asks who owes";

  auto* page = app->find<BillPage>("bill-page");
  ASSERT_NE(page, nullptr);
  const auto filled = page->model().draft()->filled();
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"Sugar", 1000}, {"Sugar", 1000}, {"Toor Dal", 2000}, {"Glucose Biscuits", 1000}};
  ASSERT_EQ(filled.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(filled[i]->item) << i;
    EXPECT_EQ(filled[i]->item->item.name, expected[i].first) << i;
    EXPECT_EQ(filled[i]->qtyMilli, expected[i].second) << i;
  }
  ASSERT_TRUE(filled[3]->discount);
  EXPECT_EQ(filled[3]->discount->paiseFor(filled[3]->qtyMilli, filled[3]->pricePaise), 100)
      << "10 % of ₹10.00";

  // Esc leaves the question; the cash box is reached with Tab and takes the money given.
  press(Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* w = app->find<QWidget>("bp-who-owes");
        return !w || !w->isVisible();
      },
      10000));
  for (int i = 0; i < 80 && focused() != "bp-cash-given"; ++i) press(Qt::Key_Tab);
  ASSERT_EQ(focused(), "bp-cash-given");
  type("2000");
  EXPECT_TRUE(printer->dialogs.empty());
  press(Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !printer->dialogs.empty(); }, 20000))
      << "saved and sent to print";

  // The bill holds what was typed, paid in full by the cash given.
  const auto bills = database->query(
      "SELECT i.id, i.total_paise, (SELECT sum(a.amount_paise) FROM payment_allocations a JOIN "
      "payments p ON p.id = a.payment_id AND p.status = 'active' WHERE a.invoice_id = i.id) "
      "AS paid, (SELECT count(*) FROM invoice_lines l WHERE l.invoice_id = i.id) AS lines "
      "FROM invoices i WHERE i.status = 'final' ORDER BY i.rowid DESC LIMIT 1");
  ASSERT_EQ(bills.size(), 1u);
  const auto total = std::get<std::int64_t>(bills[0].at("total_paise"));
  EXPECT_GT(total, 0);
  EXPECT_EQ(std::get<std::int64_t>(bills[0].at("paid")), total);
  EXPECT_EQ(std::get<std::int64_t>(bills[0].at("lines")), 4);
}

}  // namespace
}  // namespace morvane
