// The expenses page and its add-expense sheet: the month and filter rules, the sheet's
// amount check, the month's figures on a real business, who sees the add and cancel
// buttons, and a long month that an expense saved meanwhile leaves where it was.
#include "features/money/expenses_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "features/invoices/shop_page.h"
#include "features/money/add_expense_sheet.h"
#include "features/money/expense_categories.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// Fixes the mode and the date, so that tests vary only the id, category, amount and status.
// Nothing is stored; this is for the model tests.
Expense expense(const std::string& id, const std::string& category, std::int64_t paise,
                const std::string& status = "active") {
  Expense e;
  e.id = id;
  e.category = category;
  e.amountPaise = paise;
  e.mode = "upi";
  e.paidOn = "2026-01-05";
  e.status = status;
  return e;
}

TEST(ExpenseCategories, UnknownKeysReadAsOther) {
  EXPECT_EQ(expenseCategoryLabel(en, "phone_internet"), "Phone and internet");
  EXPECT_EQ(expenseCategoryLabel(en, "lottery"), "Other");
  EXPECT_EQ(expenseCategoryIconName("lottery"), expenseCategoryIconName("other"));
  // A mode the expense labels do not know reads as Cash. Cheque is one of them, although the
  // account picker puts it under the bank places.
  EXPECT_EQ(expenseModeLabel(en, "cheque"), "Cash");
}

TEST(ExpensesModel, MonthsStopAtTheCurrentOneAndTheFilterStaysAcrossThem) {
  ExpensesModel model("2026-01-20");
  EXPECT_EQ(model.month(), "2026-01");
  EXPECT_FALSE(model.canGoForward());
  // Stepping past the current month does nothing and is no error, so a caller need not ask
  // canGoForward first.
  model.forward();
  EXPECT_EQ(model.month(), "2026-01");
  model.setFilter("rent");
  // Going back from January also has to take the year down, to 2025-12.
  model.back();
  EXPECT_EQ(model.month(), "2025-12");
  EXPECT_TRUE(model.canGoForward());
  EXPECT_EQ(model.filter(), "rent");

  ExpenseMonth month;
  // With the filter on rent the transport expense drops out, while the cancelled rent stays and
  // the order is kept: e2, then e1. The split below leaves the cancelled 500 out, so rent stands
  // at 100.
  month.expenses = {expense("e3", "transport", 300), expense("e2", "rent", 500, "cancelled"),
                    expense("e1", "rent", 100)};
  month.byCategory = {{"transport", 300}, {"rent", 100}};
  const auto shown = model.shown(month);
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0].id, "e2");
  EXPECT_EQ(shown[1].id, "e1");
}

TEST(ExpensesModel, CategoriesComeLargestFirstAndEqualAmountsKeepTheirOrder) {
  ExpenseMonth month;
  // Tea and repairs are equal at 200, so they have to keep the order they came in, which an
  // unstable sort would not promise. The chips are not sorted by amount at all and follow the
  // order of the split.
  month.byCategory = {{"tea_snacks", 200}, {"rent", 900}, {"repairs", 200}, {"transport", 400}};
  using Split = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(ExpensesModel::categoriesByAmount(month),
            (Split{{"rent", 900}, {"transport", 400}, {"tea_snacks", 200}, {"repairs", 200}}));
  EXPECT_EQ(ExpensesModel::chipCategories(month),
            (std::vector<std::string>{"tea_snacks", "rent", "repairs", "transport"}));
}

TEST(ExpensesModel, TilesShowTheCancelledStateAndTheCancelButtonOnlyForAnEditor) {
  ExpensesModel model("2026-01-20");
  // The cancel button takes both arguments: the right to write and "expenses" among the person's
  // rights. The last two checks of this test take away one each.
  model.setAccess(true, {"expenses"});
  auto active = expense("e1", "rent", 150000);
  active.note = "January";
  active.createdByName = "Asha";
  const ExpenseTile tile = model.tileOf(en, active);
  EXPECT_EQ(tile.lines, (std::vector<std::string>{"05/01/2026 \u00b7 UPI", "January", "By Asha"}));
  EXPECT_TRUE(tile.cancellable);
  const ExpenseTile gone = model.tileOf(en, expense("e2", "rent", 100, "cancelled"));
  // The editor's access is still in place here, so the missing cancel button comes from the status
  // alone.
  EXPECT_TRUE(gone.cancelled);
  EXPECT_FALSE(gone.cancellable);
  EXPECT_EQ(gone.lines.back(), "Cancelled");
  model.setAccess(false, {"expenses"});
  EXPECT_FALSE(model.tileOf(en, active).cancellable);
  model.setAccess(true, {"settings"});
  EXPECT_FALSE(model.tileOf(en, active).cancellable);
}

