// Backups: the page's rules (who sees and restores, what is enabled, the password check,
// the proposed name, the decisions once a file is open) and the home page's reminder
// under the manual clock.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include "app/jobs/backup_providers.h"
#include "data/backup/backup_errors.h"
#include "features/settings/backup_reminder.h"
#include "features/settings/backup_screen_model.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

TEST(BackupScreenModel, WithoutAPasswordOnlySetPasswordAndRestoreAreEnabled) {
  BackupScreenModel model({"users"}, {"users"});
  model.setSettings(BackupSettings{});
  EXPECT_FALSE(model.backUpNowEnabled());
  EXPECT_FALSE(model.autoSwitchEnabled());
  EXPECT_TRUE(model.passwordButtonEnabled());
  EXPECT_TRUE(model.restoreEnabled());
  BackupSettings set;
  set.password = "secret1";
  model.setSettings(set);
  EXPECT_TRUE(model.backUpNowEnabled());
  EXPECT_TRUE(model.autoSwitchEnabled());
  model.setBusy(true);
  EXPECT_FALSE(model.backUpNowEnabled());
  EXPECT_FALSE(model.restoreEnabled());
  EXPECT_FALSE(model.passwordButtonEnabled());
}

TEST(BackupScreenModel, UsersAsAViewRightOnlyCannotRestore) {
  EXPECT_TRUE(BackupScreenModel({"users"}, {}).shown());
  EXPECT_FALSE(BackupScreenModel({"users"}, {}).mayRestore());
  EXPECT_FALSE(BackupScreenModel({"settings"}, {"settings"}).shown());
}

TEST(BackupScreenModel, PasswordIsCheckedAsTyped) {
  const auto t = lookupAppLocalizations("en");
  struct Case {
    std::string first, second;
    std::optional<std::string> firstError, secondError;
  };
  const Case cases[] = {
      {"abcde", "abcde", "At least 6 characters", std::nullopt},
      {"abcdef", "abcdef", std::nullopt, std::nullopt},
      {" abcd ", " abcd ", std::nullopt, std::nullopt},
      {"abcdef", "abcdeg", std::nullopt, "The two do not match"},
      {" abcd ", "abcd", std::nullopt, "The two do not match"},
  };
  for (const auto& c : cases) {
    const auto errors = BackupScreenModel::checkPassword(t, c.first, c.second);
    EXPECT_EQ(errors.first, c.firstError) << "[" << c.first << "]";
    EXPECT_EQ(errors.second, c.secondError) << "[" << c.first << "]";
  }
}

TEST(BackupScreenModel, ProposesTheCleanedNameAndDay) {
  const BackupTime noon{std::chrono::seconds(1739167200)};  // 2025-02-10 11:30 IST
  EXPECT_EQ(BackupScreenModel::proposedName("Shop: A/B", noon),
            "Shop A B 2025-02-10.billingbackup");
}

TEST(BackupScreenModel, OpeningDecisions) {
  const auto t = lookupAppLocalizations("en");
  EXPECT_EQ(BackupScreenModel::openingFailure(t, std::make_exception_ptr(WrongBackupPassword())),
            "This password does not open the backup (or the file was changed).");
  EXPECT_EQ(BackupScreenModel::openingFailure(t, std::make_exception_ptr(NotABackup())),
            "This is not a backup file of this app.");
  EXPECT_TRUE(BackupScreenModel::openingFailure(t, std::make_exception_ptr(BackupFromNewerApp())));
  EXPECT_FALSE(BackupScreenModel::openingFailure(t, std::make_exception_ptr(DamagedBackup("x"))));

  BackupHeader header;
  header.businessId = "b2";
  header.businessName = "Other Shop";
  header.deviceId = "device-9";
  EXPECT_EQ(BackupScreenModel::otherBusiness(t, header, "b1"),
            "This backup is of Other Shop. Open that business first, then restore.");
  header.businessId = "b1";
  EXPECT_EQ(BackupScreenModel::otherBusiness(t, header, "b1"), std::nullopt);
  EXPECT_TRUE(BackupScreenModel::needsTakeOver(header, "device-1"));
  EXPECT_FALSE(BackupScreenModel::needsTakeOver(header, "device-9"));
}

class BackupReminderTest : public ShownShopPage {
 protected:
  bool shownNow() {
    BackupReminder reminder(c, &page);
    return env.waitFor([&] { return reminder.showing(); }, 500);
  }
};

TEST_F(BackupReminderTest, ShowsFromTheSeventhDayUntilABackup) {
  env.publish(sessionWith({person("u1", {kShopA}, {"users"})}, "u1", shop(kShopA)));
  {
    BackupReminder first(c, &page);  // the settings' first read writes first_seen
    ASSERT_TRUE(
        env.waitFor([&] { return c.read(backupSettingsProvider).valueOrNull() != nullptr; }));
  }
  using namespace std::chrono;
  env.scheduler().advance(hours(6 * 24 + 23));
  EXPECT_FALSE(shownNow());
  env.scheduler().advance(hours(1));
  c.invalidate(backupSettingsProvider);
  BackupReminder reminder(c, &page);
  ASSERT_TRUE(env.waitFor([&] { return reminder.showing(); }));
  c.read(backupServiceProvider)->noteBackup("Shop A 2023-11-22.billingbackup");
  c.invalidate(backupSettingsProvider);
  EXPECT_TRUE(env.waitFor([&] { return !reminder.showing(); }));

  env.publish(sessionWith({person("u1", {kShopA}, {"settings"})}, "u1", shop(kShopA)));
  env.scheduler().advance(hours(8 * 24));
  c.invalidate(backupSettingsProvider);
  EXPECT_FALSE(shownNow());
}

}  // namespace
}  // namespace morvane::business_test
