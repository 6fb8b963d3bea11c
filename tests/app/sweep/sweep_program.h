// The assembled program for the sweep: the App started through its entry sequence in the
// runner's own main window (1280 x 800 of content) with the runner's host, over stores
// and a folder of the test's own, with no server; then the sample business opened as a
// new user does, from "Try a test copy", with today marked "Half day" for its first staff
// member and a second godown holding some of its stock. Lives for the whole test program, as the
// App keeps process-wide hooks (the error log) while it runs.
#pragma once

#include <QString>

#include <memory>
#include <string>

#include "app/router/router.h"
#include "app/state/container.h"
#include "app/theme/app_look.h"

namespace morvane {

class BillingApp;
class MainWindow;

class SweepProgram {
 public:
  // The one program of the test run, started and with the sample business open; fails
  // the calling test (and answers null) when it could not be brought there.
  static SweepProgram* shared();
  // Ends the shared program; called once the tests are done, while Qt still runs.
  static void shutDown();
  ~SweepProgram();

  MainWindow& window();
  BillingApp& shell();
  ProviderContainer& container();
  Router& router();

  // Switches the session's language and the look, and waits until they are applied.
  bool setLanguage(const std::string& code);
  bool setDark(bool dark);
  // Sets the text size as the theme page's A+ and A− do (1.15 for 115 %).
  bool setTextScale(double scale);
  // Chooses the look as the theme page does.
  bool setLook(AppLook look);
  // Makes the window's content this wide (1280 as the runner opens it, 800 at the least).
  void setContentWidth(int width);
  std::string language() const;
  bool dark() const { return dark_; }

  // Goes to the location (over the home tab when asked) and lets the page load: true once
  // the router shows it and no spinner turns (or a few seconds have passed).
  bool visit(const std::string& uri, bool overHome = false);
  // Lets queued work and live queries land.
  static void settle(int ms = 120);

 private:
  SweepProgram();
  bool start();

  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool dark_ = false;
};

}  // namespace morvane
