// The whole application over the sample business, every installed route visited and its
// page (with the dialogs its buttons open) driven with hostile input: first every text box
// filled with the long texts, then random actions. It passes when the program is still
// alive, no exception reached the background error sink, no gesture opened a page or a
// dialog twice, the person is still in the business, and the database's integrity check
// is ok. The test program's application has no guard around event handlers, so an
// exception escaping one ends the run, and the sanitizers end it on any memory fault.
//
// MORVANE_MONKEY_SEED picks the seed (a fixed one by default), MORVANE_MONKEY_ACTIONS the
// actions per page and MORVANE_MONKEY_SECONDS keeps going round the routes with the next
// seeds until that much time has passed (scripts/monkey sets them).
#include "app/monkey/hostile_input.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMenuBar>

#include <cstdlib>
#include <mutex>

#include "app/monkey/route_visits.h"
#include "app/router/route_table.h"
#include "app/router/router.h"
#include "app/startup/bootstrap_gate.h"
#include "app/startup/test_app.h"

namespace morvane {
namespace {

constexpr int kBootstrapMs = 60000;  // the whole sample, under the sanitizers

long fromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// After an action that opened a page: the page below it is another one. A page pushed
// twice by one gesture (a double click on a row or button that opens it) would need Back
// twice; the page taken off to look is put back, so the run goes on where it was.
class OnePagePerGesture {
 public:
  explicit OnePagePerGesture(Router& router) : router_(router) {}

  void check(const HostileInput& monkey) {
    const std::string top = router_.currentLocation();
    if (top == lastTop_ || !router_.canPop()) {
      lastTop_ = top;
      return;
    }
    router_.pop();
    const bool twice = router_.currentLocation() == top;
    router_.push(top);
    lastTop_ = router_.currentLocation();
    ASSERT_FALSE(twice) << top << " was opened twice over itself after " << monkey.lastAction();
  }

 private:
  Router& router_;
  std::string lastTop_;
};

TEST(HostileInput, EveryPageSurvivesHostileInputAndTheBusinessStaysSound) {
  TestComputer computer;
  computer.steps = std::make_shared<DefaultBusinessBootstrap>(computer.paths);
  TestApp app(computer, /*withServer=*/false);
  std::mutex mutex;
  std::vector<std::string> escaped;
  app.errorSink().setHandler([&](std::exception_ptr error) {
    std::lock_guard lock(mutex);
    escaped.push_back(ErrorSink::describe(error));
  });
  ASSERT_TRUE(app.openSample(kBootstrapMs));
  const std::string business = app.session()->business->id;
  auto database = app.container().read(databaseProvider);
  const std::vector<std::string> visits = routeVisits(appRoutes(), *database);
  ASSERT_GT(visits.size(), 40u);

  const auto seed = static_cast<std::uint32_t>(fromEnvironment("MORVANE_MONKEY_SEED", 96));
  const int actions = static_cast<int>(fromEnvironment("MORVANE_MONKEY_ACTIONS", 12));
  const long seconds = fromEnvironment("MORVANE_MONKEY_SECONDS", 0);
  QElapsedTimer clock;
  clock.start();
  for (std::uint32_t round = 0;; ++round) {
    HostileInput monkey(seed + round);
    for (const auto& visit : visits) {
      SCOPED_TRACE("seed " + std::to_string(seed + round) + " at " + visit);
      try {
        app.router().go(visit);
        QTest::qWait(30);
        if (round == 0) monkey.flood(app.router().currentPage());
        OnePagePerGesture pages(app.router());
        monkey.drive([&] { return app.router().currentPage(); }, actions,
                     [&] {
                       pages.check(monkey);
                       ASSERT_EQ(monkey.dialogShownTwice(), "")
                           << "a second dialog of one kind showed";
                     });
        HostileInput::closeDialogs();
        if (::testing::Test::HasFatalFailure()) return;
      } catch (const std::exception& e) {
        FAIL() << "an exception left an event handler: " << e.what() << " after "
               << monkey.lastAction();
      }
      {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(escaped.empty()) << escaped.front() << " after " << monkey.lastAction();
      }
      ASSERT_TRUE(app.session()->business && app.session()->business->id == business)
          << "the business was left after " << monkey.lastAction();
    }
    if (clock.elapsed() >= seconds * 1000) break;
  }
  app.router().go("/");
  QTest::qWait(200);
  const auto check = database->query("PRAGMA integrity_check");
  ASSERT_FALSE(check.empty());
  EXPECT_EQ(check.front().begin()->second, SqlValue(std::string("ok")));
}

}  // namespace
}  // namespace morvane
