/*
 * Seals a header and a database into an encrypted backup, then checks the bytes at their fixed
 * offsets, what opens again and which error each bad file gives. The layout is magic at 0, format
 * at 8, round count at 9, salt at 13, nonce at 29, ciphertext from 41 and a 16-byte tag at the
 * end. Small helpers put files together by hand where sealing would not write such contents. The
 * later tests use a real business database in a temporary folder for unpacking, header counts and
 * snapshots, and check that no temporary entries stay behind.
 */
#include "data/backup/backup_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/backup/backup_errors.h"
#include "data/backup/backup_files.h"
#include "data/backup/backup_fixture.h"
#include "support/manual_clock.h"

namespace morvane {
namespace {

using backup_test::BusinessFolder;

// Few rounds keep the key derivation quick. The count is stored in the file, so opening needs no
// matching argument, but fileAround() spells the same number out in bytes and has to change with
// it.
constexpr std::uint32_t kFastRounds = 1000;

// Other tests lean on these values: the damage cases search for the bills, unsent and date texts,
// 58 is the highest schema that still opens, and 1,741,150,800,123 ms is 2025-03-05T05:00:00.123Z.
BackupHeader sampleHeader() {
  BackupHeader h;
  h.businessId = backup_test::kBusinessId;
  h.businessName = "Sharma Kirana";
  h.deviceId = "device-1";
  h.seriesCode = "A";
  h.installId = "install-1";
  h.schemaVersion = 58;
  h.appVersion = "1.0.1";
  h.createdAt = BackupTime(std::chrono::milliseconds(1'741'150'800'123));
  h.bills = 4;
  h.unsent = 2;
  return h;
}

// Sealing and opening treat the database as plain bytes, so ten of them will do. The zero in the
// middle would expose code that took them for a text ending there.
const Bytes kDatabase = {'S', 'Q', 'L', 'i', 't', 'e', 0, 1, 2, 3};

// The parts one after another. Sized first and copied: GCC 12's optimiser wrongly reports
// appending to a vector made from a braced list as writing out of bounds.
Bytes joined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  Bytes out(size);
  auto at = out.begin();
  // std::copy returns the position after the last byte written, which is where the next part
  // starts. The summed sizes leave exactly enough room for all parts.
  for (const std::string_view part : parts) at = std::copy(part.begin(), part.end(), at);
  return out;
}

// Borrows the bytes without copying them, so the vector must outlive the view and stay unchanged
// while it is used.
std::string_view view(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A file around arbitrary plaintext, for contents that seal() would never write.
Bytes fileAround(const Bytes& plain, const std::string& password) {
  // The lengths are part of the format: 13 leading bytes and 16 of salt put the nonce at 29, and
  // its 12 bytes put the ciphertext at 41.
  const Bytes salt(16, 7);
  const Bytes nonce(12, 9);
  backup_crypto::Key key;
  backup_crypto::deriveKey(password, salt, kFastRounds, key);
  const auto sealed = backup_crypto::encrypt(key, nonce, plain);
  // After the eight letters come format 1 and the round count, 0x000003E8 = 1000. It must equal
  // kFastRounds, or opening would derive another key and report a wrong password instead of the
  // damage under test.
  const Bytes magic = {'B', 'I', 'L', 'L', 'B', 'K', '0', '1', 1, 0, 0, 0x03, 0xE8};
  return joined({view(magic), view(salt), view(nonce), view(sealed.ciphertext), view(sealed.tag)});
}

Bytes contentsWithHeader(const std::string& headerText) {
  // The unpacked contents start with the header's length, highest byte first, followed by the
  // header text. No database is added here.
  const Bytes length = {0, 0, 0, static_cast<std::uint8_t>(headerText.size())};
  return joined({view(length), headerText});
}

// True if the call throws Error or a type derived from it. Another exception gives false, and so
// does a call that returns normally.
template <class Error>
bool throwsExactly(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

TEST(BackupFile, SealsTheLayoutAndOpensBackToTheSameHeaderAndDatabase) {
  const Bytes file = BackupFile::seal(sampleHeader(), kDatabase, "secret", kFastRounds);
  // 57 bytes is the size with an empty ciphertext: 8 + 1 + 4 + 16 + 12 + 16.
  ASSERT_GE(file.size(), 57u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "BILLBK01");
  EXPECT_EQ(file[8], 1);
  EXPECT_EQ(Bytes(file.begin() + 9, file.begin() + 13), (Bytes{0, 0, 0x03, 0xE8}));

  const OpenedBackup opened = BackupFile::open(file, "secret");
  EXPECT_EQ(opened.header, sampleHeader());
  EXPECT_EQ(opened.database, kDatabase);
}

TEST(BackupFile, TheDefaultRoundCountIsWrittenAs600000AndOlderCountsStillOpen) {
  const Bytes file = BackupFile::seal(sampleHeader(), kDatabase, "secret");
  EXPECT_EQ(Bytes(file.begin() + 9, file.begin() + 13), (Bytes{0x00, 0x09, 0x27, 0xC0}));
  // The key is derived with the count read from the file, not with the current default, so raising
  // the default does not lock out older files.
  EXPECT_EQ(BackupFile::open(file, "secret").database, kDatabase);
  // A file of an earlier build, with its 200,000 rounds.
  const Bytes older = BackupFile::seal(sampleHeader(), kDatabase, "secret", 200'000);
  EXPECT_EQ(Bytes(older.begin() + 9, older.begin() + 13), (Bytes{0x00, 0x03, 0x0D, 0x40}));
  EXPECT_EQ(BackupFile::open(older, "secret").database, kDatabase);
}

TEST(BackupFile, SealingTwiceGivesDifferentFilesThatBothOpen) {
  const Bytes a = BackupFile::seal(sampleHeader(), kDatabase, "secret", kFastRounds);
  const Bytes b = BackupFile::seal(sampleHeader(), kDatabase, "secret", kFastRounds);
  // These 28 bytes are the salt and the nonce. Header, database, password and rounds are the same
  // in both calls, so any difference here comes from values chosen afresh for each sealing.
  EXPECT_NE(Bytes(a.begin() + 13, a.begin() + 41), Bytes(b.begin() + 13, b.begin() + 41));
  EXPECT_EQ(BackupFile::open(a, "secret").header, BackupFile::open(b, "secret").header);
  EXPECT_EQ(BackupFile::open(b, "secret").database, kDatabase);
}

TEST(BackupFile, BadFilesFailWithTheErrorOfTheFirstCheckTheyMiss) {
  // Thirteen valid leading bytes, with 0x00030D40 = 200,000 rounds, are padded with zeros to 57.
  // That is the shortest file to pass the checks made before decryption, where its tag then fails
  // to match.
  Bytes minimal = {'B', 'I', 'L', 'L', 'B', 'K', '0', '1', 1, 0x00, 0x03, 0x0D, 0x40};
  minimal.resize(57, 0);
  const auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes out = minimal;
    out[at] = value;
    return out;
  };
  const auto withRounds = [&](std::uint32_t rounds) {
    Bytes out = minimal;
    // Writes the count highest byte first, with shifts of 24, 16, 8 and 0. For 10,000,001, which
    // is 0x00989681, the bytes are 00 98 96 81.
    for (int i = 0; i < 4; ++i) out[9 + i] = static_cast<std::uint8_t>(rounds >> (24 - 8 * i));
    return out;
  };
  struct Case {
    const char* what;
    Bytes file;
    std::function<bool(const std::function<void()>&)> expect;
  };
  // Each row but the accepted 57 bytes spoils one early check: length, magic, format or round
  // count. The bound on rounds matters because the count comes from the file and decides how long
  // the key derivation runs.
  const std::vector<Case> cases = {
      {"56 bytes", Bytes(minimal.begin(), minimal.end() - 1), throwsExactly<NotABackup>},
      {"57 bytes reach the decryption", minimal, throwsExactly<WrongBackupPassword>},
      {"last magic digit differs", with(7, '2'), throwsExactly<NotABackup>},
      {"magic byte above 127", with(0, 'B' + 128), throwsExactly<NotABackup>},
      {"format byte 2", with(8, 2), throwsExactly<BackupFromNewerApp>},
      {"format byte 2 with no rounds",
       [&] {
         // Both the count and the format are unacceptable here. The format must be judged first,
         // since a newer format may lay out the following bytes differently.
         Bytes f = withRounds(0);
         f[8] = 2;
         return f;
       }(),
       throwsExactly<BackupFromNewerApp>},
      {"round count 0", withRounds(0), throwsExactly<NotABackup>},
      {"round count above the bound", withRounds(10'000'001), throwsExactly<NotABackup>},
      {"round count 2^32 - 1", withRounds(0xFFFFFFFF), throwsExactly<NotABackup>},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.expect([&] { BackupFile::open(c.file, "secret"); })) << c.what;
  }
}

TEST(BackupFile, FormatByteZeroReadsLikeOne) {
  Bytes file = BackupFile::seal(sampleHeader(), kDatabase, "secret", kFastRounds);
  // The byte is changed after sealing and the file still opens, so the tag does not depend on its
  // raw value.
  file[8] = 0;
  EXPECT_EQ(BackupFile::open(file, "secret").database, kDatabase);
}

TEST(BackupFile, OneFlippedBitFromTheRoundCountOnIsAWrongPassword) {
  const Bytes file = BackupFile::seal(sampleHeader(), kDatabase, "secret", kFastRounds);
  const std::size_t ciphertextStart = 41;
  const std::size_t tagStart = file.size() - 16;
  struct Case {
    const char* what;
    std::size_t at;
  };
  // Offset 12 is the lowest byte of the count 1000. Flipping bit 0 gives 1001 and bit 7 gives 872,
  // both allowed counts, so the file passes the early checks and fails only because the derived
  // key differs. The other offsets are the first and last byte of each later part, which would
  // show a boundary that is off by one.
  for (const Case& c : std::vector<Case>{{"round count", 12},
                                         {"salt", 13},
                                         {"salt end", 28},
                                         {"nonce", 29},
                                         {"nonce end", 40},
                                         {"ciphertext", ciphertextStart},
                                         {"ciphertext end", tagStart - 1},
                                         {"tag", tagStart},
                                         {"tag end", file.size() - 1}}) {
    for (int bit : {0, 7}) {
      Bytes altered = file;
      altered[c.at] ^= static_cast<std::uint8_t>(1u << bit);
      EXPECT_TRUE(throwsExactly<WrongBackupPassword>([&] { BackupFile::open(altered, "secret"); }))
          << c.what << " bit " << bit;
    }
  }
}

TEST(BackupFile, ThePasswordIsUsedAsExactUtf8) {
  const Bytes file = BackupFile::seal(sampleHeader(), kDatabase, "Café पासवर्ड", kFastRounds);
  EXPECT_EQ(BackupFile::open(file, "Café पासवर्ड").database, kDatabase);
  // The second entry writes the accented letter as "e" and a combining accent. It looks the same
  // on screen but has other bytes, so normalising passwords would make it open. An empty password
  // is answered like any other wrong one.
  for (const char* other : {"Cafe पासवर्ड", "Cafe\xCC\x81 पासवर्ड", "café पासवर्ड", ""}) {
    EXPECT_TRUE(throwsExactly<WrongBackupPassword>([&] { BackupFile::open(file, other); }))
        << other;
  }
}

TEST(BackupFile, OnlyASchemaNewerThanOursIsFromANewerApp) {
  for (const std::int64_t version : {1, 57, 58, 59}) {
    BackupHeader header = sampleHeader();
    header.schemaVersion = version;
    const Bytes file = BackupFile::seal(header, kDatabase, "secret", kFastRounds);
    // The schema version sits inside the encrypted header, so this refusal can come only after the
    // password has proved right, unlike the one for the format byte.
    if (version > 58) {
      EXPECT_TRUE(throwsExactly<BackupFromNewerApp>([&] { BackupFile::open(file, "secret"); }));
    } else {
      EXPECT_EQ(BackupFile::open(file, "secret").header.schemaVersion, version);
    }
  }
}

TEST(BackupFile, DamagedContentsBehindAValidTagFailWithTheirOwnError) {
  std::string good = sampleHeader().toJson().dump();
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    // If the searched text is missing, find() gives npos and replace() throws, so a changed sample
    // header stops the test instead of leaving a case undamaged.
    text.replace(text.find(from), from.size(), to);
    return backup_crypto::gzip(contentsWithHeader(text), 6);
  };
  Bytes pastTheEnd = contentsWithHeader(good);
  pastTheEnd[3] = static_cast<std::uint8_t>(pastTheEnd[3] + 1);
  struct Case {
    const char* what;
    Bytes plain;
  };
  const std::vector<Case> cases = {
      {"no gzip stream", contentsWithHeader(good)},
      {"cut gzip stream",
       [&] {
         // A gzip stream ends with eight bytes of checksum and length. Cutting five leaves the
         // compressed data whole but the ending incomplete, which must still count as damage.
         Bytes z = backup_crypto::gzip(contentsWithHeader(good), 6);
         z.resize(z.size() - 5);
         return z;
       }()},
      {"shorter than the length", backup_crypto::gzip(Bytes{0, 0}, 6)},
      {"header past the end", backup_crypto::gzip(pastTheEnd, 6)},
      {"header not JSON", replaced("{", "<")},
      {"header a list", backup_crypto::gzip(contentsWithHeader("[1,2]"), 6)},
      {"a missing key", replaced("\"bills\":4,", "")},
      {"a mistyped key", replaced("\"bills\":4", "\"bills\":\"4\"")},
      {"a real number", replaced("\"unsent\":2", "\"unsent\":2.0")},
      {"created_at no date", replaced("2025-03-05T05:00:00.123Z", "yesterday")},
  };
  for (const Case& c : cases) {
    // The key and tag are right, so decryption succeeds and the error has to come from reading
    // what was decrypted.
    const Bytes file = fileAround(c.plain, "secret");
    EXPECT_TRUE(throwsExactly<DamagedBackup>([&] { BackupFile::open(file, "secret"); })) << c.what;
  }
}

TEST(BackupFile, AFileOrContentsBeyondTheBoundsAreRefusedAsDamagedWithTheBound) {
  const Bytes database(64u << 10, 0);  // compresses to a few hundred bytes
  const Bytes file = BackupFile::seal(sampleHeader(), database, "secret", kFastRounds);
  struct Case {
    const char* what;
    BackupLimits limits;
    const char* message;
  };
  // Each row tightens one limit and leaves the others at their defaults. The file bound is a
  // single byte too small, and 65,536 database bytes exceed the 32,768 allowed, however small the
  // file itself is.
  const Case cases[] = {
      {"the file", {.maxFileBytes = file.size() - 1}, "the file is larger than"},
      {"what it unpacks to",
       {.maxUnpackedBytes = 32u << 10},
       "it unpacks to more than 32768 bytes"},
      {"the header", {.maxHeaderBytes = 100}, "the header is longer than 100 bytes"},
  };
  for (const Case& c : cases) {
    try {
      BackupFile::open(file, "secret", c.limits);
      // Reached only if opening returned without an error, which would mean that the limit was not
      // applied.
      ADD_FAILURE() << c.what << ": read beyond its bound";
    } catch (const DamagedBackup& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.what << ": " << e.what();
    }
  }
  // A wrong password is told as such before any damage it decrypts to.
  EXPECT_TRUE(throwsExactly<WrongBackupPassword>(
      [&] { BackupFile::open(file, "other", {.maxUnpackedBytes = 1024}); }));
  // With the default limits the same file opens, so the refusals above came from the limits alone.
  EXPECT_EQ(BackupFile::open(file, "secret").database, database);
}

TEST(BackupFile, UnpackReadsAFileInAStreamIntoAnOwnerOnlyDatabaseFileAndLeavesNothingOnFailure) {
  BusinessFolder folder;
  // Larger than the pieces it is read in, so that several go through.
  Bytes database(3u << 20);
  // The values wrap at 256: index 37 gives 259, which is stored as 3.
  for (std::size_t i = 0; i < database.size(); ++i) database[i] = static_cast<std::uint8_t>(i * 7);
  const auto path = folder.root.path() / "shop.billingbackup";
  writeFileFlushed(path, BackupFile::seal(sampleHeader(), database, "secret", kFastRounds));

  {
    // The inner block ends the life of the unpacked result, and the database file is removed with
    // it. Everything that reads the file must therefore stay inside the block.
    const UnpackedBackup unpacked =
        BackupFile::unpack(BackupSource(path), "secret", folder.paths.temporary());
    EXPECT_EQ(unpacked.header, sampleHeader());
    EXPECT_EQ(backup_test::readBytes(unpacked.database), database);
    EXPECT_EQ(
        std::filesystem::status(unpacked.database).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  EXPECT_EQ(folder.temporaryEntries(), 0u);  // gone with the last copy

  EXPECT_THROW(BackupFile::unpack(BackupSource(path), "wrong", folder.paths.temporary()),
               WrongBackupPassword);
  // The password is right, but 3 MiB of database cannot fit the 1 MiB bound, so unpacking has to
  // stop and clear away whatever it has written.
  EXPECT_THROW(BackupFile::unpack(BackupSource(path), "secret", folder.paths.temporary(),
                                  {.maxUnpackedBytes = 1u << 20}),
               DamagedBackup);
  EXPECT_EQ(folder.temporaryEntries(), 0u);
}

TEST(BackupHeader, JsonHasTheFixedKeyOrderAndTimesInUtcWithMilliseconds) {
  // The comparison is on the exact text, so reordering, renaming or adding a key fails here even
  // if the header still reads back.
  EXPECT_EQ(sampleHeader().toJson().dump(),
            "{\"business_id\":\"0b5e2a7c-1d3f-4e6a-9b8c-7d6e5f4a3b2c\","
            "\"business_name\":\"Sharma Kirana\",\"device_id\":\"device-1\",\"series_code\":\"A\","
            "\"install_id\":\"install-1\",\"schema_version\":58,\"app_version\":\"1.0.1\","
            "\"created_at\":\"2025-03-05T05:00:00.123Z\",\"bills\":4,\"unsent\":2}");
  // A time in whole milliseconds gets three decimals, and one with a finer part gets six: 7
  // microseconds past the second is written as .000007.
  EXPECT_EQ(utcIsoMicros(BackupTime(std::chrono::seconds(1'741'150'800))),
            "2025-03-05T05:00:00.000Z");
  EXPECT_EQ(utcIsoMicros(BackupTime(std::chrono::microseconds(1'741'150'800'000'007))),
            "2025-03-05T05:00:00.000007Z");
  EXPECT_EQ(BackupHeader::fromJson(nlohmann::json::parse(sampleHeader().toJson().dump())),
            sampleHeader());
}

TEST(BackupFile, HeaderOfCountsFinishedBillsAndUnsentOperationsOfTheOneBusiness) {
  BusinessFolder folder;
  AppDatabase& db = *folder.db;
  const ManualClock clock(1'741'150'800'123);
  EXPECT_ANY_THROW(BackupFile::headerOf(db, "d", "i", "s", clock));  // no business row

  folder.addBusiness(backup_test::kBusinessId, "Sharma Kirana");
  for (const char* table : {"invoices", "outbox"}) {
    const TableDescription* description = nullptr;
    for (const TableDescription* t : db.allTables())
      if (t->tableName() == table) description = t;
    old_schema::insertSampleRows(
        [&](const std::string& sql, const SqlArgs& args) { db.execute(sql, args); }, table,
        backup_test::currentColumns(*description), 0, 3);
  }
  // Of the three sample invoices one becomes a draft, which leaves two to be counted as bills. The
  // three outbox rows all count as unsent.
  db.execute("UPDATE invoices SET status = 'draft' WHERE id = 'id#1'");

  const BackupHeader header = BackupFile::headerOf(db, "device-1", "install-1", "A", clock);
  BackupHeader expected = sampleHeader();
  expected.bills = 2;
  expected.unsent = 3;
  EXPECT_EQ(header, expected);

  // A header describes a single business, so two rows are refused just as none was at the start.
  folder.addBusiness("second", "Second");
  EXPECT_ANY_THROW(BackupFile::headerOf(db, "d", "i", "s", clock));
}

TEST(BackupFile, SnapshotIsACompleteDatabaseAndLeavesNoTemporaryFolder) {
  BusinessFolder folder;
  folder.addBusiness(backup_test::kBusinessId, "Sharma Kirana");
  const Bytes bytes = BackupFile::snapshot(*folder.db, folder.paths.temporary());
  EXPECT_EQ(folder.temporaryEntries(), 0u);

  const auto file = folder.root.path() / "copy.sqlite";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened as a database.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const auto copy = openDatabaseFile(file);
  EXPECT_EQ(copy->select(copy->business()).at(0).name, "Sharma Kirana");

  // VACUUM INTO cannot run inside a transaction: its failure passes on and the
  // temporary folder goes all the same.
  EXPECT_ANY_THROW(
      folder.db->transaction([&] { BackupFile::snapshot(*folder.db, folder.paths.temporary()); }));
  EXPECT_EQ(folder.temporaryEntries(), 0u);
}

}  // namespace
}  // namespace morvane
