// TDS and TCS: the switches of the business row, the active rates, and the rate dialog
// with what it stores.
#include "features/tds_tcs/tds_tcs_rate_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/setup_providers.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane::business_test {
namespace {

// Checks TDS and TCS rates at three levels: the dialog's model alone, the providers that read
// switches and rates from the database, and the dialog with what it saves. Rates are whole
// thousandths of a percent, and the helper here builds one to prefill the dialog with. The
// database tests first insert a business row through business(), then wait for the providers to
// catch up before they read. The dialog reports through a callback, with the id of the saved rate
// or with nothing.
TdsTcsRate rateOf(std::int64_t milli, bool active = true) {
  TdsTcsRate r;
  r.id = "r1";
  r.kind = "tds";
  r.name = "Rent";
  r.rateMilliPct = milli;
  r.isActive = active;
  return r;
}

TEST(TdsTcsRateDialogModel, PrefillsTheRateAndSavesOnlyANamedReadablePercent) {
  const AppLocalizations en = lookupAppLocalizations("en");
  // 75 thousandths read as 0.075, and 10000 as "10" without trailing zeros.
  EXPECT_EQ(TdsTcsRateDialogModel("tds", rateOf(75)).percent, "0.075");
  EXPECT_EQ(TdsTcsRateDialogModel("tds", rateOf(10000)).percent, "10");
  EXPECT_EQ(TdsTcsRateDialogModel("tds", rateOf(75)).title(en), "Change rate");
  EXPECT_EQ(TdsTcsRateDialogModel("tcs", std::nullopt).title(en), "Add TCS rate");

  // bad and result are separate because a form can be unready without being wrong: an empty
  // percent or a blank name shows no percent error, yet it cannot be saved.
  struct Case {
    const char* name;
    const char* percent;
    bool bad;
    std::optional<TdsTcsRateResult> result;
  } cases[] = {
      {" Rent ", "12.5", false, TdsTcsRateResult{"Rent", 12500}},
      {"Rent", "0,1", false, TdsTcsRateResult{"Rent", 100}},
      {"Rent", "12.5555", true, std::nullopt},
      {"Rent", "0", true, std::nullopt},
      {"Rent", "", false, std::nullopt},
      {"  ", "2", false, std::nullopt},
  };
  // "12.5" gives 12500, and "0,1" gives 100 because a comma is taken as the decimal point.
  // "12.5555" would be 12555.5 thousandths, which a whole number cannot hold, so it is bad, as is
  // zero. The name is stored without the spaces around it.
  for (const auto& c : cases) {
    TdsTcsRateDialogModel m("tds", std::nullopt);
    m.name = c.name;
    m.percent = c.percent;
    EXPECT_EQ(m.percentBad(), c.bad) << c.percent;
    EXPECT_EQ(m.canSave(), c.result.has_value()) << c.name << c.percent;
    EXPECT_EQ(m.result(), c.result) << c.name << c.percent;
  }
}

class TdsTcsTest : public ::testing::Test {
 protected:
  // Declared before page, so page and the dialogs it owns are destroyed while the container still
  // exists.
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  void business(const char* taxSettings) {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO business (id, name, gst_mode, tax_settings) VALUES (?, 'A', "
            "'regular', ?)",
            {std::string(kShopA), std::string(taxSettings)});
    // Waits until the provider has both loaded and found the row. A failed ASSERT here leaves only
    // this helper, not the test that called it.
    ASSERT_TRUE(env.waitFor([&] {
      const auto row = c.read(businessProvider);
      return row.hasValue() && row.value().has_value();
    }));
  }
  bool on(const std::string& kind) { return c.read(tdsTcsOnProvider(kind)); }
  bool switchOn(const std::string& kind) { return c.read(tdsTcsSwitchProvider(kind)); }
};

TEST_F(TdsTcsTest, TheSwitchesFollowTheBusinessRowAndAreOffWithoutOne) {
  // Waits for the provider to have loaded without a row; otherwise "off" could merely mean that
  // nothing had been read yet.
  ASSERT_TRUE(env.waitFor([&] { return c.read(businessProvider).hasValue(); }));
  for (const char* kind : {"tds", "tcs"}) {
    EXPECT_FALSE(on(kind)) << kind;
    EXPECT_FALSE(switchOn(kind)) << kind;
  }
  business(R"({"tcs":true})");
  EXPECT_FALSE(on("tds")) << "no tds key";
  EXPECT_TRUE(on("tcs"));
  EXPECT_TRUE(switchOn("tcs"));
  EXPECT_TRUE(switchOn("any other kind")) << "reads the TCS switch";
}

TEST_F(TdsTcsTest, AnInactiveRateIsListedButNotOffered) {
  // Neither switch is set here, and the rates are still saved and listed.
  business("{}");
  auto repo = c.read(repositoryProvider);
  // One rate to offer, one that differs by being inactive and one that differs by its kind, so the
  // list for "tds" has to filter on both.
  repo->saveTdsTcsRate(std::nullopt, true, "tds", 1000, "Fees");
  repo->saveTdsTcsRate(std::nullopt, false, "tds", 2000, "Old");
  repo->saveTdsTcsRate(std::nullopt, true, "tcs", 100, "Goods");
  ASSERT_TRUE(env.waitFor([&] {
    const auto all = c.read(tdsTcsRatesProvider);
    return all.hasValue() && all.value().size() == 3;
  }));
  const auto active = c.read(activeTdsTcsRatesProvider(std::string("tds")));
  ASSERT_TRUE(active.hasValue());
  ASSERT_EQ(active.value().size(), 1u);
  EXPECT_EQ(active.value()[0].name, "Fees");
}

TEST_F(TdsTcsTest, TheDialogStoresTheRateAndAnEditedInactiveRateStaysInactive) {
  business("{}");
  const std::string id =
      c.read(repositoryProvider)->saveTdsTcsRate(std::nullopt, false, "tds", 75, "Rent");
  ASSERT_TRUE(env.waitFor([&] {
    const auto all = c.read(tdsTcsRatesProvider);
    return all.hasValue() && all.value().size() == 1;
  }));
  // A copy of the rate as first stored, taken after the wait because value() needs a loaded list.
  const TdsTcsRate stored = c.read(tdsTcsRatesProvider).value()[0];

  // The outer optional tells whether the dialog has answered at all, the inner one whether it
  // saved something.
  std::optional<std::optional<std::string>> answer;
  auto* dialog = showTdsTcsRateDialog(
      &page, c, "tds", [&](std::optional<std::string> saved) { answer = saved; }, stored);
  auto* percent = dialog->findChild<QLineEdit*>("tt-rate-percent");
  auto* save = dialog->findChild<QPushButton*>("tt-rate-save");
  EXPECT_EQ(percent->text(), "0.075");
  percent->setText("12.5555");
  EXPECT_FALSE(save->isEnabled());
  QTest::keyClick(percent, Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible()) << "Enter does nothing while Save is off";
  percent->setText("2");
  QTest::keyClick(percent, Qt::Key_Return);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  // The same id comes back: the stored rate was changed in place, with no second one added.
  EXPECT_EQ(*answer, id);
  // Read from the table itself, so the check does not depend on a provider having been refreshed.
  // The "2" typed above is stored as 2000.
  const auto rows = c.read(databaseProvider)
                        ->select(c.read(databaseProvider)->tdsTcsRates(), "WHERE id = ?", {id});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rateMilliPct, 2000);
  EXPECT_FALSE(rows[0].isActive);
}

