/*
 * Keeps a map from channel name to handler, guarded by one mutex, and answers a call by running
 * the handler on the caller's own thread.
 */
#include "runner_host.h"

#include "main_window.h"
#include "runner_application.h"

namespace morvane {

RunnerHost::RunnerHost(MainWindow& window) : window_(window) {}

QMainWindow& RunnerHost::mainWindow() { return window_; }

void RunnerHost::installChannel(const std::string& channel, ChannelHandler handler) {
  std::lock_guard lock(mutex_);
  // Installing under a name already taken replaces the handler; a call in progress goes on with
  // the copy it took.
  channels_[channel] = std::move(handler);
}

void RunnerHost::removeChannel(const std::string& channel) {
  std::lock_guard lock(mutex_);
  channels_.erase(channel);
}

ChannelReply RunnerHost::invoke(const std::string& channel, const std::string& method,
                                const ChannelValue& argument) {
  ChannelHandler handler;
  {
    std::lock_guard lock(mutex_);
    const auto found = channels_.find(channel);
    // A channel that was not installed, or was removed, answers NotImplemented rather than
    // throwing.
    if (found == channels_.end()) return NotImplemented{};
    handler = found->second;
  }
  // Called outside the lock, so that a handler may itself call another channel.
  return handler(method, argument);
}

void RunnerHost::setEventErrorHandler(EventErrorHandler handler) {
  if (auto* application = RunnerApplication::current())
    application->setErrorHandler(std::move(handler));
}

}  // namespace morvane
