// Push buttons under the look in a window as narrow as it allows: none is squeezed below its
// text, the look's least size still holds for a short one, and both stay so after the look
// is applied again at a larger text size; a button that shortens its own text still yields.
#include "app/theme/button_least_size.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "app/theme/app_look.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/widgets/elided_button.h"

namespace morvane {
namespace {

TEST(ButtonLeastSize, ARowShortOfRoomNeverSqueezesAButtonBelowItsTextNorTheLooksLeastSize) {
  const AppTheme theme = AppTheme::light(AppLook::royal);
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  auto* chip = new QPushButton(QStringLiteral("Amount with GST"), &window);
  chip->setProperty("variant", "chip");
  auto* longer = new QPushButton(QStringLiteral("Properties of the chosen printer"), &window);
  for (QPushButton* button : {ok, chip, longer}) row->addWidget(button);
  applyTheme(window, theme, 1.0);
  window.show();
  for (const double scale : {1.0, 1.15}) {
    SCOPED_TRACE(scale);
    applyTheme(window, theme, scale);
    window.resize(10, 10);
    row->activate();
    for (QPushButton* button : {ok, chip, longer})
      EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    EXPECT_GE(ok->width(), theme.filledButtonMinWidth);
    EXPECT_GE(ok->height(), theme.filledButtonMinHeight);
  }
}

TEST(ButtonLeastSize, AMinimumTheScreenSetsOnAPolishedButtonStays) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* button = new QPushButton(QStringLiteral("OK"), &window);
  row->addWidget(button);
  applyTheme(window, AppTheme::light(AppLook::royal), 1.0);
  window.show();
  button->setMinimumWidth(300);
  window.resize(10, 10);
  row->activate();
  EXPECT_EQ(button->minimumWidth(), 300);
  EXPECT_GE(button->width(), 300);
}

// A button that ends a cut text in "…" (a menu's entry) is the one kind a short row may
// narrow below its whole text.
TEST(ButtonLeastSize, AButtonThatShortensItsOwnTextStillYieldsToAShortRow) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* entry = new ElidedButton(QStringLiteral("Customers and suppliers"), &window);
  entry->setProperty("navEntry", true);
  row->addWidget(entry);
  applyTheme(window, AppTheme::light(AppLook::royal), 1.0);
  window.show();
  EXPECT_LT(row->minimumSize().width(), entry->sizeHint().width())
      << "a scrolling menu would scroll sideways instead";
  window.setFixedWidth(entry->sizeHint().width() / 2);
  row->activate();
  EXPECT_TRUE(entry->text().endsWith(QStringLiteral("…"))) << entry->text().toStdString();
}

}  // namespace
}  // namespace morvane
