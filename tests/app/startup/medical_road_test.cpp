// A medical store's bill with the keys alone, in the assembled program (the runner's window
// with the App's menu bar and shell) over the sample business with a few medicines added:
// Ctrl+N from the side menu, codes from a barcode gun at a few milliseconds a key and in
// bursts faster than the page redraws, names picked with Down and Enter, a quantity, the
// customer's phone, a batch medicine, the new-product form left with Esc, a discount
// reached with Shift+Tab, the cash given and Ctrl+P, which saves the bill and opens the
// print dialog. Walked with the scanner setting on (the bill starts at the product) and
// off (it starts at the customer's name).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>

#include "app/business/repository_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_providers.h"
#include "core/ui/forms/suggestion_box.h"
#include "data/repositories/billing_repository.h"
#include "features/bill_page/bill_page.h"
#include "features/settings/scale_labels.h"
#include "main_window.h"
#include "sample_business_walk.h"

namespace morvane {
namespace {

constexpr const char* kParacetamol = "8901234500019";
constexpr const char* kSyrup = "8906012345677";

class MedicalRoad : public SampleBusinessWalk {
 protected:
  bool start(bool scanner) {
    prefs->setBool(kBarcodeScannerKey, scanner);
    if (!startOverTheSample()) return false;
    addMedicines();
    return true;
  }

  void addMedicines() {
    auto repository = program.container().read(repositoryProvider);
    const auto add = [&](const char* name, std::int64_t pricePaise,
                         std::optional<std::string> barcode, bool batches) {
      ItemInput input;
      input.name = name;
      input.salePricePaise = pricePaise;
      input.trackStock = true;
      input.barcode = std::move(barcode);
      if (batches) {
        input.fields["track_batches"] = true;
        input.openingBatches = {{"A1", "2027-06-30", 40000}, {"A2", "2028-01-31", 40000}};
      } else {
        input.openingStockMilli = 100000;
      }
      repository->addItem(input);
    };
    add("Paracetamol 500 Tab", 2000, kParacetamol, false);
    add("Cough Syrup 100 ml", 8500, kSyrup, false);
    add("Amoxicillin 250 Cap", 6000, std::nullopt, true);
    add("Vitamin C 500 Tab", 3000, std::nullopt, false);
    AssembledProgram::settle(300);
  }

