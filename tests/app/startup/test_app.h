// A whole application for widget tests: the shell of start-up over in-memory stores, a
// scripted server, and bootstrap steps that record what they were asked to do (or the
// real ones, for the test copy's own run). A "restart" makes a new app over the same
// stores and folder.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>

#include "app/host.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/billing_app.h"
#include "app/startup/bootstrap_gate.h"
#include "app/startup/business_bootstrap.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "support/fake_session_server.h"
#include "support/folder_paths.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/temporary_folder.h"

namespace morvane {

// Real database steps in the test folder; the repository's steps are recorded, and the
// new business's state code is written into its row so the test can read it back.
class RecordingBootstrap : public BusinessBootstrap {
 public:
  explicit RecordingBootstrap(std::shared_ptr<Paths> paths) : BusinessBootstrap(std::move(paths)) {}

  void prepareNewBusiness(const BootstrapContext& context, const Json& setup) override {
    wait();
    {
      std::lock_guard lock(mutex_);
      prepared.push_back(setup);
    }
    if (setup.contains("state_code"))
      context.database->execute("UPDATE business SET state_code = ? WHERE id = ?",
                                {setup["state_code"].get<std::string>(), context.business.id});
  }
  void addSampleData(const BootstrapContext& context) override {
    if (failSample) throw MorvaneError("sample_failed", "The business already holds bills.");
    context.database->setState("sample", "added");
    ++samples;
  }
  void moveGodownShopToFirms(const BootstrapContext&) override { ++godownMoves; }

  // Holds prepareNewBusiness until release(), so a test can see the spinner.
  void hold() { held_ = true; }
  void release() { held_ = false; }

  std::vector<Json> preparedSetups() {
    std::lock_guard lock(mutex_);
    return prepared;
  }
  std::atomic<int> samples{0};
  std::atomic<int> godownMoves{0};
  std::atomic<bool> failSample{false};

 private:
  void wait() {
    while (held_) QThread::msleep(5);
  }
  std::mutex mutex_;
  std::vector<Json> prepared;
  std::atomic<bool> held_{false};
};

// Asha, who signed in with the server ("token-1") and unlocks with the PIN "1234".
inline DeviceUser asha() {
  DeviceUser user;
  user.id = "u-1";
  user.phone = "+919812345678";
  user.token = "token-1";
  user.name = "Asha";
  user.pinSalt = DeviceUser::newSalt();
  user.pinHash = DeviceUser::hashPin("1234", user.pinSalt);
  return user;
}

// The stores and folder of one computer; they survive a restart.
struct TestComputer {
  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
  std::shared_ptr<InMemorySecureStore> secrets = std::make_shared<InMemorySecureStore>();
  std::shared_ptr<FakeSessionServer> server = std::make_shared<FakeSessionServer>();
  std::shared_ptr<RecordingBootstrap> bootstrap = std::make_shared<RecordingBootstrap>(paths);
  // The steps the app runs: the recording ones unless a test puts the real ones here.
  std::shared_ptr<BusinessBootstrap> steps = bootstrap;
};

// One run of the application on that computer.
class TestApp {
 public:
  // `more` adds overrides of the test's own (a picked file, say).
  TestApp(TestComputer& computer, bool withServer = true, std::vector<Override> more = {})
      : sink_(),
        runner_(std::make_shared<BackgroundRunner>(sink_)),
        container_(joined(
            {overrideWithValue(preferencesStoreProvider,
                               std::shared_ptr<PreferencesStore>(computer.prefs)),
             overrideWithValue(secureStoreProvider, std::shared_ptr<SecureStore>(computer.secrets)),
             overrideWithValue(pathsProvider, computer.paths),
             overrideWithValue(apiProvider, withServer
                                                ? std::shared_ptr<SessionServer>(computer.server)
                                                : std::shared_ptr<SessionServer>()),
             overrideWithValue(businessBootstrapProvider, computer.steps),
             overrideWithValue(backgroundRunnerProvider, runner_)},
            std::move(more))) {
    window_.resize(1000, 700);
    shell_ = new BillingApp(container_, &window_);
    window_.setCentralWidget(shell_);
    installTestCopyMenu(window_, container_, *shell_);
    window_.show();
  }
  ~TestApp() { delete shell_; }

  ProviderContainer& container() { return container_; }
  Router& router() { return *container_.read(routerProvider); }
  BillingApp& shell() { return *shell_; }
  QMainWindow& window() { return window_; }
  std::string location() { return router().currentLocation(); }

  // Waits until the router shows the path (and its page is built).
  bool waitFor(const std::string& path, int ms = 5000) {
    return QTest::qWaitFor([&] { return router().currentPath() == path; }, ms);
  }
  template <class W = QWidget>
  W* find(const QString& name) {
    return shell_->findChild<W*>(name);
  }
  // Clicks the named button of the page on show once it is there and enabled.
  bool click(const QString& name, int ms = 5000) {
    QAbstractButton* button = nullptr;
    const bool found = QTest::qWaitFor(
        [&] {
          button = visibleButton(name);
          return button && button->isEnabled();
        },
        ms);
    if (!found) return false;
    button->click();
    return true;
  }
  bool typePin(const QString& digits) {
    for (const QChar d : digits)
      if (!click(QStringLiteral("pin-key-") + d)) return false;
    return true;
  }
  std::optional<Session> session() { return loadedSession(container_.read(sessionProvider)); }
  // Opens the sample business as a new user does, from "Try a test copy" on the sign-in
  // page; true once its pages show. The computer's steps must be the real ones.
  bool openSample(int ms = 60000) {
    if (!waitFor("/login")) return false;
    auto* item = window_.menuBar()->findChild<QAction*>("try-test-copy");
    if (!item) return false;
    item->trigger();
    if (!waitFor("/test-copy") || !click("test-copy-sample")) return false;
    return QTest::qWaitFor(
        [&] {
          return shell_->gate()->shown() == BootstrapGate::Shown::pages && session() &&
                 session()->business && !session()->pendingSetup;
        },
        ms);
  }
  // Where exceptions escaping background work and timers end up.
  ErrorSink& errorSink() { return sink_; }

 private:
  static std::vector<Override> joined(std::vector<Override> base, std::vector<Override> more) {
    for (auto& o : more) base.push_back(std::move(o));
    return base;
  }
  QAbstractButton* visibleButton(const QString& name) {
    for (auto* b : shell_->findChildren<QAbstractButton*>(name))
      if (b->isVisibleTo(shell_)) return b;
    return nullptr;
  }

  ErrorSink sink_;
  std::shared_ptr<BackgroundRunner> runner_;
  ProviderContainer container_;
  QMainWindow window_;
  BillingApp* shell_;
};

}  // namespace morvane
