// The variants block and the make-variants dialog offscreen over an in-memory business:
// which of the three cases shows, the dialog's preview, limit and Save, the variants
// made and the has-stock refusal that keeps the dialog open.
#include "features/items/variants_section.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"
#include "features/items/product_page_screen.h"

namespace morvane {
namespace {

using namespace business_test;

// Compared in full by two tests: the dialog that knows of the stock when it opens, and the one
// whose write is refused later. Both paths have to give the same words.
constexpr const char* kHasStock =
    "This product has stock. Each variant keeps its own, so make variants for a product "
    "without stock (or bring its stock to zero first).";

// Seeds one item for each state of the block: a plain product, a service, a parent with two option
// names and that parent's one variant. The variants switch is turned on before each test, so a
// test that needs it off has to say so.
class VariantsBlock : public ShopPage {
 protected:
  void SetUp() override {
    ShopPage::SetUp();
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, unit, kind, sale_price_paise, option_1, option_2, "
            "parent_item_id, variant_1, variant_2) VALUES "
            "('shirt', 'Shirt', 'pcs', 'product', 50000, NULL, NULL, NULL, NULL, NULL), "
            "('fix', 'Repair', 'pcs', 'service', 0, NULL, NULL, NULL, NULL, NULL), "
            "('kurta', 'Kurta', 'pcs', 'product', 90000, 'Size', 'Colour', NULL, NULL, NULL), "
            "('km', 'Kurta M / Red', 'pcs', 'product', 90000, NULL, NULL, 'kurta', 'M', 'Red')");
    switchVariants(true);
    page.show();
  }
  // Saves the switch and then waits until the settings provider reports it, since a block built
  // sooner could still read the old value. The ASSERT leaves only this helper, so after a timeout
  // the calling test carries on with the failure recorded.
  void switchVariants(bool on) {
    ProductSettingsChange change;
    change.switches = ProductSwitches{{"variants", on}};
    c.read(repositoryProvider)->saveProductSettings(change);
    ASSERT_TRUE(env.waitFor([&] { return c.read(productSettingsProvider).on("variants") == on; }));
  }
  // Looks the item up in the live list, so a block under test starts from what the provider holds
  // and not from a hand-made item. An unknown id records a failure and gives back an empty item.
  Item item(const std::string& id) {
    EXPECT_TRUE(env.waitFor([&] { return c.read(itemsProvider(std::string())).hasValue(); }));
    const auto items = c.read(itemsProvider(std::string()));
    for (const auto& row : *items.valueOrNull()) {
      if (row.item.id == id) return row.item;
    }
    ADD_FAILURE() << id;
    return {};
  }
  // Each call adds another block to the page, which owns it, and the earlier ones stay. Tests
  // therefore search inside the returned block: a search from the page could find a child of an
  // older one.
  VariantsSection* block(const std::string& id) {
    auto* s = new VariantsSection(c, item(id), &page);
    s->show();
    env.settle(50);
    return s;
  }
  // Searched for again on each call, so it gives null before the dialog opens and after it is
  // deleted. The helpers below use the result without a check, which is why tests assert dialog()
  // before they call them.
  QDialog* dialog() { return page.findChild<QDialog*>("make-variants-dialog"); }
  // setText raises textChanged but not textEdited, so the count line and Save have to follow the
  // former to react here.
  void type(const char* key, const QString& text) {
    dialog()->findChild<QLineEdit*>(QLatin1String(key))->setText(text);
  }
  QString countLine() { return dialog()->findChild<QLabel*>("variants-count")->text(); }
  QPushButton* save() { return dialog()->findChild<QPushButton*>("variants-save"); }
};

TEST_F(VariantsBlock, TheMakeButtonNeedsAProductTheSwitchAndTheRight) {
  EXPECT_TRUE(block("shirt")->findChild<QPushButton*>("make-variants"));
  // The switch is on and the same person is signed in as for the shirt, so the service differs
  // only by its kind.
  EXPECT_FALSE(block("fix")->findChild<QPushButton*>("make-variants"));
  auto* parent = block("kurta");
  EXPECT_TRUE(parent->findChild<QWidget*>("variant-km"));
  EXPECT_EQ(parent->findChild<QLabel*>("variants-title")->text(), "Variants (1)");
  EXPECT_TRUE(parent->findChild<QPushButton*>("add-variants"));
  auto* variant = block("km");
  ASSERT_TRUE(variant->findChild<QWidget*>("variant-of"));
  EXPECT_EQ(variant->findChild<QWidget*>("variant-of")->findChild<QLabel*>("title")->text(),
            "Variant of Kurta");
  EXPECT_FALSE(variant->findChild<QPushButton*>("make-variants"));

  // The blocks after this are built anew, so these checks cover what a block shows when it opens
  // with the switch off, not how an open one changes.
  switchVariants(false);
  env.settle(50);
  EXPECT_FALSE(block("shirt")->findChild<QPushButton*>("make-variants"));
  EXPECT_TRUE(block("kurta")->findChild<QWidget*>("variant-km"));  // a parent still lists them

  // The switch goes back on before the rights shrink to billing, so the missing button below is
  // down to the rights alone.
  switchVariants(true);
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  env.settle(50);
  EXPECT_FALSE(block("shirt")->findChild<QPushButton*>("make-variants"));
}

TEST_F(VariantsBlock, EveryFieldOfTheDialogIsLabelledAboveIt) {
  // The dialog has to open without a nested event loop: with exec() the click would not return,
  // and the lines below would run only after the dialog had closed.
  block("shirt")->findChild<QPushButton*>("make-variants")->click();
  ASSERT_TRUE(dialog());
  // Lets the layout place the widgets first, because the geometry compared below means nothing
  // until then.
  env.settle(50);
  struct Case {
    const char* field;
    QString label;
  };
  const Case cases[] = {{"variant-option-1", "Option"},
                        {"variant-values-1", "Values"},
                        {"variant-option-2", "Option"},
                        {"variant-values-2", "Values"}};
  for (const auto& row : cases) {
    auto* field = dialog()->findChild<QLineEdit*>(QLatin1String(row.field));
    // A label's object name is its field's name plus "-label", so renaming a field means renaming
    // both.
    auto* label = dialog()->findChild<QLabel*>(QLatin1String(row.field) + QStringLiteral("-label"));
    ASSERT_TRUE(field && label) << row.field;
    EXPECT_EQ(label->text(), row.label) << row.field;
    // Two labels read "Option" and two read "Values", so the text alone cannot tell which field a
    // label belongs to. The buddy can.
    EXPECT_EQ(label->buddy(), field) << row.field;
    EXPECT_TRUE(label->isVisible()) << row.field;
    // geometry() is relative to the parent widget, so this comparison holds only while a label and
    // its field share one parent.
    EXPECT_LE(label->geometry().bottom(), field->geometry().top()) << row.field;
  }
  dialog()->reject();
}

TEST_F(VariantsBlock, SixPairsArePreviewedAndMade) {
  auto* s = block("shirt");
  s->findChild<QPushButton*>("make-variants")->click();
  ASSERT_TRUE(dialog());
  EXPECT_FALSE(save()->isEnabled());
  type("variant-values-1", "S, M, L");
  type("variant-values-2", "Red, Blue");
  EXPECT_EQ(countLine(), "Makes 6 variants");
  EXPECT_EQ(dialog()->findChild<QLabel*>("variants-preview")->text(),
            "Shirt S / Red, Shirt S / Blue, Shirt M / Red, Shirt M / Blue, Shirt L / Red, "
            "Shirt L / Blue");
  save()->click();
  // findChild also finds hidden widgets, so this passes only once the dialog has been deleted, not
  // when it is merely closed.
  ASSERT_TRUE(env.waitFor([&] { return !dialog(); }));
  EXPECT_EQ(MessageBar::of(&page)->currentText(), "6 variants made");
  // This is the block that offered the button at the start. It has to turn into the parent's list
  // by itself once the new variants arrive.
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QLabel*>("variants-title"); }));
  EXPECT_EQ(s->findChild<QLabel*>("variants-title")->text(), "Variants (6)");
  EXPECT_EQ(s->findChild<QLabel*>("variants-options")->text(), "Size · Colour");
  // Counts the stored rows as well, so the test does not rest on the labels alone.
  const auto made = c.read(databaseProvider)
                        ->query("SELECT COUNT(*) AS n FROM items WHERE parent_item_id = 'shirt'");
  EXPECT_EQ(sql::intOf(made.front(), "n"), 6);
}

