// The backup page ("/settings/backup"): the backup password, Back up now, the daily
// automatic backup switch and the restore from a file. Setting the password, backing up,
// switching and the restore proper each run as one job (busy while it runs, the failure
// shown, the settings read again after). The restore asks for the file, its password and
// a confirmation, refuses another business's file and takes over another computer's place
// first. The pickers come from providers so that tests put their own in place.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_file.h"
#include "features/settings/backup_screen_model.h"

class QVBoxLayout;

namespace morvane {

// A chosen backup file (read later, in a stream, off the UI thread), or nothing when
// cancelled.
using PickBackupFile = std::function<std::optional<BackupSource>()>;
// A chosen folder's path, or nothing.
using PickFolder = std::function<std::optional<std::string>()>;
extern const Provider<PickBackupFile> pickBackupFileProvider;
extern const Provider<PickFolder> pickFolderProvider;

class BackupScreen : public QWidget {
  Q_OBJECT

 public:
  explicit BackupScreen(ProviderContainer& container, QWidget* parent = nullptr);

  BackupScreenModel model() const;

  void setPassword();
  void backUpNow();
  void switchAuto(bool on);
  void restore();

 signals:
  // After each job and each ended restore, for tests and the page's own redraw.
  void jobEnded();

 private:
  void refresh();
  void runJob(std::function<void()> work, std::function<void()> then = {});
  void askPasswordOf(BackupSource file);
  void open(BackupSource file, std::string password);
  void confirm(UnpackedBackup backup);
  void takeOver(UnpackedBackup backup);
  void askCode(UnpackedBackup backup, std::string phone, std::string devCode);
  void restoreNow(UnpackedBackup backup);
  void tell(const std::string& text);

  ProviderContainer& container_;
  bool busy_ = false;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  Subscription settingsWatch_, rightsWatch_;
};

}  // namespace morvane
