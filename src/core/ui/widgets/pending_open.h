// One open at a time for an opener that fetches what its dialog needs before it shows it
// (a question that first looks up whether the bill's period is filed, a list read before
// its dialog): a second tap while the first fetch is on its way does nothing, so a quick
// double click opens one dialog. Once the dialog shows, it holds the window itself.
#pragma once

#include <atomic>
#include <memory>

class QObject;

namespace morvane {

class PendingOpen {
 public:
  // Kept by the handler that shows the dialog; the opener is free again once the last
  // copy goes, on whichever thread that happens.
  using Mark = std::shared_ptr<const void>;

  // Null while an earlier open of this opener is still on its way.
  Mark begin();
  bool pending() const { return *pending_; }

 private:
  std::shared_ptr<std::atomic<bool>> pending_ = std::make_shared<std::atomic<bool>>(false);
};

// The PendingOpen that `opener` keeps for `what`, made on first use and gone with the
// opener: for openers that are functions over a page rather than members of it.
PendingOpen& pendingOpenOf(QObject& opener, const char* what);

}  // namespace morvane
