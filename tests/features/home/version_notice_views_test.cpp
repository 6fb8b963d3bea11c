// The version card and the top bar's icon over a given notice: which card shows, the
// Download button only for an https address, and the icon disabled without one.
#include "features/home/version_notice_views.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>

#include "app/jobs/version_notice.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

// Builds the banner and the alert icon on one page over a fixed version notice, so that their
// visibility, enabled state and opened address can be checked without waiting. The constructor
// overrides versionNoticeProvider, makes both widgets, has the provider run and refreshes them
// before the page is shown. The page owns the widgets as Qt children, and the container is
// declared before it, so the widgets are destroyed while the container still exists.
struct Shown {
  ProviderContainer container;
  QWidget page;
  TextScope scope{&page, "en"};
  VersionBanner* banner;
  VersionAlertIcon* icon;

  // The override answers at once with the notice. It is captured by value because the provider
  // keeps the function beyond this constructor.
  explicit Shown(std::optional<VersionNotice> notice)
      : container({overrideWith(versionNoticeProvider,
                                FutureProvider<std::optional<VersionNotice>>(
                                    "versionNoticeProvider",
                                    [notice](Ref&, AsyncSink<std::optional<VersionNotice>> sink) {
                                      sink.data(notice);
                                    }))}) {
    banner = new VersionBanner(container, &page);
    icon = new VersionAlertIcon(container, &page);
    // Reading makes sure the provider has run, so the two refreshes find the notice and not a
    // pending value.
    container.read(versionNoticeProvider);
    banner->refresh();
    icon->refresh();
    page.show();
  }
  // Null when no such card was built; a card that exists may still be hidden, so the tests look at
  // both.
  QFrame* card(const char* key) { return page.findChild<QFrame*>(QLatin1String(key)); }
  QPushButton* download() { return page.findChild<QPushButton*>("version-download"); }
};

TEST(VersionNoticeViews, ShowTheCardAndIconTheNoticeCallsFor) {
  const std::string build(kAppVersion);
  struct Case {
    std::optional<std::string> latest, minimum;
    const char* card;  // null: no card
    bool icon;
  };
  const Case cases[] = {
      {build, build, nullptr, false},
      {"9.0.0", "9.0.0", "version-too-old", true},
      {"9.0.0", std::nullopt, "version-new", false},
  };
  for (const auto& c : cases) {
    // The address is a good one throughout, so the differences between the cases come from the
    // versions alone.
    Shown shown(VersionNotice{c.latest, c.minimum, "https://example.org/get"});
    const std::string label = c.card ? c.card : "nothing";
    EXPECT_EQ(shown.banner->isVisibleTo(&shown.page), c.card != nullptr) << label;
    // Both keys are asked for in each case, which also shows that the other card stays away.
    for (const char* key : {"version-too-old", "version-new"}) {
      QFrame* card = shown.card(key);
      const bool expected = c.card && std::string(c.card) == key;
      EXPECT_EQ(card != nullptr && card->isVisibleTo(&shown.page), expected) << label << key;
    }
    EXPECT_EQ(shown.icon->isVisibleTo(&shown.page), c.icon) << label;
    // Without a card there may be no button to ask, so the check is made only where one is
    // expected.
    if (c.card) {
      EXPECT_TRUE(shown.download()->isVisibleTo(&shown.page)) << label;
    }
  }
}

TEST(VersionNoticeViews, WithoutAnHttpsAddressThereIsNoDownloadAndTheIconIsDisabled) {
  for (const std::optional<std::string>& url :
       {std::optional<std::string>(), std::optional<std::string>("http://example.org/x"),
        std::optional<std::string>("file:///usr/bin/xterm")}) {
    Shown shown(VersionNotice{"9.0.0", "9.0.0", url});
    std::vector<std::string> opened;
    shown.icon->setOpenUrl([&](const std::string& u) { opened.push_back(u); });
    // The warning itself does not depend on the address; only the ways to open it do.
    ASSERT_NE(shown.card("version-too-old"), nullptr);
    EXPECT_FALSE(shown.download()->isVisibleTo(&shown.page)) << url.value_or("none");
    EXPECT_TRUE(shown.icon->isVisibleTo(&shown.page));
    EXPECT_FALSE(shown.icon->isEnabled()) << url.value_or("none");
    EXPECT_FALSE(shown.icon->toolTip().isEmpty());
    // Even a click made in code must not reach the callback of the disabled icon.
    shown.icon->click();
    EXPECT_TRUE(opened.empty());
  }
  // The counterpart: with an https address the banner's button passes it on once and unchanged.
  Shown shown(VersionNotice{"9.0.0", "9.0.0", "https://example.org/get"});
  std::vector<std::string> opened;
  shown.banner->setOpenUrl([&](const std::string& u) { opened.push_back(u); });
  shown.download()->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/get"}));
}

}  // namespace
}  // namespace morvane
