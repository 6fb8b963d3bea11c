// An outside reader, written only from the file layout, opens a backup that the
// application made at the real round count.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/backup/backup_fixture.h"
#include "data/backup/backup_service.h"
#include "support/manual_clock.h"

namespace morvane {
namespace {

// Gives the command's output, or an empty string when the pipe cannot be opened. A failure is put
// in front of the output, so the text no longer parses as JSON. The number is the raw wait status:
// on Linux, exit code 1 shows as 256.
std::string runCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  if (status != 0) out = "exit status " + std::to_string(status) + ": " + out;
  return out;
}

TEST(BackupFileOutside, PythonDecryptsABackupAndFindsAnIntactDatabase) {
  backup_test::BusinessFolder folder;
  folder.addBusiness(backup_test::kBusinessId, "शर्मा Kirana");
  backup_test::fillEveryTable(*folder.db, 10, 2);
  // Filling every table also adds business rows; only the named one may stay, as the single
  // business counted at the end.
  folder.db->execute("DELETE FROM business WHERE id <> ?", {backup_test::kBusinessId});
  // Milliseconds since 1970, equal to 05:00 UTC on 5 March 2025, which the header must show as
  // created_at.
  const ManualClock clock(1'741'150'800'000);
  const Bytes bytes = BackupService::make(*folder.db, "device-1", "install-1", "पासवर्ड 1", "A",
                                          {clock, folder.paths.temporary()});

  const auto backup = folder.root.path() / "outside.billingbackup";
  const auto output = folder.root.path() / "outside.sqlite";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the command reads the file.
  std::ofstream(backup, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The single quotes keep the password, which contains a space, as one argument. Joining stderr
  // to the output lets a Python traceback appear in the assertion message.
  const std::string text = runCommand(std::string(MORVANE_PYTHON3) + " " + MORVANE_SOURCE_DIR +
                                      "/tests/tools/decrypt_backup.py '" + backup.string() +
                                      "' 'पासवर्ड 1' '" + output.string() + "' 2>&1");
  const auto result = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(result.is_object()) << text;
  EXPECT_EQ(result["rounds"], 600000);
  EXPECT_EQ(result["integrity"], "ok");
  EXPECT_EQ(result["tables"].size(), 36u);
  EXPECT_EQ(result["header"]["business_id"], backup_test::kBusinessId);
  EXPECT_EQ(result["header"]["business_name"], "शर्मा Kirana");
  EXPECT_EQ(result["header"]["created_at"], "2025-03-05T05:00:00.000Z");
  EXPECT_EQ(result["header"]["unsent"], 2);
  EXPECT_EQ(result["business"].size(), 1u);
}

}  // namespace
}  // namespace morvane
