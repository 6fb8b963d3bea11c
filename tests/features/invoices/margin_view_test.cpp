// Who sees the cost and margin view, the switch that hides it, its screen parts and the
// question before saving below cost.
#include "features/invoices/margin_view.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include <atomic>
#include <future>
#include <memory>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/state/platform_providers.h"
#include "features/invoices/margin_providers.h"
#include "features/invoices/shop_page.h"
#include "support/qt/dialog_answerer.h"

namespace morvane {
namespace {

using namespace business_test;

// Only the permissions matter to these tests, so the other arguments are the same for every case.
UserGrid gridWith(GridPermissions permissions) {
  return UserGrid(std::move(permissions), "all", std::nullopt, {});
}

class MarginView : public ShopPage {
 protected:
  // Publishes a new session for the same user and shop, with other rights. Providers and widgets
  // that already exist must follow it. Without a grid the user keeps none for the shop, which is a
  // different case from a grid that lacks a permission.
  void become(std::vector<std::string> rights, std::optional<UserGrid> grid) {
    auto user = person("u1", {kShopA}, std::move(rights));
    if (grid) user.grids[kShopA] = *grid;
    env.publish(sessionWith({user}, "u1", shop(kShopA)));
  }
  // False both while the preference loads and when it is off, so a test that expects false must
  // first wait for a value.
  bool shownValue() {
    const auto v = c.read(showMarginsProvider);
    return v.hasValue() && v.value();
  }
};

// Without a grid the purchases right decides. With one, the grid's purchase price permission does:
// view or full is enough without the purchases right, and a grid lacking it hides the view even
// from a user who has that right.
TEST_F(MarginView, OnlyAUserWhoMaySeePurchasePricesGetsTheViewAndItsToggle) {
  struct Case {
    std::vector<std::string> rights;
    std::optional<UserGrid> grid;
    bool sees;
  };
  const Case cases[] = {
      {{"billing", "purchases"}, std::nullopt, true},
      {{"billing", "reports"}, gridWith({{"item_purchase_price", {"view"}}}), true},
      {{"billing", "reports"}, gridWith({{"item_purchase_price", {"full"}}}), true},
      {{"billing", "stock"}, std::nullopt, false},
      {{"purchases"}, gridWith({{"items", {"view"}}}), false},
  };
  // Made once, before the loop, so that the cases also prove that a living toggle gains and loses
  // its button as the session changes.
  MarginToggle toggle(c, &page);
  for (const auto& k : cases) {
    become(k.rights, k.grid);
    EXPECT_EQ(c.read(seesCostProvider), k.sees) << k.rights.back();
    EXPECT_EQ(c.read(marginsOnProvider), k.sees) << k.rights.back();
    // The button must be absent, not merely hidden, for a user who may not see costs.
    EXPECT_EQ(toggle.findChild<QToolButton*>("margin-toggle") != nullptr, k.sees)
        << k.rights.back();
  }
}

TEST_F(MarginView, TogglingTwiceLeavesTheSwitchOnAndTheTooltipFollows) {
  MarginToggle toggle(c, &page);
  // The first click should act on the loaded value; a click during loading has its own test below.
  ASSERT_TRUE(env.waitFor([&] { return c.read(showMarginsProvider).hasValue(); }));
  auto* button = toggle.findChild<QToolButton*>("margin-toggle");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->toolTip(), "Hide cost and profit (customers can see this screen)");
  button->click();
  // The write lands after the click. Comparing with an optional false tells a stored false from a
  // key that was never written, which would be empty.
  EXPECT_TRUE(env.waitFor(
      [&] { return env.preferences().getBool(kShowMarginKey) == std::optional<bool>(false); }));
  EXPECT_FALSE(c.read(marginsOnProvider));
  EXPECT_EQ(button->toolTip(), "Show cost and profit");
  button->click();
  EXPECT_TRUE(env.waitFor(
      [&] { return env.preferences().getBool(kShowMarginKey) == std::optional<bool>(true); }));
  EXPECT_TRUE(c.read(marginsOnProvider));
}

// Hands out what it read only when the test opens the gate, so a reading can arrive
// after a toggle with the value from before it.
class GatedPreferences : public InMemoryPreferencesStore {
 public:
  // The value is taken before the wait, so a reading held at the gate returns what was stored when
  // it began, even if a toggle has written since.
  std::optional<bool> getBool(const std::string& key) const override {
    const auto value = InMemoryPreferencesStore::getBool(key);
    // A promise can be fulfilled only once and throws the second time, so only the first reading
    // signals.
    if (!readOnce_.exchange(true)) read_.set_value();
    // The future is shared, so any number of readings can wait on it, and once the gate is open
    // they pass at once.
    gate_.wait();
    return value;
  }
  // Blocks the calling thread until a reading has taken its value and is about to wait at the
  // gate.
  void waitForReading() { reading_.wait(); }
  // Called both by the test and by its guard at the end, so the second call has to do nothing.
  void open() {
    if (!opened_.exchange(true)) opener_.set_value();
  }

