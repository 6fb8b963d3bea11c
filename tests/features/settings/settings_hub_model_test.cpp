// The settings hub's tiles by rights, write permission and the business row, its search
// filter in two languages and the texts that follow the outbox count.
#include "features/settings/settings_hub_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace morvane {
namespace {

// Tests the hub model as plain data, with no widgets or database: rows() takes the inputs and a
// search text and returns the ordered rows. The tests start from owner(), a business with full
// rights, and change the few fields a case is about. The helpers then reduce the rows to tiles or
// pick one out. Many expected texts come from the same language tables the model is given, so they
// follow a change of wording.
const AppLocalizations en = lookupAppLocalizations("en");
const AppLocalizations hi = lookupAppLocalizations("hi");

const std::vector<std::string> kOwner = {"billing",   "stock",        "parties", "items",
                                         "purchases", "attendance",   "reports", "settings",
                                         "users",     "bill_history", "owner",   "admin"};

// The UPI id and the closing date of the books are left unset; tests that need them set them on
// their own copy.
BusinessData shop() {
  BusinessData b;
  b.id = "b1";
  b.name = "Shop A";
  b.gstMode = "regular";
  b.gstin = "07AAAAA0000A1Z5";
  b.multiGodown = true;
  return b;
}

// Returned by value, so a case can change its inputs without touching the others. Viewing and
// editing rights both start as the full list.
HubInputs owner() {
  HubInputs in;
  in.business = shop();
  in.rights = kOwner;
  in.editRights = kOwner;
  in.canWrite = true;
  return in;
}

std::vector<HubTile> tiles(const std::vector<HubRow>& rows) {
  std::vector<HubTile> out;
  for (const auto& r : rows) out.push_back(r.tile);
  return out;
}

bool shows(const std::vector<HubRow>& rows, HubTile tile) {
  const auto t = tiles(rows);
  return std::find(t.begin(), t.end(), tile) != t.end();
}

// The pointer leads into the caller's vector and is null when the tile is missing. On a temporary
// vector it may be used only within the same expression.
const HubRow* find(const std::vector<HubRow>& rows, HubTile tile) {
  for (const auto& r : rows)
    if (r.tile == tile) return &r;
  return nullptr;
}

TEST(SettingsHubModel, TilesFollowRightsWritePermissionAndTheBusinessRow) {
  SettingsHubModel model(en);
  HubInputs loading = owner();
  loading.business.reset();
  HubInputs readOnly = owner();
  readOnly.canWrite = false;
  HubInputs noEditSettings = owner();
  // Viewing rights stay complete, so the profile tile is still shown and just loses its editing.
  noEditSettings.editRights = {"billing"};
  HubInputs biller = owner();
  biller.rights = {"billing"};
  biller.editRights = {"billing"};
  HubInputs manager = owner();
  // Editing rights stay those of the owner, which is why this case expects an editable profile
  // although it sees fewer tiles.
  manager.rights = {"users", "settings", "stock"};
  HubInputs testCopy = owner();
  testCopy.localOnly = true;
  struct Case {
    const char* name;
    HubInputs in;
    std::vector<HubTile> present, absent;
    // Compared only when the profile tile is shown; for the loading business, which has none, the
    // value has no effect.
    bool editable;
  };
  const std::vector<Case> cases = {
      {"owner",
       owner(),
       {HubTile::profile, HubTile::paymentTerms, HubTile::backup, HubTile::gstFiled,
        HubTile::godowns, HubTile::users, HubTile::devices, HubTile::syncNow},
       {HubTile::needsAttention, HubTile::noResults},
       true},
      {"loading business",
       loading,
       {HubTile::closeYear},
       {HubTile::profile, HubTile::paymentTerms, HubTile::godowns},
       false},
      {"read-only computer", readOnly, {HubTile::profile, HubTile::paymentTerms}, {}, false},
      {"no settings edit right", noEditSettings, {HubTile::profile}, {}, false},
      {"biller",
       biller,
       {HubTile::productSettings, HubTile::language, HubTile::printing, HubTile::logout},
       {HubTile::backup, HubTile::billHistory, HubTile::gstFiled, HubTile::closeYear,
        HubTile::firms, HubTile::godowns, HubTile::recycleBin, HubTile::users, HubTile::devices},
       false},
      {"manager",
       manager,
       {HubTile::backup, HubTile::closeYear, HubTile::firms, HubTile::godowns},
       {HubTile::gstFiled, HubTile::billHistory, HubTile::recycleBin},
       true},
      {"test copy",
       testCopy,
       {HubTile::backup, HubTile::logout},
       {HubTile::syncNow, HubTile::switchBusiness, HubTile::users, HubTile::devices},
       true},
  };
  for (const auto& c : cases) {
    const auto rows = model.rows(c.in, "");
    for (auto tile : c.present) EXPECT_TRUE(shows(rows, tile)) << c.name << " " << int(tile);
    for (auto tile : c.absent) EXPECT_FALSE(shows(rows, tile)) << c.name << " " << int(tile);
    if (const auto* profile = find(rows, HubTile::profile)) {
      EXPECT_EQ(profile->editable, c.editable) << c.name;
      // Used without a null check, so wherever the profile is shown the payment terms must be
      // shown as well.
      EXPECT_EQ(find(rows, HubTile::paymentTerms)->editable, c.editable) << c.name;
    }
  }
  // Copies the row out before the temporary vector it lies in is gone. With no business loaded the
  // tile falls back to the general hint.
  const auto closeYear = *find(model.rows(loading, ""), HubTile::closeYear);
  EXPECT_EQ(closeYear.subtitle, en.closeYearHint());
  HubInputs closed = owner();
  closed.business->booksClosedUntil = "2025-03-31";
  EXPECT_EQ(find(model.rows(closed, ""), HubTile::closeYear)->subtitle, en.closeYearClosedHint());
}

TEST(SettingsHubModel, SearchFiltersByTheWordsOfTheLanguageShown) {
  struct Case {
    const char* name;
    // A reference is enough because both language tables live at namespace scope, longer than the
    // cases.
    const AppLocalizations& texts;
    std::string query;
    std::vector<HubTile> want;
  };
  const std::vector<Case> cases = {
      {"gstin in Hindi", hi, "gstin", {HubTile::profile}},
      {"english in Hindi", hi, "english", {HubTile::language}},
      {"printing", en, "Printing", {HubTile::printing}},
      {"nothing", en, "zzz", {HubTile::noResults}},
  };
  for (const auto& c : cases) {
    SettingsHubModel model(c.texts);
    // The whole list is compared, so a search must also drop the dividers, and one without a match
    // gives the single noResults tile instead of an empty list.
    EXPECT_EQ(tiles(model.rows(owner(), c.query)), c.want) << c.name;
  }
  SettingsHubModel model(en);
  const auto all = model.rows(owner(), "");
  // A query of blanks counts as no query and leaves every row in place.
  EXPECT_EQ(model.rows(owner(), "   "), all);
  const auto allTiles = tiles(all);
  EXPECT_EQ(std::count(allTiles.begin(), allTiles.end(), HubTile::divider), 3);
}

TEST(SettingsHubModel, TextsFollowTheOutboxAndTheBusiness) {
  SettingsHubModel model(en);
  HubInputs in = owner();
  // One pending change gives the singular wording, and the time of the last sync is joined on
  // after a dot.
  in.pending = 1;
  in.lastSyncedTime = "10:30 AM";
  EXPECT_EQ(find(model.rows(in, ""), HubTile::syncNow)->subtitle,
            "1 change waiting to sync · Last synced at 10:30 AM");
  EXPECT_EQ(model.logoutQuestion(1), en.logoutPending(1));
  EXPECT_EQ(model.logoutQuestion(0), en.logoutConfirm());
  in.pending = 0;
  in.lastSyncedTime.reset();
  EXPECT_EQ(model.syncSubtitle(in), en.synced());

  BusinessData b = shop();
  b.upiId = "shop@upi";
  EXPECT_EQ(model.profileSubtitle(b), "GSTIN 07AAAAA0000A1Z5 · UPI shop@upi");
  // With regular GST an empty number is replaced by the text that none was added, and the UPI part
  // stays.
  b.gstin = "";
  EXPECT_EQ(model.profileSubtitle(b), en.gstinNotAdded() + " · UPI shop@upi");
  // This mode decides the text before the number is looked at, so the missing GSTIN is no longer
  // mentioned.
  b.gstMode = "none";
  b.upiId.reset();
  EXPECT_EQ(model.profileSubtitle(b), "No GST");

  // An empty name counts as missing, and the phone number takes its place.
  in.userName = "";
  in.userPhone = "9876543210";
  EXPECT_EQ(find(model.rows(in, ""), HubTile::logout)->subtitle, "9876543210");
}

}  // namespace
}  // namespace morvane
