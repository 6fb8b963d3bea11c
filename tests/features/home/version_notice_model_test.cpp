// The one decision behind the version card and the top bar's alert icon.
#include "features/home/version_notice_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Runs versionNoticeView over tables of notices and checks the kind, the text, the alert flag and
// the download address that come out. Versions are measured against kAppVersion, so the fixed ones
// lie well away from it, such as 9.0.0 above and 0.9.0 below. The cases share only these English
// texts.
const AppLocalizations texts = lookupAppLocalizations("en");

TEST(VersionNoticeView, TooOldIsTestedFirstAndAnEqualVersionSaysNothing) {
  // The running version itself serves as latest or minimum, so the equal cases hold when the app's
  // version changes.
  const std::string build(kAppVersion);
  struct Case {
    std::optional<std::string> latest, minimum;
    VersionNoticeKind kind;
  };
  // With 9.0.0 as both, the app is too old and a newer version exists as well, and tooOld must
  // win. With 1.0.0 as minimum only the newer version is left to tell.
  const Case cases[] = {
      {std::nullopt, build, VersionNoticeKind::nothing},
      {build, std::nullopt, VersionNoticeKind::nothing},
      {std::nullopt, std::nullopt, VersionNoticeKind::nothing},
      {"9.0.0", "9.0.0", VersionNoticeKind::tooOld},
      {"9.0.0", "1.0.0", VersionNoticeKind::newVersion},
      {"0.9.0", "0.1.0", VersionNoticeKind::nothing},
  };
  for (const auto& c : cases) {
    const auto view =
        versionNoticeView(texts, VersionNotice{c.latest, c.minimum, "https://example.org/get"});
    EXPECT_EQ(view.kind, c.kind) << c.latest.value_or("-") << " " << c.minimum.value_or("-");
    EXPECT_EQ(view.alertIcon(), c.kind == VersionNoticeKind::tooOld);
  }
  EXPECT_EQ(versionNoticeView(texts, std::nullopt).kind, VersionNoticeKind::nothing);
  EXPECT_EQ(versionNoticeView(texts, VersionNotice{"9.0.0", "9.0.0", std::nullopt}).text,
            "Please update this app: version 9.0.0 or newer is needed for everything to keep "
            "working well.");
  EXPECT_EQ(versionNoticeView(texts, VersionNotice{"9.1.0", std::nullopt, std::nullopt}).text,
            "A new version (9.1.0) is available.");
}

TEST(VersionNoticeView, OnlyAnHttpsAddressIsOffered) {
  struct Case {
    std::optional<std::string> url;
    bool offered;
  };
  const Case cases[] = {
      {"https://example.org/morvane.deb", true},
      {"HTTPS://example.org/x", true},
      {std::nullopt, false},
      {"", false},
      {"http://example.org/x", false},
      {"file:///usr/bin/xterm", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.org/a b", false},
      {"/usr/bin/xterm", false},
  };
  for (const auto& c : cases) {
    const auto view = versionNoticeView(texts, VersionNotice{"9.0.0", std::nullopt, c.url});
    EXPECT_EQ(view.downloadUrl.has_value(), c.offered) << c.url.value_or("none");
  }
}

}  // namespace
}  // namespace morvane
