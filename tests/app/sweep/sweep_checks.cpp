// Widgets that are parts of another control (the line edit of a number box, the buttons
// of a scroll bar, a combo box's list, a calendar's grid of days) are judged as that
// control; a calendar's title bar is judged as buttons of its own. A widget partly
// clipped by a scroll area is reachable when the scroll area can bring its centre into
// view; anything else clipped by the window or an ancestor is out of reach.
#include "app/sweep/sweep_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

#include "app/sweep/sweep_catalogue.h"
#include "app/sweep/sweep_contrast.h"
#include "app/sweep/sweep_fit.h"
#include "app/sweep/sweep_painted.h"
#include "support/qt/control_contrast.h"
#include "support/qt/text_contrast.h"

namespace morvane {

bool isPartOfAnotherControl(const QWidget* widget, const QWidget* window) {
  for (const QWidget* at = widget->parentWidget(); at && at != window; at = at->parentWidget()) {
    // A calendar's title bar (its month and year, the arrows beside them) is read as any
    // other row of buttons; its grid of days is a part of the calendar.
    if (at->objectName() == QLatin1String("qt_calendar_navigationbar")) return false;
    if (qobject_cast<const QComboBox*>(at) || qobject_cast<const QAbstractSpinBox*>(at) ||
        qobject_cast<const QScrollBar*>(at) || qobject_cast<const QTabBar*>(at) ||
        qobject_cast<const QCalendarWidget*>(at) || qobject_cast<const QLineEdit*>(at) ||
        qobject_cast<const QAbstractItemView*>(at))
      return true;
  }
  return false;
}

// The part of the widget that its ancestors up to the window leave visible, in window
// coordinates.
QRect visibleInWindow(const QWidget* widget, const QWidget* window) {
  QRect visible(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (const QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
    visible &= QRect(at == window ? QPoint(0, 0) : at->mapTo(window, QPoint(0, 0)), at->size());
    if (at == window) break;
  }
  return visible;
}

namespace {

constexpr double kMinimumContrast = 4.5;
// A control that cannot be used now may be drawn dimmer, yet its text still reads.
constexpr double kDisabledContrast = 3.0;

bool isControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget);
}

// Whether scrolling the area brings the widget's centre into the area's view (an area
// that is itself out of view reaches nothing; one around it may).
bool scrollReaches(QAbstractScrollArea& area, const QWidget* widget, const QWidget* window) {
  if (visibleInWindow(area.viewport(), window).isEmpty()) return false;
  auto* scroll = qobject_cast<QScrollArea*>(&area);
  if (!scroll || !scroll->widget()) return true;  // an item view scrolls its own rows
  const QPoint centre = widget->mapTo(scroll->widget(), widget->rect().center());
  const QSize view = area.viewport()->size();
  return centre.y() >= 0 && centre.x() >= 0 &&
         centre.y() <= area.verticalScrollBar()->maximum() + view.height() &&
         centre.x() <= area.horizontalScrollBar()->maximum() + view.width();
}

}  // namespace

// The text a button shows: its mnemonic marks taken out.
static QString shownButtonText(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

static bool isRichLabel(const QLabel& label) {
  return label.textFormat() == Qt::RichText ||
         (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

QString shownText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (isRichLabel(*label)) return QString();
    // A label with a buddy shows its "&" as the mnemonic's underline, as a button does.
    return label->buddy() ? shownButtonText(label->text()) : label->text();
  }
  if (const auto* tool = qobject_cast<const QToolButton*>(widget))
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    return shownButtonText(button->text());
  return {};
}

static std::string cutDetail(int needed, int has, const char* along) {
  return std::string(along) + " needs " + std::to_string(needed) + " px, has " +
         std::to_string(has);
}

std::optional<std::string> cutText(const QWidget* widget, const QString& text) {
  if (text.contains(QChar(0x2026))) return std::nullopt;  // already ends in an ellipsis
  const QFontMetrics metrics = widget->fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height() + 1) return cutDetail(needed, label->height(), "height");
      return std::nullopt;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    int wide = 0;
    for (const QString& line : lines) wide = std::max(wide, metrics.horizontalAdvance(line));
    const int tall = static_cast<int>(lines.size()) * metrics.height();
    if (wide > room.width() + 1) return cutDetail(wide, room.width(), "width");
    if (tall > room.height() + 1) return cutDetail(tall, room.height(), "height");
    return std::nullopt;
  }
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  if (!button) return std::nullopt;
  // A button writes a text of several lines one under the other, as a label does.
  const QStringList lines = text.split(QLatin1Char('\n'));
  int needed = 0;
  for (const QString& line : lines) needed = std::max(needed, metrics.horizontalAdvance(line));
  const auto* tool = qobject_cast<const QToolButton*>(button);
  const bool iconBeside = !button->icon().isNull() &&
                          (!tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon);
  if (iconBeside) needed += button->iconSize().width() + 4;
  if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
    needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) + 4;
  if (needed > button->width()) return cutDetail(needed, button->width(), "width");
  // The text fits the bare width but not once the look's padding and frame are taken off:
  // a layout squeezed the button below what its style asks for the text.
  const int hinted = button->sizeHint().width();
  if (hinted > button->width() + 1) return cutDetail(hinted, button->width(), "width");
  const int tall = static_cast<int>(lines.size()) * metrics.height();
  if (tall > button->height()) return cutDetail(tall, button->height(), "height");
  return std::nullopt;
}