 private:
  // getBool is const in the store's interface, so what it signals with has to be mutable.
  mutable std::atomic<bool> readOnce_ = false;
  mutable std::promise<void> read_;
  // Members are initialised in the order they are declared, so each promise must stand before the
  // future taken from it.
  std::future<void> reading_ = read_.get_future();
  std::atomic<bool> opened_ = false;
  std::promise<void> opener_;
  std::shared_future<void> gate_ = opener_.get_future().share();
};

TEST(MarginSwitch, ATogglePressedBeforeThePreferenceLoadsStoresFalseAndKeepsIt) {
  auto store = std::make_shared<GatedPreferences>();
  // env is declared before the guard that opens the gate. The guard is therefore destroyed first,
  // and a held reading can finish before env is taken down.
  BusinessEnv env(
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(store))});
  auto& c = env.container();
  // Opens the gate on every way out, so that the reading never blocks the end of the test.
  const std::unique_ptr<GatedPreferences, void (*)(GatedPreferences*)> opener(
      store.get(), [](GatedPreferences* s) { s->open(); });
  // The gate is shut, so the reading cannot finish and the provider has to report that it is
  // loading.
  ASSERT_TRUE(c.read(showMarginsProvider).isLoading());
  EXPECT_TRUE(c.read(marginsOnProvider)) << "on while loading";
  // Makes sure the old value has been taken before the toggle. Otherwise the reading might pick up
  // the new value, and the test would prove nothing.
  store->waitForReading();
  c.notifier(showMarginsProvider).toggle();
  EXPECT_TRUE(env.waitFor([&] {
    // Asks the base class directly: the overridden getBool would block this thread at the gate,
    // which is still shut.
    return store->InMemoryPreferencesStore::getBool(kShowMarginKey) == std::optional<bool>(false);
  }));
  store->open();
  // Lets the late reading, which found nothing stored, reach the provider before its value is
  // checked.
  env.settle();
  const auto shown = c.read(showMarginsProvider);
  ASSERT_TRUE(shown.hasValue());
  EXPECT_FALSE(shown.value()) << "the late reading does not undo the toggle";
}

// The wait matters because the helper also gives false while loading, and the test would then pass
// without the stored value being read.
TEST_F(MarginView, AStoredFalseIsReadBack) {
  env.preferences().setBool(kShowMarginKey, false);
  ASSERT_TRUE(env.waitFor([&] { return c.read(showMarginsProvider).hasValue(); }));
  EXPECT_FALSE(shownValue());
  EXPECT_FALSE(c.read(marginsOnProvider));
}

TEST_F(MarginView, TheLineTextAndTheBillBarCarryTheirKeysAndColours) {
  LineMarginText loss(LineMargin{20000, -2000, 10000}, 10000, true, &page);
  EXPECT_EQ(loss.objectName(), "line-loss");
  // The colour is part of the label's markup, so it is looked for in the text and not in the
  // palette.
  EXPECT_TRUE(loss.text().contains("#c62828")) << loss.text().toStdString();
  LineMarginText unknown(std::nullopt, std::nullopt, true, &page);
  EXPECT_EQ(unknown.text(), "Cost not known");

  // A default margin has no cost, no profit and no line below cost, so the whole bar hides.
  BillMarginBar hidden(BillMargin{}, &page);
  EXPECT_TRUE(hidden.isHidden());
  BillMarginBar belowCost(BillMargin{20000, -2000, {0}}, &page);
  EXPECT_FALSE(belowCost.isHidden());
  ASSERT_TRUE(belowCost.findChild<QLabel*>("bill-profit"));
  EXPECT_TRUE(belowCost.findChild<QLabel*>("bill-profit")->text().contains("Loss on this bill"));
  EXPECT_TRUE(belowCost.findChild<QWidget*>("below-cost-warning"));
  BillMarginBar profit(BillMargin{20000, 100, {}}, &page);
  ASSERT_TRUE(profit.findChild<QLabel*>("bill-profit"));
  // A profit is marked by a property on the label, which the check reads in place of a colour.
  EXPECT_EQ(profit.findChild<QLabel*>("bill-profit")->property("money"), "gain");
  // The warning widget exists even when no line is below cost, so the test looks for it hidden,
  // not missing.
  EXPECT_TRUE(profit.findChild<QWidget*>("below-cost-warning")->isHidden());
}

