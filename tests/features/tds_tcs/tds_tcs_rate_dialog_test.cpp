// Adding a TDS or TCS rate: what the form accepts, and the dialog storing the rate and
// answering its id, or nothing when cancelled.
#include "features/tds_tcs/tds_tcs_rate_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/live/setup_providers.h"
#include "features/invoices/shop_page.h"

namespace morvane::business_test {
namespace {

TEST(TdsTcsRateForm, SavesANamedReadableRate) {
  struct Case {
    const char* name;
    const char* percent;
    bool bad;
    std::optional<std::int64_t> milli;
  };
  const Case cases[] = {{"194Q", "12.5", false, 12500},          {" 206C ", "0,1", false, 100},
                        {"194Q", "12.5555", true, std::nullopt}, {"194Q", "0", true, std::nullopt},
                        {"194Q", "", false, std::nullopt},       {"  ", "2", false, std::nullopt}};
  for (const auto& k : cases) {
    TdsTcsRateForm form{k.name, k.percent};
    EXPECT_EQ(form.percentBad(), k.bad) << k.percent;
    EXPECT_EQ(form.canSave(), k.milli.has_value()) << k.name << " " << k.percent;
    if (k.milli) {
      EXPECT_EQ(form.result()->second, *k.milli);
    }
  }
  EXPECT_EQ((TdsTcsRateForm{" 206C ", "1"}.result()->first), "206C");
}

using TdsTcsRateDialogTest = ShopPage;

TEST_F(TdsTcsRateDialogTest, SavesTheRateSwitchedOnAndAnswersItsId) {
  std::optional<std::optional<std::string>> answer;
  auto* dialog = showTdsTcsRateDialog(&page, c, "tcs", [&](auto id) { answer = id; });
  EXPECT_EQ(dialog->windowTitle(), "Add TCS rate");
  auto* save = dialog->findChild<QPushButton*>("tt-rate-save");
  auto* percent = dialog->findChild<QLineEdit*>("tt-rate-percent");
  EXPECT_FALSE(save->isEnabled());
  QTest::keyClicks(dialog->findChild<QLineEdit*>("tt-rate-name"), "Scrap 206C");
  QTest::keyClicks(percent, "1.2345");
  EXPECT_FALSE(dialog->findChild<QLabel*>("tt-rate-percent-error")->isHidden());
  EXPECT_FALSE(save->isEnabled());
  QTest::keyClick(percent, Qt::Key_Backspace);
  EXPECT_TRUE(dialog->findChild<QLabel*>("tt-rate-percent-error")->isHidden());
  ASSERT_TRUE(save->isEnabled());
  save->click();

  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->has_value());
  ASSERT_TRUE(env.waitFor([&] {
    const auto rates = c.read(activeTdsTcsRatesProvider(std::string("tcs")));
    return rates.hasValue() && rates.value().size() == 1;
  }));
  const auto rate = c.read(activeTdsTcsRatesProvider(std::string("tcs"))).value().front();
  EXPECT_EQ(rate.id, **answer);
  EXPECT_EQ(rate.name, "Scrap 206C");
  EXPECT_EQ(rate.rateMilliPct, 1234);
  EXPECT_TRUE(rate.isActive);
}

TEST_F(TdsTcsRateDialogTest, CancellingAnswersNothing) {
  std::optional<std::optional<std::string>> answer;
  auto* dialog = showTdsTcsRateDialog(&page, c, "tds", [&](auto id) { answer = id; });
  EXPECT_EQ(dialog->windowTitle(), "Add TDS rate");
  dialog->findChild<QPushButton*>("tt-rate-cancel")->click();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->has_value());
}

}  // namespace
}  // namespace morvane::business_test
