// The credit limit line and the question before a bill takes a party over its limit.
#include "features/parties/credit_limit.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

// A balance equal to the limit is still within it: 100000 of 100000 paise is not red, 100001 is. A
// limit of 0 is a real limit, which one paisa breaks, while no limit gives no line. A party with
// money in its favour, -5000, is shown as owing ₹0.00.
TEST(CreditLimitLine, OwesTheBalanceOfTheLimitAndTurnsRedOnlyAboveIt) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const UserGrid anyone;
  struct Case {
    std::int64_t balance;
    std::optional<std::int64_t> limit;
    std::optional<CreditLimitLine> line;
  } cases[] = {
      {100000, 100000, CreditLimitLine{"Owes ₹1,000.00 of ₹1,000.00 limit", false}},
      {100001, 100000, CreditLimitLine{"Owes ₹1,000.01 of ₹1,000.00 limit", true}},
      {1, 0, CreditLimitLine{"Owes ₹0.01 of ₹0.00 limit", true}},
      {-5000, 100000, CreditLimitLine{"Owes ₹0.00 of ₹1,000.00 limit", false}},
      {0, 0, CreditLimitLine{"Owes ₹0.00 of ₹0.00 limit", false}},
      {5000, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(creditLimitLine(en, c.balance, c.limit, anyone), c.line) << c.balance;

  // The limit line would reveal the balance, so a user who may view parties but has no right on
  // their balance gets no line at all.
  const UserGrid hidden(GridPermissions{{"party_balance", {}}, {"parties", {"view"}}}, "all",
                        std::nullopt, {});
  EXPECT_EQ(creditLimitLine(en, 5000, 100000, hidden), std::nullopt);
  const UserGrid full(GridPermissions{{"party_balance", {"full"}}}, "all", std::nullopt, {});
  EXPECT_NE(creditLimitLine(en, 5000, 100000, full), std::nullopt);
}

// The scope is set on the page, and the page is declared first because the scope takes its
// address. Members are destroyed in reverse, so the scope goes before the page.
class CreditLimitWidgets : public ::testing::Test {
 protected:
  QWidget page;
  TextScope scope{&page, "en"};
};

TEST_F(CreditLimitWidgets, TheTextIsHiddenWithoutALimit) {
  // The page is the parent, but the text lives on the stack and is gone before the page. The page
  // is not shown in this test, so isHidden() is the check that tells the two texts apart.
  CreditLimitText over(100001, 100000, UserGrid(), &page);
  EXPECT_EQ(over.objectName(), "credit-limit-used");
  EXPECT_TRUE(over.over());
  EXPECT_FALSE(over.isHidden());
  CreditLimitText none(100001, std::nullopt, UserGrid(), &page);
  EXPECT_TRUE(none.isHidden());
  EXPECT_TRUE(none.text().isEmpty());
}

// Escape and the button to keep editing must both answer no. The final list also shows that each
// dialog answers exactly once, since a second answer would make it longer.
TEST_F(CreditLimitWidgets, OnlySaveAnywayAnswersYes) {
  page.show();
  std::vector<bool> answers;
  auto ask = [&] {
    return confirmCreditLimit(&page, 100000, "Ram Lal", 5000, 105000,
                              [&](bool yes) { answers.push_back(yes); });
  };
  QDialog* first = ask();
  EXPECT_NE(first->findChild<QLabel*>(), nullptr);
  QTest::keyClick(first, Qt::Key_Escape);
  QTest::qWait(10);
  QDialog* second = ask();
  QTest::mouseClick(second->findChild<QPushButton*>("credit-save-anyway"), Qt::LeftButton);
  QDialog* third = ask();
  QTest::mouseClick(third->findChild<QPushButton*>("credit-keep-editing"), Qt::LeftButton);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
}

TEST_F(CreditLimitWidgets, TheQuestionNamesThePartyAndTheThreeAmounts) {
  // The amounts go in as limit, excess and new balance: 100000, 5000 and 105000 paise. No callback
  // is given, and the dialog must still close by reject().
  QDialog* dialog = confirmCreditLimit(&page, 100000, "Ram Lal", 5000, 105000, {});
  QStringList texts;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(
      "Ram Lal will owe ₹1,050.00, ₹50.00 over the ₹1,000.00 credit limit. Save anyway?"))
      << texts.join(" | ").toStdString();
  dialog->reject();
}

}  // namespace
}  // namespace morvane
