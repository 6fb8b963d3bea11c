// The measurements are those of control_contrast.h. Choice buttons are grouped by their
// button group, or else by parent, class and variant; tabs of a tab bar are a group too.
#include "app/sweep/sweep_contrast.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "support/qt/control_contrast.h"
#include "support/qt/text_contrast.h"

namespace morvane {
namespace {

constexpr double kTextContrast = 4.5;
constexpr double kControlContrast = 3.0;
// A control that cannot be used may be drawn dimmer, yet its text still reads.
constexpr double kDisabledTextContrast = 3.0;

// One choice of a group as the window shows it.
struct Choice {
  // The name a finding carries; for a tab it is the bar's name with the tab's index, counted from
  // 0.
  QString name;
  ShownChoice shown;
  bool chosen = false;
};

// Compares the part left visible by the ancestors with the widget's full size, so a widget clipped
// by a single pixel already fails. The clipped rest would be missing from the screenshot, and its
// measurements would be of something else.
bool fullyVisible(const QWidget* widget, QWidget& window) {
  const QRect visible = visibleInWindow(widget, &window);
  return visible.size() == widget->size() && window.rect().contains(visible);
}

// The widget's rectangle in window coordinates, clipped by nothing; callers establish through
// judged or judgedWhenDisabled that it shows whole.
QRect rectIn(const QWidget* widget, QWidget& window) {
  return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// The widgets whose frame and inner text are measured. boxText has a branch for each of these
// classes, so a class added here needs one there too, or its text goes unmeasured.
bool isBox(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget);
}

// Whether a person takes the widget for one to judge: shown whole, enabled, its own
// control rather than a part of another, and big enough to hold a text.
bool judged(QWidget* widget, QWidget& window) {
  // The size limit is strict: a widget 12 px wide is passed over, one of 13 px is judged. Leaving
  // out parts of other controls keeps the line edit inside a number box from being reported a
  // second time beside the box itself.
  return widget->isVisibleTo(&window) && !widget->isWindow() && widget->isEnabled() &&
         !isPartOfAnotherControl(widget, &window) && widget->width() > 12 &&
         widget->height() > 12 && fullyVisible(widget, window);
}

// A disabled control is judged for its text only, as it shows whole.
bool judgedWhenDisabled(QWidget* widget, QWidget& window) {
  // The same conditions as judged without the enabled one; the caller tests for a disabled box
  // first.
  return widget->isVisibleTo(&window) && !widget->isWindow() &&
         !isPartOfAnotherControl(widget, &window) && widget->width() > 12 &&
         widget->height() > 12 && fullyVisible(widget, window);
}

void checkFrame(QWidget* box, QWidget& window, const QImage& shot,
                std::vector<SweepFinding>& findings) {
  const QRect rect = rectIn(box, window);
  const QColor page = colourAround(shot, rect);
  // Without a valid colour around the box there is nothing to compare with, so the box passes
  // without a finding.
  if (!page.isValid()) return;
  const double edge = edgeContrast(shot, rect, page);
  const double fill = contrast(fillOf(shot, rect, 8, 4), page);
  // One of the two is enough to make the box stand out: an edge of 1.4 with a fill of 3.2 passes,
  // while 1.4 with 2.9 is reported with both ratios.
  if (edge >= kControlContrast || fill >= kControlContrast) return;
  findings.push_back(
      {"frame", sweepName(box),
       "edge " + ratioText(edge) + ", fill " + ratioText(fill) + " against what lies around it"});
}

struct BoxText {
  QRect area;  // in window coordinates
  QString text;
  bool placeholder = false;
};

BoxText lineEditText(const QLineEdit* edit, const QRect& area) {
  // Asks for displayText, what the box really paints, so a password box counts with its masking
  // characters and not with its content.
  const bool empty = edit->displayText().isEmpty();
  return {area, empty ? edit->placeholderText() : edit->displayText(), empty};
}

// Where the box shows its text, inside its frame, and the text shown there (its
// placeholder when it holds none).
std::optional<BoxText> boxText(QWidget* box, QWidget& window) {
  const QRect rect = rectIn(box, window);
  // Keeps the frame's own line out of the measured area, as its colour would otherwise count as
  // text: a box of 200 by 30 px leaves 184 by 22.
  const QRect inside = rect.adjusted(8, 4, -8, -4);
  if (auto* edit = qobject_cast<QLineEdit*>(box)) return lineEditText(edit, inside);
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
    const auto* edit = spin->findChild<QLineEdit*>();
    if (!edit) return std::nullopt;
    // The inner edit's area is intersected with the box's inset one, so neither the number box's
    // frame nor what stands beside its edit is measured.
    return lineEditText(edit, rectIn(edit, window).adjusted(1, 2, -1, -2) & inside);
  }
  if (auto* combo = qobject_cast<QComboBox*>(box)) {
    if (combo->lineEdit())
      return lineEditText(combo->lineEdit(),
                          rectIn(combo->lineEdit(), window).adjusted(1, 2, -1, -2) & inside);
    // A drop-down that is not editable paints its entry itself and has no child widget to ask for
    // a place, so the style is asked for the edit field. The answer is in the drop-down's own
    // coordinates and is mapped to the window below.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.subControls = QStyle::SC_All;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QRect area = QRect(combo->mapTo(&window, field.topLeft()), field.size()) & inside;
    const bool empty = combo->currentIndex() < 0;
    return BoxText{area, empty ? combo->placeholderText() : combo->currentText(), empty};
  }
  QWidget* viewport = nullptr;
  QString text, placeholder;
  if (auto* rich = qobject_cast<QTextEdit*>(box)) {
    viewport = rich->viewport();
    text = rich->toPlainText();
    placeholder = rich->placeholderText();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    viewport = plain->viewport();
    text = plain->toPlainText();
    placeholder = plain->placeholderText();
  }
  // Stays null when the widget is none of the kinds handled above.
  if (!viewport) return std::nullopt;
  const bool empty = text.isEmpty();
  return BoxText{rectIn(viewport, window).adjusted(2, 2, -2, -2) & inside,
                 empty ? placeholder : text, empty};
}

void checkBoxText(QWidget* box, QWidget& window, const QImage& shot,
                  std::vector<SweepFinding>& findings) {
  const auto shown = boxText(box, window);
  // A blank text leaves nothing to measure, and neither does an area under 6 px: a line edit 21 px
  // wide passes judged, but its inset area is only 5 px wide and is skipped.
  if (!shown || shown->text.trimmed().isEmpty() || shown->area.height() < 6 ||
      shown->area.width() < 6)
    return;
  const double ratio = textContrast(partOf(shot, shown->area));
  const bool enabled = box->isEnabled();
  // The same ratio can pass or fail by state: 3.6 is reported in an enabled box and accepted in a
  // disabled one.
  if (ratio >= (enabled ? kTextContrast : kDisabledTextContrast)) return;
  // Trimming before the split makes the first line one with text in it, even when the box begins
  // with empty lines.
  const QString line = shown->text.trimmed().split(QLatin1Char('\n')).front();
  findings.push_back({"contrast", sweepName(box),
                      ratioText(ratio) + (shown->placeholder ? " placeholder \"" : " box text \"") +
                          line.toStdString() + "\"" + (enabled ? "" : " (disabled)")});
}

// Compares each chosen member with the unchosen ones and stops at the first pair that fails, so a
// group gives at most one finding. A group with nothing chosen, or with everything chosen, gives
// none.
void checkGroup(const std::vector<Choice>& group, const QImage& shot,
                std::vector<SweepFinding>& findings) {
  for (const Choice& chosen : group) {
    if (!chosen.chosen) continue;
    for (const Choice& other : group) {
      if (other.chosen) continue;
      if (const auto fault = sameButForColour(shot, chosen.shown, other.shown)) {
        findings.push_back({"chosen", chosen.name.toStdString(),
                            "\"" + chosen.shown.text.toStdString() + "\": " + *fault});
        return;
      }
    }
  }
}

void checkChoices(QWidget& window, const QImage& shot, std::vector<SweepFinding>& findings) {
  // Insertion order is the widgets' order, so the findings come in a fixed order.
  std::vector<std::pair<QString, std::vector<Choice>>> groups;
  // Adds the choice to the group with this key or opens a new one. The search is linear, which
  // keeps the groups in the order they were first met.
  auto add = [&groups](const QString& key, Choice choice) {
    for (auto& [k, members] : groups)
      if (k == key) return members.push_back(std::move(choice));
    groups.push_back({key, {std::move(choice)}});
  };
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    // Check boxes and radio buttons are left out of the comparison. A button that is disabled or
    // partly hidden is left out as well, which can shrink a group to one member.
    if (!button->isCheckable() || qobject_cast<QCheckBox*>(button) ||
        qobject_cast<QRadioButton*>(button) || !judged(button, window))
      continue;
    // The addresses only tell groups apart within this run and never reach a finding. Without a
    // button group, two rows of buttons with the same parent, class and variant are compared as
    // one group.
    const QString key = button->group() ? QStringLiteral("group %1").arg(quintptr(button->group()))
                                        : QStringLiteral("%1 %2 %3")
                                              .arg(quintptr(button->parentWidget()))
                                              .arg(QLatin1String(button->metaObject()->className()),
                                                   button->property("variant").toString());
    add(key, {QString::fromStdString(sweepName(button)),
              {rectIn(button, window), shownText(button)},
              button->isChecked()});
  }
  for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
    if (!tabs->isVisibleTo(&window) || !tabs->isEnabled() || tabs->count() < 2) continue;
    const QString key = QStringLiteral("tabs %1").arg(quintptr(tabs));
    for (int i = 0; i < tabs->count(); ++i) {
      // Tabs are painted by the bar and are not widgets of their own, so each rectangle comes from
      // tabRect, in the bar's coordinates, and is mapped to the window.
      const QRect rect(tabs->mapTo(&window, tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
      if (!tabs->isTabVisible(i) || !window.rect().contains(rect)) continue;
      add(key, {QString::fromStdString(sweepName(tabs)) + QStringLiteral(" tab %1").arg(i),
                {rect, tabs->tabText(i)},
                i == tabs->currentIndex()});
    }
  }
  // A lone choice has no other to differ from.
  for (const auto& [key, members] : groups)
    if (members.size() > 1) checkGroup(members, shot, findings);
}

void checkHoveredText(QAbstractButton* button, QWidget& window,
                      std::vector<SweepFinding>& findings) {
  const QString text = shownText(button).trimmed();
  if (text.isEmpty()) return;
  // Measured from the window and not from the screenshot, which was taken before the pointer came
  // over the button. The enabled limit applies, since the caller passes only buttons that judged
  // accepts.
  const double ratio = hoveredTextContrast(window, *button);
  if (ratio >= kTextContrast) return;
  findings.push_back({"hover contrast", sweepName(button),
                      ratioText(ratio) + " \"" + text.toStdString() + "\"" +
                          (button->isChecked() ? " (chosen)" : "")});
}

}  // namespace

