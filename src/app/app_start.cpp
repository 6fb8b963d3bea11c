// The entry-point sequence. The container and what it owns live as long as the window:
// they are held by an object parented to the window after the shell, so the pages go
// first and the state after them.
#include "app/app_start.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>

#include "app/background/error_sink.h"
#include "app/business/business_services.h"
#include "app/host.h"
#include "app/platform/host_folder_channel.h"
#include "app/platform/qt_paths.h"
#include "app/platform/qt_preferences_store.h"
#include "app/platform/qt_secure_store.h"
#include "app/router/quit_guard.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/already_open_page.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/error_log/error_log.h"
#include "core/single_instance/single_instance.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/input/wheel_needs_focus.h"
#include "core/ui/l10n/text_scope.h"
#include "data/remote/api_client.h"
#include "data/remote/curl_http_transport.h"
#include "data/session/api_session_server.h"
#include "features/settings/error_box.h"

namespace morvane {
namespace {

// The server of this build: one client over libcurl at the configured address. The
// session signs in through it and the open business syncs through the same client, so
// the token the session sets is the one every later request carries.
struct BuiltInConnection {
  explicit BuiltInConnection(const std::string& baseUrl) : client(baseUrl, transport) {}
  CurlHttpTransport transport;
  ApiClient client;
};

// The session's calls over the shared client, which it keeps alive.
class BuiltInServer : public ApiSessionServer {
 public:
  explicit BuiltInServer(std::shared_ptr<ApiClient> client)
      : ApiSessionServer(*client), client_(std::move(client)) {}

 private:
  std::shared_ptr<ApiClient> client_;
};

// Fills the server and its client from the build's address; both stay empty without one,
// and the run is then local only (no sign-in server, no sync engine).
void useBuiltInServer(AppServices& services) {
  services.server = nullptr;
  services.serverClient = nullptr;
#ifdef MORVANE_SERVER_URL
  const std::string url = MORVANE_SERVER_URL;
  if (url.empty()) return;
  auto connection = std::make_shared<BuiltInConnection>(url);
  services.serverClient = std::shared_ptr<ApiClient>(connection, &connection->client);
  services.server = std::make_shared<BuiltInServer>(services.serverClient);
#endif
}

// Holds what lives for the run: the error sink, the background runner and the container.
class AppRoot : public QObject {
 public:
  explicit AppRoot(QObject* parent) : QObject(parent) {}
  ErrorSink sink;
  std::unique_ptr<ProviderContainer> container;
};

}  // namespace

int startApp(Host& host) { return startApp(host, AppServices{}); }

int startApp(Host& host, AppServices services) {
  QMainWindow& window = host.mainWindow();
  if (!services.paths) services.paths = std::make_shared<QtPaths>();
  if (!services.quit)
    services.quit = [](int status) {
      std::fflush(nullptr);
      std::_Exit(status);
    };
  auto* root = new AppRoot(nullptr);
  // Scrolling a page never changes the drop-down or number box under the pointer.
  WheelNeedsFocus::install(*root);

  // The error log first, so that everything after it is recorded.
  std::filesystem::path support;
  try {
    support = services.paths->applicationSupport();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Morvane: no application-support folder: %s\n", error.what());
  }
  if (services.installErrorHooks) {
    ErrorLog& log = ErrorLog::instance();
    if (!support.empty()) log.setFolder(support);
    installErrorLog(log, &root->sink);
    host.setEventErrorHandler(
        [](std::exception_ptr error) { ErrorLog::instance().recordException(error); });
  }

  bool locked = true;
  try {
    if (!support.empty()) locked = SingleInstance::acquire(support);
  } catch (const std::exception& error) {
    // Without a lock file the start goes on: the folder's own failures show where used.
    if (ErrorLog* log = installedErrorLog()) log->record(error);
  }
  if (!locked) {
    root->setParent(&window);
    QWidget* page = makeAlreadyOpenPage(services.quit, &window);
    applyTheme(*page, AppTheme::light(AppLook::royal), 1.0);
    window.setCentralWidget(page);
    return 0;
  }

  if (!services.preferences) services.preferences = std::make_shared<QtPreferencesStore>();
  if (!services.secrets) services.secrets = std::make_shared<QtSecureStore>();
  if (!services.serverGiven) useBuiltInServer(services);
  if (!services.bootstrap)
    services.bootstrap = std::make_shared<DefaultBusinessBootstrap>(services.paths);
  auto runner = std::make_shared<BackgroundRunner>(root->sink);
  // The host outlives the window, and so the container that holds this channel.
  std::shared_ptr<FolderChannel> folderChannel = std::make_shared<HostFolderChannel>(host);
  root->container = std::make_unique<ProviderContainer>(
      std::vector<Override>{overrideWithValue(preferencesStoreProvider, services.preferences),
                            overrideWithValue(secureStoreProvider, services.secrets),
                            overrideWithValue(pathsProvider, services.paths),
                            overrideWithValue(apiProvider, services.server),
                            overrideWithValue(serverClientProvider, services.serverClient),
                            overrideWithValue(folderChannelProvider, folderChannel),
                            overrideWithValue(businessBootstrapProvider, services.bootstrap),
                            overrideWithValue(backgroundRunnerProvider, runner)});

  if (services.installErrorHooks) installErrorBox(*root->container);

  auto* shell = new BillingApp(*root->container, &window);
  window.setCentralWidget(shell);
  installTestCopyMenu(window, *root->container, *shell);
  // Quitting with typed work not saved asks first.
  installQuitGuard(window, *root->container);
  window.setWindowTitle(QString::fromStdString(shell->textScope().texts().appName()));
  // Parented after the shell: the window deletes the pages first, then the state.
  root->setParent(&window);
  return 0;
}

}  // namespace morvane
