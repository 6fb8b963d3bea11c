// The brand mark's geometry: the badge takes the shorter side from the top left, the
// logo keeps its badge and shrinks only the word mark, the ring follows onDark, and a
// logo that follows its page reads on the page of either look.
#include "core/ui/brand/brand_mark.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "support/qt/text_contrast.h"

namespace morvane {
namespace {

QImage paintBadge(const QSize& size, bool ring) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  BrandMarkPainter(ring).paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

TEST(BrandMark, ABadgeInAWideSpaceIsDrawnAtTheShorterSideFromTheTopLeft) {
  const QImage image = paintBadge({200, 100}, false);
  EXPECT_EQ(qAlpha(image.pixel(50, 50)), 255);  // inside the badge
  EXPECT_EQ(qAlpha(image.pixel(150, 50)), 0);   // right of it
  EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);      // the rounded corner
  EXPECT_EQ(qAlpha(image.pixel(99, 50)), 255);  // its right edge
  EXPECT_EQ(qAlpha(image.pixel(101, 50)), 0);
}

TEST(BrandMark, TheRingShowsOnlyOnDark) {
  // The ring runs 12 units inside the edge, 24 wide: at 1024 px that is x = 0..24.
  const QImage plain = paintBadge({1024, 1024}, false);
  const QImage ringed = paintBadge({1024, 1024}, true);
  const QColor withoutRing = plain.pixelColor(12, 512);
  const QColor withRing = ringed.pixelColor(12, 512);
  EXPECT_GT(withRing.lightness(), withoutRing.lightness() + 60);
  EXPECT_EQ(plain.pixelColor(512, 100), ringed.pixelColor(512, 100));
  EXPECT_TRUE(BrandMarkPainter(true).shouldRepaint(BrandMarkPainter(false)));
  EXPECT_FALSE(BrandLetterPainter(true).shouldRepaint(BrandLetterPainter(true)));
}

TEST(BrandMark, TheInitialIsPaintedInTheRampOfItsBackground) {
  // A point of the left leg of the initial, low down: gold on dark, blue on light.
  QImage onLight(562, 562, QImage::Format_ARGB32_Premultiplied);
  onLight.fill(Qt::transparent);
  QImage onDark = onLight;
  {
    QPainter p(&onLight);
    BrandLetterPainter(true).paint(p, QRectF(0, 0, 562, 562));
  }
  {
    QPainter p(&onDark);
    BrandLetterPainter(false).paint(p, QRectF(0, 0, 562, 562));
  }
  const QColor light = onLight.pixelColor(40, 540);
  const QColor dark = onDark.pixelColor(40, 540);
  EXPECT_GT(light.blue(), light.red());
  EXPECT_GT(dark.red(), dark.blue());
}

TEST(BrandLogo, ANarrowSpaceShrinksOnlyTheWordMark) {
  BrandLogo logo(46);
  EXPECT_EQ(logo.accessibleName(), "Morvane");
  logo.resize(logo.sizeHint());
  logo.show();
  EXPECT_NEAR(logo.wordMark()->scale(), 1.0, 0.01);
  logo.resize(110, logo.height());
  EXPECT_EQ(logo.mark()->size(), QSize(46, 46));
  EXPECT_LT(logo.wordMark()->scale(), 0.9);
  logo.resize(2000, logo.height());
  EXPECT_LE(logo.wordMark()->scale(), 1.0);
}

TEST(BrandLogo, SwitchingTheBackgroundRepaintsTheRingAndTheWordColours) {
  BrandLogo logo(46, false);
  logo.resize(logo.sizeHint());
  const QImage light = logo.grab().toImage();
  logo.setOnDark(true);
  EXPECT_TRUE(logo.mark()->onDark());
  const QImage dark = logo.grab().toImage();
  EXPECT_NE(light, dark);
}

// The share of the word mark's pixels in the navy of "orv" on a light page.
double navyShare(const QImage& word) { return shareOfColour(word, brand::kWordNavy); }

TEST(BrandLogo, ALogoThatFollowsItsPageTurnsWhiteOnADarkPageAndBackAsTheLookChanges) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  auto* logo = new BrandLogo(40, false, &page);
  logo->followPage();
  column->addWidget(logo);
  page.show();
  for (const bool dark : {true, false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const AppTheme theme = dark ? AppTheme::dark(AppLook::royal) : AppTheme::light(AppLook::royal);
    applyTheme(page, theme, 1.0);
    QTest::qWait(10);
    EXPECT_EQ(logo->mark()->onDark(), dark);
    const QImage shot = page.grab().toImage();
    const QImage word = areaOf(shot, page, *logo->wordMark());
    // Navy on the light page; none of it on the dark one, where "orv" is white.
    if (dark) {
      EXPECT_EQ(navyShare(word), 0.0);
      EXPECT_GE(textContrast(word), 4.5);
    } else {
      EXPECT_GT(navyShare(word), 0.02);
    }
  }
}

}  // namespace
}  // namespace morvane
