/*
 * Checks how backups are named, remembered, reminded of, written once a day and pruned. The
 * fixture gives the service in-memory stores and a clock set by hand, so each test decides which
 * day it is. Settings are read both through load() and as raw keys, which pins the stored format
 * as well as the round trip. An automatic run asks its maker for the bytes, writes them under a
 * ".part" name, renames the file and notes the day, and old files of the same label are pruned to
 * seven. A run that fails must leave the day unnoted, so that a later run can try again.
 */
#include "data/backup/backup_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/platform/platform_error.h"
#include "core/time/local_time.h"
#include "data/backup/backup_fixture.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/manual_clock.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// The id is part of each stored key, and the tests spell those keys out as "backup.b1." and a
// name.
constexpr const char* kId = "b1";

// A local (Indian) wall-clock time.
BackupTime local(int y, int mo, int d, int h = 10, int mi = 30, int s = 0) {
  // The default 10:30 is 05:00 UTC on the same day, so a test that is to tell local days from UTC
  // days has to pass an hour close to midnight.
  return BackupTime(std::chrono::seconds(localtime::unixSecondsOf({y, mo, d, h, mi, s})));
}

std::int64_t millisOf(BackupTime t) {
  // The clock is set in milliseconds, so anything finer is cut off.
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Lists direct entries only, folders included, without descending. A set makes comparisons
// independent of the order in which the system returns them.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  // The stream closes at the end of the statement, so the text is on disk before the next step
  // looks at the file.
  std::ofstream(file, std::ios::binary) << text;
}

struct BackupServiceTest : ::testing::Test {
  InMemoryPreferencesStore preferences;
  InMemorySecureStore secrets;
  ManualClock clock{millisOf(local(2025, 3, 5))};
  // Must stay below the stores and the clock: members are built in the order they are declared,
  // and the service is constructed from those three. It keeps using them, which is why changing
  // the clock or a store later affects it.
  BackupService service{kId, preferences, secrets, clock};
  TemporaryFolder folder;
};

TEST(BackupServiceNames, FileNamesCleanTheLabelAndCarryTheLocalDay) {
  const BackupTime march5 = local(2025, 3, 5);
  struct Case {
    const char* label;
    const char* expected;
  };
  // A run of forbidden characters and white space becomes one space, and spaces at either end go.
  // A label of spaces alone leaves nothing, so its file name starts with the space that stands
  // before the date.
  for (const Case& c : std::vector<Case>{
           {"Sharma / Kirana", "Sharma Kirana 2025-03-05.billingbackup"},
           {"Sharma:Kirana", "Sharma Kirana 2025-03-05.billingbackup"},
           {"Sharma*Kirana", "Sharma Kirana 2025-03-05.billingbackup"},
           {"Sharma?Kirana", "Sharma Kirana 2025-03-05.billingbackup"},
           {"a\\\"<>|b", "a b 2025-03-05.billingbackup"},
           {"  Tab\tand\n lines  ", "Tab and lines 2025-03-05.billingbackup"},
           {"   ", " 2025-03-05.billingbackup"},
       }) {
    EXPECT_EQ(BackupService::fileName(c.label, march5), c.expected) << c.label;
  }
  EXPECT_EQ(BackupService::day(local(2025, 1, 9)), "2025-01-09");
  // Just after local midnight it is already the next day, though not yet in UTC.
  EXPECT_EQ(BackupService::day(local(2025, 1, 10, 0, 0, 1)), "2025-01-10");
}

// A long name in Devanagari: three bytes a letter, 90 letters past 255 bytes on its own.
std::string longDevanagariName() {
  std::string name;
  // Every tenth letter is followed by a space, so the name has 90 x 3 + 9 = 279 bytes.
  for (int i = 0; i < 90; ++i) name += i % 10 == 9 ? "\xE0\xA4\xBE " : "\xE0\xA4\x95";
  return name;
}

