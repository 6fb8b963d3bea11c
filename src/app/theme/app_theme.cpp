// Builds the themes of the looks. The two-colour looks start from the generated scheme of
// their primary colour and replace the roles their palette fixes; the classic look is
// the generated scheme of its seed as it is, with the plain widget styles.
#include "app/theme/app_theme.h"

#include "app/theme/color_mix.h"
#include "app/theme/tonal_palette.h"

namespace morvane {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kNight(0x0B, 0x0C, 0x12);
const QColor kGain(0x1B, 0x7F, 0x3B);
const QColor kLoss(0xC6, 0x28, 0x28);

QColor hex(unsigned rgb) { return QColor::fromRgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

ColorScheme lightScheme(const LookPalette& p) {
  ColorScheme s = schemeFromSeed(p.primary, Brightness::light);
  s.primary = p.primary;
  s.onPrimary = kWhite;
  s.primaryContainer = mix(p.primary, kWhite, 0.85);
  s.onPrimaryContainer = mix(p.primary, kBlack, 0.55);
  s.secondary = mix(p.accent, kBlack, 0.42);
  s.onSecondary = kWhite;
  s.secondaryContainer = mix(p.accent, kWhite, 0.62);
  s.onSecondaryContainer = p.textOnAccent;
  s.surface = hex(0xFAF8F4);
  s.onSurface = hex(0x1A1B22);
  s.onSurfaceVariant = hex(0x4A4C5A);
  s.surfaceContainerLowest = kWhite;
  s.surfaceContainerLow = hex(0xF5F3EE);
  s.surfaceContainer = hex(0xF0EEE8);
  s.surfaceContainerHigh = hex(0xEAE8E2);
  s.surfaceContainerHighest = hex(0xE4E2DC);
  s.outline = hex(0x7A7C8A);
  s.outlineVariant = hex(0xDCDAE2);
  return s;
}

ColorScheme darkScheme(const LookPalette& p) {
  ColorScheme s = schemeFromSeed(p.primary, Brightness::dark);
  s.primary = mix(p.primary, kWhite, 0.68);
  s.onPrimary = mix(p.primary, kBlack, 0.5);
  s.primaryContainer = mix(p.primary, kWhite, 0.12);
  s.onPrimaryContainer = mix(p.primary, kWhite, 0.85);
  s.secondary = p.accent;
  s.onSecondary = p.textOnAccent;
  s.secondaryContainer = mix(p.accent, kBlack, 0.62);
  s.onSecondaryContainer = mix(p.accent, kWhite, 0.65);
  s.surface = mix(kNight, p.primary, 0.08);
  s.onSurface = hex(0xE4E4EE);
  s.onSurfaceVariant = hex(0xC3C5D6);
  s.surfaceContainerLowest = mix(kNight, p.primary, 0.04);
  s.surfaceContainerLow = mix(kNight, p.primary, 0.12);
  s.surfaceContainer = mix(kNight, p.primary, 0.15);
  s.surfaceContainerHigh = mix(kNight, p.primary, 0.19);
  s.surfaceContainerHighest = mix(kNight, p.primary, 0.24);
  s.outline = hex(0x8D90A3);
  s.outlineVariant = mix(kNight, p.primary, 0.32);
  return s;
}

AppTheme styled(const ColorScheme& s, const LookPalette& p) {
  AppTheme t = AppTheme::base(s);
  const bool dark = s.brightness == Brightness::dark;
  auto night = [dark](const QColor& c) { return dark ? mix(c, kBlack, 0.45) : c; };
  t.sidebar =
      SidebarColors{night(p.sideMenuTop),      night(p.sideMenuBottom), kWhite,   p.sideMenuMuted,
                    QColor(255, 255, 255, 31), p.sideMenuHighlight,     p.accent, p.textOnAccent};
  t.headlineSmall = {24, 700, -0.3};
  t.titleLarge = {22, 700, -0.2};
  t.titleMedium = {16, 600, 0.15};
  t.topBarTitle = {22, 700, -0.2};
  t.topBarShadow = s.outlineVariant;
  t.cardColor = dark ? s.surfaceContainerLow : s.surfaceContainerLowest;
  t.cardBorder = s.outlineVariant;
  t.cardRadius = 16;
  t.cardMarginVertical = 5;
  t.fabBackground = p.accent;
  t.fabForeground = p.textOnAccent;
  t.fabRadius = 16;
  t.buttonRadius = 12;
  t.filledButton = {17, 600, 0.2};
  t.inputFill = dark ? s.surfaceContainer : s.surfaceContainerLowest;
  // A box's edge in the outline colour stands out 3:1 from the page and the cards in both
  // brightnesses; the outline variant, a divider's colour, hardly shows on either.
  t.inputBorder = s.outline;
  t.inputFocusBorder = s.primary;
  t.inputRadius = 12;
  t.chipRadius = 10;
  t.chipBorder = s.outlineVariant;
  t.tabBarBackground = dark ? s.surfaceContainerLow : s.surfaceContainerLowest;
  t.tabIndicator = s.secondaryContainer;
  t.dialogBackground = dark ? s.surfaceContainerHigh : s.surfaceContainerLowest;
  t.dialogRadius = 20;
  t.messageBarRadius = 12;
  return t;
}

}  // namespace

AppTheme AppTheme::base(const ColorScheme& s) {
  AppTheme t;
  t.colors = s;
  t.pageBackground = s.surface;
  t.topBarBackground = s.surface;
  t.topBarForeground = s.onSurface;
  t.topBarShadow = QColor(0, 0, 0, 0);
  t.cardColor = s.surfaceContainerLow;
  t.cardBorder = QColor(0, 0, 0, 0);
  t.fabBackground = s.primaryContainer;
  t.fabForeground = s.onPrimaryContainer;
  t.inputFill = QColor(0, 0, 0, 0);
  t.inputBorder = s.outline;
  t.inputFocusBorder = s.primary;
  t.inputFocusWidth = 2;
  t.chipBackground = s.secondaryContainer;
  t.chipForeground = s.onSecondaryContainer;
  t.chipBorder = s.outline;
  // The chosen segment or chip is filled with the primary colour, as a chosen choice
  // button is: the secondary container lies too close to the page (1.2:1) for the chosen
  // one to be told from the others without telling colours apart.
  t.segmentSelected = s.primary;
  t.segmentSelectedText = s.onPrimary;
  t.tabBarBackground = s.surfaceContainer;
  t.tabIndicator = s.secondaryContainer;
  t.dialogBackground = s.surfaceContainerHigh;
  t.divider = s.outlineVariant;
  t.listSelected = s.primary;
  t.listIcon = s.onSurfaceVariant;
  // The light look's green and red are dark enough for its cards; on dark cards the same
  // hues are taken at a light tone.
  const bool dark = s.brightness == Brightness::dark;
  t.moneyGain = dark ? TonalPalette::of(kGain).tone(80) : kGain;
  t.moneyLoss = dark ? TonalPalette::of(kLoss).tone(80) : kLoss;
  return t;
}

AppTheme AppTheme::light(AppLook look) {
  const auto palette = look.palette();
  if (!palette) return base(schemeFromSeed(kClassicSeed, Brightness::light));
  return styled(lightScheme(*palette), *palette);
}

AppTheme AppTheme::dark(AppLook look) {
  const auto palette = look.palette();
  if (!palette) return base(schemeFromSeed(kClassicSeed, Brightness::dark));
  return styled(darkScheme(*palette), *palette);
}

double effectiveTextScale(double platformScale, double lookScale) {
  return platformScale * lookScale;
}

double platformTextScale() { return 1.0; }

}  // namespace morvane
