// The product settings panel's working copy: switch values of a business that never saved,
// the tiles that follow their switch, what one save writes and the clamped warning days.
#include "features/settings/product_settings_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Builds settings as if read back from a saved row, so a test names just the parts it checks. The
// switches come first here although fromJson takes the fields first; swapping them would feed an
// object where an array belongs.
ProductSettings stored(std::string_view switches, std::string_view fields = "[]",
                       std::int64_t days = 30) {
  return ProductSettings::fromJson(fields, switches, {.batchWarningDays = days});
}

std::vector<std::string> keysOf(const std::vector<ProductTile>& tiles) {
  std::vector<std::string> keys;
  for (const auto& t : tiles) keys.push_back(t.key);
  return keys;
}

TEST(ProductSettingsModel, ANeverSavedBusinessShowsAllOffButPartyPricesAnd30Days) {
  // party_prices has no stored value in this test, so it follows the second argument of load: on
  // when lists is true, off when it is false. The other saved keys read off in both rounds.
  for (const bool lists : {false, true}) {
    ProductSettingsModel m;
    m.load(ProductSettings(), lists, true, true);
    for (const auto& key : ProductSettingsModel::savedKeys()) {
      EXPECT_EQ(m.on(key), key == "party_prices" && lists) << key;
    }
    EXPECT_EQ(m.warningDaysText(), "30");
    // Nothing was switched, so nothing is written, not even the followed party prices.
    EXPECT_TRUE(m.change().switches->empty());
  }
}

TEST(ProductSettingsModel, DependentTilesShowOnlyUnderTheirSwitch) {
  ProductSettingsModel m;
  m.load(stored(R"({"mrp":true,"mrp_on_stickers":true})"), false, true, true);
  const auto tiles = m.tiles();
  EXPECT_EQ(keysOf(tiles),
            (std::vector<std::string>{"services", "purchase_price", "mrp", "mrp_on_stickers",
                                      "sale_discount", "wholesale", "second_unit", "description",
                                      "location", "batches", "serials", "customer_prices",
                                      "party_prices", "medicines", "containers", "variants"}));
  // Index 3 is mrp_on_stickers, which comes right after mrp, the switch it depends on.
  EXPECT_TRUE(tiles[3].indented);
  // One dependent is hidden and two are revealed: the first list above had neither granular_unit
  // nor batch_oldest_first, since second_unit and batches were still off.
  m.set("mrp", false);
  m.set("batches", true);
  m.set("second_unit", true);
  const auto keys = keysOf(m.tiles());
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "mrp_on_stickers"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "granular_unit"), 1);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "batch_oldest_first"), 1);
  EXPECT_TRUE(m.warningDaysShown());
  // The hidden tile's stored value is still written.
  const auto written = *m.change().switches;
  // Turning mrp off affects what is shown, not what is kept. The true loaded for mrp_on_stickers
  // has to survive the save, or a user who switches mrp off and on again would lose it.
  EXPECT_NE(std::find(written.begin(), written.end(),
                      std::pair<std::string, bool>{"mrp_on_stickers", true}),
            written.end());
}

TEST(ProductSettingsModel, SavingWritesTheKnownKeysInTheirOrderAndDropsOthers) {
  ProductSettingsModel m;
  m.load(stored(R"({"party_prices":false,"zebra":true,"purchase_price":true,)"
                R"("mrp_on_bills":true,"services":false})"),
         true, true, false);
  const auto keys = keysOf(m.tiles());
  // The last argument of load is false, which takes the purchase_price tile away. Its stored true
  // must still be written below, so a user who doesn't see the tile can't erase the setting by
  // saving another one.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "purchase_price"), 0);
  m.set("variants", true);
  // The stored JSON starts with party_prices and zebra, yet the result follows the model's own
  // order and leaves zebra out. A stored false is written as false, not dropped: party_prices
  // stays off here even though lists is true, because a stored choice wins over the followed
  // value.
  EXPECT_EQ(*m.change().switches, (ProductSwitches{{"services", false},
                                                   {"purchase_price", true},
                                                   {"mrp_on_bills", true},
                                                   {"variants", true},
                                                   {"party_prices", false}}));
}

TEST(ProductSettingsModel, WarningDaysAreClampedAndANonNumberKeepsTheStoredDays) {
  // An empty optional means the change carries no days at all. Out-of-range numbers are pulled to
  // the nearest end, so 400 gives 365 and -3 gives 0, and digits too long for 64 bits still count
  // as a large number. A fraction such as 1.5 counts as no number.
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {"400", 365},
      {"-3", 0},
      {" 45 ", 45},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {"99999999999999999999999", 365},
      {"0", 0},
  };
  for (const auto& [typed, days] : cases) {
    ProductSettingsModel m;
    // The stored 60 differs from each expected number, so a value found in the change must come
    // from the typed text.
    m.load(stored("{}", "[]", 60), false, true, true);
    m.setWarningDaysText(typed);
    EXPECT_EQ(m.change().batchWarningDays, days) << typed;
  }
}

TEST(ProductSettingsModel, SlotsCarryTheirTypedNamesAndUseSwitches) {
  ProductSettingsModel m;
  m.load(stored(R"({"custom_fields":true})",
                R"([{"name":"Colour","on":true,"print":true},{"name":"Brand","on":true}])"),
         false, true, true);
  // Two stored slots are filled up to six, which lets the test edit index 2 though nothing was
  // stored there.
  ASSERT_EQ(m.fieldSlots().size(), 6u);
  EXPECT_EQ(m.names()[0], "Colour");
  m.setName(0, "");
  m.setName(2, "Size");
  m.setSlotOn(1, false);
  // Six slots give three entries: the untouched blanks after Size are cut off. Slot 0 stays
  // although its name is now empty, because dropping it would move Brand and Size to other
  // positions. Brand had no print value and is written with false.
  const auto json = ProductSettings::slotsJson(*m.change().customFields);
  EXPECT_EQ(json.dump(), R"([{"name":"","on":true,"print":true},)"
                         R"({"name":"Brand","on":false,"print":false},)"
                         R"({"name":"Size","on":false,"print":false}])");
}

TEST(ProductSettingsModel, AReadOnlyPanelIgnoresEdits) {
  ProductSettingsModel m;
  // The third argument of load is what makes the panel read-only. The setters then return without
  // effect, and the reads below still give the loaded state.
  m.load(ProductSettings(), false, false, true);
  m.set("mrp", true);
  m.setName(0, "Colour");
  m.setSlotOn(0, true);
  EXPECT_FALSE(m.on("mrp"));
  EXPECT_EQ(m.names()[0], "");
  EXPECT_FALSE(m.fieldSlots()[0].on);
}

}  // namespace
}  // namespace morvane
