// The shop's units and conversions: the checks of both dialogs and the new lists of the
// model, and the page over a real business, read back from the business row.
#include "features/items/units_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/router/route_table.h"
#include "app/startup/item_routes.h"
#include "core/ui/feedback/message_bar.h"
#include "features/invoices/shop_page.h"
#include "features/items/shop_unit_dialogs.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

// Checks UnitsModel on plain values first, then works the page and its dialogs by clicks and typed
// text against stored business data. A save finishes later: the business row changes, the settings
// provider follows and the page updates its rows, so the tests wait for whichever of these the
// next step needs. Settings are seeded before a session with fewer rights is published, since a
// save can be refused for want of rights.
const AppLocalizations en = lookupAppLocalizations("en");
const std::string kTaken = "This short name is already a unit.";

// Uniqueness is judged on the trimmed, lower-case short name against the built-in codes and the
// shop's own: " KG " becomes kg and THL becomes thl, both taken. The full name may repeat one in
// use, and it keeps its capitals, so "  Big Sack " is stored as Big Sack.
TEST(UnitsModel, AShortNameMustBeNewOnceTrimmedAndInLowerCase) {
  const ProductSettings settings({}, {}, {{"Thaila", "thl"}}, {}, 30);
  struct Case {
    std::string name, shortName;
    std::optional<std::string> nameError, shortError;
    std::optional<ShopUnit> unit;
  };
  const Case cases[] = {
      {"Kilo", " KG ", {}, kTaken, {}},
      {"Thaila", "THL", {}, kTaken, {}},
      {"  Big Sack ", " Sk ", {}, {}, ShopUnit{"Big Sack", "sk"}},
      {"Kilos", "kgs", {}, {}, ShopUnit{"Kilos", "kgs"}},          // a synonym is not a code
      {"Thaila", "thaila", {}, {}, ShopUnit{"Thaila", "thaila"}},  // nor is a full name
      {"  ", "", "Required", "Required", {}},
  };
  for (const auto& c : cases) {
    const auto check = UnitsModel::checkShopUnit(en, settings, c.name, c.shortName);
    EXPECT_EQ(check.nameError, c.nameError) << c.shortName;
    EXPECT_EQ(check.shortError, c.shortError) << c.shortName;
    EXPECT_EQ(check.unit, c.unit) << c.shortName;
  }
}