TEST_F(VariantsBlock, AtMostAHundredAndAnEmptySecondNameIgnoresItsValues) {
  block("shirt")->findChild<QPushButton*>("make-variants")->click();
  ASSERT_TRUE(dialog());
  QStringList eleven, ten;
  for (int i = 0; i < 11; ++i) eleven << QStringLiteral("a%1").arg(i);
  for (int i = 0; i < 10; ++i) ten << QStringLiteral("b%1").arg(i);
  type("variant-values-1", eleven.join(','));
  type("variant-values-2", ten.join(','));
  EXPECT_EQ(countLine(), "At most 100 at once");
  EXPECT_FALSE(save()->isEnabled());
  // Dropping the eleventh value takes the count from 11 by 10, which is 110, to 10 by 10, which is
  // exactly the limit.
  eleven.removeLast();
  type("variant-values-1", eleven.join(','));
  EXPECT_EQ(countLine(), "Makes 100 variants");
  EXPECT_TRUE(save()->isEnabled());
  // The ten second values stay typed in their field but stop counting, so the 100 pairs fall to
  // one for each first value.
  type("variant-option-2", "");
  EXPECT_EQ(countLine(), "Makes 10 variants");
}

// The refusal stands in the dialog from the start, and Save cannot be pressed: the walker
// saw Save do nothing for a product with stock.
TEST_F(VariantsBlock, AProductWithStockSaysSoInTheDialogAndSaveIsOff) {
  ItemInput input;
  input.name = "Jeans";
  input.trackStock = true;
  // Quantities are in thousandths of a unit, so this is an opening stock of 30.
  input.openingStockMilli = 30000;
  const auto id = c.read(repositoryProvider)->addItem(input);
  // Waits for the stock and not only for the item. A dialog opened before the stock is known could
  // take the product for one without stock, and the refusal would not be there from the start.
  ASSERT_TRUE(env.waitFor([&] {
    const auto items = c.read(itemsProvider(std::string()));
    if (!items.valueOrNull()) return false;
    for (const auto& row : *items.valueOrNull())
      if (row.item.id == id) return row.stockMilli == 30000;
    return false;
  }));
  block(id)->findChild<QPushButton*>("make-variants")->click();
  ASSERT_TRUE(dialog());
  type("variant-values-1", "30, 32");
  type("variant-values-2", "Blue, Black");
  // The pairs are still counted, so Save is off because of the stock and not because the form is
  // incomplete.
  EXPECT_EQ(countLine(), "Makes 4 variants");
  auto* error = dialog()->findChild<QLabel*>("variants-error");
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->text().toStdString(), kHasStock);
  EXPECT_FALSE(save()->isEnabled());
}

