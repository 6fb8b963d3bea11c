// Pages are readable in every look: screenshots of the lock page in the light and dark
// royal looks, the contrast of its texts against what lies behind them, the PIN pad's
// error line in the look's error colour and the title in its text style's size. Runs on
// the offscreen platform and, as its own test, on a virtual X display.
#include <gtest/gtest.h>

#include <QLabel>

#include "app/startup/test_app.h"
#include "app/theme/app_theme.h"
#include "app/theme/look_provider.h"
#include "app/theme/style_sheet.h"
#include "support/qt/text_contrast.h"

namespace morvane {
namespace {

// Somebody signed in here; the computer starts locked, with no business open.
void somebodyHere(TestComputer& computer, const char* mode) {
  SessionStore store(computer.prefs, computer.secrets);
  Session session = store.load().session;
  session.users = {asha()};
  session.activeUserId = "u-1";
  store.save(session);
  computer.prefs->setString(LookNotifier::kModeKey, mode);
}

QLabel* visibleLabel(TestApp& app, const QString& name) {
  for (auto* label : app.shell().findChildren<QLabel*>(name))
    if (label->isVisibleTo(&app.shell()) && !label->text().isEmpty()) return label;
  return nullptr;
}

TEST(PageContrast, LockPageTextsAndThePinErrorAreReadableInTheLightAndDarkLooks) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const AppTheme theme = dark ? AppTheme::dark(AppLook::royal) : AppTheme::light(AppLook::royal);
    TestComputer computer;
    somebodyHere(computer, dark ? "dark" : "light");
    TestApp app(computer);
    ASSERT_TRUE(app.waitFor("/lock"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleLabel(app, "lock-title"); }));
    QTest::qWait(50);

    QImage shot = app.window().grab().toImage();
    for (const char* name : {"lock-title", "lock-line"}) {
      QLabel* label = visibleLabel(app, name);
      ASSERT_NE(label, nullptr) << name;
      EXPECT_GE(textContrast(areaOf(shot, app.window(), *label)), 4.5) << name;
    }
    EXPECT_EQ(visibleLabel(app, "lock-title")->font().pixelSize(),
              std::lround(theme.titleLarge.size));

    // A wrong PIN shows its line in the look's error colour.
    ASSERT_TRUE(app.click("lock-person-u-1"));
    ASSERT_TRUE(app.typePin("0000"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      QLabel* error = visibleLabel(app, "pin-error");
      return error && error->text() == "Wrong PIN. 4 tries left.";
    }));
    QTest::qWait(50);
    shot = app.window().grab().toImage();
    const QImage line = areaOf(shot, app.window(), *visibleLabel(app, "pin-error"));
    EXPECT_TRUE(holdsColour(line, theme.colors.error));
    EXPECT_GE(textContrast(line), 4.5);
  }
}

TEST(PageContrast, TheIconsOfThePagesDrawInColour) {
  // As the pages draw them: the PIN page's lock as an icon, the shop in a card's text.
  const std::vector<std::pair<QString, bool>> icons = {
      {QStringLiteral("🔒"), true}, {QStringLiteral("⚗️"), true}, {QStringLiteral("🏪"), false}};
  for (const auto& [icon, asIcon] : icons) {
    QLabel label(icon);
    label.setProperty("emojiIcon", asIcon);
    applyTheme(label, AppTheme::light(AppLook::royal), 2.0);
    label.adjustSize();
    const QImage shot = label.grab().toImage();
    bool coloured = false;
    for (int y = 0; y < shot.height() && !coloured; ++y)
      for (int x = 0; x < shot.width() && !coloured; ++x)
        coloured = QColor(shot.pixel(x, y)).hsvSaturation() > 120;
    EXPECT_TRUE(coloured) << icon.toStdString() << ": no colour emoji font";
  }
}

}  // namespace
}  // namespace morvane
