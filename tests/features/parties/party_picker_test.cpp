// The party picker over the live party list: its title, the add row by the user's
// rights, Enter taking the first match and choosing a row.
#include "features/parties/party_picker.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/party_providers.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane::business_test {
namespace {

class PartyPickerTest : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::optional<std::optional<std::string>> answer;
  std::string ram, raju;

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name) VALUES (?, 'Shop A')", {std::string(kShopA)});
    PartyInput in;
    in.name = "Raju";
    raju = c.read(repositoryProvider)->addParty(in);
    in.name = "ram lal";
    ram = c.read(repositoryProvider)->addParty(in);
  }
  PartyPicker* open(bool isIn) {
    return showPartyPicker(&page, c, isIn, [this](auto result) { answer = result; });
  }
};

TEST_F(PartyPickerTest, EnterTakesTheFirstPartyInNameOrderAndNothingWithoutAMatch) {
  auto* picker = open(true);
  EXPECT_EQ(picker->windowTitle(), "Who is it from?");
  auto* search = picker->findChild<QLineEdit*>("pick-search");
  search->setText("zz");
  ASSERT_TRUE(env.waitFor([&] { return picker->model().parties().has_value(); }));
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_FALSE(answer.has_value()) << "no match: the picker stays";
  search->setText("RA");
  ASSERT_TRUE(env.waitFor([&] {
    const auto& list = picker->model().parties();
    return list && list->size() == 2;
  }));
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, raju);
}

TEST_F(PartyPickerTest, TheAddRowCarriesTheSearchAndNeedsARightToAdd) {
  auto* picker = open(false);
  EXPECT_EQ(picker->windowTitle(), "Who did you pay?");
  picker->findChild<QLineEdit*>("pick-search")->setText("Ram Lal");
  QTest::mouseClick(picker->findChild<QPushButton*>("pick-add-party"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, addPartyRequest("Ram Lal"));

  auto s = env.session();
  s.users[0].rights[kShopA] = {"reports"};
  env.publish(s);
  env.settle();
  EXPECT_EQ(open(true)->findChild<QPushButton*>("pick-add-party"), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