TEST_F(MarginView, TheBillBarShowsAChangedMarginInTheSameLines) {
  BillMarginBar bar(BillMargin{20000, 100, {}}, &page);
  auto* result = bar.findChild<QLabel*>("bill-profit");
  auto* warning = bar.findChild<QWidget*>("below-cost-warning");
  ASSERT_TRUE(result && warning);
  // Holds the pointers of all the child widgets. Comparing the list at the end shows whether any
  // was added, removed or replaced while the margin changed.
  const auto before = bar.findChildren<QWidget*>();

  bar.setMargin(BillMargin{20000, -2000, {0}});
  EXPECT_TRUE(result->text().contains("Loss on this bill")) << result->text().toStdString();
  EXPECT_FALSE(warning->isHidden());
  // Going from a loss through nothing to a profit proves that the bar comes back after hiding and
  // that the old warning does not come back with it.
  bar.setMargin(BillMargin{});
  EXPECT_TRUE(bar.isHidden()) << "nothing to say";
  bar.setMargin(BillMargin{20000, 300, {}});
  EXPECT_FALSE(bar.isHidden());
  EXPECT_TRUE(warning->isHidden());
  EXPECT_TRUE(result->text().contains("Profit on this bill")) << result->text().toStdString();
  EXPECT_EQ(bar.findChildren<QWidget*>(), before) << "no line made again";
}

TEST_F(MarginView, WhileAverageCostsLoadNoLineHasAMarginAndTheBillBarIsEmpty) {
  ItemInput soap;
  soap.name = "Soap";
  // The item has no purchases, so its typed purchase price is what the average cost falls back on.
  soap.fields["purchase_price_paise"] = 4000;
  const auto id = c.read(repositoryProvider)->addItem(soap);
  BillLine line;
  line.itemId = id;
  line.qtyMilli = 1000;
  InvoiceResult taxes;
  // 5000 taxable and no tax, so one piece costing 4000 leaves 1000 paise, the ₹10.00 expected at
  // the end.
  taxes.lines = {LineResult{5000, 0, 0, 0, 0, 5000}};
  // Reads the known costs anew on each call, so the same lambda gives the bar for the loading
  // state and, later, for the loaded one.
  const auto barFor = [&] {
    const auto margins =
        marginsFor({line}, taxes, c.read(knownAverageCostsProvider), GstMode::regular);
    return std::make_unique<BillMarginBar>(BillMargin::of(margins), &page);
  };

  ASSERT_TRUE(c.read(averageCostsProvider).isLoading());
  EXPECT_TRUE(barFor()->isHidden());
  // Counts the key because at() throws on a map that does not have it yet.
  ASSERT_TRUE(env.waitFor([&] { return c.read(knownAverageCostsProvider).count(id) == 1; }));
  EXPECT_EQ(c.read(knownAverageCostsProvider).at(id), 4000) << "the typed purchase price";
  const auto bar = barFor();
  ASSERT_TRUE(bar->findChild<QLabel*>("bill-profit"));
  EXPECT_TRUE(
      bar->findChild<QLabel*>("bill-profit")->text().contains("Profit on this bill: ₹10.00"));
}

TEST_F(MarginView, TheBelowCostQuestionIsYesOnlyForSaveAnyway) {
  struct Case {
    DialogAnswerer::Answer answer;
    bool saved;
  };
  // Closing the dialog without a button counts as a no, the same as keep-editing, so a bill is
  // never saved by dismissing the question.
  const Case cases[] = {{DialogAnswerer::click("save-anyway"), true},
                        {DialogAnswerer::click("keep-editing"), false},
                        {DialogAnswerer::dismiss(), false}};
  for (const auto& k : cases) {
    DialogAnswerer answerer;
    // The answer is queued before the dialog opens.
    answerer.then(k.answer);
    // Left empty so that a callback that never ran differs from one that answered no.
    std::optional<bool> answer;
    auto* dialog = confirmBelowCost(&page, {"Soap", "Oil"}, [&](bool yes) { answer = yes; });
    // Read before waitAnswered, while the dialog is still waiting for its answer.
    EXPECT_EQ(dialog->findChild<QLabel*>("below-cost-body")->text(),
              "These are priced below what they cost you: Soap, Oil. Save the bill anyway?");
    ASSERT_TRUE(answerer.waitAnswered());
    EXPECT_EQ(answerer.shown(), QStringList{"below-cost-dialog"});
    EXPECT_EQ(answer, std::optional<bool>(k.saved));
  }
}

}  // namespace
}  // namespace morvane
