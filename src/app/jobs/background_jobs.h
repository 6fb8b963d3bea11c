// Starts the open business's background jobs the first time the main frame is shown: the
// sync engine (when the business has a server), the repeat-bill maker and the automatic
// backup. It keeps them made, as the sync badge does by watching them, so each follows
// the open business from then on, starting for a business once its bootstrap has
// completed; nothing starts while only the entry pages were shown.
// Make one per frame, on the UI thread; the jobs stop being kept when it goes.
#pragma once

#include <vector>

#include "app/state/container.h"

namespace morvane {

class BackgroundJobs {
 public:
  explicit BackgroundJobs(ProviderContainer& container) : container_(container) {}

  // The first call starts the jobs; later calls do nothing.
  void start();
  bool started() const { return started_; }

 private:
  ProviderContainer& container_;
  bool started_ = false;
  std::vector<Subscription> kept_;
};

}  // namespace morvane