void addContrastFindings(QWidget& window, const QImage& shot, std::vector<SweepFinding>& findings) {
  // Handling events during the hover checks may delete a button; the guarded pointer then turns
  // null and the button is skipped.
  std::vector<QPointer<QAbstractButton>> buttons;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // A disabled box is measured for its text alone, without its frame. One that does not show
    // whole falls through to judged, which rejects it for being disabled.
    if (isBox(widget) && !widget->isEnabled() && judgedWhenDisabled(widget, window)) {
      checkBoxText(widget, window, shot, findings);
      continue;
    }
    if (!judged(widget, window)) continue;
    if (isBox(widget)) {
      checkFrame(widget, window, shot, findings);
      checkBoxText(widget, window, shot, findings);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) buttons.emplace_back(button);
  }
  // Runs before any hovering, because it reads checked states and positions from the live widgets
  // and they must still match the screenshot.
  checkChoices(window, shot, findings);
  // Last, as moving the pointer lets the window handle its events: each button is judged
  // as it is drawn then.
  for (const QPointer<QAbstractButton>& button : buttons)
    if (button && judged(button, window)) checkHoveredText(button, window, findings);
  takePointerAway(window);
}

void addListContrastFindings(QAbstractItemView& list, QWidget& window, const QImage& shot,
                             const std::string& name, std::vector<SweepFinding>& findings) {
  // Walks the rows and columns directly under the list's root index; children of those rows are
  // not visited. The screenshot must be of the window passed in, as the cells are mapped to that
  // window's coordinates.
  QAbstractItemModel* model = list.model();
  if (!model) return;
  const QRect shown = list.viewport()->rect();
  for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
    for (int column = 0; column < model->columnCount(list.rootIndex()); ++column) {
      const QModelIndex index = model->index(row, column, list.rootIndex());
      const QString text = index.data(Qt::DisplayRole).toString().trimmed();
      const QRect cell = list.visualRect(index);
      // A cell the list shows only in part, or under its scroll arrows, is judged once
      // scrolled to.
      if (text.isEmpty() || !shown.contains(cell) || cell.height() < 6 || cell.width() < 12)
        continue;
      // Takes 2 px off the left and right of the cell: one 100 px wide is measured over its middle
      // 96.
      const QRect band(list.viewport()->mapTo(&window, cell.topLeft() + QPoint(2, 0)),
                       QSize(cell.width() - 4, cell.height()));
      // When another widget lies over the middle of the cell, the screenshot shows that widget
      // there and not the entry, so the cell is skipped.
      if (window.childAt(band.center()) != list.viewport()) continue;
      const double ratio = textContrast(partOf(shot, band));
      const bool usable = model->flags(index) & Qt::ItemIsEnabled;
      const double least = usable ? kTextContrast : kDisabledTextContrast;
      if (ratio < least)
        findings.push_back({"contrast", name,
                            ratioText(ratio) + " entry \"" + text.toStdString() + "\"" +
                                (usable ? "" : " (cannot be chosen)")});
    }
  }
}

}  // namespace morvane
