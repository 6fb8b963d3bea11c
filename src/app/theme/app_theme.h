// A look's light or dark theme: its colour roles, the side-menu colours of a two-colour
// look, the text styles and the shapes and colours of the widget styles. Made by
// AppTheme::light and AppTheme::dark; applied through a QPalette and one style sheet
// (style_sheet.h). A value type; the theme screen draws its samples from the same values.
#pragma once

#include <QColor>

#include <optional>

#include "app/theme/app_look.h"
#include "app/theme/color_scheme.h"
#include "app/theme/sidebar_colors.h"

namespace morvane {

struct TextStyle {
  double size;           // points at text scale 1
  int weight;            // 100 to 900
  double letterSpacing;  // points
};

class AppTheme {
 public:
  static AppTheme light(AppLook look);
  static AppTheme dark(AppLook look);
  // The colours of a scheme with the plain widget styles (the classic look).
  static AppTheme base(const ColorScheme& scheme);

  ColorScheme colors;
  std::optional<SidebarColors> sidebar;

  QColor pageBackground;
  QColor topBarBackground, topBarForeground, topBarShadow;
  QColor cardColor;
  QColor cardBorder;  // transparent when cards have no border
  QColor fabBackground, fabForeground;
  QColor inputFill;  // transparent when inputs are not filled
  QColor inputBorder, inputFocusBorder;
  QColor chipBackground, chipForeground, chipBorder;
  QColor segmentSelected, segmentSelectedText;
  QColor tabBarBackground, tabIndicator;
  QColor dialogBackground;
  QColor divider;
  QColor listSelected, listIcon;
  QColor moneyGain, moneyLoss;  // money coming in and going out, readable on the cards

  int buttonRadius = 26;
  int cardRadius = 12;
  int inputRadius = 4;
  int inputFocusWidth = 2;
  int chipRadius = 8;
  int dialogRadius = 28;
  int fabRadius = 16;
  int messageBarRadius = 4;
  int filledButtonMinWidth = 64, filledButtonMinHeight = 52;
  int outlinedButtonMinWidth = 64, outlinedButtonMinHeight = 48;
  int listRowVerticalPadding = 10;
  int cardMarginVertical = 0;

  TextStyle body{14, 400, 0.25};
  TextStyle filledButton{17, 600, 0.0};
  TextStyle headlineSmall{24, 400, 0.0};
  TextStyle titleLarge{22, 400, 0.0};
  TextStyle titleMedium{16, 500, 0.15};
  TextStyle topBarTitle{22, 400, 0.0};

  Brightness brightness() const { return colors.brightness; }
};

// The text scale the pages use: the platform's times the look's.
double effectiveTextScale(double platformScale, double lookScale);
// The platform's own text scale; Linux has none, so 1.
double platformTextScale();

}  // namespace morvane
