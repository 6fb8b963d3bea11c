// The repeat-bill maker: while a business is open it makes the bills that this
// computer's repeat-bill templates owe, 2 s after it is built and then every hour, and
// whenever a screen asks (after a template is saved or moved here). One run at a time:
// a call while a run is going returns at once. Its state lists the bills made since
// the list was last dismissed; a new repository (another person, another business)
// builds it again with an empty list. Failures go only to the debug log.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/billing_repository.h"

namespace morvane {

// Makes the due bills through the repository and gives their ids (a seam for tests).
using RepeatBillsRun = std::function<std::vector<std::string>(BillingRepository&)>;
extern const Provider<RepeatBillsRun> repeatBillsRunProvider;

class RepeatMaker : public Notifier<std::vector<std::string>> {
 public:
  static constexpr std::chrono::milliseconds kFirstRun{std::chrono::seconds(2)};

  ~RepeatMaker() override;
  std::vector<std::string> build(Ref& ref) override;
  void run();
  void dismiss();
  bool running() const { return running_; }

 private:
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
  // True while the current build has not been discarded.
  std::shared_ptr<bool> current_;
  bool running_ = false;
};

extern const NotifierProvider<RepeatMaker> repeatMakerProvider;

}  // namespace morvane