namespace {

// Every text of its own the widget puts before a person, shown or a moment away (a
// drop-down's list, a box's placeholder, each tab, each column heading), for the
// language check; data typed into a box is the person's, not the program's.
QStringList textsForLanguage(const QWidget* widget, const QString& shown) {
  QStringList texts;
  if (!shown.isEmpty()) texts << shown;
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    if (combo->lineEdit()) texts << combo->lineEdit()->placeholderText();
  }
  if (const auto* box = qobject_cast<const QLineEdit*>(widget)) texts << box->placeholderText();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
    texts << spin->specialValueText();
  if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
    for (int i = 0; i < tabs->count(); ++i) texts << shownButtonText(tabs->tabText(i));
  if (const auto* group = qobject_cast<const QGroupBox*>(widget))
    texts << shownButtonText(group->title());
  if (const auto* header = qobject_cast<const QHeaderView*>(widget); header && header->model())
    for (int i = 0; i < header->count(); ++i)
      if (!header->isSectionHidden(i))
        texts << header->model()->headerData(i, header->orientation()).toString();
  texts.removeAll(QString());
  return texts;
}

// A plain button that shows nothing: no text and an icon that draws nothing (an icon
// theme's name the computer lacks). Buttons of their own kind paint themselves.
bool isEmptyButton(const QWidget* widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  if (!button) return false;
  const QString kind = QString::fromLatin1(button->metaObject()->className());
  if (kind != QLatin1String("QPushButton") && kind != QLatin1String("QToolButton")) return false;
  if (!button->styleSheet().isEmpty()) return false;  // it paints itself (a colour swatch)
  if (const auto* tool = qobject_cast<const QToolButton*>(button);
      tool && tool->arrowType() != Qt::NoArrow)
    return false;
  for (const QWidget* child : button->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(button)) return false;  // it shows what its children draw
  if (!shownButtonText(button->text()).trimmed().isEmpty()) return false;
  const QIcon icon = button->icon();
  return icon.isNull() || icon.pixmap(button->iconSize()).isNull();
}

bool isErrorView(const QWidget* widget) {
  static const QStringList names = {"error-view", "page-failed", "not-found-page", "ErrorBox",
                                    "page-part-error"};
  return names.contains(widget->objectName());
}

}  // namespace

std::string sweepName(const QWidget* widget) {
  if (!widget) return "nothing";
  if (!widget->objectName().isEmpty()) return widget->objectName().toStdString();
  std::string name = widget->metaObject()->className();
  for (const QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
    if (!at->objectName().isEmpty()) return name + " in " + at->objectName().toStdString();
  }
  return name;
}

std::vector<SweepFinding> controlsUnderOverlay(QWidget& window, QWidget& overlay) {
  std::vector<SweepFinding> findings;
  const QRect over = visibleInWindow(&overlay, &window);
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window) || widget->isWindow() || !isControl(widget)) continue;
    if (isPartOfAnotherControl(widget, &window)) continue;
    if (overlay.isAncestorOf(widget)) {
      const QPoint centre = widget->mapTo(&window, widget->rect().center());
      QWidget* top = window.childAt(centre);
      if (top && top != widget && !widget->isAncestorOf(top))
        findings.push_back({"covered", sweepName(widget), "under " + sweepName(top)});
      continue;
    }
    const QRect visible = visibleInWindow(widget, &window);
    if (visible.intersects(over))
      findings.push_back({"covered", sweepName(widget), "under " + sweepName(&overlay)});
  }
  return findings;
}