  // The key goes where a person's would: to the focus of the window in front.
  QWidget* target() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
        QApplication::setActiveWindow(dialog);
        return dialog->focusWidget() ? dialog->focusWidget() : dialog;
      }
    }
    QApplication::setActiveWindow(&program.window());
    return QApplication::focusWidget() ? QApplication::focusWidget() : &program.window();
  }
  QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
  }
  bool focusOn(const QString& key) {
    return AssembledProgram::waitUntil([&] { return focused() == key; }, 10000);
  }
  void type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(target(), c.toLatin1());
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target(), key, modifiers);
  }
  // A gun: each key to whatever holds the focus then, `msPerKey` apart (no turn of the
  // event loop at all between keys when 0), Enter after each code.
  void scan(const std::vector<std::string>& codes, int msPerKey) {
    for (const std::string& code : codes) {
      for (const char c : code) QTest::keyClick(target(), c, Qt::NoModifier, msPerKey);
      QTest::keyClick(target(), Qt::Key_Return, Qt::NoModifier, msPerKey);
    }
  }
  BillPage* page() { return program.shell().findChild<BillPage*>("bill-page"); }
  bool filledRows(std::size_t n) {
    return AssembledProgram::waitUntil(
        [&] { return page() && page()->model().draft()->filled().size() == n; }, 10000);
  }
  template <class W = QWidget>
  W* visible(const QString& key) {
    for (auto* w : program.shell().findChildren<W*>(key))
      if (w->isVisible()) return w;
    return nullptr;
  }

  // The program over the sample business with the medicines; from the side menu, as after
  // a click on it, Ctrl+N opens a new bill.
  void openABill(bool scanner) {
    ASSERT_TRUE(start(scanner));
    ASSERT_TRUE(AssembledProgram::waitUntil([&] { return visible("nav-documents-sale"); }, 10000));
    visible("nav-documents-sale")->setFocus();
    press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(AssembledProgram::waitUntil(
        [&] { return program.router().currentPath() == "/bill/new"; }, 10000));
  }

  // From an empty row's product box: two medicines by name, one of them a batch medicine
  // with a quantity; the new-product form opened from the list and left with Esc; a
  // discount on the last line; the cash given; Ctrl+P and the print dialog.
  void finishTheBill(int firstRow) {
    const QString row = QString::number(firstRow);
    type("amox");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(focusOn("bp-product-" + QString::number(firstRow + 1))) << focused().toStdString();
    type("2*vitamin");
    press(Qt::Key_Return);
    const QString empty = "bp-product-" + QString::number(firstRow + 2);
    ASSERT_TRUE(focusOn(empty)) << focused().toStdString();

    // A medicine the shop does not have yet: the form opens from the list and Esc leaves it.
    type("Zinc");
    ASSERT_TRUE(AssembledProgram::waitUntil([&] {
      auto* box = visible<SuggestionBox>(empty);
      return box && box->listShown() && box->shownKeys().contains("bp-add-product");
    }));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(AssembledProgram::waitUntil(
        [&] { return program.router().currentPath() == "/item/new"; }, 10000));
    ASSERT_TRUE(focusOn("item-name"))
        << "the form opens at the name, not " << focused().toStdString() << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");
    press(Qt::Key_Escape);
    ASSERT_TRUE(AssembledProgram::waitUntil(
        [&] { return program.router().currentPath() == "/bill/new"; }, 10000));
    ASSERT_TRUE(focusOn(empty)) << "back in the row it left, not " << focused().toStdString();
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);

    // Back into the last line for its discount.
    const QString discount = "bp-discount-pct-" + QString::number(firstRow + 1);
    for (int i = 0; i < 30 && focused() != discount; ++i) press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), discount);
    type("10");

    for (int i = 0; i < 80 && focused() != "bp-cash-given"; ++i) press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "bp-cash-given");
    type("5000");
    press(Qt::Key_P, Qt::ControlModifier);
    QPrintDialog* print = nullptr;
    ASSERT_TRUE(AssembledProgram::waitUntil(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(top); d && d->isVisible()) print = d;
          return print != nullptr;
        },
        20000))
        << "saved and sent to print";
    press(Qt::Key_Escape);
    ASSERT_TRUE(AssembledProgram::waitUntil([&] { return !print->isVisible(); }));
  }

  // The last final bill: its lines' products and quantities, and whether it is paid.
  void expectTheBill(const std::vector<std::pair<std::string, std::int64_t>>& lines) {
    auto database = program.container().read(databaseProvider);
    const auto bills = database->query(
        "SELECT i.id, i.total_paise, (SELECT sum(a.amount_paise) FROM payment_allocations a "
        "JOIN payments p ON p.id = a.payment_id AND p.status = 'active' WHERE a.invoice_id = "
        "i.id) AS paid FROM invoices i WHERE i.status = 'final' ORDER BY i.rowid DESC LIMIT 1");
    ASSERT_EQ(bills.size(), 1u);
    const auto id = std::get<std::string>(bills[0].at("id"));
    const auto total = std::get<std::int64_t>(bills[0].at("total_paise"));
    EXPECT_EQ(std::get<std::int64_t>(bills[0].at("paid")), total);
    const auto rows = database->query(
        "SELECT it.name, l.qty_milli, l.batch_id FROM invoice_lines l JOIN items it ON it.id = "
        "l.item_id WHERE l.invoice_id = ? ORDER BY l.rowid",
        {id});
    ASSERT_EQ(rows.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(std::get<std::string>(rows[i].at("name")), lines[i].first) << i;
      EXPECT_EQ(std::get<std::int64_t>(rows[i].at("qty_milli")), lines[i].second) << i;
      if (lines[i].first == "Amoxicillin 250 Cap") {
        EXPECT_TRUE(std::holds_alternative<std::string>(rows[i].at("batch_id"))) << "its batch";
      }
    }
  }
};

TEST_F(MedicalRoad, WithTheScannerOnTheGunFillsARowAPerCodeAtAnySpeed) {
  openABill(true);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(focusOn("bp-product-0")) << "ready to scan, not " << focused().toStdString();

  scan({kParacetamol}, 4);
  ASSERT_TRUE(filledRows(1));
  scan({kSyrup, kParacetamol}, 0);
  ASSERT_TRUE(filledRows(3));
  ASSERT_TRUE(focusOn("bp-product-3")) << focused().toStdString();

  // Back up the rows to the customer's phone, the stop before the first product, and on
  // down again to the empty row.
  for (int i = 0; i < 60 && focused() != "bp-phone"; ++i) press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(focused(), "bp-phone");
  type("9876543210");
  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), "bp-product-0");
  for (int i = 0; i < 60 && focused() != "bp-product-3"; ++i) press(Qt::Key_Tab);
  ASSERT_EQ(focused(), "bp-product-3");

  finishTheBill(3);
  if (HasFatalFailure()) return;
  expectTheBill({{"Paracetamol 500 Tab", 1000},
                 {"Cough Syrup 100 ml", 1000},
                 {"Paracetamol 500 Tab", 1000},
                 {"Amoxicillin 250 Cap", 1000},
                 {"Vitamin C 500 Tab", 2000}});
}

TEST_F(MedicalRoad, WithTheScannerOffTheBillStartsAtTheCustomerAndTheGunStillScans) {
  openABill(false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(focusOn("bp-customer")) << focused().toStdString();
  type("Meena");
  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), "bp-phone");
  type("9876543210");
  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), "bp-product-0");

  scan({kSyrup, kParacetamol}, 0);
  ASSERT_TRUE(filledRows(2));
  ASSERT_TRUE(focusOn("bp-product-2")) << focused().toStdString();

  finishTheBill(2);
  if (HasFatalFailure()) return;
  expectTheBill({{"Cough Syrup 100 ml", 1000},
                 {"Paracetamol 500 Tab", 1000},
                 {"Amoxicillin 250 Cap", 1000},
                 {"Vitamin C 500 Tab", 2000}});
}

}  // namespace
}  // namespace morvane
