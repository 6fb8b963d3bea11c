#include "features/settings/backup_screen_model.h"

#include <QString>

#include <algorithm>

#include "core/errors/morvane_error.h"
#include "core/ui/format/medium_date.h"
#include "data/backup/backup_service.h"
#include "l10n/app_localizations.h"

namespace morvane {

BackupScreenModel::BackupScreenModel(std::vector<std::string> rights,
                                     std::vector<std::string> editRights)
    : rights_(std::move(rights)), editRights_(std::move(editRights)) {}

bool BackupScreenModel::has(const std::vector<std::string>& list, const char* right) const {
  return std::find(list.begin(), list.end(), right) != list.end();
}

bool BackupScreenModel::shown() const { return has(rights_, "users"); }

bool BackupScreenModel::mayRestore() const { return has(editRights_, "users"); }

BackupScreenModel::PasswordErrors BackupScreenModel::checkPassword(const AppLocalizations& t,
                                                                   const std::string& first,
                                                                   const std::string& second) {
  PasswordErrors out;
  if (QString::fromStdString(first).size() < qsizetype(kMinPasswordLength)) {
    out.first = t.passwordTooShort();
  }
  if (second != first) out.second = t.passwordsDiffer();
  return out;
}

std::string BackupScreenModel::proposedName(const std::string& businessName, BackupTime now) {
  return BackupService::fileName(businessName, now);
}

std::string BackupScreenModel::timeText(const AppLocalizations& t, BackupTime time) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
  return mediumDateTime(DateTime::fromUnixMillis(ms.count()), t);
}

std::string BackupScreenModel::lastBackupLine(const AppLocalizations& t) const {
  if (!settings_ || !settings_->lastAt) return t.noBackupYet();
  return t.lastBackup(timeText(t, *settings_->lastAt), settings_->lastWhere.value_or(""));
}

std::optional<std::string> BackupScreenModel::openingFailure(const AppLocalizations& t,
                                                             const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const MorvaneError& e) {
    if (e.code() == "wrong_backup_password") return t.wrongBackupPassword();
    if (e.code() == "not_a_backup") return t.notABackup();
    if (e.code() == "backup_from_newer_app") return t.backupFromNewerApp();
    if (e.code() == "backup_damaged") return t.backupDamaged();
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<std::string> BackupScreenModel::otherBusiness(const AppLocalizations& t,
                                                            const BackupHeader& header,
                                                            const std::string& openBusinessId) {
  if (header.businessId == openBusinessId) return std::nullopt;
  return t.backupOtherBusiness(header.businessName);
}

std::string BackupScreenModel::restoreQuestion(const AppLocalizations& t,
                                               const BackupHeader& header) {
  return t.restoreSummary(header.businessName, timeText(t, header.createdAt), header.bills,
                          header.unsent) +
         "\n\n" + t.restoreWarning();
}

}  // namespace morvane
