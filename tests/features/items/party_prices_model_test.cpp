// The party prices page's rules without widgets: what typing records, red marks, the
// ticked actions over shown and hidden rows, the tick-all box, boxes that follow synced
// own prices, and what a save writes and leaves pending.
#include "features/items/party_prices_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

Item product(const std::string& id, std::int64_t sale, std::optional<std::string> barcode = {}) {
  Item item;
  item.id = id;
  item.name = id;
  item.salePricePaise = sale;
  item.barcode = std::move(barcode);
  item.priceIncludesTax = id != "oil";
  return item;
}

class PartyPrices : public ::testing::Test {
 protected:
  PartyPricesModel model{std::string("ravi"), std::nullopt};
  void SetUp() override {
    model.setProducts({product("dal", 9995), product("oil", 20000, "8901"), product("tea", 12000)});
    model.setOwnPrices({{"tea", ItemPrice{12000, true}}});
  }
};

TEST(PartyPricesModelRoute, OnlyAnItemWithoutAPartyOpensByProduct) {
  EXPECT_TRUE(PartyPricesModel(std::nullopt, std::string("tea")).byProduct());
  EXPECT_FALSE(PartyPricesModel(std::string("ravi"), std::string("tea")).byProduct());
  EXPECT_FALSE(PartyPricesModel(std::nullopt, std::nullopt).byProduct());
}

TEST_F(PartyPrices, TypingRecordsOnlyRealChangesAndMarksUnreadableBoxes) {
  struct Case {
    std::string item, text;
    bool changed, bad;
    std::optional<std::int64_t> pending;
  };
  const Case cases[] = {
      {"tea", "120", false, false, {}},  // the stored own price
      {"tea", " ", true, false, {}},     // removes the own price
      {"dal", "", false, false, {}},     // none over none
      {"dal", "1,050.5", true, false, 105050}, {"dal", "12a", false, true, {}},
  };
  for (const auto& c : cases) {
    PartyPricesModel m{std::string("ravi"), std::nullopt};
    m.setProducts({product("dal", 9995), product("tea", 12000)});
    m.setOwnPrices({{"tea", ItemPrice{12000, true}}});
    m.type(c.item, c.text);
    EXPECT_EQ(m.changed(c.item), c.changed) << c.text;
    EXPECT_EQ(m.bad(c.item), c.bad) << c.text;
    if (c.changed) {
      EXPECT_EQ(m.edits().at(c.item), c.pending) << c.text;
    }
  }
  model.type("dal", "50");
  model.type("dal", "12a");  // an earlier change stays under a red mark
  EXPECT_EQ(model.edits().at("dal"), 5000);
  EXPECT_EQ(model.saveRefusal(en), "Some boxes are marked red: correct them first");
  model.type("dal", "");
  EXPECT_EQ(model.saveRefusal(en), std::nullopt);
}

TEST_F(PartyPrices, TickedActionsReachHiddenRowsAndTickAllOnlyShownOnes) {
  model.tick("dal", true);
  model.tick("oil", true);
  model.search = "oil";
  EXPECT_EQ(model.tickAll(), TickAllState::All);
  model.pressTickAll();  // unticks the shown oil only
  EXPECT_TRUE(model.ticked("dal"));
  EXPECT_FALSE(model.ticked("oil"));
  model.search = " 8901 ";  // the whole barcode
  ASSERT_EQ(model.shown().size(), 1u);
  model.search = "890";
  EXPECT_TRUE(model.shown().empty());
  EXPECT_EQ(model.tickAll(), TickAllState::None);

  EXPECT_FALSE(model.percentForTicked("-100"));
  EXPECT_FALSE(model.percentForTicked("x"));
  EXPECT_TRUE(model.edits().empty());
  EXPECT_TRUE(model.percentForTicked("+10"));  // dal is hidden by the search
  EXPECT_EQ(model.edits().at("dal"), 10995);
  EXPECT_EQ(model.boxText("dal"), "109.95");

  model.search.clear();
  model.pressTickAll();
  EXPECT_EQ(model.tickAll(), TickAllState::All);
  EXPECT_TRUE(model.priceForTicked("120"));
  EXPECT_FALSE(model.changed("tea"));  // the stored own price again
  EXPECT_EQ(model.edits().at("oil"), 12000);
  model.clearTicked();
  EXPECT_EQ(model.edits().at("tea"), std::nullopt);
  EXPECT_FALSE(model.changed("dal"));
}

TEST_F(PartyPrices, AnUntouchedBoxFollowsSyncedOwnPrices) {
  EXPECT_EQ(model.boxText("tea"), "120");
  EXPECT_EQ(model.boxText("dal"), "");
  model.type("dal", "70");
  model.setOwnPrices({{"tea", ItemPrice{12500, true}}, {"dal", ItemPrice{8000, true}}});
  EXPECT_EQ(model.boxText("tea"), "125");
  EXPECT_EQ(model.boxText("dal"), "70");
}

TEST_F(PartyPrices, ASaveWritesListedChangesAndKeepsThoseTypedMeanwhile) {
  model.type("oil", "210");
  model.type("tea", "");
  model.type("dal", "100");
  EXPECT_EQ(model.saveEntries(),
            (std::vector<PartyPriceEntry>{{"ravi", "dal", 10000, true},
                                          {"ravi", "oil", 21000, false},
                                          {"ravi", "tea", std::nullopt, true}}));
  const PendingPrices noted = model.edits();
  model.type("dal", "101");  // typed while the save runs
  // oil was deleted on another computer meanwhile.
  model.setProducts({product("dal", 9995), product("tea", 12000)});
  EXPECT_EQ(model.saved(noted), 2);
  EXPECT_EQ(model.edits(), (PendingPrices{{"dal", 10100}}));
  EXPECT_TRUE(model.needsLeaveCheck());
}

}  // namespace
}  // namespace morvane
