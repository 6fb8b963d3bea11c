// The palette and style sheet of a theme. Points are taken as device-independent pixels,
// so sizes match at a text scale of 1 on every screen.
#include "app/theme/style_sheet.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

#include "app/theme/button_least_size.h"
#include "app/theme/color_mix.h"
#include "app/theme/look_style.h"
#include "app/theme/placeholder_ink.h"
#include "core/ui/format/money_tone.h"

// The resource initialiser lives in this static library; without an explicit call the
// linker may drop it from a program that never names it.
static void initThemeResources() { Q_INIT_RESOURCE(morvane_theme); }

namespace morvane {
namespace {

// The text of a control that cannot be used now: dimmer than the page's text, yet still
// reading 3:1 on the fill of a disabled button and more on the page.
QColor disabledTextOf(const ColorScheme& s) { return mix(s.onSurface, s.surface, 0.4); }

QString rgba(const QColor& c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alpha());
}

int px(double size, double scale) { return static_cast<int>(std::lround(size * scale)); }

QString font(const TextStyle& style, double scale) {
  return QStringLiteral("font-size: %1px; font-weight: %2;")
      .arg(px(style.size, scale))
      .arg(style.weight);
}

}  // namespace

QPalette paletteFor(const AppTheme& t) {
  const ColorScheme& s = t.colors;
  QPalette p;
  const QColor faded = disabledTextOf(s);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    p.setColor(group, QPalette::Window, t.pageBackground);
    p.setColor(group, QPalette::WindowText, disabled ? faded : s.onSurface);
    p.setColor(group, QPalette::Base, s.surfaceContainerLowest);
    p.setColor(group, QPalette::AlternateBase, s.surfaceContainerLow);
    p.setColor(group, QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(group, QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(group, QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(group, QPalette::Text, disabled ? faded : s.onSurface);
    p.setColor(group, QPalette::Button, s.surfaceContainerLow);
    p.setColor(group, QPalette::ButtonText, disabled ? faded : s.onSurface);
    p.setColor(group, QPalette::BrightText, s.error);
    p.setColor(group, QPalette::Light, s.surfaceContainerLowest);
    p.setColor(group, QPalette::Midlight, s.outlineVariant);
    p.setColor(group, QPalette::Mid, s.outline);
    p.setColor(group, QPalette::Dark, s.onSurfaceVariant);
    p.setColor(group, QPalette::Shadow, s.shadow);
    p.setColor(group, QPalette::Highlight, s.primary);
    p.setColor(group, QPalette::HighlightedText, s.onPrimary);
    p.setColor(group, QPalette::Link, s.primary);
    p.setColor(group, QPalette::LinkVisited, s.secondary);
  }
  return p;
}

QString styleSheetFor(const AppTheme& t, double scale) {
  static const bool picturesRegistered = [] {
    initThemeResources();
    return true;
  }();
  Q_UNUSED(picturesRegistered);
  const ColorScheme& s = t.colors;
  const QColor disabledFill = mix(s.onSurface, s.surface, 0.88);
  const QColor disabledText = disabledTextOf(s);
  QString css;
  auto add = [&css](const QString& rule) { css += rule + QLatin1Char('\n'); };

  add(QStringLiteral("QWidget { color: %1; %2 }").arg(rgba(s.onSurface), font(t.body, scale)));
  add(QStringLiteral("QLabel[textStyle=\"headlineSmall\"] { %1 }")
          .arg(font(t.headlineSmall, scale)));
  add(QStringLiteral("QLabel[textStyle=\"titleLarge\"] { %1 }").arg(font(t.titleLarge, scale)));
  add(QStringLiteral("QLabel[textStyle=\"titleMedium\"] { %1 }").arg(font(t.titleMedium, scale)));
  add(QStringLiteral("QLabel[textRole=\"error\"] { color: %1; }").arg(rgba(s.error)));
  // A figure in a box (an overdue amount) reads in its tone as a label does.
  add(QStringLiteral("QLabel[money=\"gain\"], QLineEdit[money=\"gain\"] { color: %1; }")
          .arg(rgba(t.moneyGain)));
  add(QStringLiteral("QLabel[money=\"loss\"], QLineEdit[money=\"loss\"] { color: %1; }")
          .arg(rgba(t.moneyLoss)));
  // The dot of an attendance status without a colour of its own.
  add(QStringLiteral("QLabel[statusDot=\"true\"] { background-color: %1; }")
          .arg(rgba(s.outlineVariant)));
  // Some text faces carry a plain black glyph for an emoji (🔒); icons take the colour one.
  add(QStringLiteral("QLabel[emojiIcon=\"true\"] { font-family: \"Noto Color Emoji\"; "
                     "font-size: %1px; }")
          .arg(px(40, scale)));
  add(QStringLiteral("QLabel[pinDot=\"filled\"] { background-color: %1; border-radius: 8px; }")
          .arg(rgba(t.fabBackground)));
  add(QStringLiteral("QLabel[pinDot=\"empty\"] { border: 2px solid %1; border-radius: 8px; }")
          .arg(rgba(s.outlineVariant)));

  // Filled buttons are the default; the others are chosen by the variant property.
  add(QStringLiteral(
          "QPushButton { background-color: %1; color: %2; border: none; "
          "border-radius: %3px; min-width: %4px; min-height: %5px; padding: 0 16px; %6 }")
          .arg(rgba(s.primary), rgba(s.onPrimary))
          .arg(t.buttonRadius)
          .arg(t.filledButtonMinWidth)
          .arg(t.filledButtonMinHeight)
          .arg(font(t.filledButton, scale)));
  add(QStringLiteral("QPushButton:hover { background-color: %1; }")
          .arg(rgba(mix(s.primary, s.onPrimary, 0.08))));
  add(QStringLiteral("QPushButton:pressed { background-color: %1; }")
          .arg(rgba(mix(s.primary, s.onPrimary, 0.12))));
  // A button that stays pressed is one of a choice: outlined until chosen, filled when
  // chosen, so the chosen one is told at a glance.
  add(QStringLiteral("QPushButton[checkable=\"true\"] { background-color: transparent; color: %1; "
                     "border: 1px solid %2; }")
          .arg(rgba(s.primary), rgba(s.outline)));
  add(QStringLiteral("QPushButton[checkable=\"true\"]:hover { background-color: %1; }")
          .arg(rgba(mix(t.pageBackground, s.primary, 0.08))));
  add(QStringLiteral("QPushButton:checked, QPushButton:checked:hover { background-color: %1; "
                     "color: %2; border: 1px solid %1; }")
          .arg(rgba(s.primary), rgba(s.onPrimary)));
  // A flat button is a row of the page (a settings row, a name in a list): the page's own
  // background and text colour, tinted under the pointer.
  add(QStringLiteral("QPushButton[flat=\"true\"] { background-color: transparent; color: %1; "
                     "border: none; }")
          .arg(rgba(s.onSurface)));
  add(QStringLiteral("QPushButton[flat=\"true\"]:hover { background-color: %1; }")
          .arg(rgba(mix(t.pageBackground, s.onSurface, 0.08))));
  add(QStringLiteral("QPushButton[flat=\"true\"]:checked { background-color: %1; color: %2; }")
          .arg(rgba(s.secondaryContainer), rgba(s.onSecondaryContainer)));
  add(QStringLiteral("QPushButton:disabled { background-color: %1; color: %2; }")
          .arg(rgba(disabledFill), rgba(disabledText)));
  add(QStringLiteral("QPushButton[flat=\"true\"]:disabled { background-color: transparent; }"));
  add(QStringLiteral(
          "QPushButton[variant=\"outlined\"] { background-color: transparent; color: %1; "
          "border: 1px solid %2; min-height: %3px; }")
          .arg(rgba(s.primary), rgba(s.outline))
          .arg(t.outlinedButtonMinHeight));
  add(QStringLiteral("QPushButton[variant=\"text\"] { background-color: transparent; color: %1; "
                     "min-width: 0px; min-height: 40px; padding: 0 12px; }")
          .arg(rgba(s.primary)));
  add(QStringLiteral("QPushButton[variant=\"outlined\"]:hover, QPushButton[variant=\"text\"]:hover "
                     "{ background-color: %1; }")
          .arg(rgba(mix(t.pageBackground, s.primary, 0.08))));
  // A text button that names a money tone (one that takes something off) reads in it.
  add(QStringLiteral("QPushButton[variant=\"text\"][money=\"gain\"] { color: %1; }")
          .arg(rgba(t.moneyGain)));
  add(QStringLiteral("QPushButton[variant=\"text\"][money=\"loss\"] { color: %1; }")
          .arg(rgba(t.moneyLoss)));
  // A filled button that deletes or refuses is drawn in the look's error colours.
  add(QStringLiteral("QPushButton[tone=\"error\"] { background-color: %1; color: %2; }")
          .arg(rgba(s.error), rgba(s.onError)));
  add(QStringLiteral("QPushButton[tone=\"error\"]:hover { background-color: %1; }")
          .arg(rgba(mix(s.error, s.onError, 0.08))));
  add(QStringLiteral("QPushButton[variant=\"fab\"] { background-color: %1; color: %2; "
                     "border-radius: %3px; min-width: 56px; min-height: 56px; }")
          .arg(rgba(t.fabBackground), rgba(t.fabForeground))
          .arg(t.fabRadius));
  add(QStringLiteral("QPushButton[variant=\"chip\"] { background-color: %1; color: %2; "
                     "border: 1px solid %3; border-radius: %4px; min-width: 0px; min-height: 32px; "
                     "padding: 0 12px; font-size: %5px; font-weight: 500; }")
          .arg(rgba(t.chipBackground), rgba(t.chipForeground), rgba(t.chipBorder))
          .arg(t.chipRadius)
          .arg(px(14, scale)));
  add(QStringLiteral("QPushButton[variant=\"chip\"]:checked, "
                     "QToolButton[variant=\"chip\"]:checked { background-color: %1; color: %2; "
                     "border: 1px solid %1; border-radius: %3px; }")
          .arg(rgba(t.segmentSelected), rgba(t.segmentSelectedText))
          .arg(t.chipRadius));
  add(QStringLiteral("QPushButton[variant=\"segment\"] { background-color: transparent; color: %1; "
                     "border: 1px solid %2; border-radius: 0px; min-width: 0px; min-height: 40px; "
                     "font-size: %3px; font-weight: 500; }")
          .arg(rgba(s.onSurface), rgba(s.outline))
          .arg(px(14, scale)));
  add(QStringLiteral(
          "QPushButton[variant=\"segment\"]:checked { background-color: %1; color: %2; }")
          .arg(rgba(t.segmentSelected), rgba(t.segmentSelectedText)));
  // A day of the staff calendar is one cell of seven in a row: it keeps the look's least
  // height, not its least width.
  add(QStringLiteral("QWidget#staff-calendar QPushButton { min-width: 0px; }"));
  // The button that holds the keyboard's focus is ringed, whatever its kind, so that a person
  // sees what Enter or Space will press.
  add(QStringLiteral("QPushButton:focus { border: 2px solid %1; }").arg(rgba(s.onSurface)));

  add(QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox, "
                     "QDateEdit { background-color: %1; border: 1px solid %2; border-radius: %3px; "
                     "padding: 8px 12px; min-height: 24px; selection-background-color: %4; "
                     "selection-color: %5; }")
          .arg(rgba(t.inputFill), rgba(t.inputBorder))
          .arg(t.inputRadius)
          .arg(rgba(s.primary), rgba(s.onPrimary)));
  // A drop-down's arrow stands on its box's own background. A drop-down part the sheet left
  // unstyled would be drawn as a raised button with a frame of its own: a second right edge
  // with square corners over the box's rounded end.
  add(QStringLiteral("QComboBox::drop-down { border: none; } "
                     "QComboBox::down-arrow { image: url(:/morvane/assets/theme/"
                     "drop_down_arrow_on_%1.xpm); }")
          .arg(t.brightness() == Brightness::dark ? QStringLiteral("dark")
                                                  : QStringLiteral("light")));
  add(QStringLiteral("QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, "
                     "QDoubleSpinBox:focus, QComboBox:focus, QDateEdit:focus "
                     "{ border: %1px solid %2; }")
          .arg(t.inputFocusWidth)
          .arg(rgba(t.inputFocusBorder)));
  // The figure boxes of a table row, and the compact drop-downs of a table's heading, keep
  // their width for what they show.
  add(QStringLiteral("QLineEdit[dense=\"true\"], QComboBox[dense=\"true\"] { padding: 8px 4px; }"));

  add(QStringLiteral("QFrame[card=\"true\"] { background-color: %1; border: 1px solid %2; "
                     "border-radius: %3px; margin: %4px 0px; }")
          .arg(rgba(t.cardColor), rgba(t.cardBorder))
          .arg(t.cardRadius)
          .arg(t.cardMarginVertical));
  // Cards and icon buttons that carry a warning or a notice take the scheme's container tones.
  add(QStringLiteral("QFrame[card=\"true\"][tone=\"error\"] { background-color: %1; color: %2; "
                     "border: none; }")
          .arg(rgba(s.errorContainer), rgba(s.onErrorContainer)));
  add(QStringLiteral("QFrame[card=\"true\"][tone=\"secondary\"] { background-color: %1; "
                     "color: %2; border: none; }")
          .arg(rgba(s.secondaryContainer), rgba(s.onSecondaryContainer)));
  add(QStringLiteral("QToolButton[tone=\"error\"] { color: %1; }").arg(rgba(s.error)));
  add(QStringLiteral("QFrame[messageBar=\"true\"] { background-color: %1; color: %2; "
                     "border-radius: %3px; }")
          .arg(rgba(s.inverseSurface), rgba(s.onInverseSurface))
          .arg(t.messageBarRadius));
  // Its text and action read on the inverse colour rather than the page's.
  add(QStringLiteral("QFrame[messageBar=\"true\"] QLabel { color: %1; }")
          .arg(rgba(s.onInverseSurface)));
  add(QStringLiteral("QFrame[messageBar=\"true\"] QPushButton { color: %1; }")
          .arg(rgba(s.inversePrimary)));
  add(QStringLiteral("QDialog { background-color: %1; }").arg(rgba(t.dialogBackground)));
  // Qt's own print and page dialogs lay their forms out for the toolkit's plain buttons and
  // text size: they keep the look's colours but not its padding nor its larger text, so
  // that each of their texts stays whole.
  add(QStringLiteral("QPrintDialog QWidget, QPageSetupDialog QWidget, QPrintPropertiesDialog "
                     "QWidget { font-size: %1px; font-weight: 400; }")
          .arg(px(12, scale)));
  add(
      QStringLiteral("QPrintDialog QPushButton, QPageSetupDialog QPushButton, "
                     "QPrintPropertiesDialog QPushButton { min-width: 0px; min-height: 0px; "
                     "padding: 1px 2px; }"));
  // A calendar's title bar (month, year and the arrows) stands in the primary colour, its
  // texts in the colour that reads on it.
  add(QStringLiteral(
          "QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: %1; }"
          " QCalendarWidget QWidget#qt_calendar_navigationbar QToolButton "
          "{ color: %2; background-color: transparent; border: none; padding: 4px 8px; }")
          .arg(rgba(s.primary), rgba(s.onPrimary)));
  // What a page scrolls paints the page colour from the look itself: a palette a widget
  // took at its first polish would keep the earlier look's colour after a change of look.
  add(QStringLiteral("QScrollArea > QWidget#qt_scrollarea_viewport > QWidget "
                     "{ background-color: %1; }")
          .arg(rgba(t.pageBackground)));
  add(QStringLiteral("QDialog QScrollArea > QWidget#qt_scrollarea_viewport > QWidget "
                     "{ background-color: %1; }")
          .arg(rgba(t.dialogBackground)));
  add(QStringLiteral("QWidget#top-bar { background-color: %1; color: %2; "
                     "border-bottom: 1px solid %3; }")
          .arg(rgba(t.topBarBackground), rgba(t.topBarForeground), rgba(t.topBarShadow)));
  add(QStringLiteral("QWidget#top-bar QLabel[textStyle=\"title\"] { color: %1; %2 }")
          .arg(rgba(t.topBarForeground), font(t.topBarTitle, scale)));
  add(QStringLiteral("QWidget#tab-bar { background-color: %1; }").arg(rgba(t.tabBarBackground)));
  // The phone tab bar's chosen tab stands in the indicator's colour with a bar under it, so
  // that it is told from the others by more than a shade.
  add(QStringLiteral("QWidget#tab-bar QToolButton { background-color: transparent; border: none; "
                     "border-radius: 0px; padding: 4px; }"
                     " QWidget#tab-bar QToolButton:checked { background-color: %1; color: %2; "
                     "border-bottom: 3px solid %3; }")
          .arg(rgba(t.tabIndicator), rgba(s.onSecondaryContainer), rgba(s.primary)));
  add(QStringLiteral("QTabBar::tab:selected { border-bottom: 3px solid %1; }")
          .arg(rgba(t.tabIndicator)));
  add(QStringLiteral("QFrame[frameShape=\"4\"] { border: none; background-color: %1; "
                     "min-height: 1px; max-height: 1px; }")
          .arg(rgba(t.divider)));
  add(QStringLiteral("QFrame[frameShape=\"5\"] { border: none; background-color: %1; "
                     "min-width: 1px; max-width: 1px; }")
          .arg(rgba(t.divider)));
  add(QStringLiteral("QListView::item, QTreeView::item { padding: %1px 8px; }")
          .arg(t.listRowVerticalPadding));
  add(QStringLiteral("QListView::item:selected, QTreeView::item:selected { color: %1; "
                     "background-color: %2; }")
          .arg(rgba(t.listSelected), rgba(mix(t.pageBackground, t.listSelected, 0.12))));
  // The menus' entries are flat rows; the selected one takes the selection colours.
  add(QStringLiteral("QPushButton[navEntry=\"true\"] { background-color: transparent; color: %1; "
                     "text-align: left; border-radius: 8px; min-width: 0px; min-height: 36px; "
                     "padding: 0 12px; font-size: %2px; }")
          .arg(rgba(s.onSurface))
          .arg(px(14, scale)));
  add(QStringLiteral("QPushButton[navEntry=\"true\"]:hover { background-color: %1; }")
          .arg(rgba(mix(t.pageBackground, s.primary, 0.08))));
  // The chosen entry carries a bar at its start as well as its colours.
  add(QStringLiteral("QPushButton[navEntry=\"true\"]:checked { background-color: %1; color: %2; "
                     "border-left: 3px solid %3; padding-left: 9px; }")
          .arg(rgba(s.secondaryContainer), rgba(s.onSecondaryContainer), rgba(s.primary)));
  if (t.sidebar) {
    const SidebarColors& m = *t.sidebar;
    add(QStringLiteral("QWidget#side-menu { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
                       "y2: 1, stop: 0 %1, stop: 1 %2); color: %3; }")
            .arg(rgba(m.backgroundTop), rgba(m.backgroundBottom), rgba(m.text)));
    add(QStringLiteral("QWidget#side-menu QPushButton[navEntry=\"true\"] { color: %1; }")
            .arg(rgba(m.text)));
    add(QStringLiteral("QWidget#side-menu QPushButton[navEntry=\"true\"]:hover "
                       "{ background-color: %1; }")
            .arg(rgba(m.selectedBackground)));
    // The chosen entry's text is in the highlight colour where that reads on the selection
    // at the menu's top, its lightest part, and white where it does not (ocean's coral on
    // teal); its bar is in the highlight colour either way.
    const QColor selectedAtTop =
        mix(m.backgroundTop, QColor(m.selectedBackground.rgb()), m.selectedBackground.alphaF());
    const QColor chosenText =
        contrastRatio(m.highlight, selectedAtTop) >= 4.5 ? m.highlight : m.text;
    add(QStringLiteral("QWidget#side-menu QPushButton[navEntry=\"true\"]:checked "
                       "{ background-color: %1; color: %2; border-left: 3px solid %3; "
                       "padding-left: 9px; }")
            .arg(rgba(m.selectedBackground), rgba(chosenText), rgba(m.highlight)));
    add(QStringLiteral("QWidget#side-menu QPushButton[sideNewBill=\"true\"] "
                       "{ background-color: %1; color: %2; }")
            .arg(rgba(m.buttonBackground), rgba(m.buttonText)));
    add(QStringLiteral("QWidget#side-menu QLabel { color: %1; }").arg(rgba(m.muted)));
    add(
        QStringLiteral("QWidget#side-menu QScrollArea, QWidget#side-menu QWidget#side-menu-list "
                       "{ background: transparent; }"));
  }
  return css;
}

QFont textFont(const TextStyle& style, double textScale, QFont font) {
  font.setPixelSize(px(style.size, textScale));
  font.setWeight(static_cast<QFont::Weight>(style.weight));
  font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
  return font;
}

void applyTheme(QWidget& root, const AppTheme& theme, double textScale) {
  // Before the palette: a change of the application's style may put its palette back.
  installLookStyle();
  const QPalette palette = paletteFor(theme);
  // The style sheet gives each widget it polishes a palette of its own, taken from the
  // application's, and puts back the one it took when the sheet changes: the application
  // palette is the look's as well, so no widget keeps the colours of the look before.
  QApplication::setPalette(palette);
  setMoneyToneColors(theme.moneyGain, theme.moneyLoss);
  keepPlaceholderInk(theme.colors.onSurfaceVariant);
  keepButtonsWhole();
  // The root paints the page background, so no grey of the window shows through. Its
  // palette is set after the sheet, which would otherwise restore the earlier one.
  root.setAutoFillBackground(true);
  root.setFont(textFont(theme.body, textScale, root.font()));
  root.setStyleSheet(styleSheetFor(theme, textScale));
  root.setPalette(palette);
}

void applyTheme(QApplication& app, const AppTheme& theme, double textScale) {
  installLookStyle();
  QApplication::setPalette(paletteFor(theme));
  setMoneyToneColors(theme.moneyGain, theme.moneyLoss);
  keepPlaceholderInk(theme.colors.onSurfaceVariant);
  keepButtonsWhole();
  QApplication::setFont(textFont(theme.body, textScale, QApplication::font()));
  app.setStyleSheet(styleSheetFor(theme, textScale));
}

}  // namespace morvane
