// Tests of the state table and the name of the state half of GST.
#include "domain/tax/gst_states.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morvane {
namespace {

TEST(GstStates, TableHas38UniqueCodesEndingWithTheSpecialOnes) {
  const auto& all = GstStates::all();
  ASSERT_EQ(all.size(), 38u);
  std::set<std::string_view> codes;
  for (const auto& s : all) {
    EXPECT_EQ(s.code.size(), 2u);
    codes.insert(s.code);
  }
  // A set drops repeats, so 38 entries here mean that no code occurs twice.
  EXPECT_EQ(codes.size(), 38u);
  // Rows are ordered by name and not by code, which is why 35 comes first; the last two rows stand
  // outside the alphabetical run.
  EXPECT_EQ(all.front(), (GstState{"35", "Andaman and Nicobar Islands", true}));
  EXPECT_EQ(all[36].code, "97");
  EXPECT_EQ(all[37], (GstState{"96", "Other country", false}));
  // The 36 named states are in alphabetical order.
  for (std::size_t i = 1; i < 36; ++i) EXPECT_LT(all[i - 1].name, all[i].name);
}

TEST(GstStates, LookupIsExactAndOnlyUnionTerritoriesUseUtgst) {
  // Codes are compared as text, so 4 does not find 04.
  EXPECT_FALSE(GstStates::of("4"));
  EXPECT_FALSE(GstStates::of(std::nullopt));
  EXPECT_EQ(GstStates::of("04")->name, "Chandigarh");
  for (const char* ut : {"04", "26", "31", "35", "38"}) {
    EXPECT_EQ(GstStates::stateTaxName(ut), "UTGST") << ut;
  }
  // Delhi (07) and Puducherry (34) are union territories with their own legislatures and levy
  // SGST, so they do not carry the flag. A code that is not found gives SGST as well.
  for (const char* st : {"01", "07", "34", "27", "99", "", "4"}) {
    EXPECT_EQ(GstStates::stateTaxName(st), "SGST") << st;
  }
  EXPECT_EQ(GstStates::stateTaxName(std::nullopt), "SGST");
  int territories = 0;
  for (const auto& s : GstStates::all()) territories += s.unionTerritory ? 1 : 0;
  // Five equals the number of UTGST codes tested above, so no other row has the flag.
  EXPECT_EQ(territories, 5);
}

}  // namespace
}  // namespace morvane
