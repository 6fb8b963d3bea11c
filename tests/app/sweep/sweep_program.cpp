#include "app/sweep/sweep_program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "app/app_start.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/bootstrap_gate.h"
#include "app/startup/business_bootstrap.h"
#include "app/theme/look_provider.h"
#include "core/error_log/error_log.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"
#include "features/settings/settings_screen.h"
#include "main_window.h"
#include "runner_host.h"
#include "support/folder_paths.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// The whole sample business is made under the sanitizers.
constexpr int kSampleMs = 120000;

}  // namespace

struct SweepProgram::Parts {
  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
  std::shared_ptr<InMemorySecureStore> secrets = std::make_shared<InMemorySecureStore>();
  std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
  std::unique_ptr<RunnerHost> host = std::make_unique<RunnerHost>(*window);
};

std::unique_ptr<SweepProgram>& sharedProgram() {
  static std::unique_ptr<SweepProgram> program;
  return program;
}

SweepProgram::SweepProgram() : parts_(std::make_unique<Parts>()) {}

// The window and what the App put in it go first, then the host the App called.
SweepProgram::~SweepProgram() {
  parts_->window.reset();
  parts_->host.reset();
  uninstallErrorLog();
  ErrorLog::instance().setPageHook({});
}

void SweepProgram::shutDown() { sharedProgram().reset(); }

SweepProgram* SweepProgram::shared() {
  std::unique_ptr<SweepProgram>& program = sharedProgram();
  static bool tried = false;
  if (!tried) {
    tried = true;
    auto made = std::unique_ptr<SweepProgram>(new SweepProgram);
    if (made->start()) program = std::move(made);
  }
  EXPECT_NE(program, nullptr) << "the program did not reach the sample business's home page";
  return program.get();
}

bool SweepProgram::start() {
  AppServices services;
  services.paths = parts_->paths;
  services.preferences = parts_->prefs;
  services.secrets = parts_->secrets;
  services.serverGiven = true;  // no server: the run is local only
  services.bootstrap = std::make_shared<DefaultBusinessBootstrap>(parts_->paths);
  services.quit = [](int) {};
  if (startApp(*parts_->host, services) != 0) return false;
  parts_->window->fitContent();
  parts_->window->show();
  if (!QTest::qWaitForWindowExposed(parts_->window.get())) return false;
  if (!QTest::qWaitFor([&] { return router().currentPath() == "/login"; }, 10000)) return false;

  auto* item = parts_->window->menuBar()->findChild<QAction*>("try-test-copy");
  if (!item) return false;
  item->trigger();
  if (!QTest::qWaitFor([&] { return router().currentPath() == "/test-copy"; })) return false;
  QAbstractButton* sample = nullptr;
  if (!QTest::qWaitFor([&] {
        sample = shell().findChild<QAbstractButton*>("test-copy-sample");
        return sample && sample->isVisible() && sample->isEnabled();
      }))
    return false;
  sample->click();
  const bool home = QTest::qWaitFor(
      [&] {
        const auto session = loadedSession(container().read(sessionProvider));
        return router().currentPath() == "/" &&
               shell().gate()->shown() == BootstrapGate::Shown::pages && session &&
               session->business && !session->pendingSetup;
      },
      kSampleMs);
  settle(500);
  return home;
}

MainWindow& SweepProgram::window() { return *parts_->window; }

BillingApp& SweepProgram::shell() {
  return *dynamic_cast<BillingApp*>(parts_->window->centralWidget());
}

ProviderContainer& SweepProgram::container() { return shell().container(); }

Router& SweepProgram::router() { return *container().read(routerProvider); }

std::string SweepProgram::language() const {
  return const_cast<SweepProgram*>(this)->shell().textScope().languageCode();
}

bool SweepProgram::setLanguage(const std::string& code) {
  if (language() == code) return true;
  container().read(hubSessionActionsProvider).setLocale(code);
  const bool done = QTest::qWaitFor([&] { return language() == code; }, 10000);
  settle(300);
  return done;
}

bool SweepProgram::setDark(bool dark) {
  container().notifier(lookProvider).setMode(dark ? ThemeMode::dark : ThemeMode::light);
  const bool done = QTest::qWaitFor(
      // The look's text colour tells it applied; what is painted behind the texts is
      // judged by the contrast check.
      [&] { return (shell().palette().color(QPalette::WindowText).lightness() >= 128) == dark; },
      10000);
  dark_ = dark;
  settle(300);
  return done;
}

void SweepProgram::settle(int ms) { QTest::qWait(ms); }

bool SweepProgram::visit(const std::string& uri, bool overHome) {
  if (overHome) {
    // Back to the home page as it is, then the page over it.
    while (router().canPop()) router().pop();
    if (router().currentLocation() != "/") router().go("/");
    router().push(uri);
  } else {
    router().go(uri);
  }
  QTest::qWait(60);
  const bool shown = QTest::qWaitFor([&] { return router().currentLocation() == uri; }, 5000);
  // A page that keeps a spinner turning is judged as it is. Spinner has no meta-object of
  // its own, so findChildren<Spinner*> would answer every widget: each is asked instead.
  (void)QTest::qWaitFor(
      [&] {
        for (const QWidget* widget : window().findChildren<QWidget*>())
          if (dynamic_cast<const Spinner*>(widget) && widget->isVisible()) return false;
        return true;
      },
      4000);
  settle();
  return shown;
}

}  // namespace morvane
