// Table change notices: a listener is never called once unsubscribe has returned, even
// when a delivery to it (or to an earlier listener) was under way on another thread, and
// a listener may unsubscribe itself from inside its own call.
#include "data/local/table_change_notices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Waits (briefly) until flag is set.
bool becomes(const std::atomic<bool>& flag) {
  for (int i = 0; i < 2000 && !flag; ++i) std::this_thread::sleep_for(1ms);
  return flag;
}

TEST(TableChangeNotices, UnsubscribeWaitsForADeliveryToThatListenerUnderWay) {
  TableChangeNotices notices;
  auto seen = std::make_unique<int>(0);
  std::atomic<bool> started = false;
  const auto id = notices.subscribe([&](const std::set<std::string>&) {
    started = true;
    std::this_thread::sleep_for(300ms);
    ++*seen;  // the object the listener refers to must still be there
  });
  std::thread writer([&] { notices.deliver({"outbox"}); });
  ASSERT_TRUE(becomes(started));
  notices.unsubscribe(id);
  EXPECT_EQ(*seen, 1);
  seen.reset();
  writer.join();
}

TEST(TableChangeNotices, AListenerLeftDuringAnEarlierListenersCallIsNotCalled) {
  TableChangeNotices notices;
  std::atomic<bool> started = false;
  notices.subscribe([&](const std::set<std::string>&) {
    started = true;
    std::this_thread::sleep_for(300ms);
  });
  auto later = std::make_unique<std::atomic<int>>(0);
  const auto id = notices.subscribe([p = later.get()](const std::set<std::string>&) { ++*p; });
  std::thread writer([&] { notices.deliver({"outbox"}); });
  ASSERT_TRUE(becomes(started));
  notices.unsubscribe(id);
  later.reset();  // a call of it after this would touch freed memory
  writer.join();
}

TEST(TableChangeNotices, AListenerMayUnsubscribeItselfFromItsOwnCall) {
  TableChangeNotices notices;
  int calls = 0;
  std::uint64_t id = 0;
  id = notices.subscribe([&](const std::set<std::string>&) {
    ++calls;
    notices.unsubscribe(id);
  });
  notices.deliver({"outbox"});
  notices.deliver({"outbox"});
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace morvane
