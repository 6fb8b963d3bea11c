// Godowns as places: the dropdown's entries, the counter godown of this computer, the
// names of places and the firms offered as places.
#include "features/godowns/godowns.h"

#include <gtest/gtest.h>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/firm_providers.h"
#include "features/godowns/godown_dropdown.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

// Makes an active godown whose name follows from its id, so g3 is called "Store g3". Without a
// second argument it belongs to no firm.
Godown godown(const std::string& id, std::optional<std::string> firm = std::nullopt) {
  Godown g;
  g.id = id;
  g.name = "Store " + id;
  g.isActive = true;
  g.firmId = std::move(firm);
  return g;
}

// Keeps the ids and drops the labels, so that a whole list can be compared at once. An entry
// without an id is Main Godown.
std::vector<std::optional<std::string>> values(const std::vector<PlaceEntry>& entries) {
  std::vector<std::optional<std::string>> out;
  for (const auto& e : entries) out.push_back(e.first);
  return out;
}

TEST(GodownEntries, LeaveOutAndSameFirmNarrowTheChoice) {
  const AppLocalizations texts = lookupAppLocalizations("en");
  // Two godowns share a firm and the third has none, which is enough to tell "same firm" from "no
  // firm".
  const std::vector<Godown> godowns{godown("g1", "f1"), godown("g2", "f1"), godown("g3")};
  using V = std::vector<std::optional<std::string>>;
  const std::optional<std::string> none;
  struct Case {
    const char* name;
    GodownChoice choice;
    V entries;
    std::optional<std::string> shown;
  };
  // A choice holds the chosen godown, the place to leave out and the godown whose firm must match.
  // In "firm of g1" only g1 and g2 are of f1, so the chosen g3 is not offered and nothing is shown
  // for it. In "no firm" g3 has no firm, so only godowns without one match. Main Godown passes the
  // firm filter in both.
  const Case cases[] = {
      {"everything", {std::string("g2")}, V{none, "g1", "g2", "g3"}, "g2"},
      {"no shop", {none, std::string("")}, V{"g1", "g2", "g3"}, none},
      {"not g1", {std::string("g1"), std::string("g1")}, V{none, "g2", "g3"}, "g1"},
      {"firm of g1", {std::string("g3"), none, std::string("g1")}, V{none, "g1", "g2"}, none},
      {"no firm", {std::string("g3"), none, std::string("g3")}, V{none, "g3"}, "g3"},
      {"gone", {std::string("g9")}, V{none, "g1", "g2", "g3"}, none},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(values(godownEntries(texts, godowns, k.choice)), k.entries) << k.name;
    // Leaving a place out shortens the list but does not undo a choice: in "not g1" the list lacks
    // g1, yet offeredGodown still gives it.
    EXPECT_EQ(offeredGodown(godowns, k.choice), k.shown) << k.name;
  }
  EXPECT_EQ(godownEntries(texts, godowns, {none}).front().second, "Main Godown");
  EXPECT_EQ(godownName(texts, godowns, none), "Main Godown");
  EXPECT_EQ(godownName(texts, godowns, std::string("g3")), "Store g3");
  // An unknown id gets an empty name and is not passed off as Main Godown.
  EXPECT_EQ(godownName(texts, godowns, std::string("g9")), "");
}

// The business starts without several godowns switched on. Its rows cover the cases that matter:
// g1 is active without a firm, g2 is active under f2, and g3 is inactive. base is declared before
// env because env is built from it.
class GodownsTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA, kShopB})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute(
        "INSERT INTO godowns (id, name, kind, is_active, firm_id) VALUES "
        "('g1', 'Back room', 'godown', 1, NULL), ('g2', 'Van', 'van', 1, 'f2'), "
        "('g3', 'Old', 'godown', 0, NULL)");
    ASSERT_TRUE(env.waitFor([&] { return c.read(businessProvider).hasValue(); }));
  }
  // Switches the setting and waits for the provider to follow. With it on, two godowns are
  // offered, g1 and g2, since g3 is inactive. With it off there are none, though the rows stay in
  // the table.
  void severalGodowns(bool on) {
    c.read(databaseProvider)->execute("UPDATE business SET multi_godown = ?", {on});
    ASSERT_TRUE(env.waitFor([&] {
      const auto g = c.read(godownsProvider);
      return g.hasValue() && g.value().size() == (on ? 2u : 0u);
    }));
  }
  // Sets the choice without asking whether the godown is on offer, which lets a test store an
  // inactive one such as g3.
  void store(const std::string& id) {
    c.read(counterGodownProvider);
    c.notifier(counterGodownProvider).set(id);
  }
};