TEST(BackupServiceNames, ALongNameIsCutOnALetterSoThatEvenThePartialFileFitsItsFolder) {
  const std::string label = longDevanagariName();
  ASSERT_GT(label.size(), 255u);
  const std::string name = BackupService::fileName(label, local(2025, 3, 5));
  // The file is first written with ".part" added, so that longer name has to fit too. The date and
  // extension take 25 bytes and ".part" 5, which leaves at most 225 of 255 for the label.
  EXPECT_LE(name.size() + std::string(".part").size(), 255u);
  EXPECT_TRUE(name.ends_with(" 2025-03-05.billingbackup")) << name;
  const std::string kept =
      name.substr(0, name.size() - std::string(" 2025-03-05.billingbackup").size());
  EXPECT_TRUE(label.starts_with(kept));
  // A cut just after a space would otherwise leave two spaces before the date.
  EXPECT_FALSE(kept.ends_with(" "));
  // Whole letters only: the kept part is a run of three-byte letters and spaces.
  for (std::size_t i = 0; i < kept.size();) {
    if (kept[i] == ' ') {
      ++i;
      continue;
    }
    // Checked before stepping on, and as an assertion, so that a split letter ends the test here.
    // Each letter of this label starts with the byte 0xE0.
    ASSERT_LE(i + 3, kept.size()) << "a letter cut at byte " << i;
    EXPECT_EQ(static_cast<unsigned char>(kept[i]), 0xE0u);
    i += 3;
  }
  // A short name is left whole.
  EXPECT_EQ(BackupService::fileName("\xE0\xA4\x95", local(2025, 3, 5)),
            "\xE0\xA4\x95 2025-03-05.billingbackup");
}

TEST(BackupSettings, ReminderIsDueAfterSevenWholeDaysSinceTheLastBackupOrFirstSight) {
  const BackupTime now = local(2025, 3, 12);
  const auto ago = [&](std::chrono::microseconds d) { return now - d; };
  using std::chrono::days;
  using std::chrono::hours;
  struct Case {
    const char* what;
    std::optional<BackupTime> lastAt;
    std::optional<BackupTime> firstSeen;
    bool due;
  };
  // The age is compared to the microsecond, not by calendar day. A last backup decides whenever
  // there is one, the first sight counts only without it, and with neither the reminder is due at
  // once. A time in the future gives a negative age and no reminder.
  for (const Case& c : std::vector<Case>{
           {"nothing known", std::nullopt, std::nullopt, true},
           {"6 days 23 hours", ago(days(6) + hours(23)), std::nullopt, false},
           {"exactly 7 days", ago(days(7)), std::nullopt, true},
           {"7 days less a microsecond", ago(days(7) - std::chrono::microseconds(1)), std::nullopt,
            false},
           {"first seen 10 days ago", std::nullopt, ago(days(10)), true},
           {"a recent backup beats an old first sight", ago(days(1)), ago(days(10)), false},
           {"a last backup in the future", now + hours(1), std::nullopt, false},
       }) {
    BackupSettings settings;
    settings.lastAt = c.lastAt;
    settings.firstSeen = c.firstSeen;
    EXPECT_EQ(settings.dueReminder(now), c.due) << c.what;
  }
}

TEST_F(BackupServiceTest, SettingsAreKeptUnderTheBusinessKeysAndLoadBack) {
  // The first load is also a write: it stores the current time as the first sight, in local time
  // without a zone.
  const BackupSettings fresh = service.load();
  EXPECT_EQ(preferences.getString("backup.b1.first_seen"), "2025-03-05T10:30:00.000");
  EXPECT_EQ(fresh.firstSeen, local(2025, 3, 5));
  EXPECT_FALSE(fresh.password || fresh.autoFolder || fresh.lastAt || fresh.lastAutoDay);

  service.setPassword("पासवर्ड");
  service.setAutoFolder("bookmark:AAEC", "/home/shop/backups");
  service.noteBackup("Sharma 2025-03-05.billingbackup", local(2025, 3, 6, 9, 15));
  clock.set(millisOf(local(2025, 3, 7)));
  // With no time given the clock is used, and the last argument marks the backup as automatic,
  // which also records the day. The manual backup noted for 6 March is overwritten as the last
  // one.
  service.noteBackup("/home/shop/backups", std::nullopt, true);

  EXPECT_EQ(secrets.read("backup.b1.password"), "पासवर्ड");
  EXPECT_EQ(preferences.getString("backup.b1.auto_folder"), "bookmark:AAEC");
  EXPECT_EQ(preferences.getString("backup.b1.auto_label"), "/home/shop/backups");
  EXPECT_EQ(preferences.getString("backup.b1.last_at"), "2025-03-07T10:30:00.000");
  EXPECT_EQ(preferences.getString("backup.b1.last_auto_day"), "2025-03-07");

  BackupSettings expected;
  expected.password = "पासवर्ड";
  expected.autoFolder = "bookmark:AAEC";
  expected.autoLabel = "/home/shop/backups";
  expected.lastAt = local(2025, 3, 7);
  expected.lastWhere = "/home/shop/backups";
  expected.lastAutoDay = "2025-03-07";
  expected.firstSeen = local(2025, 3, 5);  // written once, on the first load
  EXPECT_EQ(service.load(), expected);

  // Clearing the folder has to take its label along, or the settings would go on naming a folder
  // that is no longer used.
  service.setAutoFolder(std::nullopt);
  EXPECT_FALSE(preferences.contains("backup.b1.auto_folder"));
  EXPECT_FALSE(preferences.contains("backup.b1.auto_label"));

  // Settings of another business are separate.
  BackupService other("b2", preferences, secrets, clock);
  // The same stores are shared, so only the id in the key keeps the password of "b1" out of these
  // settings.
  EXPECT_FALSE(other.load().password);
}

