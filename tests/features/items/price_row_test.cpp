// The price row's blocks: the level choice of a kind, the tax choice, the money field's
// check and the narrow layout.
#include "features/items/price_row.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace morvane {
namespace {

// Builds the widgets on a bare page, feeds them typed text, signals and sizes, and reads the
// outcome back from callbacks, labels and geometry. The English texts looked up here serve the
// tests that compare wording. The layout test alone shows its page, because it reads positions
// that exist once a layout has run.
const AppLocalizations en = lookupAppLocalizations("en");

TEST(PriceRowBlocks, TheLevelChoiceListsEachLevelAndReportsTheChosenIndex) {
  QWidget page;
  int chosen = -1;
  auto* level = levelChoice(&page, PriceKind::wholesale, [&](int i) { chosen = i; });
  EXPECT_EQ(level->objectName(), "item-wholesale-level");
  showLevels(level, {{"pcs", 1000}}, 0, true);
  // isVisibleTo answers for the moment the page would be shown; the page is hidden here, so
  // isVisible would be false for two levels as well.
  EXPECT_FALSE(level->isVisibleTo(&page)) << "one level leaves nothing to choose";
  showLevels(level, {{"box", 12000}, {"pcs", 1000}}, 1, false);
  EXPECT_TRUE(level->isVisibleTo(&page));
  EXPECT_FALSE(level->isEnabled());
  EXPECT_EQ(level->itemText(0), "/ box");
  EXPECT_EQ(level->currentText(), "/ pcs");
  // Qt sends activated for a person's pick. Emitted by hand it leaves the current index at 1, so
  // the 0 in chosen can come from the signal's argument alone.
  emit level->activated(0);
  EXPECT_EQ(chosen, 0);
  showLevels(level, {{"box", 12000}, {"pcs", 1000}}, 1, true);
  EXPECT_EQ(chosen, 0) << "showing a level is not the person's choice";

  bool includes = true;
  auto* tax = taxChoice(&page, "item-price-tax", en, true, [&](bool on) { includes = on; });
  EXPECT_EQ(tax->currentText(), "With tax");
  emit tax->activated(1);
  EXPECT_FALSE(includes);
}

TEST(PriceRowBlocks, AMoneyFieldChecksAmountsAndPercentages) {
  MoneyField price("item-price", "Selling price", false);
  MoneyField off("item-sale-mrp-off", "% off MRP", true);
  // Three decimals are refused, while a grouping comma passes. A percentage may reach 100 but not
  // 100.01.
  price.edit()->setText("12.345");
  EXPECT_FALSE(price.check(en));
  EXPECT_EQ(price.findChild<QLabel*>("item-price-error")->text(),
            "Enter an amount like 120 or 120.50");
  price.edit()->setText("1,200.50");
  EXPECT_TRUE(price.check(en));
  off.edit()->setText("100.01");
  EXPECT_FALSE(off.check(en));
  off.edit()->setText("100");
  EXPECT_TRUE(off.check(en));
}

TEST(PriceRowBlocks, BelowSixHundredTheMainFieldStandsOverItsExtras) {
  QWidget page;
  auto* main = new MoneyField("item-price", "Selling price", false);
  auto* tax = taxChoice(&page, "item-price-tax", en, true, {});
  // A null among the extras is accepted and takes no part in the checks.
  PriceRow row(main, {nullptr, tax}, nullptr, &page);
  page.resize(900, 300);
  page.show();
  row.setGeometry(0, 0, 800, 100);
  // The pending resize and layout work has to run before the geometry is read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(row.narrow());
  EXPECT_GT(tax->geometry().left(), main->geometry().right()) << "side by side";
  row.setGeometry(0, 0, 400, 200);
  QCoreApplication::processEvents();
  EXPECT_TRUE(row.narrow());
  EXPECT_GT(tax->geometry().top(), main->geometry().bottom()) << "under the main field";
}

}  // namespace
}  // namespace morvane