TEST_F(GodownsTest, TheCounterGodownIsUsedOnlyWhileOfferedForTheFirm) {
  store("g1");
  severalGodowns(false);
  EXPECT_EQ(counterGodown(c), std::nullopt) << "several godowns are off";

  // The drop-down is made while only the shop can be offered, although g1 is its choice. The same
  // object must later grow to three entries and select Back room, so it has to remember a choice
  // it cannot show yet.
  GodownDropdown dropdown(c, lookupAppLocalizations("en"), {std::string("g1")}, nullptr);
  EXPECT_EQ(dropdown.count(), 1) << "only the shop";

  severalGodowns(true);
  EXPECT_EQ(counterGodown(c), std::optional<std::string>("g1"));
  EXPECT_EQ(dropdown.count(), 3);
  EXPECT_EQ(dropdown.currentText(), "Back room");
  EXPECT_EQ(counterGodown(c, std::string("f2")), std::nullopt) << "g1 is of no firm";

  store("g2");
  EXPECT_EQ(counterGodown(c, std::string("f2")), std::optional<std::string>("g2"));
  store("g3");
  EXPECT_EQ(counterGodown(c), std::nullopt) << "a deactivated godown";
  // The wait allows for the preference being written after the provider changes. A godown that
  // cannot be used is passed over when read, but its id is not erased.
  EXPECT_TRUE(env.waitFor([&] {
    return env.preferences().getString(counterGodownKey(kShopA)) ==
           std::optional<std::string>("g3");
  })) << "and the stored choice stays";
}

TEST_F(GodownsTest, EachBusinessHasItsOwnCounterGodown) {
  store("g1");
  auto s = env.session();
  s.business = shop(kShopB);
  env.publish(s);
  // After the switch the choice is read anew for the other business, so its value is looked at
  // only when loading has ended. The g1 stored for Shop A must not carry over.
  ASSERT_TRUE(env.waitFor([&] { return !c.read(counterGodownProvider).isLoading(); }));
  EXPECT_EQ(c.read(counterGodownProvider).value(), std::nullopt);
}

TEST_F(GodownsTest, TwoAllowedFirmsArePlacesTheFirstCountingRowsWithoutAFirm) {
  auto db = c.read(databaseProvider);
  db->execute("INSERT INTO firms (id, name, is_active) VALUES (?, 'Main', 1)",
              {firstFirmId(kShopA)});
  // Waiting for the single firm makes the empty list below a real answer, and not merely a sign
  // that no firm has been read yet.
  ASSERT_TRUE(env.waitFor([&] { return c.read(myFirmsProvider).size() == 1; }));
  EXPECT_TRUE(c.read(firmPlacesProvider).empty());
  db->execute("INSERT INTO firms (id, name, is_active) VALUES ('f2', 'Second', 1)");
  ASSERT_TRUE(env.waitFor([&] { return c.read(firmPlacesProvider).size() == 2; }));
  const auto places = c.read(firmPlacesProvider);
  // The two prefixes differ so that a place's id alone tells the first firm, which also takes in
  // rows without a firm, from any other.
  EXPECT_EQ(places[0].first, std::optional<std::string>("firm1:" + firstFirmId(kShopA)));
  EXPECT_EQ(places[1].first, std::optional<std::string>("firm:f2"));
}

}  // namespace
}  // namespace morvane::business_test
