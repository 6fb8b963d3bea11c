#include "assembled_program.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/bootstrap_gate.h"
#include "core/error_log/error_log.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/views/spinner.h"
#include "main_window.h"
#include "runner_host.h"

namespace morvane {

namespace {

// How often a wait asks whether what it waits for has happened.
constexpr int kAskEveryMs = 5;

}  // namespace

AssembledProgram::AssembledProgram()
    : window_(std::make_unique<MainWindow>()), host_(std::make_unique<RunnerHost>(*window_)) {}

// The window and what the App put in it go first, then the host the App called.
AssembledProgram::~AssembledProgram() {
  window_.reset();
  host_.reset();
  uninstallErrorLog();
  ErrorLog::instance().setPageHook({});
}

bool AssembledProgram::start(AppServices services) {
  if (startApp(*host_, std::move(services)) != 0) return false;
  window_->fitContent();
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) return false;
  return waitUntil([&] { return router().currentPath() == "/login"; }, 10000);
}

bool AssembledProgram::openTestCopy(int timeoutMs) {
  auto* item = window_->menuBar()->findChild<QAction*>("try-test-copy");
  if (!item) return false;
  item->trigger();
  if (!waitUntil([&] { return router().currentPath() == "/test-copy"; })) return false;
  QAbstractButton* sample = nullptr;
  if (!waitUntil([&] {
        sample = shell().findChild<QAbstractButton*>("test-copy-sample");
        return sample && sample->isVisible() && sample->isEnabled();
      }))
    return false;
  sample->click();
  const bool home = waitUntil(
      [&] {
        const auto session = loadedSession(container().read(sessionProvider));
        return router().currentPath() == "/" &&
               shell().gate()->shown() == BootstrapGate::Shown::pages && session &&
               session->business && !session->pendingSetup;
      },
      timeoutMs);
  settle(500);
  return home;
}

MainWindow& AssembledProgram::window() { return *window_; }

BillingApp& AssembledProgram::shell() {
  return *dynamic_cast<BillingApp*>(window_->centralWidget());
}

ProviderContainer& AssembledProgram::container() { return shell().container(); }

Router& AssembledProgram::router() { return *container().read(routerProvider); }

void AssembledProgram::settle(int ms) {
  (void)waitUntil([] { return false; }, ms);
}

bool AssembledProgram::waitUntil(const std::function<bool()>& done, int timeoutMs) {
  if (done()) return true;
  QEventLoop loop;
  bool met = false;
  QTimer ask;
  ask.setInterval(kAskEveryMs);
  QObject::connect(&ask, &QTimer::timeout, &loop, [&] {
    if (!done()) return;
    met = true;
    loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  ask.start();
  deadline.start(timeoutMs);
  loop.exec();
  // What the driver itself let go of outside any event loop goes now, as QTest's waits do.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return met || done();
}

bool AssembledProgram::visit(const std::string& uri, bool overHome) {
  if (overHome) {
    // Back to the home page as it is, then the page over it.
    while (router().canPop()) router().pop();
    if (router().currentLocation() != "/") router().go("/");
    router().push(uri);
  } else {
    router().go(uri);
  }
  settle(60);
  const bool shown = waitUntil([&] { return router().currentLocation() == uri; }, 5000);
  // A page that keeps a spinner turning is judged as it is. Spinner has no meta-object of
  // its own, so findChildren<Spinner*> would answer every widget: each is asked instead.
  (void)waitUntil(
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