std::vector<SweepFinding> checkWindow(QWidget& window, const QImage& shot,
                                      const SweepWindowFacts& facts) {
  std::vector<SweepFinding> findings;
  const SweepCatalogue& catalogue = SweepCatalogue::shared();
  const QString wrong = QString::fromStdString(facts.somethingWrong);
  const QString wrongInEnglish = QStringLiteral("Something went wrong");
  const QRect whole = window.rect();

  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window) || widget->isWindow()) continue;
    const std::string name = sweepName(widget);
    if (isErrorView(widget)) findings.push_back({"error view", name, ""});
    const QString text = shownText(widget);
    if (!text.isEmpty() && (text.contains(wrong) || text.contains(wrongInEnglish)))
      findings.push_back({"something went wrong", name, text.toStdString()});
    const bool part = isPartOfAnotherControl(widget, &window);
    if (facts.language != "en" &&
        (!part || qobject_cast<QHeaderView*>(widget) || qobject_cast<QTabBar*>(widget))) {
      for (const QString& shown : textsForLanguage(widget, text)) {
        const std::string plain = shown.trimmed().toStdString();
        if (catalogue.untranslated(facts.language, plain)) {
          findings.push_back({"untranslated", name, plain});
          continue;
        }
        const auto english = catalogue.englishWords(facts.language, plain);
        if (!english.empty())
          findings.push_back(
              {"english left", name, "\"" + english.front() + "\" in \"" + plain + "\""});
      }
    }
    if (part) continue;
    const QRect visible = visibleInWindow(widget, &window);
    const bool fullyVisible = visible.size() == widget->size() && whole.contains(visible);

    if (isControl(widget) && widget->isEnabled()) {
      const QPoint centre = widget->mapTo(&window, widget->rect().center());
      if (!visible.contains(centre)) {
        bool reached = false;
        for (QWidget* at = widget->parentWidget(); at && at != &window && !reached;
             at = at->parentWidget())
          if (auto* area = qobject_cast<QAbstractScrollArea*>(at))
            reached = scrollReaches(*area, widget, &window);
        if (!reached)
          findings.push_back({"out of reach", name, "its centre lies outside the window"});
      } else {
        QWidget* top = window.childAt(centre);
        if (top && top != widget && !widget->isAncestorOf(top))
          findings.push_back({"covered", name, "under " + sweepName(top)});
      }
    }

    if (isEmptyButton(widget))
      findings.push_back({"empty button", name, "it shows neither a text nor an icon"});
    if (text.trimmed().isEmpty() || !fullyVisible) continue;
    if (const auto cut = cutText(widget, text)) findings.push_back({"cut text", name, *cut});
    const std::string plain = text.trimmed().toStdString();
    if (widget->width() > 6 && widget->height() > 6) {
      const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
      QImage area = areaOf(shot, window, *widget);
      if (button) area = area.copy(textBandOf(area.rect()));
      const double ratio = textContrast(area);
      const bool enabled = widget->isEnabled();
      // A disabled control's words are judged; a picture drawn as text (an emoji) keeps
      // its own colours.
      const bool words =
          std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
      if ((enabled || words) && ratio < (enabled ? kMinimumContrast : kDisabledContrast))
        findings.push_back({"contrast", name,
                            QString::number(ratio, 'f', 2).toStdString() + ":1 \"" + plain + "\"" +
                                (enabled ? "" : " (disabled)")});
    }
  }
  addContrastFindings(window, shot, findings);
  for (SweepFinding& finding : checkFit(window)) findings.push_back(std::move(finding));
  for (SweepFinding& finding : checkPaintedTexts(window)) findings.push_back(std::move(finding));
  return findings;
}

}  // namespace morvane

namespace morvane {
namespace {

QString valueOf(const QWidget* box) {
  if (const auto* combo = qobject_cast<const QComboBox*>(box))
    return QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
  return qobject_cast<const QAbstractSpinBox*>(box)->text();
}

void turnWheel(QWidget& widget, int steps) {
  const QPointF centre(widget.width() / 2.0, widget.height() / 2.0);
  QWheelEvent wheel(centre, widget.mapToGlobal(centre), QPoint(),
                    QPoint(0, QWheelEvent::DefaultDeltasPerStep * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&widget, &wheel);
}

}  // namespace

std::vector<SweepFinding> wheelOverValueBoxes(QWidget& window) {
  std::vector<SweepFinding> findings;
  std::vector<std::pair<QPointer<QScrollBar>, int>> bars;
  for (QScrollBar* bar : window.findChildren<QScrollBar*>()) bars.emplace_back(bar, bar->value());
  for (QWidget* box : window.findChildren<QWidget*>()) {
    if (!qobject_cast<QComboBox*>(box) && !qobject_cast<QAbstractSpinBox*>(box)) continue;
    if (!box->isVisibleTo(&window) || !box->isEnabled() || box->hasFocus()) continue;
    if (isPartOfAnotherControl(box, &window)) continue;
    if ((box->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
      findings.push_back({"wheel", sweepName(box), "the wheel gives it the focus"});
    QPointer<QWidget> alive(box);
    const QString before = valueOf(box);
    for (const int steps : {-1, 1}) {
      turnWheel(*box, steps);
      if (!alive) break;
      const QString after = valueOf(box);
      if (after == before) continue;
      findings.push_back({"wheel", sweepName(box),
                          "the wheel changed it from \"" + before.toStdString() + "\" to \"" +
                              after.toStdString() + "\""});
      break;
    }
  }
  for (auto& [bar, value] : bars)
    if (bar) bar->setValue(value);
  return findings;
}

}  // namespace morvane