TEST_F(BackupServiceTest, UnreadableTimesLoadAsNone) {
  preferences.setString("backup.b1.last_at", "last Tuesday");
  // Shaped like a time, but there is no month 13, so the fields must be checked for range as well.
  preferences.setString("backup.b1.first_seen", "2025-13-01T00:00:00");
  const BackupSettings settings = service.load();
  EXPECT_FALSE(settings.lastAt);
  EXPECT_FALSE(settings.firstSeen);
  // Loading leaves the unreadable text in place: a first sight is written when the key is absent,
  // not when its value is bad.
  EXPECT_EQ(preferences.getString("backup.b1.first_seen"), "2025-13-01T00:00:00");
}

TEST_F(BackupServiceTest, WithoutASecureStoreThePasswordIsRefusedAndKeptNowhere) {
  secrets.setUnavailable(true);
  EXPECT_THROW(service.setPassword("secret"), SecureStoreUnavailable);
  EXPECT_THROW(service.load(), SecureStoreUnavailable);
  // The store is made available again just to look inside it and show that the refused password
  // was not saved.
  secrets.setUnavailable(false);
  EXPECT_FALSE(secrets.read("backup.b1.password"));
  EXPECT_FALSE(preferences.contains("backup.b1.password"));
}

TEST_F(BackupServiceTest, AutomaticBackupIsWrittenOncePerLocalDay) {
  int made = 0;
  const auto maker = [&] {
    ++made;
    // The last byte carries the number of the call, so the file's contents tell which run made
    // them.
    return Bytes{'d', 'a', 'y', static_cast<std::uint8_t>('0' + made)};
  };
  // A file saved by hand under today's name is replaced.
  writeText(folder.path() / "Sharma Kirana 2025-03-05.billingbackup", "by hand");

  const auto first = service.runAutomatic(folder.path(), "Sharma/Kirana", maker);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, folder.path() / "Sharma Kirana 2025-03-05.billingbackup");
  EXPECT_EQ(backup_test::readBytes(*first), (Bytes{'d', 'a', 'y', '1'}));
  const BackupSettings settings = service.load();
  EXPECT_EQ(settings.lastAutoDay, "2025-03-05");
  EXPECT_EQ(settings.lastWhere, folder.path().string());
  EXPECT_EQ(settings.lastAt, local(2025, 3, 5));

  clock.set(millisOf(local(2025, 3, 5, 23, 59, 59)));
  // One second before midnight is still the same day: no file comes back and the maker is not
  // called, so no backup is made only to be thrown away.
  EXPECT_FALSE(service.runAutomatic(folder.path(), "Sharma/Kirana", maker));
  EXPECT_EQ(made, 1);

  // One second later a new backup is due. The local date decides, not the hours since the last
  // run.
  clock.set(millisOf(local(2025, 3, 6, 0, 0, 0)));
  const auto next = service.runAutomatic(folder.path(), "Sharma/Kirana", maker);
  ASSERT_TRUE(next);
  EXPECT_EQ(namesIn(folder.path()),
            (std::set<std::string>{"Sharma Kirana 2025-03-05.billingbackup",
                                   "Sharma Kirana 2025-03-06.billingbackup"}));
}

