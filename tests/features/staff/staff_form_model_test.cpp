// The staff form's rules: what a new person sends, the checks of the rate and the
// incentive, what an edit sends against the stored row, and the linked-user list.
#include "features/staff/staff_form_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// A row with each form field filled in. The rate is in paise and the incentive in basis points;
// the single weekly off holds the first day of the list.
StaffMember storedRow() {
  StaffMember row;
  row.id = "s1";
  row.name = "Asha";
  row.phone = "98100";
  row.payType = "daily";
  row.ratePaise = 1500000;
  row.weeklyOff = 3;
  row.weeklyOffs = "3,7";
  row.incentiveBp = 250;
  row.joinedOn = "2024-06-01";
  row.userId = "u9";
  return row;
}

// Builds the form as an edit: the id makes it one, the second argument is today, and load fills
// the fields and keeps the row that changes() compares with.
StaffFormModel editOf(const StaffMember& row) {
  StaffFormModel model(row.id, "2025-04-10");
  model.load(row);
  return model;
}

TEST(StaffFormModel, ANewPersonLeftUntouchedJoinsTodayWithSundayOff) {
  StaffFormModel model(std::nullopt, "2025-04-10");
  // The spaces check that the name is trimmed before it is sent.
  model.fields().name = QStringLiteral("  Asha ");
  EXPECT_FALSE(model.check(en).any());
  // A new person sends the empty fields too, as null or 0, unlike an edit, which sends only what
  // differs. The linked user is absent because the user list was never asked for.
  EXPECT_EQ(model.changes(), nlohmann::ordered_json::parse(R"({
    "name": "Asha", "phone": null, "pay_type": "monthly", "rate_paise": 0,
    "incentive_bp": null, "weekly_off": 7, "weekly_offs": [7],
    "joined_on": "2025-04-10", "left_on": null})"));
  // The last day is 366 days after today: 365 days reach 2026-04-10 and one more gives the 11th.
  EXPECT_EQ(model.lastPickableDay(), "2026-04-11");

  // Sunday was the only off, so the single key becomes null and the list becomes empty; both keys
  // are still sent.
  model.toggleWeeklyOff(7);
  EXPECT_EQ(model.changes()["weekly_off"], nullptr);
  EXPECT_EQ(model.changes()["weekly_offs"], nlohmann::ordered_json::array());
}

TEST(StaffFormModel, TheChecksOfNameRateAndIncentive) {
  struct Case {
    const char* name;
    const char* rate;
    const char* incentive;
    bool nameBad, rateBad, incentiveBad;
  };
  // A blank rate or incentive passes, a blank name doesn't. 12.345 fails for its third decimal and
  // 100.01 for lying above 100, while a rupee sign and grouping commas are accepted.
  for (const auto& c :
       {Case{"A", "", "", false, false, false}, Case{" ", " ", " ", true, false, false},
        Case{"A", "0", "100", false, false, false},
        Case{"A", "12.345", "100.01", false, true, true}, Case{"A", "abc", "-1", false, true, true},
        Case{"A", "₹1,500.50", "0", false, false, false}}) {
    StaffFormModel model(std::nullopt, "2025-04-10");
    model.fields().name = QString::fromUtf8(c.name);
    model.fields().rate = QString::fromUtf8(c.rate);
    model.fields().incentive = QString::fromUtf8(c.incentive);
    const auto e = model.check(en);
    EXPECT_EQ(e.name.has_value(), c.nameBad) << c.name;
    EXPECT_EQ(e.rate.has_value(), c.rateBad) << c.rate;
    EXPECT_EQ(e.incentive.has_value(), c.incentiveBad) << c.incentive;
    if (e.incentive) {
      EXPECT_EQ(*e.incentive, "0 to 100%");
    }
  }
}

TEST(StaffFormModel, AnIncentiveOfTwoAndAHalfIsSavedInBasisPointsAndLoadsBack) {
  StaffFormModel model(std::nullopt, "2025-04-10");
  model.fields().name = QStringLiteral("A");
  model.fields().incentive = QStringLiteral("2.5");
  // One percent is 100 basis points, so 2.5 is saved as 250.
  EXPECT_EQ(model.changes()["incentive_bp"], 250);
  // Going back, needless zeros are dropped: 200 is "2", not "2.00", while 1005 keeps both decimals
  // as "10.05". Zero gives an empty text.
  for (const auto& [bp, text] :
       {std::pair{250, "2.5"}, std::pair{200, "2"}, std::pair{1005, "10.05"}, std::pair{0, ""}})
    EXPECT_EQ(StaffFormModel::incentiveText(bp), text) << bp;
}

TEST(StaffFormModel, AnEditShowsTheStoredRowAndSendsNothingWhenUnchanged) {
  auto model = editOf(storedRow());
  EXPECT_EQ(model.fields().rate, "15000.00");
  EXPECT_EQ(model.fields().incentive, "2.5");
  EXPECT_EQ(model.fields().weeklyOffs, (std::set<std::int64_t>{3, 7}));
  EXPECT_TRUE(model.changes().empty());

  // Tapped off and on again, in another order: no change.
  model.toggleWeeklyOff(3);
  model.toggleWeeklyOff(3);
  EXPECT_TRUE(model.changes().empty());

  // An emptied rate is sent as 0, not as null, the same value a blank rate has for a new person.
  model.fields().rate.clear();
  EXPECT_EQ(model.changes(), nlohmann::ordered_json::parse(R"({"rate_paise": 0})"));
}

