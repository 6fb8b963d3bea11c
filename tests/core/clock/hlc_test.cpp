// The change clock's stamps only grow, within a millisecond, against a clock set back,
// past observed stamps and past the stamp it was seeded with.
#include "core/clock/hlc.h"

#include "core/errors/morvane_error.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane {
namespace {

struct FakeWall {
  std::shared_ptr<std::int64_t> ms = std::make_shared<std::int64_t>(1714550400000);
  Hlc::TimeSource clock() const {
    return [ms = ms] { return *ms; };
  }
};

TEST(Hlc, StampsHaveFixedWidthsAndALowerCaseNode) {
  FakeWall wall;
  Hlc clock("AB", wall.clock());
  EXPECT_EQ(clock.next(), "0001714550400000-0000-ab");
  EXPECT_EQ(clock.next(), "0001714550400000-0001-ab");
  EXPECT_EQ(Hlc("", wall.clock()).next(), "0001714550400000-0000-x");
  EXPECT_EQ(Hlc::format(1714550400000, 3, "ab"), "0001714550400000-0003-ab");
}

TEST(Hlc, TenThousandAndOneStampsInOneMillisecondBorrowTheNext) {
  FakeWall wall;
  Hlc clock("ab", wall.clock());
  std::string previous;
  std::string stamp;
  for (int i = 0; i < 10001; ++i) {
    stamp = clock.next();
    ASSERT_GT(stamp, previous);
    previous = stamp;
  }
  EXPECT_EQ(stamp, "0001714550400001-0000-ab");
  // The wall clock reaching the borrowed millisecond does not repeat it.
  *wall.ms = 1714550400001;
  EXPECT_EQ(clock.next(), "0001714550400001-0001-ab");
}

TEST(Hlc, AWallClockSetBackKeepsStampsGrowing) {
  FakeWall wall;
  Hlc clock("ab", wall.clock());
  const std::string before = clock.next();
  *wall.ms -= 3600 * 1000;
  const std::string a = clock.next();
  const std::string b = clock.next();
  EXPECT_GT(a, before);
  EXPECT_GT(b, a);
  EXPECT_EQ(a, "0001714550400000-0001-ab");
  *wall.ms += 3600 * 1000 + 5;
  EXPECT_EQ(clock.next(), "0001714550400005-0000-ab");
}

TEST(Hlc, ObservingMovesPastThePulledMillisecondAndCounter) {
  FakeWall wall;
  Hlc clock("ab", wall.clock());
  clock.next();  // ...400000-0000
  // Same millisecond, higher counter, another computer: the next stamp is above it.
  EXPECT_TRUE(clock.observe("0001714550400000-0007-zz"));
  const std::string next = clock.next();
  EXPECT_EQ(next, "0001714550400000-0008-ab");
  EXPECT_GT(next, std::string("0001714550400000-0007-zz"));

  // Newer: takes its millisecond and counter.
  EXPECT_TRUE(clock.observe("0001714550500000-0002-zz"));
  EXPECT_EQ(clock.next(), "0001714550500000-0003-ab");

  // Older or equal, or malformed: nothing changes.
  for (const char* stamp : {"0001714550400000-0009-zz", "0001714550500000-0003-ab", "garbage", "",
                            "-0001-zz", "12a4-0001-zz"}) {
    EXPECT_FALSE(clock.observe(stamp)) << stamp;
  }
  EXPECT_EQ(clock.next(), "0001714550500000-0004-ab");

  // A pulled counter at its limit sends the next stamp into the next millisecond.
  clock.observe("0001714550600000-9999-zz");
  EXPECT_EQ(clock.next(), "0001714550600001-0000-ab");
}

TEST(Hlc, ASeededClockHandsOutLargerStampsThanTheSeedEvenWhenTheWallIsBehind) {
  FakeWall wall;
  Hlc clock("ab", wall.clock());
  EXPECT_EQ(clock.latest(), std::nullopt);
  const std::string kept = "0001714550900000-0004-ab";
  clock.observe(kept);
  EXPECT_EQ(clock.latest(), "0001714550900000-0004-ab");
  const std::string stamp = clock.next();
  EXPECT_GT(stamp, kept);
  EXPECT_EQ(clock.latest(), stamp);
}

// Stamps compare as text, so one the clock could not pass as text is ignored: a
// millisecond part wider than 16 digits, a short one, or the very last stamp there is.
TEST(Hlc, NoStampHandedOutSortsAtOrBelowAnEarlierOne) {
  FakeWall wall;
  Hlc clock("ab", wall.clock());
  std::string highest;  // of every stamp handed out or taken in
  const auto hand = [&] {
    const std::string stamp = clock.next();
    EXPECT_GT(stamp, highest);
    highest = stamp;
  };
  hand();
  const struct {
    const char* stamp;
    bool taken;
  } pulled[] = {
      {"99999999999999999-0000-zz", false},
      {"100000000000000000-0000-zz", false},
      {"9-0000-zz", false},
      {"0001714550400000-7-zz", false},
      {"0001714550400000-0007-zz", true},
      {"0001714550400000-0009", true},
      {"9999999999999999-9999-zz", false},
      {"9999999999999999-9998-zz", true},
  };
  for (const auto& p : pulled) {
    EXPECT_EQ(clock.observe(p.stamp), p.taken) << p.stamp;
    if (p.taken) highest = std::max(highest, std::string(p.stamp));
    hand();
    if (p.taken && std::string(p.stamp).starts_with("9999")) break;
  }
  // The last stamp of all is given out; there is none after it.
  EXPECT_EQ(highest, "9999999999999999-9999-ab");
  try {
    clock.next();
    FAIL() << "a stamp after the last one";
  } catch (const MorvaneError& e) {
    EXPECT_EQ(e.code(), "clock_exhausted");
  }
}

TEST(Hlc, ParsesTheMillisecondAndTheCounter) {
  const auto parts = Hlc::parse("0001714550400000-0003-ab");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->millis, 1714550400000);
  EXPECT_EQ(parts->counter, 3);
  // The pre-dash part alone is enough; a missing counter counts 0.
  EXPECT_EQ(Hlc::parse("1714550400000")->counter, 0);
  EXPECT_EQ(Hlc::parse("1714550400000-xx-ab")->counter, 0);
}

}  // namespace
}  // namespace morvane
