// Scale labels read against the shop's items, and the scanner and scale preferences
// published before they are written off the UI thread.
#include "features/settings/scale_labels.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/state/platform_providers.h"
#include "features/settings/preferences_container.h"
#include "support/in_memory_preferences_store.h"

namespace morvane {
namespace {

// Weight label "20 00123 01250 6": item code 00123, 1,250 g. Price label: 4,500 paise.
constexpr const char* kWeightLabel = "2000123012506";
// Read as 20, 00123, 04500 and the check digit 9. The item code is the same as on the weight
// label, so a test picks the meaning of the value through the format.
constexpr const char* kPriceLabel = "2000123045009";

ItemStock item(std::string id, std::optional<std::string> barcode, std::string unit = "Kg") {
  ItemStock stock;
  stock.item.id = std::move(id);
  stock.item.barcode = std::move(barcode);
  stock.item.unit = std::move(unit);
  return stock;
}

// Prefix 20 and a five-digit code split the 13 digits into 2 + 5 + 5 + 1: prefix, code, value and
// check digit.
const ScaleFormat kWeight{"20", 5, ScaleValue::weight};
const ScaleFormat kPrice{"20", 5, ScaleValue::price};

TEST(ScaleMatch, WorkedExamplesGiveTheLabelsQuantityInTheItemsUnit) {
  ItemStock kg = item("kg", "00123");
  // The barcode lacks the zeros that the label's code 00123 has and still matches, because the two
  // are compared as numbers.
  ItemStock grams = item("g", "123", "g");
  ItemStock bag = item("bag", "123", "Bag");
  // The bag holds 50 Kg, given as 50,000 thousandths. A label of 1.25 Kg is then 1.25 / 50 = 0.025
  // bag, or 25 in thousandths.
  bag.item.baseUnit = "Kg";
  bag.item.baseSizeMilli = 50'000;
  ItemStock priced = item("priced", "123");
  // The label's 4,500 paise at 18,000 paise per Kg make 0.25 Kg, or 250 in thousandths.
  priced.item.salePricePaise = 18'000;
  struct Case {
    const char* name;
    const char* label;
    ItemStock stock;
    ScaleFormat format;
    std::int64_t qty;
  };
  // Quantities are in thousandths of the item's unit: 1,250 g is 1.25 Kg and gives 1,250, while
  // for an item sold in grams it gives 1,250,000.
  const std::vector<Case> cases = {
      {"kilograms", kWeightLabel, kg, kWeight, 1'250},
      {"grams", kWeightLabel, grams, kWeight, 1'250'000},
      {"bag of 50 Kg", kWeightLabel, bag, kWeight, 25},
      {"price", kPriceLabel, priced, kPrice, 250},
  };
  for (const auto& c : cases) {
    const auto match = scaleMatch(c.label, {c.stock}, c.format);
    ASSERT_TRUE(match.has_value()) << c.name;
    EXPECT_EQ(match->itemStock.item.id, c.stock.item.id) << c.name;
    EXPECT_EQ(match->qtyMilli, c.qty) << c.name;
  }
}

TEST(ScaleMatch, AnythingButAMatchingLabelGivesNothing) {
  const std::vector<ItemStock> items = {item("a", "00123")};
  ItemStock unpriced = item("unpriced", "123");
  struct Case {
    const char* name;
    std::string label;
    std::vector<ItemStock> items;
    std::optional<ScaleFormat> format;
  };
  // Each case breaks one condition and keeps the rest valid. The zero-weight label, for example,
  // has a correct check digit, so it is refused for its weight. Without a sale price there is
  // nothing to divide the label's price by.
  const std::vector<Case> cases = {
      {"no format", kWeightLabel, items, std::nullopt},
      {"wrong check digit", "2000123012507", items, kWeight},
      {"letters in the label", "20001230125A6", items, kWeight},
      {"other prefix", kWeightLabel, items, ScaleFormat{"21", 5, ScaleValue::weight}},
      {"zero weight", "2000123000008", items, kWeight},
      {"no such code", kWeightLabel, {item("b", "124")}, kWeight},
      {"barcode with letters", kWeightLabel, {item("c", "A00123")}, kWeight},
      {"price label, no sale price", kPriceLabel, {unpriced}, kPrice},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(scaleMatch(c.label, c.items, c.format).has_value()) << c.name;
  }
}

TEST(ScaleMatch, TheFirstOfEqualCodesWinsAndLongBarcodesDoNotStopTheSearch) {
  // The 20-digit barcode is too large for a signed 64-bit number and stands first, so the search
  // must pass over it and go on. 123 and 0123 are the same code, and the earlier item wins.
  const std::vector<ItemStock> items = {item("long", "12345678901234567890"), item("first", "123"),
                                        item("second", "0123")};
  const auto match = scaleMatch(kWeightLabel, items, kWeight);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->itemStock.item.id, "first");
}

class DevicePreferences : public ::testing::Test {
 protected:
  std::shared_ptr<InMemoryPreferencesStore> store = std::make_shared<InMemoryPreferencesStore>();
  // A new container over the same store acts as a restart of the program: state held by providers
  // is gone and what was stored remains.
  std::unique_ptr<ProviderContainer> fresh() { return settings_test::containerOver(store); }
};

TEST_F(DevicePreferences, StoredScaleLayoutsThatDoNotReadCountAsOff) {
  struct Case {
    std::optional<std::string> stored;
    std::optional<ScaleFormat> want;
  };
  // An empty object is valid and gives the defaults: prefix 20, five code digits, weight. A prefix
  // stored as a number is refused rather than converted, and prefix 2 is read with 6 code digits
  // but not with 7.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt},
      {"not json", std::nullopt},
      {"[1, 2]", std::nullopt},
      {R"({"prefix": 20})", std::nullopt},
      {R"({"prefix": "2", "code_digits": 7})", std::nullopt},
      {R"({})", kWeight},
      {R"({"prefix": "2", "code_digits": 6, "value": "price"})",
       ScaleFormat{"2", 6, ScaleValue::price}},
  };
  for (const auto& c : cases) {
    // The store is shared by the cases, so the case without a value must remove what an earlier
    // one could have left.
    if (c.stored)
      store->setString(kScaleLabelsKey, *c.stored);
    else
      store->remove(kScaleLabelsKey);
    // A fresh container for each case, since one that had already read the provider could answer
    // with the earlier value.
    EXPECT_EQ(fresh()->read(scaleFormatProvider).value(), c.want) << c.stored.value_or("-");
  }
}

TEST_F(DevicePreferences, ChangesShowAtOnceAndAreReadBackAfterARestart) {
  {
    auto c = fresh();
    EXPECT_FALSE(c->read(barcodeScannerProvider).value());
    EXPECT_EQ(c->read(scaleFormatProvider).value(), std::nullopt);
    c->notifier(barcodeScannerProvider).set(true);
    c->notifier(scaleFormatProvider).set(kPrice);
    // Read without waiting: the new value has to show before the write reaches the store.
    EXPECT_TRUE(c->read(barcodeScannerProvider).value());
    EXPECT_EQ(c->read(scaleFormatProvider).value(), kPrice);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return store->getBool(kBarcodeScannerKey) == true; }));
  // The write finishes later, so the test waits for the key. Without this the next container could
  // start before the layout is stored and read it as off.
  ASSERT_TRUE(QTest::qWaitFor([&] { return store->contains(kScaleLabelsKey); }));
  auto again = fresh();
  EXPECT_TRUE(again->read(barcodeScannerProvider).value());
  EXPECT_EQ(again->read(scaleFormatProvider).value(), kPrice);
  again->notifier(scaleFormatProvider).set(std::nullopt);
  // Switching scale labels off removes the key instead of storing an off value, which matches how
  // a missing key is read.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !store->contains(kScaleLabelsKey); }));
  EXPECT_EQ(again->read(scaleFormatProvider).value(), std::nullopt);
}

}  // namespace
}  // namespace morvane
