// A run goes back and forth between the UI thread (providers, the folder channel) and
// background work (the settings with their secure-store password, writing the file).
// A run still going when its build is discarded finishes its step and then stops,
// leaving the settings alone.
#include "app/jobs/auto_backup.h"

#include <filesystem>
#include <optional>

#include "app/business/business_services.h"
#include "app/jobs/backup_providers.h"
#include "app/jobs/job_failure.h"
#include "app/jobs/job_timers.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "data/backup/folder_access.h"

namespace morvane {
namespace {

// Stands in when the runner gave no channel: no stored bookmark opens.
class NoFolderChannel : public FolderChannel {
 public:
  std::optional<BookmarkBytes> bookmark(const std::string&) override { return std::nullopt; }
  std::optional<std::string> open(const BookmarkBytes&) override { return std::nullopt; }
};

}  // namespace

AutoBackup::~AutoBackup() { *life_ = false; }

std::monostate AutoBackup::build(Ref& ref) {
  auto current = std::make_shared<bool>(true);
  current_ = current;
  ref.onDispose([current] { *current = false; });
  ref.watch(backupServiceProvider);
  const auto businessId =
      ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
        return b ? std::optional<std::string>(b->id) : std::nullopt;
      });
  if (!businessId || !isBusinessReady(ref, *businessId)) return {};
  startJobTimers(ref, *ref.read(schedulerProvider), kFirstRun, [this] { run(); });
  return {};
}

void AutoBackup::run() {
  if (running_ || !current_ || !*current_) return;
  const auto business = ref().read(activeBusinessProvider);
  if (!business) return;
  running_ = true;
  const DebugLog log = ref().read(debugLogProvider);
  const auto fail = [this, log](std::exception_ptr error) {
    log("Automatic backup not made: " + describeFailure(error));
    finish();
  };
  std::shared_ptr<BackupService> service;
  std::shared_ptr<BackgroundRunner> runner;
  try {
    service = ref().read(backupServiceProvider);
    runner = ref().read(backgroundRunnerProvider);
  } catch (...) {
    fail(std::current_exception());
    return;
  }
  const auto life = life_;
  const auto current = current_;
  const std::string label = business->name;
  // The second step's runner is held weakly: a finished first step waiting in the event
  // queue must not keep the runner alive, or at exit it could go while the queue is being
  // emptied and wait there for its own work forever.
  const std::weak_ptr<BackgroundRunner> laterRunner = runner;
  runner->runInBackground(
      [service] { return service->load(); },
      [this, life, current, service, laterRunner, label,
       fail](BackgroundResult<BackupSettings>& loaded) {
        if (!*life) {
          loaded.error();
          return;
        }
        const auto runner = laterRunner.lock();
        if (!runner) {
          loaded.error();
          finish();
          return;
        }
        try {
          const BackupSettings settings = loaded.value();
          if (!settings.autoFolder || !settings.password) {
            finish();
            return;
          }
          auto channel = ref().read(folderChannelProvider);
          NoFolderChannel none;
          const auto folder = FolderAccess::open(channel ? *channel : none, *settings.autoFolder);
          if (!folder || !*current) {
            finish();
            return;
          }
          auto make = ref().read(makeBackupProvider)(*settings.password);
          runner->runInBackground(
              [service, folder = *folder, label, make] {
                return service->runAutomatic(std::filesystem::path(folder), label, make);
              },
              [this, life, current,
               fail](BackgroundResult<std::optional<std::filesystem::path>>& written) {
                if (!*life) {
                  written.error();
                  return;
                }
                if (!written.ok()) {
                  fail(written.error());
                  return;
                }
                finish();
                if (written.value() && *current)
                  ref().container().invalidate(backupSettingsProvider);
              });
        } catch (...) {
          fail(std::current_exception());
        }
      });
}

const NotifierProvider<AutoBackup> autoBackupProvider("autoBackupProvider");

}  // namespace morvane
