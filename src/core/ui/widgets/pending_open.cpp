// The flag is shared with the marks, so a mark that outlives its opener (the page closed
// while the fetch ran) clears a flag that still exists. Only the UI thread begins an open.
#include "core/ui/widgets/pending_open.h"

#include <QObject>
#include <QString>

#include <utility>

namespace morvane {
namespace {

class Release {
 public:
  explicit Release(std::shared_ptr<std::atomic<bool>> pending) : pending_(std::move(pending)) {}
  Release(const Release&) = delete;
  Release& operator=(const Release&) = delete;
  ~Release() { *pending_ = false; }

 private:
  std::shared_ptr<std::atomic<bool>> pending_;
};

class PendingOpenHolder : public QObject {
 public:
  PendingOpenHolder(QObject& opener, QString what) : QObject(&opener), what(std::move(what)) {}
  const QString what;
  PendingOpen open;
};

}  // namespace

PendingOpen::Mark PendingOpen::begin() {
  if (pending_->exchange(true)) return nullptr;
  return std::make_shared<const Release>(pending_);
}

PendingOpen& pendingOpenOf(QObject& opener, const char* what) {
  const QString key = QString::fromLatin1(what);
  for (QObject* child : opener.children()) {
    if (auto* holder = dynamic_cast<PendingOpenHolder*>(child); holder && holder->what == key)
      return holder->open;
  }
  return (new PendingOpenHolder(opener, key))->open;
}

}  // namespace morvane