TEST(UnitsModel, AConversionNeedsBothUnitsAndASizeFromOneThousandthToTheLargestUnit) {
  const std::string invalid = "Enter a quantity above 0, like 12 or 2.5";
  struct Case {
    std::string unit, size, stock;
    std::optional<std::string> unitError, sizeError, stockError;
    std::optional<UnitConversionRule> rule;
  };
  // Sizes are held in thousandths: 0.001 becomes 1, the smallest size, and 1000000 becomes
  // 1,000,000,000, the largest; one thousandth more gets the too-large error instead of the hint.
  // In the last row both units are blank while the size is fine, so each field reports its own
  // error.
  const Case cases[] = {
      {" Box ", "24", " PCS", {}, {}, {}, UnitConversionRule{"box", "pcs", 24000}},
      {"box", "0.001", "pcs", {}, {}, {}, UnitConversionRule{"box", "pcs", 1}},
      {"box", "box", "box", {}, invalid, {}, {}},
      {"box", "0", "pcs", {}, invalid, {}, {}},
      {"box", "", "pcs", {}, invalid, {}, {}},
      {"box", "1000000", "pcs", {}, {}, {}, UnitConversionRule{"box", "pcs", 1'000'000'000}},
      {"box", "1000000.001", "pcs", {}, "Too large for one unit", {}, {}},
      {" ", "2", "", "Required", {}, "Required", {}},
  };
  for (const auto& c : cases) {
    const auto check = UnitsModel::checkConversion(en, c.unit, c.size, c.stock);
    EXPECT_EQ(check.unitError, c.unitError) << c.size;
    EXPECT_EQ(check.sizeError, c.sizeError) << c.size;
    EXPECT_EQ(check.stockError, c.stockError) << c.size;
    EXPECT_EQ(check.rule, c.rule) << c.size;
  }
}

TEST(UnitsModel, NewListsReplaceAConversionLastAndRemoveEveryUnitOfAShortName) {
  UnitsModel model;
  model.setSettings(ProductSettings({}, {}, {{"Thaila", "thl"}, {"Sack", "sk"}, {"Old", "thl"}},
                                    {{"box", "pcs", 24000}, {"bag", "kg", 50000}}, 30));
  // Both Thaila and Old carry thl, so removing by short name drops two units.
  EXPECT_EQ(model.withoutUnit("thl"), (std::vector<ShopUnit>{{"Sack", "sk"}}));
  // The new rule matches the first one in unit and stock unit; that one is taken out before the
  // new size goes to the end, so the list stays at two rules.
  EXPECT_EQ(model.withConversion({"box", "pcs", 12000}),
            (std::vector<UnitConversionRule>{{"bag", "kg", 50000}, {"box", "pcs", 12000}}));
  // The calls above only returned new lists: index 0 is still the box rule, and its size still
  // shows as 24 below.
  EXPECT_EQ(model.withoutConversion(0), (std::vector<UnitConversionRule>{{"bag", "kg", 50000}}));
  EXPECT_EQ(model.conversionRows(en).front(),
            (ConversionRow{"conversion-box-pcs", "1 box = 24 pcs"}));
}

using namespace business_test;

// Puts a UnitsScreen on ShopPage's page. Widgets are found by object name, and stored reads the
// saved row directly, so a test can tell what was written from what the page shows.
class UnitsPage : public ShopPage {
 protected:
  UnitsScreen* screen = nullptr;

  void openPage() {
    screen = new UnitsScreen(c, &page);
    page.show();
  }
  // custom_units selects the units; a different name gives the conversions. An unset column comes
  // back as JSON null, which is not equal to an empty array.
  nlohmann::json stored(const std::string& column) {
    const auto row = c.read(queriesProvider)->business().now();
    const auto& text = column == "custom_units" ? row->customUnits : row->unitConversions;
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
  template <class T = QPushButton>
  T* find(const QString& key) {
    return screen->findChild<T*>(key);
  }
  // Returns once the provider shows the saved lists, so a page opened next starts from them. A
  // list left out of the change is not compared. A timeout fails the test but returns only from
  // this helper.
  void saveSettings(const ProductSettingsChange& change) {
    c.read(repositoryProvider)->saveProductSettings(change);
    ASSERT_TRUE(env.waitFor([&] {
      const auto s = c.read(productSettingsProvider);
      return (!change.units || s.units() == *change.units) &&
             (!change.conversions || s.conversions() == *change.conversions);
    }));
  }
  QDialog* openDialog(const char* button, const char* dialogKey) {
    find(QLatin1String(button))->click();
    return page.findChild<QDialog*>(QLatin1String(dialogKey));
  }
  static void type(QDialog* dialog, const char* key, const QString& text) {
    dialog->findChild<QLineEdit*>(QLatin1String(key))->setText(text);
  }
  static QString errorOf(QDialog* dialog, const char* key) {
    auto* label = dialog->findChild<QLabel*>(QLatin1String(key) + QStringLiteral("-error"));
    return label->isHidden() ? QString() : label->text();
  }
};

TEST_F(UnitsPage, AddsAUnitInLowerCaseAndRefusesATakenShortName) {
  openPage();
  auto* dialog = openDialog("add-unit", "add-unit-dialog");
  ASSERT_TRUE(dialog);
  type(dialog, "unit-name", " Kilo ");
  type(dialog, "unit-short", " KG ");
  dialog->findChild<QPushButton*>("unit-save")->click();
  EXPECT_EQ(errorOf(dialog, "unit-short"), QString::fromStdString(kTaken));
  ASSERT_TRUE(dialog->isVisible());

  type(dialog, "unit-name", "  Thaila ");
  type(dialog, "unit-short", "Thl");
  dialog->findChild<QPushButton*>("unit-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>("unit-thl") != nullptr; }));
  EXPECT_EQ(stored("custom_units"), nlohmann::json::parse(R"([{"name":"Thaila","short":"thl"}])"));
  EXPECT_EQ(stored("unit_conversions"), nlohmann::json::array()) << "both lists are written";

  ASSERT_TRUE(env.waitFor([&] { return find("add-unit")->isEnabled(); }));
  // The check of a taken name reads the settings, which follow the save a moment later.
  ASSERT_TRUE(env.waitFor([&] {
    const auto units = c.read(productSettingsProvider).units();
    return std::any_of(units.begin(), units.end(),
                       [](const ShopUnit& u) { return u.shortName == "thl"; });
  }));
  dialog = openDialog("add-unit", "add-unit-dialog");
  ASSERT_TRUE(dialog);
  type(dialog, "unit-name", "Thaila 2");
  // KG clashed with a built-in code; this clash is with the unit just added.
  type(dialog, "unit-short", "THL");
  dialog->findChild<QPushButton*>("unit-save")->click();
  EXPECT_EQ(errorOf(dialog, "unit-short"), QString::fromStdString(kTaken));
}

TEST_F(UnitsPage, ANewSizeReplacesTheConversionAndListsItLast) {
  saveSettings({.conversions =
                    std::vector<UnitConversionRule>{{"box", "pcs", 24000}, {"bag", "kg", 50000}}});
  openPage();
  auto* dialog = openDialog("add-conversion", "add-conversion-dialog");
  ASSERT_TRUE(dialog);
  // The stock unit is prefilled and not typed below, so the pcs in the saved box rule comes from
  // here.
  EXPECT_EQ(dialog->findChild<QLineEdit*>("conv-stock")->text(), "pcs");
  // Box has to become box to match the saved rule; otherwise a third rule would be added.
  type(dialog, "conv-unit", "Box");
  for (const char* refused : {"0", ""}) {
    type(dialog, "conv-size", QLatin1String(refused));
    dialog->findChild<QPushButton*>("conv-save")->click();
    EXPECT_EQ(errorOf(dialog, "conv-size"), "Enter a quantity above 0, like 12 or 2.5") << refused;
  }
  type(dialog, "conv-size", "12");
  dialog->findChild<QPushButton*>("conv-save")->click();
  // Two rules are stored before the save too, so the count alone would pass at once; the second
  // size is still 50000 until the write lands.
  ASSERT_TRUE(env.waitFor([&] {
    return stored("unit_conversions").size() == 2 &&
           stored("unit_conversions")[1]["size_milli"] == 12000;
  }));
  EXPECT_EQ(stored("unit_conversions"), nlohmann::json::parse(R"([
    {"unit":"bag","stock_unit":"kg","size_milli":50000},
    {"unit":"box","stock_unit":"pcs","size_milli":12000}])"));
  ASSERT_TRUE(env.waitFor([&] {
    auto* row = find<QWidget>("conversion-box-pcs");
    return row && row->findChild<QLabel*>()->text() == "1 box = 12 pcs";
  }));

  // The button is disabled while a save runs, and Qt ignores a click on a disabled button, so no
  // dialog would open.
  ASSERT_TRUE(env.waitFor([&] { return find("add-conversion")->isEnabled(); }));
  dialog = openDialog("add-conversion", "add-conversion-dialog");
  type(dialog, "conv-unit", "pinch");
  type(dialog, "conv-size", "0.001");
  dialog->findChild<QPushButton*>("conv-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return stored("unit_conversions").size() == 3; }));
  EXPECT_EQ(stored("unit_conversions")[2]["size_milli"], 1);
}

TEST_F(UnitsPage, RemovingWritesTheListWithoutItAndNoChangeStartsWhileOneIsSaved) {
  saveSettings({.units = std::vector<ShopUnit>{{"Thaila", "thl"}, {"Sack", "sk"}},
                .conversions = std::vector<UnitConversionRule>{{"box", "pcs", 24000}}});
  openPage();
  ASSERT_TRUE(find<QWidget>("unit-thl"));
  find<QToolButton>("unit-thl-remove")->click();
  // The save runs; every add and remove waits for it.
  EXPECT_FALSE(find("add-unit")->isEnabled());
  EXPECT_FALSE(find("add-conversion")->isEnabled());
  EXPECT_FALSE(find<QToolButton>("conversion-box-pcs-remove")->isEnabled());
  ASSERT_TRUE(env.waitFor([&] { return find("add-unit")->isEnabled(); }));
  EXPECT_EQ(stored("custom_units"), nlohmann::json::parse(R"([{"name":"Sack","short":"sk"}])"));
  EXPECT_FALSE(find<QWidget>("unit-thl"));

  find<QToolButton>("conversion-box-pcs-remove")->click();
  ASSERT_TRUE(env.waitFor([&] { return stored("unit_conversions").empty(); }));
  EXPECT_EQ(stored("custom_units").size(), 1u) << "a conversion's removal keeps the units";
}

TEST_F(UnitsPage, WithoutTheSettingsRightOrOnAReadOnlyComputerTheListsHaveNoControls) {
  saveSettings({.units = std::vector<ShopUnit>{{"Thaila", "thl"}},
                .conversions = std::vector<UnitConversionRule>{{"box", "pcs", 24000}}});
  const Session sessions[] = {
      sessionWith({person("u1", {kShopA}, {"billing", "items"})}, "u1", shop(kShopA)),
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA, false)),
  };
  for (const auto& session : sessions) {
    env.publish(session);
    env.settle();
    openPage();
    ASSERT_TRUE(env.waitFor([&] { return find<QWidget>("unit-thl") != nullptr; }));
    EXPECT_TRUE(find<QWidget>("conversion-box-pcs"));
    EXPECT_TRUE(find<QWidget>("standard-kg"));
    for (const char* key :
         {"add-unit", "add-conversion", "unit-thl-remove", "conversion-box-pcs-remove"}) {
      auto* control = find<QWidget>(QLatin1String(key));
      // A control may be absent or hidden; both count as no control.
      EXPECT_TRUE(!control || !control->isVisibleTo(screen)) << key;
    }
    // The screen is a child of page; deleting it takes it off its parent, so page holds one screen
    // at a time and does not delete this one again.
    delete screen;
  }
}

TEST_F(UnitsPage, UnitsChangedElsewhereKeepTheFocusedRemoveButtonTheScrollAndTheOtherRows) {
  saveSettings({.units = std::vector<ShopUnit>{{"Thaila", "thl"}, {"Sack", "sk"}},
                .conversions = std::vector<UnitConversionRule>{{"box", "pcs", 24000}}});
  // hasFocus is true only in the active window, so the page is made active before focus is set.
  QApplication::setActiveWindow(&page);
  openPage();
  screen->resize(700, 400);
  // QPointer turns null when its widget is deleted, so a button made again could not pass for this
  // one.
  QPointer<QToolButton> remove = find<QToolButton>("unit-sk-remove");
  ASSERT_TRUE(remove);
  QScrollBar* bar = screen->findChild<QScrollArea*>()->verticalScrollBar();
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 200; }));
  bar->setValue(100);
  remove->setFocus();
  ASSERT_TRUE(remove->hasFocus());
  QPointer<QWidget> conversion = find<QWidget>("conversion-box-pcs");
  // Counting starts here, after the page is built, so the widgets of the first build stay out of
  // it.
  WidgetsMade made;

  // Another counter drops Thaila, adds a bag and changes the box.
  saveSettings({.units = std::vector<ShopUnit>{{"Sack", "sk"}, {"Bag", "bg"}},
                .conversions = std::vector<UnitConversionRule>{{"box", "pcs", 12000}}});
  ASSERT_TRUE(env.waitFor([&] { return find<QWidget>("unit-bg") != nullptr; }));
  env.settle(100);
  EXPECT_FALSE(find<QWidget>("unit-thl"));
  ASSERT_TRUE(remove) << "the row was made again";
  EXPECT_EQ(find<QToolButton>("unit-sk-remove"), remove.data());
  EXPECT_TRUE(remove->hasFocus());
  EXPECT_EQ(bar->value(), 100);
  ASSERT_TRUE(conversion);
  // The row's name holds the units but not the size, so a new size keeps the row and changes its
  // label.
  EXPECT_EQ(find<QWidget>("conversion-box-pcs"), conversion.data());
  EXPECT_EQ(conversion->findChild<QLabel*>()->text(), "1 box = 12 pcs");
  EXPECT_LT(made.count, 8) << "one new row, and the gone one put aside";

  // Space presses the focused button. The saved list has Bag and not Thaila, so the kept button
  // removes from the current settings, not from those it was made with.
  QTest::keyClick(remove, Qt::Key_Space);
  ASSERT_TRUE(env.waitFor([&] {
    return stored("custom_units") == nlohmann::json::parse(R"([{"name":"Bag","short":"bg"}])");
  }));
}

