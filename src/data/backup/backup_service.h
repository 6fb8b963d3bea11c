// The backups of the open business on this computer: its settings (the password in
// the secure store, everything else in the preferences store, all under
// "backup." + business id + "." + name), backups made on request, and the daily
// automatic backup into a chosen folder that keeps the seven newest of its label.
// One service per open business; the caller never runs two automatic runs at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/platform/clock.h"
#include "core/platform/preferences_store.h"
#include "core/platform/secure_store.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_file.h"
#include "data/backup/backup_settings.h"
#include "data/local/app_database.h"

namespace morvane {

// What making a backup needs besides the database: the clock for the header's time,
// the system's temporary folder for the snapshot, and the PBKDF2 round count (only
// tests pass a smaller one).
struct BackupEnvironment {
  const Clock& clock;
  std::filesystem::path temporaryFolder;
  std::uint32_t rounds = BackupFile::kRounds;
};

class BackupService {
 public:
  static constexpr int kKeptAutomaticBackups = 7;
  static constexpr std::string_view kExtension = ".billingbackup";

  // `businessId` is empty when no business is open. The stores and the clock must
  // outlive the service.
  BackupService(std::string businessId, PreferencesStore& preferences, SecureStore& secrets,
                const Clock& clock);

  const std::string& businessId() const { return businessId_; }

  // Reads the seven values, writing "first_seen" first when it is missing. Secure-store
  // failures (none running) pass on.
  BackupSettings load();
  // Keeps the password in the secure store; without one it fails (SecureStoreUnavailable)
  // and the password is kept nowhere.
  void setPassword(const std::string& password);
  // Stores where automatic backups go and its label for display; nullopt removes both.
  void setAutoFolder(const std::optional<std::string>& folder, const std::string& label = {});
  // Records a finished backup: its time (now when not given) and where it went, and for
  // an automatic one also its day.
  void noteBackup(const std::string& where, std::optional<BackupTime> at = std::nullopt,
                  bool automatic = false);

  // Today's automatic backup: nullopt when one was made today already; else the bytes of
  // `maker` written as "<name>.part", flushed, renamed to the name of fileName(label,
  // now), noted, and older automatic files of the label pruned. Failures pass on, with
  // the day left unrecorded so that the next run tries again.
  std::optional<std::filesystem::path> runAutomatic(const std::filesystem::path& folder,
                                                    const std::string& label,
                                                    const std::function<Bytes()>& maker);

  // Deletes all but the newest seven files of `label` directly in `folder` whose names
  // fileName gives for some day; other files are never touched.
  static void keepNewest(const std::filesystem::path& folder, const std::string& label);

  // A sealed backup of the open database: header, then snapshot, then seal.
  static Bytes make(AppDatabase& database, const std::string& deviceId,
                    const std::string& installId, const std::string& password,
                    const std::string& seriesCode, const BackupEnvironment& environment);

  // "<label made safe> <day>.billingbackup".
  static std::string fileName(const std::string& label, BackupTime time);
  // The local date of the time: year, two-digit month and day, joined by "-".
  static std::string day(BackupTime time);
  // The label with the characters \ / : * ? " < > | and runs of white space made one
  // space each, trimmed, and cut on a character boundary to kMaxLabelBytes, so that the
  // file name, and the automatic backup's ".part" name, stay within 255 bytes.
  static std::string cleanLabel(const std::string& label);
  static constexpr std::size_t kMaxFileNameBytes = 255;
  static constexpr std::size_t kMaxLabelBytes =
      kMaxFileNameBytes - std::string_view(" 2025-01-01").size() - kExtension.size() -
      std::string_view(".part").size();

 private:
  std::string key(std::string_view name) const;
  BackupTime now() const;

  std::string businessId_;
  PreferencesStore& preferences_;
  SecureStore& secrets_;
  const Clock& clock_;
};

}  // namespace morvane
