// When the background jobs start in the running shell: not while only entry pages have
// been on screen, not while the frame is built out of sight (the bootstrap gate's
// spinner over the pages), and once the first framed page shows; from then on a lock
// page does not stop them. The repeat-bill maker on a manual clock shows whether they run.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include <atomic>

#include "app/business/business_test_env.h"
#include "app/jobs/repeat_maker.h"
#include "app/router/router_provider.h"

namespace morvane::business_test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

class FrameJobs : public ::testing::Test {
 protected:
  std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);
  Session locked = [] {
    Session s = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
    s.locked = true;
    return s;
  }();
  BusinessEnv env{
      locked,
      {overrideWithValue(repeatBillsRunProvider, RepeatBillsRun([runs = runs](BillingRepository&) {
                           ++*runs;
                           return std::vector<std::string>{};
                         }))}};
  ProviderContainer& c = env.container();
  // The window, with a cover in front of the pages as the bootstrap gate has.
  QStackedWidget window;
  QWidget* cover = new QWidget(&window);

  void SetUp() override { ASSERT_TRUE(env.ready()); }
  Router& showRouter(bool covered) {
    auto& router = *c.read(routerProvider);
    window.addWidget(cover);
    window.addWidget(router.view());
    window.setCurrentWidget(covered ? cover : router.view());
    window.resize(800, 600);
    window.show();
    return router;
  }
  void unlock() {
    Session s = env.session();
    s.locked = false;
    env.publish(s);
  }
  // Moves the clock and lets any run it started finish.
  void advance(std::chrono::milliseconds step) {
    env.scheduler().advance(step);
    env.settle();
  }
};

TEST_F(FrameJobs, StartWithTheFirstFramedPageShownAndKeepRunningWhileLocked) {
  Router& router = showRouter(false);
  EXPECT_EQ(router.currentPath(), "/lock");
  router.go("/login");
  EXPECT_EQ(router.currentPath(), "/login");
  advance(seconds(10));
  EXPECT_EQ(*runs, 0) << "only entry pages were shown";

  unlock();
  ASSERT_EQ(router.currentPath(), "/");
  advance(seconds(2));
  ASSERT_TRUE(env.waitFor([&] { return *runs == 1; }));

  Session s = env.session();
  s.locked = true;
  env.publish(s);
  ASSERT_EQ(router.currentPath(), "/lock");
  advance(hours(1));
  EXPECT_TRUE(env.waitFor([&] { return *runs == 2; })) << "the hourly run while locked";
}

TEST_F(FrameJobs, AFrameBuiltOutOfSightStartsNothingUntilItShows) {
  unlock();
  Router& router = showRouter(true);
  ASSERT_EQ(router.currentPath(), "/");
  advance(seconds(10));
  EXPECT_EQ(*runs, 0) << "the framed page is behind the cover";

  window.setCurrentWidget(router.view());
  advance(seconds(2));
  EXPECT_TRUE(env.waitFor([&] { return *runs == 1; }));
}

}  // namespace
}  // namespace morvane::business_test
