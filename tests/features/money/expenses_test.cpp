// The expenses page and its add-expense sheet: the month and filter rules, the sheet's
// amount check, the month's figures on a real business, and who sees the add and cancel
// buttons.
#include "features/money/expenses_screen.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "features/invoices/shop_page.h"
#include "features/money/add_expense_sheet.h"
#include "features/money/expense_categories.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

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
  EXPECT_EQ(expenseModeLabel(en, "cheque"), "Cash");
}

TEST(ExpensesModel, MonthsStopAtTheCurrentOneAndTheFilterStaysAcrossThem) {
  ExpensesModel model("2026-01-20");
  EXPECT_EQ(model.month(), "2026-01");
  EXPECT_FALSE(model.canGoForward());
  model.forward();
  EXPECT_EQ(model.month(), "2026-01");
  model.setFilter("rent");
  model.back();
  EXPECT_EQ(model.month(), "2025-12");
  EXPECT_TRUE(model.canGoForward());
  EXPECT_EQ(model.filter(), "rent");

  ExpenseMonth month;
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
  month.byCategory = {{"tea_snacks", 200}, {"rent", 900}, {"repairs", 200}, {"transport", 400}};
  using Split = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(ExpensesModel::categoriesByAmount(month),
            (Split{{"rent", 900}, {"transport", 400}, {"tea_snacks", 200}, {"repairs", 200}}));
  EXPECT_EQ(ExpensesModel::chipCategories(month),
            (std::vector<std::string>{"tea_snacks", "rent", "repairs", "transport"}));
}

TEST(ExpensesModel, TilesShowTheCancelledStateAndTheCancelButtonOnlyForAnEditor) {
  ExpensesModel model("2026-01-20");
  model.setAccess(true, {"expenses"});
  auto active = expense("e1", "rent", 150000);
  active.note = "January";
  active.createdByName = "Asha";
  const ExpenseTile tile = model.tileOf(en, active);
  EXPECT_EQ(tile.lines, (std::vector<std::string>{"05/01/2026 \u00b7 UPI", "January", "By Asha"}));
  EXPECT_TRUE(tile.cancellable);
  const ExpenseTile gone = model.tileOf(en, expense("e2", "rent", 100, "cancelled"));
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
  for (const char* bad : {"0", "0.00", "12.345", "abc", ""}) {
    AddExpenseForm form("2026-01-20");
    form.setCategory("rent");
    form.setAmountText(bad);
    EXPECT_EQ(form.amountError(en), invalid) << bad;
    EXPECT_EQ(form.result(), std::nullopt) << bad;
  }
  AddExpenseForm form("2026-01-20");
  form.setAmountText("1,200.5");
  EXPECT_FALSE(form.canSave());
  EXPECT_EQ(form.result(), std::nullopt) << "no category yet";
  form.setCategory("transport");
  form.setNoteText("   ");
  form.setMode("bank");
  form.setAccountId("a1");
  form.setDate(2025, 3, 7);
  EXPECT_EQ(form.result(),
            (AddedExpense{"transport", 120050, "bank", "2025-03-07", "", std::string("a1")}));
  form.setMode("upi");
  EXPECT_EQ(form.accountId(), std::nullopt);
  EXPECT_EQ(form.accountKind(), "bank");
  form.setMode("cash");
  EXPECT_EQ(form.accountKind(), "cash");
}

using namespace business_test;

class ExpensesOnShop : public ShopPage {
 protected:
  const std::vector<std::string> editor{"billing", "expenses"};
  void SetUp() override {
    ShopPage::SetUp();
    env.publish(sessionWith({person("u1", {kShopA}, editor)}, "u1", shop(kShopA)));
  }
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
  const std::string month = businessToday(c).substr(0, 7);
  const std::string day = month + "-01";
  auto repository = c.read(repositoryProvider);
  repository->addExpense(30000, "rent", day, "cash");
  const std::string gone = repository->addExpense(50000, "transport", day, "upi");
  repository->addExpense(20000, "rent", day, "cash");
  repository->cancelExpense(gone);
  const ExpenseMonth m = monthWhen(month, 3, 50000);
  using Split = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(ExpensesModel::categoriesByAmount(m), (Split{{"rent", 50000}}));
}

TEST_F(ExpensesOnShop, WithoutTheRightToEditThePageShowsNoAddAndNoCancelButtons) {
  const std::string month = businessToday(c).substr(0, 7);
  c.read(repositoryProvider)->addExpense(30000, "rent", month + "-01", "cash");
  auto* screen = new ExpensesScreen(c, &page);
  page.show();
  monthWhen(month, 1, 30000);
  auto tiles = [&] {
    return screen->findChildren<QFrame*>(QRegularExpression("^expense-[0-9a-f-]+$"));
  };
  ASSERT_TRUE(env.waitFor([&] { return tiles().size() == 1; }));
  EXPECT_TRUE(screen->findChild<QPushButton*>("addExpense"));
  EXPECT_EQ(screen->findChildren<QToolButton*>("cancelExpense").size(), 1);

  const struct {
    std::vector<std::string> rights;
    bool canWrite;
  } viewers[] = {{{"billing", "reports"}, true}, {editor, false}};
  for (const auto& v : viewers) {
    env.publish(sessionWith({person("u1", {kShopA}, editor)}, "u1", shop(kShopA)));
    ASSERT_TRUE(env.waitFor([&] { return screen->findChild<QPushButton*>("addExpense"); }));
    env.publish(sessionWith({person("u1", {kShopA}, v.rights)}, "u1", shop(kShopA, v.canWrite)));
    ASSERT_TRUE(env.waitFor([&] { return !screen->findChild<QPushButton*>("addExpense"); }));
    EXPECT_EQ(tiles().size(), 1) << "every expense still shows";
    EXPECT_TRUE(screen->findChildren<QToolButton*>("cancelExpense").isEmpty());
  }
}

TEST_F(ExpensesOnShop, TheSheetSavesOnlyWithACategoryAndRecordsTheExpense) {
  page.show();
  AddExpenseSheet* sheet = showAddExpense(&page, c);
  auto* save = sheet->findChild<QPushButton*>("save");
  ASSERT_TRUE(save);
  EXPECT_FALSE(save->isEnabled());
  sheet->findChild<QPushButton*>("catTeaSnacks")->click();
  EXPECT_TRUE(save->isEnabled());
  auto* amount = sheet->findChild<QLineEdit*>("amount");
  amount->setText("12.345");
  save->click();
  EXPECT_TRUE(sheet->isVisible()) << "a bad amount keeps the sheet";
  EXPECT_FALSE(sheet->findChild<QLabel*>("amount-error")->isHidden());
  amount->setText("1,200.5");
  sheet->findChild<QLineEdit*>("note")->setText("  ");
  save->click();

  const std::string month = businessToday(c).substr(0, 7);
  const ExpenseMonth m = monthWhen(month, 1, 120050);
  const Expense& e = m.expenses.at(0);
  EXPECT_EQ(e.category, "tea_snacks");
  EXPECT_EQ(e.mode, "cash");
  EXPECT_EQ(e.paidOn, businessToday(c));
  EXPECT_EQ(e.note, std::nullopt) << "a note of blanks is none";
}

}  // namespace
}  // namespace morvane
