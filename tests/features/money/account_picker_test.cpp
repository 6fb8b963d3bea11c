// The money places behind a payment mode, their labels, and when the picker shows.
#include "features/money/account_picker.h"

#include <gtest/gtest.h>
#include <QComboBox>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/live/setup_providers.h"

namespace morvane::business_test {
namespace {

// A place without an id is the general place of its kind; one with an id is an account the
// business added.
MoneyAccountBalance placeOf(const std::string& kind, std::optional<std::string> id = std::nullopt,
                            std::optional<std::string> name = std::nullopt,
                            std::optional<std::string> last4 = std::nullopt) {
  MoneyAccountBalance p;
  p.kind = kind;
  p.id = std::move(id);
  p.name = std::move(name);
  p.last4 = std::move(last4);
  return p;
}

TEST(AccountLabel, NamesTheGeneralPlacesAndShowsTheLastFourDigits) {
  const AppLocalizations texts = lookupAppLocalizations("en");
  EXPECT_EQ(accountLabel(texts, placeOf("cash")), "Cash in hand");
  EXPECT_EQ(accountLabel(texts, placeOf("bank")), "Bank / UPI");
  EXPECT_EQ(accountLabel(texts, placeOf("bank", "a1", "HDFC", "1234")), "HDFC \u2022\u20221234");
  // UPI, bank and cheque payments share the places of kind "bank". Only cash has a kind of its own
  // here.
  for (const char* mode : {"upi", "bank", "cheque"}) EXPECT_EQ(accountKindFor(mode), "bank");
  EXPECT_EQ(accountKindFor("cash"), "cash");
}

// The order of the members matters: env is built from base, and c refers to a container that env
// owns, so each has to be declared after the one it uses.
class AccountPickerTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();
  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name) VALUES (?, 'Shop A')", {std::string(kShopA)});
  }
  // Counts the places of both kinds together. The two general ones are there without any account,
  // so one added account makes 3.
  bool waitForPlaces(std::size_t n) {
    return env.waitFor([&] {
      const auto v = c.read(moneyAccountsProvider);
      return v.hasValue() && v.value().size() == n;
    });
  }
};

TEST_F(AccountPickerTest, ShowsOnlyWithTwoPlacesOfItsKindAndDropsADeletedChoice) {
  ASSERT_TRUE(waitForPlaces(2));
  QWidget form;
  // The picker is given "a1" before that account exists. It stays hidden, but it keeps the choice
  // and selects "Drawer 2" once the account arrives.
  AccountPicker cash(c, lookupAppLocalizations("en"), "cash", std::string("a1"), nullptr, &form);
  EXPECT_TRUE(cash.isHidden()) << "only the general cash place";

  auto db = c.read(databaseProvider);
  db->execute("INSERT INTO money_accounts (id, name, kind) VALUES ('a1', 'Drawer 2', 'cash')");
  ASSERT_TRUE(waitForPlaces(3));
  EXPECT_FALSE(cash.isHidden());
  EXPECT_EQ(cash.field()->objectName(), "account-picker-cash");
  ASSERT_EQ(cash.field()->count(), 2);
  EXPECT_EQ(cash.field()->itemText(0), "Cash in hand");
  EXPECT_EQ(cash.field()->currentText(), "Drawer 2");

  // The row stays in the table and is only marked as deleted, so the number of places falls back
  // to 2.
  db->execute("UPDATE money_accounts SET deleted_at = 1 WHERE id = 'a1'");
  ASSERT_TRUE(waitForPlaces(2));
  EXPECT_EQ(offeredAccount(c.read(moneyAccountsProvider).value(), "cash", std::string("a1")),
            std::nullopt)
      << "a deleted account is passed on as the general place";
}

}  // namespace
}  // namespace morvane::business_test
