// What the runner gives the App library: the main window to fill and a registry of
// named method channels. Both deliverables are built by one compiler in one build, so
// the interface is a plain C++ class handed to one extern "C" entry point.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "app/channel_value.h"

class QMainWindow;

namespace morvane {

class Host {
 public:
  virtual ~Host() = default;

  // The window the App fills with its central widget and menu bar.
  virtual QMainWindow& mainWindow() = 0;

  // Installs (or replaces) the handler of a channel; either side may install.
  virtual void installChannel(const std::string& channel, ChannelHandler handler) = 0;
  virtual void removeChannel(const std::string& channel) = 0;

  // Calls a channel synchronously; a channel nobody installed answers NotImplemented.
  virtual ChannelReply invoke(const std::string& channel, const std::string& method,
                              const ChannelValue& argument) = 0;

  // Receives every exception that escapes one of Qt's event handlers, which the runner's
  // application catches so that the process goes on; an empty handler writes it to
  // standard error. The default does nothing (a host without such an application).
  using EventErrorHandler = std::function<void(std::exception_ptr)>;
  virtual void setEventErrorHandler(EventErrorHandler handler) { (void)handler; }
};

}  // namespace morvane

// The App library's one entry point. Returns 0 when the App started.
extern "C" int morvane_app_start(morvane::Host* host);
inline constexpr const char* kMorvaneAppEntryPoint = "morvane_app_start";