TEST(AddExpenseForm, TheAmountMustReadAsMoreThanZeroAndAModeChangeClearsTheAccount) {
  const std::string invalid = "Enter an amount like 120 or 120.50";
  // Zero in two spellings, a third decimal, letters and nothing at all. The category is set each
  // time, so the amount is the only reason for a missing result.
  for (const char* bad : {"0", "0.00", "12.345", "abc", ""}) {
    AddExpenseForm form("2026-01-20");
    form.setCategory("rent");
    form.setAmountText(bad);
    EXPECT_EQ(form.amountError(en), invalid) << bad;
    EXPECT_EQ(form.result(), std::nullopt) << bad;
  }
  AddExpenseForm form("2026-01-20");
  // The grouping comma is dropped and the single decimal stands for tens of paise, so this reads
  // as 1200.50 rupees, or 120050 paise.
  form.setAmountText("1,200.5");
  EXPECT_FALSE(form.canSave());
  EXPECT_EQ(form.result(), std::nullopt) << "no category yet";
  form.setCategory("transport");
  // A note of blanks comes out of the form as an empty text, not as the blanks typed.
  form.setNoteText("   ");
  form.setMode("bank");
  form.setAccountId("a1");
  // Month and day count from one and are padded on the way out, which gives "2025-03-07".
  form.setDate(2025, 3, 7);
  EXPECT_EQ(form.result(),
            (AddedExpense{"transport", 120050, "bank", "2025-03-07", "", std::string("a1")}));
  // The account is dropped although bank and UPI share the same kind of place, so any account has
  // to be picked after the mode.
  form.setMode("upi");
  EXPECT_EQ(form.accountId(), std::nullopt);
  EXPECT_EQ(form.accountKind(), "bank");
  form.setMode("cash");
  EXPECT_EQ(form.accountKind(), "cash");
}

using namespace business_test;

// Runs the expense tests on a real business with a person who may edit expenses. Tests that need
// fewer rights publish another session over this one.
class ExpensesOnShop : public ShopPage {
 protected:
  const std::vector<std::string> editor{"billing", "expenses"};
  void SetUp() override {
    ShopPage::SetUp();
    env.publish(sessionWith({person("u1", {kShopA}, editor)}, "u1", shop(kShopA)));
  }
  // Waits until both the number of rows and the total fit, since either could match while later
  // writes are still to come in. On a timeout the failure is recorded and an empty month is
  // returned.
  ExpenseMonth monthWhen(const std::string& month, std::size_t rows, std::int64_t total) {
    ExpenseMonth out;
    EXPECT_TRUE(env.waitFor([&] {
      const auto v = c.read(expensesProvider(month));
      if (!v.hasValue() || v.value().expenses.size() != rows || v.value().totalPaise() != total)
        return false;
      out = v.value();
      return true;
    }));
    return out;
  }
};

TEST_F(ExpensesOnShop, CancelledExpensesStayListedButLeaveTheTotalAndTheSplit) {
  // The page opens on the current month, so the dates come from the business's today and not from
  // a fixed month. The first day lies in that month and is never after today.
  const std::string month = businessToday(c).substr(0, 7);
  const std::string day = month + "-01";
  auto repository = c.read(repositoryProvider);
  repository->addExpense(30000, "rent", day, "cash");
  const std::string gone = repository->addExpense(50000, "transport", day, "upi");
  repository->addExpense(20000, "rent", day, "cash");
  repository->cancelExpense(gone);
  // All three expenses are listed, but the total is 30000 + 20000 = 50000. With the cancelled one
  // counted it would be 100000.
  const ExpenseMonth m = monthWhen(month, 3, 50000);
  using Split = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(ExpensesModel::categoriesByAmount(m), (Split{{"rent", 50000}}));
}

// The expenses with a cancel button.
int cancellable(const ExpensesScreen* screen) {
  int n = 0;
  for (const RowFace& face : screen->list()->faces()->rows())
    for (const RowButton& button : face.buttons) n += button.key == "cancelExpense";
  return n;
}

// A button that does not exist and one that is hidden both count as no. Visibility is taken
// relative to the screen, so it does not depend on the page window itself being shown.
bool adds(const ExpensesScreen* screen) {
  const auto* add = screen->findChild<QPushButton*>("addExpense");
  return add && add->isVisibleTo(screen);
}