TEST_F(TdsTcsTest, CancellingOrARefusalAnswersNothing) {
  business("{}");
  std::vector<std::optional<std::string>> answers;
  auto* dialog =
      showTdsTcsRateDialog(&page, c, "tds", [&](auto saved) { answers.push_back(saved); });
  dialog->reject();
  ASSERT_TRUE(env.waitFor([&] { return answers.size() == 1; }));

  // A user without "settings" is refused by the repository.
  auto s = env.session();
  // s is a copy of the session; the change of rights takes effect with publish, and the next
  // dialog is opened after that has settled.
  s.users[0].rights[kShopA] = {"billing"};
  env.publish(s);
  env.settle();
  dialog = showTdsTcsRateDialog(&page, c, "tcs", [&](auto saved) { answers.push_back(saved); });
  // Both fields are filled in validly so that Save is enabled and the click gets as far as the
  // repository, which then refuses.
  dialog->findChild<QLineEdit*>("tt-rate-name")->setText("Goods");
  dialog->findChild<QLineEdit*>("tt-rate-percent")->setText("0.1");
  QTest::mouseClick(dialog->findChild<QPushButton*>("tt-rate-save"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return answers.size() == 2; }));
  // A refusal is reported just as a cancel is, with an empty answer. That nothing was stored is
  // shown by the empty table.
  EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
  EXPECT_TRUE(c.read(databaseProvider)->query("SELECT id FROM tds_tcs_rates").empty());
}

}  // namespace
}  // namespace morvane::business_test