// Stock that arrives after the dialog opened (a sale synced from another counter) is
// refused by the write; the refusal shows in the dialog, which stays open with its values.
TEST_F(VariantsBlock, ARefusedWriteShowsItsReasonInTheDialog) {
  block("shirt")->findChild<QPushButton*>("make-variants")->click();
  ASSERT_TRUE(dialog());
  type("variant-values-1", "30, 32");
  // Without a second option the two sizes are enough, and Save is on before the stock arrives. The
  // refusal can then come only from the write.
  type("variant-option-2", "");
  ASSERT_TRUE(save()->isEnabled());
  // Written straight to the table while the dialog is open, so the dialog was built for a product
  // without stock. 5000 is 5 units.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO stock_movements (id, item_id, kind, qty_delta_milli, occurred_on) VALUES "
          "('m1', 'shirt', 'opening', 5000, '2025-01-01')");
  save()->click();
  // The label can be found while it is hidden, so this lookup does not show that the refusal has
  // arrived. The wait for it to become visible does.
  auto* error = dialog()->findChild<QLabel*>("variants-error");
  ASSERT_TRUE(error);
  EXPECT_TRUE(env.waitFor([&] { return error->isVisible(); }));
  EXPECT_EQ(error->text().toStdString(), kHasStock);
  ASSERT_TRUE(dialog());
  // The typed values have to survive the refusal, so that the person need not enter them again.
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("variant-values-1")->text(), "30, 32");
}

TEST_F(VariantsBlock, TheProductPageShowsTheBlock) {
  // "km" is the seeded variant of Kurta, so the block on its page takes the "variant of" form.
  auto* s = new ProductScreen(c, "km", &page);
  s->show();
  EXPECT_TRUE(env.waitFor([&] { return s->findChild<QWidget*>("variant-of"); }));
}

}  // namespace
}  // namespace morvane
