// The assembled program without a person at the screen, for the programs that drive it
// (the sweep of every page, the UI-thread stall benchmark): the App started through its
// entry sequence in the runner's own main window (1280 x 800 of content) with the
// runner's host, over the services the driver gives, then optionally a business opened
// as a new user does, from "Try a test copy". The error log's process-wide hooks are
// taken down again when the program goes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app_start.h"
#include "app/router/router.h"
#include "app/state/container.h"

namespace morvane {

class BillingApp;
class MainWindow;
class RunnerHost;

class AssembledProgram {
 public:
  AssembledProgram();
  ~AssembledProgram();
  AssembledProgram(const AssembledProgram&) = delete;
  AssembledProgram& operator=(const AssembledProgram&) = delete;

  // Starts the App over the services, shows the window and waits for the login page.
  bool start(AppServices services);
  // Opens the test copy's sample business from the login page and waits, at most
  // timeoutMs, until its home page shows.
  bool openTestCopy(int timeoutMs);

  MainWindow& window();
  BillingApp& shell();
  ProviderContainer& container();
  Router& router();

  // Goes to the location (over the home tab when asked) and lets the page load: true once
  // the router shows it and no spinner turns (or a few seconds have passed).
  bool visit(const std::string& uri, bool overHome = false);
  // Lets queued work and live queries land.
  static void settle(int ms = 120);
  // Runs the event loop until done() holds (asked every few milliseconds) or timeoutMs have
  // passed, and answers done(). The thread waits for events as the program's own loop does:
  // QTest's waits sleep it between rounds of events, which a watchdog on the UI thread would
  // count as the program's stalls.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

 private:
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<RunnerHost> host_;
};

}  // namespace morvane
