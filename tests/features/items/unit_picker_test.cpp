// The unit picker: its sections, dropdown entries, suggested rates and rate checks, in
// the model and in the dialog offscreen.
#include "features/items/unit_picker.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/l10n/text_scope.h"
#include "domain/units/quantity.h"

namespace morvane {
namespace {

// Runs UnitPickerModel on starting units, settings and setter calls, then reads its entries, rates
// and save result; the later tests drive the same rules through the widgets of showUnitPicker.
// Rates are typed as text and saved in thousandths, so 24000 in a rule or a start shows as "24".
// The order of setter calls matters: choosing a secondary or granular unit can suggest a rate, but
// a rate already filled is kept. The table tests build a new model for each row, so no row sees
// another's state.
const AppLocalizations en = lookupAppLocalizations("en");

ProductSettings settingsWith(ProductSwitches switches, std::vector<UnitConversionRule> rules = {},
                             std::vector<ShopUnit> units = {}) {
  return ProductSettings(std::move(switches), {}, std::move(units), std::move(rules), 30);
}

// No conversion rules here, so a rate read under these settings was typed or came with the
// starting units, not suggested.
const ProductSettings kTwoUnits = settingsWith({{"second_unit", true}});

std::vector<std::optional<std::string>> codes(const std::vector<UnitPickerEntry>& entries) {
  std::vector<std::optional<std::string>> out;
  for (const auto& e : entries) out.push_back(e.code);
  return out;
}

TEST(UnitPickerModel, ShowsTheLowerLevelsOnlyWhenSwitchedOnOrAlreadyUsed) {
  struct Case {
    ProductUnits start;
    ProductSwitches switches;
    bool secondary, granular;
  };
  // With no switch on, a level still shows when the starting units use it: bag with kg shows the
  // secondary section, box with pack and pcs shows both.
  const Case cases[] = {
      {{"pcs"}, {}, false, false},
      {{"pcs"}, {{"second_unit", true}}, true, false},
      {{"bag", "kg", 50000}, {}, true, false},
      // The granular section also needs a secondary unit chosen.
      {{"pcs"}, {{"second_unit", true}, {"granular_unit", true}}, true, false},
      {{"box", "pack", 10000, "pcs", 12000}, {}, true, true},
  };
  for (const auto& c : cases) {
    const UnitPickerModel model(c.start, settingsWith(c.switches));
    EXPECT_EQ(model.secondaryShown(), c.secondary) << c.start.summary(en);
    EXPECT_EQ(model.granularShown(), c.granular) << c.start.summary(en);
  }
}

TEST(UnitPickerModel, EntriesLeaveOutTheOtherLevelsUnitsAndKeepAnUnknownOwnValue) {
  const auto settings = settingsWith({}, {}, {{"Thaila", "thl"}});
  UnitPickerModel model({"Nos", "box", 12000, "pcs", 10000}, settings);
  const auto base = model.entries(UnitLevel::base, en);
  ASSERT_EQ(base.size(), 29u);  // Nos itself, 29 + 1 choices, less box and pcs
  EXPECT_EQ(base.front(), (UnitPickerEntry{"Nos", "Nos"}));
  EXPECT_EQ(base.back(), (UnitPickerEntry{"thl", "Thaila (thl)"}));
  const auto baseCodes = codes(base);
  EXPECT_EQ(std::count(baseCodes.begin(), baseCodes.end(), "box"), 0);
  EXPECT_EQ(std::count(baseCodes.begin(), baseCodes.end(), "pcs"), 0);

  const auto secondary = model.entries(UnitLevel::secondary, en);
  EXPECT_EQ(secondary.front(), (UnitPickerEntry{std::nullopt, "None"}));
  const auto secondaryCodes = codes(secondary);
  EXPECT_EQ(std::count(secondaryCodes.begin(), secondaryCodes.end(), "box"), 1);
  EXPECT_EQ(std::count(secondaryCodes.begin(), secondaryCodes.end(), "pcs"), 0);
  EXPECT_EQ(secondary.size(), 30u);  // None and 30 choices less pcs
}

TEST(UnitPickerModel, AShopConversionFillsOnlyAnEmptyRate) {
  const auto settings =
      settingsWith({{"second_unit", true}, {"granular_unit", true}},
                   {{"box", "pack", 10000}, {"box", "pcs", 24000}, {"pack", "pcs", 12000}});
  UnitPickerModel model({"box"}, settings);
  model.setSecondary("pcs");
  EXPECT_EQ(model.baseRate(), "24");

  model.setBaseRate(" 20 ");
  model.setSecondary("pack");
  EXPECT_EQ(model.baseRate(), " 20 ") << "a typed rate is never overwritten";

  // A rate of spaces counts as empty, and choosing pack again, though already chosen, is enough to
  // suggest 10 from the box to pack rule.
  model.setBaseRate(" ");
  model.setSecondary("pack");
  model.setGranular("pcs");
  EXPECT_EQ(model.baseRate(), "10");
  EXPECT_EQ(model.secondaryRate(), "12");

  // No rule starts from ctn, and the 10 that came with the box is left in place rather than
  // cleared.
  model.setBase("ctn");  // no suggestion on the base
  EXPECT_EQ(model.baseRate(), "10");
}

TEST(UnitPickerModel, ARateMustBeMoreThanOneAndNoUnitTooLarge) {
  struct Case {
    std::string rate;
    std::optional<std::string> error;
  };
  const std::string hint = "More than 1: the first unit is the larger";
  const std::string tooLarge = "Too large for one unit";
  // The limits are tested from both sides: 1.001 is the smallest step above 1, and 1000000 is
  // still accepted. 1.0005 falls between two thousandths and 1,5 uses a comma; both get the same
  // hint as a rate that is too small.
  const Case cases[] = {
      {"1", hint},
      {"0.5", hint},
      {"", hint},
      {"1,5", hint},
      {"1.0005", hint},
      {"1.001", {}},
      {"12", {}},
      {"1000000", {}},
      {"1000000.001", tooLarge},
      {"2000000", tooLarge},
  };
  for (const auto& c : cases) {
    UnitPickerModel model({"box"}, kTwoUnits);
    model.setSecondary("pcs");
    model.setBaseRate(c.rate);
    const auto saved = model.save(en);
    EXPECT_EQ(saved.baseRateError, c.error) << c.rate;
    // A result and an error exclude each other; a mismatch ends the test here, before the result
    // is read.
    ASSERT_EQ(saved.result.has_value(), !c.error) << c.rate;
    if (saved.result) {
      EXPECT_EQ(saved.result->levels(), 2) << c.rate;
      EXPECT_EQ(saved.result->baseRateMilli, Quantity::parseMilli(c.rate));
    }
  }
}

TEST(UnitPickerModel, OverThreeLevelsTheBaseUnitsWholeSizeIsChecked) {
  const auto settings = settingsWith({{"second_unit", true}, {"granular_unit", true}});
  struct Case {
    std::string baseRate, secondaryRate;
    std::optional<std::string> baseError, secondaryError;
  };
  const std::string tooLarge = "Too large for one unit";
  // The base unit's size is the product of the two rates: 1000 x 1000.001 is 1,000,001, over the
  // limit, and the error goes to the base rate. When the secondary rate alone is too large, as in
  // 2 x 2000000, the base rate gets no second error for the product, but a base rate of 1 still
  // gets its own hint.
  const Case cases[] = {
      {"10", "12", {}, {}},
      {"1000", "1000", {}, {}},  // exactly 1,000,000 pieces
      {"1000", "1000.001", tooLarge, {}},
      {"2", "2000000", {}, tooLarge},
      {"1", "2000000", "More than 1: the first unit is the larger", tooLarge},
  };
  for (const auto& c : cases) {
    UnitPickerModel model({"box", "pack", 10000, "pcs", 12000}, settings);
    model.setBaseRate(c.baseRate);
    model.setSecondaryRate(c.secondaryRate);
    const auto saved = model.save(en);
    EXPECT_EQ(saved.baseRateError, c.baseError) << c.baseRate << " " << c.secondaryRate;
    EXPECT_EQ(saved.secondaryRateError, c.secondaryError) << c.baseRate << " " << c.secondaryRate;
  }
}

TEST(UnitPickerModel, NoneAsSecondaryClearsTheGranularUnitAndGivesOneLevel) {
  UnitPickerModel model({"box", "pack", 10000, "pcs", 12000}, kTwoUnits);
  model.setSecondary(std::nullopt);
  EXPECT_FALSE(model.granular());
  EXPECT_FALSE(model.baseRateShown());
  const auto saved = model.save(en);
  ASSERT_TRUE(saved.result);
  EXPECT_EQ(*saved.result, ProductUnits{"box"});
  EXPECT_EQ(saved.result->levels(), 1);
  // Choosing the unit again brings back the rate typed before.
  model.setSecondary("pack");
  // kTwoUnits has no rule to suggest from, so this 10 is the starting rate, kept by the model
  // while it was not shown.
  EXPECT_EQ(model.baseRate(), "10");
}

// Opens the picker on a bare page and keeps what its callback reports; widgets are looked up by
// object name.
class UnitPickerDialog : public ::testing::Test {
 protected:
  QWidget page;
  TextScope scope{&page, "en"};
  // Outer empty: the callback has not run. Inner empty: it ran without units, as after cancel.
  std::optional<std::optional<ProductUnits>> result;

