// The runner's Host: the main window and the registry of method channels that the
// runner and the App install. Calls are synchronous and may come from any thread; the
// registry is guarded so that installing a channel never races a call.
#pragma once

#include <map>
#include <mutex>

#include "app/host.h"

namespace morvane {

class MainWindow;

class RunnerHost : public Host {
 public:
  explicit RunnerHost(MainWindow& window);

  QMainWindow& mainWindow() override;
  void installChannel(const std::string& channel, ChannelHandler handler) override;
  void removeChannel(const std::string& channel) override;
  ChannelReply invoke(const std::string& channel, const std::string& method,
                      const ChannelValue& argument) override;
  // Hands the handler to the runner's application, when it is one.
  void setEventErrorHandler(EventErrorHandler handler) override;

 private:
  MainWindow& window_;
  std::mutex mutex_;
  std::map<std::string, ChannelHandler> channels_;
};

}  // namespace morvane
