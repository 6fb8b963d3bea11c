// The menu's icons: three bars in the look's text colour, not the style's own menu image.
#include "features/home/nav_icons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include "support/qt/text_contrast.h"

namespace morvane {
namespace {

// Drawing has to happen when the pixmap is asked for. The same icon object is used under both
// palettes, so one that fixed its colour when it was made would miss at least one of the two inks.
TEST(NavIcons, TheMenuTabShowsBarsInTheLooksTextColourAndFollowsAChangeOfLook) {
  QWidget widget;
  const QPalette before = QApplication::palette();
  const QImage logo =
      widget.style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(24, 24).toImage();
  for (const char* name : {"menu", "menu-open"}) {
    SCOPED_TRACE(name);
    const QIcon icon = navIcon(&widget, name);
    ASSERT_FALSE(icon.isNull());
    const QImage drawn = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(drawn, logo.convertToFormat(QImage::Format_ARGB32));
    for (const QColor ink : {QColor(20, 20, 30), QColor(230, 230, 240)}) {
      QPalette look = before;
      look.setColor(QPalette::WindowText, ink);
      QApplication::setPalette(look);
      // The bars cover about 122 of the 576 pixels, a share near 0.21, so 0.1 leaves room for
      // blended edges.
      const QImage painted = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
      // Three bars of about 17 by 2.4 pixels each.
      EXPECT_GT(shareOfColour(painted, ink), 0.1) << ink.name().toStdString();
      EXPECT_EQ(painted.pixelColor(12, 12).alpha(), 255) << "the middle bar";
      EXPECT_EQ(painted.pixelColor(12, 9).alpha(), 0) << "a gap between bars";
    }
    // The palette belongs to the whole application, so it is put back for the next name and for
    // later tests.
    QApplication::setPalette(before);
  }
}

}  // namespace
}  // namespace morvane