TEST_F(ExpensesOnShop, WithoutTheRightToEditThePageShowsNoAddAndNoCancelButtons) {
  const std::string month = businessToday(c).substr(0, 7);
  const std::string id =
      c.read(repositoryProvider)->addExpense(30000, "rent", month + "-01", "cash");
  auto* screen = new ExpensesScreen(c, &page);
  page.show();
  monthWhen(month, 1, 30000);
  // A hidden list counts as no tiles, whatever rows its model still holds.
  auto tiles = [&] {
    return screen->list()->isVisibleTo(screen) ? faceKeys(screen->list()).size() : 0;
  };
  ASSERT_TRUE(env.waitFor([&] { return tiles() == 1; }));
  const RowFace& tile = faceOf(screen->list(), id);
  EXPECT_EQ(tile.title, "Rent");
  EXPECT_EQ(tile.figure, "₹300.00");
  EXPECT_FALSE(tile.titleStruck);
  EXPECT_TRUE(adds(screen));
  EXPECT_EQ(cancellable(screen), 1);
  tapButton(screen->list(), id, "cancelExpense");
  QDialog* ask = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (ask = page.findChild<QDialog*>("cancel-expense-dialog")); }));
  // One tap on a row's button must not be handled twice, which would put a second dialog on top of
  // the first.
  EXPECT_EQ(page.findChildren<QDialog*>("cancel-expense-dialog").size(), 1) << "asked once";
  // Turning the question down leaves the expense active, and the checks below need an expense that
  // an editor could still cancel.
  ask->reject();

  // The first viewer lacks the right to expenses. The second has it, but in a shop that cannot be
  // written to.
  const struct {
    std::vector<std::string> rights;
    bool canWrite;
  } viewers[] = {{{"billing", "reports"}, true}, {editor, false}};
  for (const auto& v : viewers) {
    // Goes back to the editor before each viewer and waits for the buttons. Without this the
    // second viewer would start from a page that already hides them, and the wait for them to go
    // would prove nothing.
    env.publish(sessionWith({person("u1", {kShopA}, editor)}, "u1", shop(kShopA)));
    ASSERT_TRUE(env.waitFor([&] { return adds(screen); }));
    env.publish(sessionWith({person("u1", {kShopA}, v.rights)}, "u1", shop(kShopA, v.canWrite)));
    ASSERT_TRUE(env.waitFor([&] { return !adds(screen); }));
    EXPECT_EQ(tiles(), 1U) << "every expense still shows";
    EXPECT_EQ(cancellable(screen), 0);
  }

  env.publish(sessionWith({person("u1", {kShopA}, editor)}, "u1", shop(kShopA)));
  ASSERT_TRUE(env.waitFor([&] { return cancellable(screen) == 1; }));
  // Cancels through the repository and not the dialog, so the open page has to pick the change up
  // from the data.
  c.read(repositoryProvider)->cancelExpense(id);
  ASSERT_TRUE(env.waitFor([&] { return faceOf(screen->list(), id).titleStruck; }));
  EXPECT_TRUE(faceOf(screen->list(), id).figureStruck);
  EXPECT_EQ(faceOf(screen->list(), id).lines.back(), "Cancelled");
  EXPECT_EQ(cancellable(screen), 0) << "a cancelled expense has no cancel button";
}