TEST_F(UnitsPage, AddShopUnitShowsARefusedSaveAndEndsWithNothing) {
  saveSettings({.units = std::vector<ShopUnit>{{"Thaila", "thl"}}});
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  env.settle();
  page.show();
  // The callback holds a share of the result, so it may still run after the test body has
  // returned. The outer optional tells that it ran, the inner whether a unit was added.
  auto result = std::make_shared<std::optional<std::optional<ShopUnitAdded>>>();
  addShopUnit(&page, c, [result](std::optional<ShopUnitAdded> added) { *result = added; });
  auto* dialog = page.findChild<QDialog*>("add-unit-dialog");
  ASSERT_TRUE(dialog);
  type(dialog, "unit-name", "Sack");
  type(dialog, "unit-short", "sk");
  dialog->findChild<QPushButton*>("unit-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return result->has_value(); }));
  // A refused save still ends the call: the callback runs with nothing, and the reason goes to the
  // message bar.
  EXPECT_FALSE(**result);
  EXPECT_EQ(MessageBar::of(&page)->currentText(), "You don't have access to this. Ask the owner.");
  EXPECT_EQ(stored("custom_units").size(), 1u);

  env.publish(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)));
  env.settle();
  // Without this the first call's value would satisfy the wait below at once.
  result->reset();
  addShopUnit(&page, c, [result](std::optional<ShopUnitAdded> added) { *result = added; });
  dialog = page.findChild<QDialog*>("add-unit-dialog");
  ASSERT_TRUE(dialog);
  type(dialog, "unit-name", " Sack ");
  type(dialog, "unit-short", " SK ");
  dialog->findChild<QPushButton*>("unit-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return result->has_value(); }));
  ASSERT_TRUE(**result);
  EXPECT_EQ((**result)->shortName, "sk");
  EXPECT_EQ(
      stored("custom_units"),
      nlohmann::json::parse(R"([{"name":"Thaila","short":"thl"},{"name":"Sack","short":"sk"}])"));
}

TEST_F(UnitsPage, TheRouteTableBuildsThePageAtItsPath) {
  auto routes = appRoutes();
  installItemScreens(routes, c);
  const auto route = std::find_if(routes.begin(), routes.end(),
                                  [](const Route& r) { return r.pattern == "/items/units"; });
  ASSERT_NE(route, routes.end());
  // The unique_ptr takes ownership, since no parent widget is passed that would delete the page.
  std::unique_ptr<QWidget> built(route->build(RouteState{}));
  EXPECT_TRUE(qobject_cast<UnitsScreen*>(built.get()));
}

}  // namespace
}  // namespace morvane
