// A text is judged where it is painted: a drop-down's shown entry in its edit field, each
// entry of its list in the list as it opens (at least as wide as the drop-down), a box's
// text or its placeholder between its frame and margins, a tab inside its own tab, a
// table's or list's cell inside the cell as its delegate would draw it whole. Texts
// a scroll area keeps out of view are judged as they would show once scrolled to; what is
// judged here is only whether they fit, not whether they can be reached.
#include "app/sweep/sweep_fit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTextDocumentFragment>

#include <algorithm>
#include <optional>

#include "app/sweep/sweep_catalogue.h"
#include "app/sweep/sweep_contrast.h"
#include "core/ui/widgets/text_room.h"
#include "support/qt/hover_text.h"

namespace morvane {
namespace {

constexpr QChar kEllipsis(0x2026);
// What a drop-down's list entry takes beside its text: the look's padding of a list row.
constexpr int kEntryPadding = 24;

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string needsDetail(const QString& text, int needed, int has) {
  return quoted(text) + " needs " + std::to_string(needed) + " px, has " + std::to_string(has);
}

QString plainTip(const QString& tip) {
  return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

// A text that ends in "…" either ends so in the tables ("Search…", "Saving…") or was cut
// to its room, and then its tooltip holds the whole text.
std::optional<SweepFinding> cutWithoutWhole(const char* what, const QWidget* widget,
                                            const QString& text, const QString& tip) {
  const QString shown = text.trimmed();
  if (!shown.endsWith(kEllipsis)) return std::nullopt;
  if (SweepCatalogue::shared().endsAsWritten(shown.toStdString())) return std::nullopt;
  const QString head = shown.chopped(1).trimmed();
  if (head.isEmpty()) return std::nullopt;  // a lone "…" stands for what is still coming
  const QString whole = plainTip(tip).simplified();
  if (whole.size() > head.size() && whole.startsWith(head.simplified())) return std::nullopt;
  return SweepFinding{
      "cut text", sweepName(widget),
      std::string(what) + " " + quoted(shown) + " ends in \"…\" without its whole text as tooltip"};
}

void checkBox(QLineEdit& box, const QWidget* named, const char* what,
              std::vector<SweepFinding>& findings) {
  const int room = textRoom(box);
  const QFontMetrics metrics = box.fontMetrics();
  // A box shows its text while it has one, and its placeholder while it is empty.
  const QString text = box.displayText().isEmpty() ? box.placeholderText() : box.displayText();
  const char* part = box.displayText().isEmpty() ? "placeholder" : "text";
  if (text.isEmpty()) return;
  const int needed = metrics.horizontalAdvance(text);
  if (needed > room + 1 && hoverText(box) != text)
    findings.push_back({"cut text", sweepName(named),
                        std::string(what) + " " + part + " " + needsDetail(text, needed, room)});
}

// The shortest form of an entry a person still reads it by: the code in its closing
// brackets ("pcs" for "Pieces (pcs)", as the tables write units), else the whole entry.
QString shortestForm(const QString& entry) {
  static const QRegularExpression code(QStringLiteral("^.+ \\(([^()]+)\\)$"));
  const QRegularExpressionMatch match = code.match(entry.trimmed());
  return match.hasMatch() ? match.captured(1).trimmed() : entry.trimmed();
}

// The shown entry, in the drop-down's edit field beside its arrow; the field holds at least
// the short form of its longest entry.
void checkShownEntry(QComboBox& combo, std::vector<SweepFinding>& findings) {
  if (combo.isEditable()) {
    if (combo.lineEdit()) checkBox(*combo.lineEdit(), &combo, "drop-down", findings);
    return;
  }
  const QString text = combo.currentText();
  if (text.isEmpty()) return;
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.currentText = text;
  option.currentIcon = combo.itemIcon(combo.currentIndex());
  option.iconSize = combo.iconSize();
  option.editable = false;
  option.frame = combo.hasFrame();
  QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, &combo);
  int needed = combo.fontMetrics().horizontalAdvance(text);
  if (!option.currentIcon.isNull()) needed += option.iconSize.width() + 4;
  QString longest;
  int least = 0;
  for (int row = 0; row < combo.count(); ++row) {
    const QString brief = shortestForm(combo.itemText(row));
    const int wide = combo.fontMetrics().horizontalAdvance(brief) +
                     (combo.itemIcon(row).isNull() ? 0 : combo.iconSize().width() + 4);
    if (wide > least) {
      least = wide;
      longest = brief;
    }
  }
  if (least > field.width() + 1)
    findings.push_back(
        {"narrow drop-down", sweepName(&combo),
         "its longest entry in short " + needsDetail(longest, least, field.width())});
  // A shown entry wider than its field is painted cut with "…" only by the look's
  // drop-down, which then shows the whole entry on a hover.
  if (needed > field.width() + 1) {
    if (hoverText(combo) != text)
      findings.push_back({"cut text", sweepName(&combo),
                          "drop-down shows " + needsDetail(text, needed, field.width())});
    return;
  }
  if (auto cut = cutWithoutWhole("drop-down shows", &combo, text, combo.toolTip()))
    findings.push_back(*cut);
}

// Every entry of the list, as wide as the list opens and as it reads there: the list is
// opened, measured and closed again.
void checkListEntries(QComboBox& combo, std::vector<SweepFinding>& findings) {
  if (combo.count() == 0 || !combo.isEnabled()) return;
  combo.showPopup();
  QAbstractItemView* list = combo.view();
  const int room = list->viewport()->width();
  for (int row = 0; row < combo.count(); ++row) {
    const QModelIndex index =
        combo.model()->index(row, combo.modelColumn(), combo.rootModelIndex());
    if (!(combo.model()->flags(index) & Qt::ItemIsEnabled) && combo.itemText(row).isEmpty())
      continue;  // a separator
    const QString text = combo.itemText(row);
    // The look gives a list's entry a least width whatever its text; the text needs its
    // own width and the entry's padding.
    const QIcon icon = combo.itemIcon(row);
    const int own = list->fontMetrics().horizontalAdvance(text) + kEntryPadding +
                    (icon.isNull() ? 0 : combo.iconSize().width() + 4);
    const int needed = std::min(list->sizeHintForIndex(index).width(), own);
    if (needed > room + 1) {
      const QString tip = index.data(Qt::ToolTipRole).toString();
      if (plainTip(tip).simplified() == text.simplified() && !tip.isEmpty()) continue;
      findings.push_back(
          {"cut text", sweepName(&combo), "list entry " + needsDetail(text, needed, room)});
    }
  }
  // Each entry reads on its own fill, the current one on the highlight.
  QWidget* popup = list->window();
  addListContrastFindings(*list, *popup, popup->grab().toImage(), sweepName(&combo), findings);
  combo.hidePopup();
}

// A tab bar's own wish for a tab, which Qt keeps to the bar and its subclasses.
struct TabWish : QTabBar {
  using QTabBar::tabSizeHint;
};
constexpr QSize (QTabBar::*kTabWish)(int) const = &TabWish::tabSizeHint;

void checkTabs(const QTabBar& tabs, std::vector<SweepFinding>& findings) {
  for (int i = 0; i < tabs.count(); ++i) {
    if (!tabs.isTabVisible(i)) continue;
    const QRect shown = tabs.tabRect(i);
    const int needed = (tabs.*kTabWish)(i).width();
    // A tab bar with scroll buttons reaches its tabs sideways.
    if (shown.right() > tabs.width() || shown.left() < 0)
      findings.push_back({"sideways scroll", sweepName(&tabs),
                          "tab " + quoted(tabs.tabText(i)) + " lies past the bar's edge"});
    else if (needed > shown.width() + 1 && plainTip(tabs.tabToolTip(i)) != tabs.tabText(i))
      findings.push_back({"cut text", sweepName(&tabs),
                          "tab " + needsDetail(tabs.tabText(i), needed, shown.width())});
  }
}

// A figure is never cut, not by a pixel, not by a sideways scroll: a text that shows a
// part of a figure reads as another one ("18%" as "l8%").
void checkFigure(const QLabel& label, std::vector<SweepFinding>& findings) {
  if (label.wordWrap() || label.textFormat() == Qt::RichText) return;
  const QString text = label.text();
  if (!isFigure(text)) return;
  const int needed = label.fontMetrics().horizontalAdvance(text.trimmed());
  const int room = label.contentsRect().width() - 2 * label.margin();
  if (needed > room) {
    findings.push_back({"cut figure", sweepName(&label), needsDetail(text, needed, room)});
    return;
  }
  // Inside a list that scrolls sideways, the figure shows whole where the list stands.
  for (QWidget* at = label.parentWidget(); at; at = at->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(at);
    if (!area || area->horizontalScrollBar()->maximum() == 0) continue;
    const QRect view = area->viewport()->rect();
    const QRect placed(label.mapTo(area->viewport(), QPoint(0, 0)), label.size());
    if (placed.left() < view.left() || placed.right() > view.right())
      findings.push_back({"cut figure", sweepName(&label),
                          quoted(text) + " stands past the edge of " + sweepName(area) +
                              ", behind its sideways scroll"});
    return;
  }
}

// An item view's own option for a cell, which Qt keeps to the view and its subclasses.
struct CellOption : QAbstractItemView {
  using QAbstractItemView::initViewItemOption;
};
constexpr void (QAbstractItemView::*kCellOption)(QStyleOptionViewItem*) const =
    &CellOption::initViewItemOption;

// Each cell of a table or list in view shows its text within the cell or ends it in "…" with
// the whole text a hover away; a figure shows whole, always.
void checkCells(QAbstractItemView& view, std::vector<SweepFinding>& findings) {
  QAbstractItemModel* model = view.model();
  if (!model) return;
  const QRect shown = view.viewport()->rect();
  const QModelIndex root = view.rootIndex();
  const int rows = model->rowCount(root);
  int first = 0;
  if (const QModelIndex top = view.indexAt(shown.topLeft()); top.isValid()) first = top.row();
  for (int row = first; row < rows; ++row) {
    if (view.visualRect(model->index(row, 0, root)).top() > shown.bottom()) break;
    for (int column = 0; column < model->columnCount(root); ++column) {
      const QModelIndex index = model->index(row, column, root);
      const QRect cell = view.visualRect(index);
      if (cell.isEmpty() || !shown.intersects(cell)) continue;
      const QString text = index.data(Qt::DisplayRole).toString();
      if (text.trimmed().isEmpty()) continue;
      QStyleOptionViewItem option;
      (view.*kCellOption)(&option);
      option.rect = cell;
      QAbstractItemDelegate* delegate = view.itemDelegateForIndex(index);
      if (!delegate) continue;
      const int needed = delegate->sizeHint(option, index).width();
      if (needed <= cell.width() + 1) continue;
      const QString where = QStringLiteral(" (row %1, column %2)").arg(row + 1).arg(column + 1);
      if (isFigure(text)) {
        findings.push_back(
            {"cut figure", sweepName(&view),
             "cell " + needsDetail(text, needed, cell.width()) + where.toStdString()});
        continue;
      }
      const QString tip = plainTip(index.data(Qt::ToolTipRole).toString()).simplified();
      if (tip != text.simplified())
        findings.push_back({"cut text", sweepName(&view),
                            "cell " + needsDetail(text, needed, cell.width()) +
                                where.toStdString() + " without its whole text as tooltip"});
    }
  }
}

// A scroll bar across a page or a list that shows and can move: its content is wider
// than the window gives it.
void checkSideways(QAbstractScrollArea& area, std::vector<SweepFinding>& findings) {
  const QScrollBar* bar = area.horizontalScrollBar();
  if (bar && bar->isVisible() && bar->isEnabled() && bar->maximum() > 0)
    findings.push_back({"sideways scroll", sweepName(&area),
                        "a sideways scroll of " + std::to_string(bar->maximum()) + " px"});
}

}  // namespace

bool isFigure(const QString& text) {
  const QString shown = text.trimmed();
  bool digit = false;
  for (const QChar c : shown) {
    if (c.isDigit()) {
      digit = true;
      continue;
    }
    if (!QStringLiteral(".,%\u20B9\u2212-+ /()").contains(c)) return false;
  }
  return digit;
}

std::vector<SweepFinding> checkFit(QWidget& window) {
  std::vector<SweepFinding> findings;
  const int right = window.width();
  // Opening a list or a tooltip may make a page redraw a part: what went is passed over.
  std::vector<QPointer<QWidget>> all;
  for (QWidget* widget : window.findChildren<QWidget*>()) all.emplace_back(widget);
  for (const QPointer<QWidget>& alive : all) {
    QWidget* widget = alive.data();
    if (!widget || !widget->isVisibleTo(&window) || widget->isWindow()) continue;
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      checkTabs(*tabs, findings);
      continue;
    }
    if (isPartOfAnotherControl(widget, &window)) continue;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) checkSideways(*area, findings);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) checkCells(*view, findings);
    const QRect visible = visibleInWindow(widget, &window);
    const QRect placed(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    // Only the window's own edge is judged here; what a scroll area clips is reached by
    // its scroll bar, judged above.
    bool inScroll = false;
    for (QWidget* at = widget->parentWidget(); at && at != &window && !inScroll;
         at = at->parentWidget())
      inScroll = qobject_cast<QAbstractScrollArea*>(at) != nullptr;
    if (!inScroll && placed.right() >= right + 1 && !visible.isEmpty() &&
        (qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QComboBox*>(widget) ||
         qobject_cast<QLineEdit*>(widget) || qobject_cast<QLabel*>(widget)))
      findings.push_back({"sideways scroll", sweepName(widget),
                          "reaches " + std::to_string(placed.right() + 1 - right) +
                              " px past the window's right edge"});
    // Texts that a scroll area keeps out of view are judged as they would show: the
    // window's own check judges only those in view.
    const bool inView = visible.size() == widget->size();
    if (!inView && !inScroll) continue;
    if (!inView && (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))) {
      const QString text = shownText(widget);
      if (!text.trimmed().isEmpty())
        if (const auto cut = cutText(widget, text))
          findings.push_back({"cut text", sweepName(widget), *cut});
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      checkShownEntry(*combo, findings);
      checkListEntries(*combo, findings);
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      checkBox(*box, box, "box", findings);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
      if (auto* inner = spin->findChild<QLineEdit*>()) checkBox(*inner, spin, "box", findings);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      checkFigure(*label, findings);
      if (label->textFormat() == Qt::RichText ||
          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        continue;
      if (auto cut = cutWithoutWhole("label", label, label->text(), label->toolTip()))
        findings.push_back(*cut);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (auto cut = cutWithoutWhole("button", button, shownText(button), button->toolTip()))
        findings.push_back(*cut);
    }
  }
  return findings;
}

}  // namespace morvane