TEST_F(ExpensesOnShop, AMonthOfThousandsHoldsFewWidgetsAndAnExpenseSavedKeepsScrollRowAndChip) {
  const std::string month = businessToday(c).substr(0, 7);
  // Makes e0001 to e3000, each worth 100 paise times its number, with even numbers as rent and odd
  // ones as transport. The padded ids sort as text in the same order as the numbers.
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
          "INSERT INTO expenses (id, category, amount_paise, mode, paid_on) "
          "SELECT printf('e%04d', i), CASE i % 2 WHEN 0 THEN 'rent' ELSE 'transport' END, "
          "100 * i, 'cash', ? FROM n",
          {month + "-01"});
  // A widget gets the keyboard focus only in the active window, so the focus checks below depend
  // on this.
  QApplication::setActiveWindow(&page);
  page.resize(800, 700);
  auto* screen = new ExpensesScreen(c, &page);
  screen->resize(800, 700);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return screen->list()->faces()->rowCount() == 3000; }));
  // Far fewer widgets than the 3000 rows, so a row cannot have a widget of its own.
  EXPECT_LT(screen->findChildren<QWidget*>().size(), 200);

  auto* scroll = screen->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A scroll bar cuts a value down to its maximum, so the list needs its full height before 40000
  // can be set.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 50000; }));
  // Done before the scroll value is set, because a row made current may scroll itself into view
  // and move the bar.
  screen->list()->setCurrentIndex(screen->list()->faces()->indexOf("e1500"));
  scroll->verticalScrollBar()->setValue(40000);
  auto* rent = screen->findChild<QPushButton*>("catRent");
  ASSERT_NE(rent, nullptr);
  rent->setFocus();
  ASSERT_TRUE(rent->hasFocus());
  // The spy and the widget count start only now, so the first filling of the page is not held
  // against the update.
  QSignalSpy resets(screen->list()->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Dated today, the new expense becomes the first row, above the current one, and brings the
  // month its first repairs. Both the list and the categories change, so the scroll place, the
  // current row and the chip all have to be held through it.
  const std::string saved =
      c.read(repositoryProvider)->addExpense(5000, "repairs", businessToday(c), "cash");
  ASSERT_TRUE(env.waitFor([&] { return firstKey(screen->list()) == saved; }));
  // Gives late updates time to run, so that a reset or a jump after the row's arrival is caught
  // too.
  env.settle(300);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 40000);
  EXPECT_EQ(screen->list()->currentKey(), "e1500");
  // Compares the pointer: the chip has to be the same widget as before, since a rebuilt one with
  // the same name would have lost the focus.
  ASSERT_EQ(screen->findChild<QPushButton*>("catRent"), rent);
  EXPECT_TRUE(rent->hasFocus());
  EXPECT_LT(made.count, 100);
  EXPECT_LT(screen->findChildren<QWidget*>().size(), 200);
}

TEST_F(ExpensesOnShop, SteppingBackAMonthByKeyboardKeepsTheArrowAndItsFocus) {
  QApplication::setActiveWindow(&page);
  auto* screen = new ExpensesScreen(c, &page);
  page.show();
  auto* back = screen->findChild<QToolButton*>("month-back");
  ASSERT_TRUE(env.waitFor([&] { return screen->findChild<QWidget*>("noExpensesYet"); }));
  back->setFocus();
  ASSERT_TRUE(back->hasFocus());
  const std::string now = screen->model().month();
  // Space presses the focused button. The month is read right after it without a wait, so the
  // model has to step within the press itself, while the total may follow later.
  QTest::keyClick(back, Qt::Key_Space);
  EXPECT_NE(screen->model().month(), now);
  ASSERT_TRUE(
      env.waitFor([&] { return screen->findChild<QLabel*>("monthTotal")->isVisibleTo(screen); }));
  env.settle(100);
  EXPECT_EQ(screen->findChild<QToolButton*>("month-back"), back);
  EXPECT_TRUE(back->hasFocus());
}

TEST_F(ExpensesOnShop, TheSheetSavesOnlyWithACategoryAndRecordsTheExpense) {
  page.show();
  AddExpenseSheet* sheet = showAddExpense(&page, c);
  auto* save = sheet->findChild<QPushButton*>("save");
  ASSERT_TRUE(save);
  EXPECT_FALSE(save->isEnabled());
  // A category alone turns Save on, with the amount still empty. The amount is checked only on the
  // click, which is why the bad one below can be sent and then refused.
  sheet->findChild<QPushButton*>("catTeaSnacks")->click();
  EXPECT_TRUE(save->isEnabled());
  auto* amount = sheet->findChild<QLineEdit*>("amount");
  amount->setText("12.345");
  save->click();
  EXPECT_TRUE(sheet->isVisible()) << "a bad amount keeps the sheet";
  EXPECT_FALSE(sheet->findChild<QLabel*>("amount-error")->isHidden());
  amount->setText("1,200.5");
  sheet->findChild<QLineEdit*>("note")->setText("  ");
  // The same sheet is saved again after the refusal, so a failed check must not leave it unusable.
  save->click();

  const std::string month = businessToday(c).substr(0, 7);
  // Exactly one row with 1200.50 rupees also shows that the refused first click stored nothing.
  const ExpenseMonth m = monthWhen(month, 1, 120050);
  const Expense& e = m.expenses.at(0);
  EXPECT_EQ(e.category, "tea_snacks");
  // Neither the mode nor the date was touched in the sheet, so this and the next check pin what it
  // starts with: cash and the business's today.
  EXPECT_EQ(e.mode, "cash");
  EXPECT_EQ(e.paidOn, businessToday(c));
  EXPECT_EQ(e.note, std::nullopt) << "a note of blanks is none";
}

}  // namespace
}  // namespace morvane
