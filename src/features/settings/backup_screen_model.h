// The rules of the backup page ("/settings/backup") and of its dialogs: who sees the page
// and who may restore, which controls are enabled, the password check, the proposed file
// name, the texts of the last backup and of a backup's summary, and the decisions of a
// restore once the file is open (another business's file refused, another computer's
// taken over first). The flows themselves run in BackupScreen.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "data/backup/backup_header.h"
#include "data/backup/backup_settings.h"

namespace morvane {

class AppLocalizations;

class BackupScreenModel {
 public:
  static constexpr std::size_t kMinPasswordLength = 6;

  // rights: the visible rights; editRights: the rights the person may use to change.
  BackupScreenModel(std::vector<std::string> rights, std::vector<std::string> editRights);

  // The page's body and the reminder show only with "users" among the visible rights.
  bool shown() const;
  // No repository write checks a restore, so it needs "users" among the change rights.
  bool mayRestore() const;

  void setSettings(std::optional<BackupSettings> settings) { settings_ = std::move(settings); }
  const std::optional<BackupSettings>& settings() const { return settings_; }
  void setBusy(bool busy) { busy_ = busy; }
  bool busy() const { return busy_; }

  // The home page's reminder: shown, the settings read, and no backup for a week.
  bool reminderDue(BackupTime now) const {
    return shown() && settings_ && settings_->dueReminder(now);
  }

  bool hasPassword() const { return settings_ && settings_->password.has_value(); }
  bool autoOn() const { return settings_ && settings_->autoFolder.has_value(); }
  bool passwordButtonEnabled() const { return !busy_; }
  bool backUpNowEnabled() const { return hasPassword() && !busy_; }
  bool autoSwitchEnabled() const { return hasPassword() && !busy_; }
  bool restoreEnabled() const { return !busy_ && mayRestore(); }

  // The error under each field of the password dialog, or nothing; the password is
  // taken exactly as typed.
  struct PasswordErrors {
    std::optional<std::string> first;
    std::optional<std::string> second;
    bool ok() const { return !first && !second; }
  };
  static PasswordErrors checkPassword(const AppLocalizations& t, const std::string& first,
                                      const std::string& second);

  // "Shop A B 2025-02-10.billingbackup" for "Shop: A/B".
  static std::string proposedName(const std::string& businessName, BackupTime now);
  // "Feb 10, 2025 2:30 PM" in the language.
  static std::string timeText(const AppLocalizations& t, BackupTime time);
  // "No backup yet" or "Last backup: <time>, <where>".
  std::string lastBackupLine(const AppLocalizations& t) const;
  // The message of a failure a user can act on (not a backup, wrong password, newer app,
  // damaged or beyond the bounds), or nothing for others.
  static std::optional<std::string> openingFailure(const AppLocalizations& t,
                                                   const std::exception_ptr& error);
  // The refusal of another business's backup, or nothing for the open business's.
  static std::optional<std::string> otherBusiness(const AppLocalizations& t,
                                                  const BackupHeader& header,
                                                  const std::string& openBusinessId);
  // A backup made under another device id needs the take-over first.
  static bool needsTakeOver(const BackupHeader& header, const std::string& deviceId) {
    return header.deviceId != deviceId;
  }
  // The confirmation's text: the summary, an empty line and the warning.
  static std::string restoreQuestion(const AppLocalizations& t, const BackupHeader& header);

 private:
  bool has(const std::vector<std::string>& list, const char* right) const;

  std::vector<std::string> rights_;
  std::vector<std::string> editRights_;
  std::optional<BackupSettings> settings_;
  bool busy_ = false;
};

}  // namespace morvane