TEST_F(BackupServiceTest, AnAutomaticBackupOfALongNameIsWrittenOwnerOnlyAndKeptByItsLabel) {
  const std::string label = longDevanagariName();
  // A file of the same name left with wider rights by an earlier build.
  const std::filesystem::path earlier =
      folder.path() / BackupService::fileName(label, local(2025, 3, 5));
  writeText(earlier, "old");
  std::filesystem::permissions(
      earlier, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  const auto written = service.runAutomatic(folder.path(), label, [] { return Bytes{'b'}; });
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, earlier);
  // The rights must be exactly read and write for the owner, so the wider ones of the replaced
  // file may not carry over.
  EXPECT_EQ(std::filesystem::status(*written).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // With the file of 5 March these nine days make ten backups, of which the seven from 8 to 14
  // March stay. Pruning has to shorten the label just as naming does, or it would match none of
  // them.
  for (int day = 6; day <= 14; ++day) {
    clock.set(millisOf(local(2025, 3, day)));
    ASSERT_TRUE(service.runAutomatic(folder.path(), label, [] { return Bytes{'b'}; }));
  }
  EXPECT_EQ(namesIn(folder.path()).size(), 7u);  // the cut label still finds its own files
}

TEST_F(BackupServiceTest, AFailedAutomaticRunLeavesTheDayOpenForTheNextRun) {
  // The maker fails before anything is written, so the folder stays empty and the day is not used
  // up.
  EXPECT_THROW(service.runAutomatic(folder.path(), "Shop",
                                    []() -> Bytes { throw std::runtime_error("no business"); }),
               std::runtime_error);
  EXPECT_FALSE(service.load().lastAutoDay);
  EXPECT_TRUE(namesIn(folder.path()).empty());

  // A folder in the way of the final name makes the rename fail; the ".part" stays.
  std::filesystem::create_directories(folder.path() / "Shop 2025-03-05.billingbackup" / "x");
  const auto maker = [] { return Bytes{1, 2, 3}; };
  EXPECT_ANY_THROW(service.runAutomatic(folder.path(), "Shop", maker));
  EXPECT_FALSE(service.load().lastAutoDay);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Shop 2025-03-05.billingbackup.part"));

  std::filesystem::remove_all(folder.path() / "Shop 2025-03-05.billingbackup");
  // Succeeds on the same day although the ".part" of the failed run is still there, so leftovers
  // must not block a new attempt.
  EXPECT_TRUE(service.runAutomatic(folder.path(), "Shop", maker));
  EXPECT_EQ(service.load().lastAutoDay, "2025-03-05");
}

TEST_F(BackupServiceTest, KeepNewestDeletesOnlyTheOldestFilesOfTheLabel) {
  const auto& dir = folder.path();
  std::set<std::string> kept;
  for (int day = 1; day <= 8; ++day) {
    const std::string name = "Shop 2025-03-0" + std::to_string(day) + ".billingbackup";
    writeText(dir / name, "x");
    // Eight dated files are one more than the seven that are kept, so only the file of 1 March is
    // left out of the expected names.
    if (day > 1) kept.insert(name);
  }
  // These names come close to the pattern without matching it: a longer label, a ".part" ending,
  // another label, a date without padding and no date. The dated ones are older than the March
  // files, so a looser match would delete them first.
  for (const char* other :
       {"Shop Two 2025-02-01.billingbackup", "Shop 2025-02-01.billingbackup.part",
        "Other 2025-02-01.billingbackup", "Shop 2025-2-1.billingbackup", "Shop.billingbackup"}) {
    writeText(dir / other, "x");
    kept.insert(other);
  }
  std::filesystem::create_directories(dir / "sub");
  writeText(dir / "sub" / "Shop 2025-01-01.billingbackup", "x");
  // A folder with a matching name is neither deleted nor counted. If it counted as one of the
  // files, the seven newest would still be the same, but it would be removed as the oldest.
  std::filesystem::create_directories(dir / "Shop 2025-01-02.billingbackup");
  kept.insert("sub");
  kept.insert("Shop 2025-01-02.billingbackup");

  // The label is cleaned as it is for file names, so " Shop/ " finds the files of "Shop".
  BackupService::keepNewest(dir, " Shop/ ");
  EXPECT_EQ(namesIn(dir), kept);
  EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "Shop 2025-01-01.billingbackup"));

  // An eighth automatic file prunes the oldest again.
  clock.set(millisOf(local(2025, 3, 9)));
  // The files of 2 to 8 March are seven, the new one makes eight, and the run itself removes that
  // of 2 March.
  service.runAutomatic(dir, "Shop", [] { return Bytes{1}; });
  EXPECT_FALSE(std::filesystem::exists(dir / "Shop 2025-03-02.billingbackup"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Shop 2025-03-09.billingbackup"));
}

}  // namespace
}  // namespace morvane