  UnitPicker* open(const ProductUnits& start, const ProductSettings& settings) {
    return showUnitPicker(&page, start, settings,
                          [this](std::optional<ProductUnits> units) { result = units; });
  }
  // Acts as a user's choice; an empty code picks the None entry, whose item data is an invalid
  // QVariant. A failed assertion here returns from this helper only, not from the calling test.
  static void choose(QComboBox* box, const QString& code) {
    const int index = code.isEmpty() ? box->findData(QVariant()) : box->findData(code);
    ASSERT_GE(index, 0) << code.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand.
    emit box->activated(index);
  }
  static QString errorOf(UnitPicker* dialog, const char* key) {
    auto* label = dialog->findChild<QLabel*>(QLatin1String(key) + QStringLiteral("-error"));
    return label->isHidden() ? QString() : label->text();
  }
};

TEST_F(UnitPickerDialog, ChecksTheRateOnSaveAndClosesWithTheNewLevels) {
  const ProductSettings settings = settingsWith({{"second_unit", true}}, {{"box", "pcs", 24000}});
  auto* dialog = open({"pcs"}, settings);
  auto* base = dialog->findChild<QComboBox*>("unit-base");
  auto* secondary = dialog->findChild<QComboBox*>("unit-secondary");
  auto* rate = dialog->findChild<QLineEdit*>("unit-base-rate");
  auto* save = dialog->findChild<QPushButton*>("unit-picker-save");
  ASSERT_TRUE(base && secondary && rate && save);
  EXPECT_FALSE(rate->isVisibleTo(dialog));
  EXPECT_EQ(secondary->currentText(), "None");

  // The base moves off pcs first: the secondary entries leave out the unit used as base, so pcs
  // could not be found there before.
  choose(base, "box");
  choose(secondary, "pcs");
  EXPECT_TRUE(rate->isVisibleTo(dialog));
  EXPECT_EQ(rate->text(), "24");

  for (const char* bad : {"1", "0.5", "", "1.0005"}) {
    rate->setText(QLatin1String(bad));
    save->click();
    EXPECT_EQ(errorOf(dialog, "unit-base-rate"), "More than 1: the first unit is the larger")
        << bad;
    EXPECT_FALSE(result) << bad;
  }
  rate->setText("2000000");
  save->click();
  EXPECT_EQ(errorOf(dialog, "unit-base-rate"), "Too large for one unit");

  rate->setText("1.001");
  save->click();
  ASSERT_TRUE(result && *result);
  EXPECT_EQ(**result, (ProductUnits{"box", "pcs", 1001}));
}

TEST_F(UnitPickerDialog, NoneAsSecondaryHidesTheGranularUnitAndSavesOneLevel) {
  // No switch is on in these settings; the granular box shows because the starting units use it.
  auto* dialog = open({"box", "pack", 10000, "pcs", 12000}, ProductSettings());
  auto* granular = dialog->findChild<QComboBox*>("unit-granular");
  ASSERT_TRUE(granular);
  EXPECT_TRUE(granular->isVisibleTo(dialog));
  EXPECT_EQ(dialog->findChild<QLineEdit*>("unit-secondary-rate")->text(), "12");
  choose(dialog->findChild<QComboBox*>("unit-secondary"), {});
  EXPECT_FALSE(granular->isVisibleTo(dialog));
  dialog->findChild<QPushButton*>("unit-picker-save")->click();
  ASSERT_TRUE(result && *result);
  EXPECT_EQ(**result, ProductUnits{"box"});
}

TEST_F(UnitPickerDialog, CancelAndDismissingEndWithNothing) {
  for (const bool viaCancel : {true, false}) {
    // The value from the round before would satisfy the checks below even if this dialog reported
    // nothing.
    result.reset();
    auto* dialog = open({"pcs"}, ProductSettings());
    if (viaCancel) {
      dialog->findChild<QPushButton*>("unit-picker-cancel")->click();
    } else {
      dialog->reject();
    }
    ASSERT_TRUE(result) << viaCancel;
    EXPECT_FALSE(*result) << viaCancel;
  }
}

}  // namespace
}  // namespace morvane