TEST(StaffFormModel, AStoredValueTheFormShowsAsEmptySendsNothingUntilChanged) {
  StaffMember row = storedRow();
  row.incentiveBp = 0;  // shown as an empty box, which saves as none
  row.ratePaise = 0;
  auto model = editOf(row);
  EXPECT_EQ(model.fields().incentive, "");
  EXPECT_TRUE(model.changes().empty()) << model.changes().dump();
  // The empty box and a typed 0 both count as the stored 0, so neither may produce a change.
  model.fields().incentive = QStringLiteral("0");
  EXPECT_TRUE(model.changes().empty()) << "0 is what is stored";
  // 1 percent is 100 basis points, which differs from the stored 0 and is sent.
  model.fields().incentive = QStringLiteral("1");
  EXPECT_EQ(model.changes(), nlohmann::ordered_json::parse(R"({"incentive_bp": 100})"));
}

TEST(StaffFormModel, ChangingOneWeeklyOffSendsBothKeys) {
  auto model = editOf(storedRow());
  // Taking 7 out of {3, 7} leaves 3. The single key is sent although its value stays the same, so
  // that the two columns are written together.
  model.toggleWeeklyOff(7);
  EXPECT_EQ(model.changes(),
            nlohmann::ordered_json::parse(R"({"weekly_off": 3, "weekly_offs": [3]})"));

  // Only the single column stored: the list is read from it.
  StaffMember single = storedRow();
  single.weeklyOffs.reset();
  auto older = editOf(single);
  EXPECT_EQ(older.fields().weeklyOffs, (std::set<std::int64_t>{3}));
  EXPECT_TRUE(older.changes().empty());
  // The set is sorted, so 1 comes before 3 in the list and, as the lowest day, becomes the single
  // off.
  older.toggleWeeklyOff(1);
  EXPECT_EQ(older.changes(),
            nlohmann::ordered_json::parse(R"({"weekly_off": 1, "weekly_offs": [1, 3]})"));
}

TEST(StaffFormModel, TheLinkedUserIsSentOnlyWhenTheListArrived) {
  auto failed = editOf(storedRow());
  // After a failed request the form can't tell which users exist, so it must leave the stored link
  // out of the changes and still save the other fields.
  failed.askUsers();
  failed.usersFailed();
  failed.fields().name = QStringLiteral("Asha K");
  EXPECT_EQ(failed.changes(), nlohmann::ordered_json::parse(R"({"name": "Asha K"})"));

  auto listed = editOf(storedRow());
  listed.askUsers();
  // One user is plain, one is removed and one has no name. The removed one is the user the stored
  // row is linked to.
  listed.setUsers(nlohmann::ordered_json::parse(R"([
    {"id": "u1", "name": "Ravi", "phone": null},
    {"id": "u9", "name": "Gone", "phone": "+91", "removed": true},
    {"id": "u2", "phone": "+9198"}])"));
  // The removed user is not offered, and the one without a name is listed by phone number.
  EXPECT_EQ(listed.userEntries(), (std::vector<AppUserEntry>{{"u1", "Ravi"}, {"u2", "+9198"}}));
  // The removed user shows as nobody, and an untouched choice keeps the stored link.
  EXPECT_EQ(listed.shownUser(), std::nullopt);
  EXPECT_TRUE(listed.changes().empty());
  // Only a real choice sends the key; here the link changes from u9 to u2.
  listed.fields().linkedUser = "u2";
  EXPECT_EQ(listed.changes(), nlohmann::ordered_json::parse(R"({"user_id": "u2"})"));

  // For a new person the key is left out altogether when the list failed, not sent as null like
  // other empty fields.
  StaffFormModel fresh(std::nullopt, "2025-04-10");
  fresh.askUsers();
  fresh.usersFailed();
  EXPECT_FALSE(fresh.changes().contains("user_id"));
}

TEST(StaffFormModel, AnEditWhoseRowIsGoneOrInTheRecycleBinIsMissing) {
  // A form opened for an id has nothing to edit until load is called; a load without a row then
  // marks it as missing.
  StaffFormModel model(std::string("nobody"), "2025-04-10");
  EXPECT_FALSE(model.loaded());
  model.load(std::nullopt);
  EXPECT_TRUE(model.missing());

  StaffMember deleted;
  deleted.id = "s1";
  deleted.name = "Asha";
  // It is enough that the deletion time is set; its value plays no part here.
  deleted.deletedAt = DateTime::fromUnixSeconds(1000);
  StaffFormModel binned(std::string("s1"), "2025-04-10");
  binned.load(deleted);
  EXPECT_TRUE(binned.missing());
}

}  // namespace
}  // namespace morvane
