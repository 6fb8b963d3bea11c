// Starts the App inside the runner's window, in this order: the error log and its
// hooks, the single-instance lock in the application-support folder, then either the
// application shell with the run's state container (its server client shared by the
// session and the open business, and the runner's folder channel) or, when another copy
// holds the lock, the already-open page alone (no container, no session, no database).
#pragma once

#include <functional>
#include <memory>

#include "core/platform/paths.h"
#include "core/platform/preferences_store.h"
#include "core/platform/secure_store.h"
#include "data/session/session_server.h"

namespace morvane {

class ApiClient;
class BusinessBootstrap;
class Host;

// What the App is made from; start-up fills what is left empty with the platform's
// own services. Tests give fakes.
struct AppServices {
  std::shared_ptr<Paths> paths;
  std::shared_ptr<PreferencesStore> preferences;
  std::shared_ptr<SecureStore> secrets;
  // The server of the session and the client it calls through, which the open
  // business's sync and other server calls share; none when the build has no server
  // address. Given by a test when serverGiven is set (the client may then stay empty).
  std::shared_ptr<SessionServer> server;
  std::shared_ptr<ApiClient> serverClient;
  bool serverGiven = false;
  std::shared_ptr<BusinessBootstrap> bootstrap;
  // Ends the process with the status (the already-open page's Close).
  std::function<void(int status)> quit;
  // The error log's process-wide hooks (Qt's message handler, the host's event errors).
  bool installErrorHooks = true;
};

// Fills the host's window; returns 0 on success.
int startApp(Host& host);
int startApp(Host& host, AppServices services);

}  // namespace morvane
