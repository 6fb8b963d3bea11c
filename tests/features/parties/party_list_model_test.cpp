// The party list's filters, chips, empty texts, avatar and buttons, without widgets.
#include "features/parties/party_list_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");
// This grid grants viewing parties but lists no action for party_balance, so its user sees the
// parties without their balances. A default UserGrid() sees both.
const UserGrid balancesHidden(GridPermissions{{"party_balance", {}}, {"parties", {"view"}}}, "all",
                              std::nullopt, {});

// Makes a row whose id is also its name. The balance is in paise: above zero the party owes the
// shop, below zero the shop owes the party.
PartyBalance party(const std::string& name, std::int64_t balance,
                   std::optional<std::int64_t> limit = std::nullopt,
                   std::optional<std::string> category = std::nullopt) {
  PartyBalance p;
  p.party.id = name;
  p.party.name = name;
  p.party.creditLimitPaise = limit;
  p.party.category = std::move(category);
  p.balancePaise = balance;
  return p;
}

std::vector<std::string> names(const std::vector<PartyBalance>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.party.name);
  return out;
}

// The rows sit on the edges of the filters: a balance equal to its limit and one a single paisa
// above it, a zero balance, and a category that differs just in its capital letter.
const std::vector<PartyBalance> result = {
    party("AtLimit", 100000, 100000), party("OverByPaisa", 100001, 100000),
    party("Zero", 0, std::nullopt, "Retail"), party("Owed", -500, std::nullopt, "retail"),
    party("Owes", 700, std::nullopt, "Retail")};

TEST(PartyListModel, KeepsPartiesByTheTestsInOrder) {
  // Each case sets the filters directly on a fresh model. Over the limit means strictly above:
  // 100000 against 100000 is dropped and 100001 is kept. With the limit filter on, direction -1
  // has no effect, or OverByPaisa, a positive balance, would vanish. "Owed" has the category
  // "retail" and so fails the test for "Retail".
  struct Case {
    const char* name;
    int direction;
    bool overLimit;
    std::optional<std::string> category;
    std::vector<std::string> kept;
  } cases[] = {
      {"all", 0, false, std::nullopt, {"AtLimit", "OverByPaisa", "Zero", "Owed", "Owes"}},
      {"you'll get", 1, false, std::nullopt, {"AtLimit", "OverByPaisa", "Owes"}},
      {"you'll give", -1, false, std::nullopt, {"Owed"}},
      {"over limit ignores the direction", -1, true, std::nullopt, {"OverByPaisa"}},
      {"category exactly", 0, false, "Retail", {"Zero", "Owes"}},
      {"category with direction", 1, false, "Retail", {"Owes"}},
  };
  for (const auto& c : cases) {
    PartyListModel m;
    m.direction = c.direction;
    m.overLimit = c.overLimit;
    m.category = c.category;
    EXPECT_EQ(names(m.rows(result)), c.kept) << c.name;
  }
}

TEST(PartyListModel, OverLimitUnselectsTheDirectionChipsUntilOneIsChosen) {
  PartyListModel m;
  m.chooseDirection(1);
  m.toggleOverLimit();
  // Neither chip looks chosen while the limit filter is on, although direction is still 1
  // underneath.
  EXPECT_FALSE(m.directionSelected(1));
  EXPECT_FALSE(m.directionSelected(0));
  EXPECT_EQ(m.direction, 1) << "the direction stays as it was";
  // The last limit removed: the chip goes, the filter stays on.
  const std::vector<PartyBalance> noLimits = {party("Owes", 700), party("Zero", 0)};
  EXPECT_FALSE(PartyListModel::showsOverLimitChip(noLimits, UserGrid()));
  EXPECT_TRUE(PartyListModel::showsOverLimitChip(result, UserGrid()));
  // No row here has a limit, so the filter that is still on drops them all. The user then reads
  // "Nothing found" and not the first-use text.
  EXPECT_TRUE(names(m.rows(noLimits)).empty());
  EXPECT_EQ(m.emptyText(en), "Nothing found");
  // Choosing any direction chip is the way out: it turns the limit filter off, even when the chip
  // is the one for all parties.
  m.chooseDirection(0);
  EXPECT_FALSE(m.overLimit);
  EXPECT_TRUE(m.directionSelected(0));
  EXPECT_EQ(names(m.rows(noLimits)), (std::vector<std::string>{"Owes", "Zero"}));
}

TEST(PartyListModel, AZeroLimitCountsAsALimit) {
  // A limit of 0 is a value and not the absence of one. Testing the number instead of the optional
  // would lose the chip.
  EXPECT_TRUE(PartyListModel::showsOverLimitChip({party("Any", 0, 0)}, UserGrid()));
}

TEST(PartyListModel, HiddenBalancesShowNoDirectionOrOverLimitChip) {
  EXPECT_FALSE(PartyListModel::showsDirectionChips(balancesHidden));
  // The same rows do show the chip under a default grid, so it is the hidden balance alone that
  // removes it here.
  EXPECT_FALSE(PartyListModel::showsOverLimitChip(result, balancesHidden));
  EXPECT_TRUE(PartyListModel::showsDirectionChips(UserGrid()));
}

TEST(PartyListModel, EmptyTextIsFirstUseOnlyWithoutNarrowing) {
  PartyListModel m;
  EXPECT_EQ(m.emptyText(en),
            "No customers or suppliers yet. Add the people you sell to and buy from.");
  m.search = "x";
  EXPECT_EQ(m.emptyText(en), "Nothing found");
  m.search.clear();
  m.toggleCategory("Retail");
  EXPECT_EQ(m.emptyText(en), "Nothing found");
  // Toggling the category already chosen clears it. The limit filter is then the only narrowing
  // left for the last check.
  m.toggleCategory("Retail");
  EXPECT_FALSE(m.category);
  m.toggleOverLimit();
  EXPECT_EQ(m.emptyText(en), "Nothing found");
}

TEST(PartyListModel, AvatarIsTheFirstGraphemeUpperCased) {
  // The letter e and the combining accent U+0301 are two code points but one grapheme, so taking
  // the first character would lose the accent. In the Devanagari name the first grapheme is a
  // conjunct of three code points, and upper-casing leaves it unchanged.
  EXPECT_EQ(PartyListModel::avatar(QString::fromUtf8("e\u0301mile")), QString::fromUtf8("E\u0301"));
  EXPECT_EQ(PartyListModel::avatar("ravi"), "R");
  EXPECT_EQ(PartyListModel::avatar(QString::fromUtf8("क्षमा")), QString::fromUtf8("क्ष"));
  EXPECT_EQ(PartyListModel::avatar(""), "");
}

// Billing alone is enough to add a party, while importing needs the parties right, and both need
// write permission. Reminders take no write flag and show for billing or reports.
TEST(PartyListModel, ButtonsByRightsAndWritePermission) {
  const std::vector<std::string> billingOnly = {"billing"};
  EXPECT_TRUE(PartyListModel::showsAdd(billingOnly, true));
  EXPECT_FALSE(PartyListModel::showsImport(billingOnly, true));
  EXPECT_TRUE(PartyListModel::showsImport({"parties"}, true));
  EXPECT_FALSE(PartyListModel::showsAdd(billingOnly, false));
  EXPECT_FALSE(PartyListModel::showsImport({"parties"}, false));
  EXPECT_TRUE(PartyListModel::showsReminders(billingOnly));
  EXPECT_TRUE(PartyListModel::showsReminders({"reports"}));
  EXPECT_FALSE(PartyListModel::showsReminders({"parties", "stock"}));
}

}  // namespace
}  // namespace morvane
