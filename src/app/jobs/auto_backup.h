// The automatic backup: while a business is open it writes at most one encrypted backup
// a calendar day into the folder chosen for automatic backups, 5 s after it is built and
// then every hour, and when the backup settings page asks right after a folder is
// chosen. One run at a time. Without a backup password or a folder nothing is tried;
// failures go only to the debug log. Built again when the open business's id changes.
#pragma once

#include <chrono>
#include <memory>
#include <variant>

#include "app/state/providers.h"

namespace morvane {

class AutoBackup : public Notifier<std::monostate> {
 public:
  static constexpr std::chrono::milliseconds kFirstRun{std::chrono::seconds(5)};

  ~AutoBackup() override;
  std::monostate build(Ref& ref) override;
  void run();
  bool running() const { return running_; }

 private:
  void finish() { running_ = false; }

  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
  std::shared_ptr<bool> current_;
  bool running_ = false;
};

extern const NotifierProvider<AutoBackup> autoBackupProvider;

}  // namespace morvane
