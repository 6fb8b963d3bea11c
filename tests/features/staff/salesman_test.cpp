// Who may be chosen as salesman, and the salesman a new bill starts with.
#include "features/staff/salesman.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>

#include "app/business/business_test_env.h"
#include "app/live/setup_providers.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"
#include "features/staff/salesman_dropdown.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

// Signs in u1 of two people in one shop. The members initialize in the order they are declared:
// env is built from base, and c refers into env, so this order must stay.
class SalesmanTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA}), person("u2", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name) VALUES (?, 'Shop A')", {std::string(kShopA)});
    // The manual clock stands at its start; leaving dates are set around that day.
    const std::string today = businessToday();
    // The four rows cover the cases: s1 has no leaving date, s2 is linked to user u2, s3 leaves
    // today and s4 left long ago.
    db->execute(
        "INSERT INTO staff (id, name, user_id, left_on) VALUES "
        "('s1', 'Anil', NULL, NULL), ('s2', 'Bina', 'u2', NULL), "
        "('s3', 'Chetan', NULL, ?), ('s4', 'Dev', NULL, '2000-01-01')",
        {today});
    // The provider follows the table with a delay, so no test may start before all four rows have
    // arrived.
    ASSERT_TRUE(env.waitFor([&] {
      const auto staff = c.read(allStaffProvider);
      return staff.hasValue() && staff.value().size() == 4;
    }));
  }
  // Takes the day from the scheduler's clock, not the wall clock, so the leaving date of s3
  // matches the day the app code sees.
  std::string businessToday() {
    return BusinessDate::of(DateTime::fromUnixMillis(env.scheduler().now()));
  }
  // Goes through the notifier instead of writing the preference, which lets a test see the
  // preference follow.
  void last(const std::string& id) {
    c.read(lastSalesmanProvider);
    c.notifier(lastSalesmanProvider).set(id);
  }
};

TEST_F(SalesmanTest, SomeoneLeavingTodayIsOfferedAndSomeoneWhoLeftIsNot) {
  SalesmanDropdown dropdown(c, lookupAppLocalizations("en"), std::string("s4"), nullptr);
  QStringList shown;
  for (int i = 0; i < dropdown.count(); ++i) shown << dropdown.itemText(i);
  EXPECT_EQ(shown, (QStringList{"No salesman", "Anil", "Bina", "Chetan"}));
  EXPECT_EQ(dropdown.currentIndex(), 0) << "a salesman who left shows as none";
  EXPECT_EQ(dropdown.objectName(), "bp-salesman");
  // Names are looked up among all staff, so one who left still has a name, while an unknown id
  // gives an empty string.
  EXPECT_EQ(salesmanName(c.read(allStaffProvider).value(), "s4"), "Dev");
  EXPECT_EQ(salesmanName(c.read(allStaffProvider).value(), "s9"), "");
}

TEST_F(SalesmanTest, AStaffChangeFillsTheListAgainOnlyWhenWhatItOffersChanged) {
  SalesmanDropdown dropdown(c, lookupAppLocalizations("en"), std::string("s1"), nullptr);
  int refills = 0;
  // Filling the list again removes its old rows first, so this signal counts the refills.
  QObject::connect(dropdown.model(), &QAbstractItemModel::rowsRemoved, [&] { ++refills; });
  auto db = c.read(databaseProvider);
  const auto nameOf = [&](const char* id) {
    return salesmanName(c.read(allStaffProvider).value(), id);
  };

  db->execute("UPDATE staff SET name = 'Dev R' WHERE id = 's4'");
  // Waiting for the new name proves the change has arrived; without it a count of zero would mean
  // nothing.
  ASSERT_TRUE(env.waitFor([&] { return nameOf("s4") == "Dev R"; }));
  EXPECT_EQ(refills, 0) << "someone who left is not offered, so the list stays as it is";
  EXPECT_EQ(dropdown.currentText(), "Anil");

  db->execute("UPDATE staff SET name = 'Bina K' WHERE id = 's2'");
  ASSERT_TRUE(env.waitFor([&] { return nameOf("s2") == "Bina K"; }));
  EXPECT_GT(refills, 0);
  EXPECT_EQ(dropdown.itemText(2), "Bina K");
  EXPECT_EQ(dropdown.currentText(), "Anil");
}

TEST_F(SalesmanTest, TheSignedInPersonsOwnStaffMemberWinsOverTheLastSalesman) {
  last("s1");
  // No staff row is linked to u1, so the last salesman is used.
  EXPECT_EQ(defaultSalesman(c), std::optional<std::string>("s1"));
  last("s4");
  EXPECT_EQ(defaultSalesman(c), std::nullopt) << "the last salesman has left";
  EXPECT_TRUE(env.waitFor([&] {
    return env.preferences().getString(kLastSalesmanKey) == std::optional<std::string>("s4");
  }));

  // The last salesman is still s4 here; s2 comes from the link to u2 alone.
  auto s = env.session();
  s.activeUserId = "u2";
  env.publish(s);
  EXPECT_EQ(defaultSalesman(c), std::optional<std::string>("s2"));
}

}  // namespace
}  // namespace morvane::business_test
