// The built-in version against announced versions, and the notice made from them.
#include "core/version/app_version.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(AppVersion, ComparesTheBuiltInVersionWithAnnouncedOnes) {
  struct Case {
    const char* other;
    int expected;
  };
  // Results are seen from the built-in 1.0.1+19, so -1 means it is older than the announced
  // version. Against "1.0.1+20" the build decides, 19 below 20, while "1.0.1" and "1.0.1+abc" give
  // no readable build and count as equal. All rows depend on the built-in version and must be
  // worked out again when it changes.
  const Case cases[] = {
      {"1.0.2", -1},     {"1.0", 1},   {"1.0.1", 0},     {"1.0.1+20", -1},   {"1.0.1+19", 0},
      {"1.0.1.0+19", 0}, {"1.1", -1},  {"1.0.1+abc", 0}, {"1.0.1+18", 1},    {" 1.0.1 ", 0},
      {"2", -1},         {"1.0.x", 1}, {"", 1},          {"1.0.1+ 20 ", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(compareVersions(c.other), c.expected) << c.other;
  EXPECT_EQ(kAppVersion, "1.0.1+19");
  EXPECT_EQ(kAppBuild, "19");
}

TEST(VersionNotice, TooOldAndUpdateAvailable) {
  EXPECT_FALSE(VersionNotice{}.tooOld());
  EXPECT_FALSE(VersionNotice{}.updateAvailable());
  // The two answers are independent: the minimum 1.0.2 makes the app too old, while the latest
  // 1.0.0 offers nothing newer.
  const VersionNotice newerMinimum{"1.0.0", "1.0.2", std::nullopt};
  EXPECT_TRUE(newerMinimum.tooOld());
  EXPECT_FALSE(newerMinimum.updateAvailable());
  const VersionNotice offer{"1.2.0", "1.0.0", "https://example.com/get"};
  EXPECT_FALSE(offer.tooOld());
  EXPECT_TRUE(offer.updateAvailable());
}

TEST(VersionNotice, IsMadeFromThePlatformsMemberOfTheAnswer) {
  const auto answer = nlohmann::json::parse(
      R"({"linux":{"latest":"1.2.0","minimum":null,"download_url":"https://d"},"macos":null})");
  const auto notice = VersionNotice::fromAnswer(answer, "linux");
  ASSERT_TRUE(notice);
  EXPECT_EQ(*notice, (VersionNotice{"1.2.0", std::nullopt, "https://d"}));
  // A null member, an absent one and an answer that is no object all give no notice.
  EXPECT_FALSE(VersionNotice::fromAnswer(answer, "macos"));
  EXPECT_FALSE(VersionNotice::fromAnswer(answer, "windows"));
  EXPECT_FALSE(VersionNotice::fromAnswer(nlohmann::json::array(), "linux"));
}

}  // namespace
}  // namespace morvane
