// The drop-down is painted as Qt paints it (its frame and arrow, then its label), with
// only the label's text in its short form or cut to its field; its least width follows
// its entries. A tooltip of the widget's own always wins.
#include "core/ui/widgets/whole_texts.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

#include "core/ui/widgets/text_room.h"

namespace morvane {
namespace {

// The drop-down's own style option, which Qt keeps to the drop-down and its subclasses.
struct ComboOption : QComboBox {
  using QComboBox::initStyleOption;
};
constexpr void (QComboBox::*kComboOption)(QStyleOptionComboBox*) const =
    &ComboOption::initStyleOption;

QStyleOptionComboBox optionOf(const QComboBox& box) {
  QStyleOptionComboBox option;
  (box.*kComboOption)(&option);
  return option;
}

int fieldWidth(const QComboBox& box, const QStyleOptionComboBox& option) {
  const QRect field =
      box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
  return field.width() - icon;
}

// Paints the drop-down with its shown entry in its short form, or cut to the field when even
// that does not fit; true when it painted, else Qt paints the whole entry as it is.
bool paintCut(QComboBox& box) {
  QStyleOptionComboBox option = optionOf(box);
  const int room = fieldWidth(box, option);
  const QFontMetrics metrics = box.fontMetrics();
  if (metrics.horizontalAdvance(option.currentText) <= room) return false;
  QStylePainter painter(&box);
  painter.setPen(box.palette().color(QPalette::Text));
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QString brief = WholeTexts::shortForm(option.currentText);
  option.currentText = metrics.horizontalAdvance(brief) <= room
                           ? brief
                           : metrics.elidedText(option.currentText, Qt::ElideRight, room);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  return true;
}

// The width the drop-down needs to show its longest entry's short form beside its arrow.
int leastWidth(const QComboBox& box) {
  const QFontMetrics metrics = box.fontMetrics();
  int text = 0;
  bool icons = false;
  for (int i = 0; i < box.count(); ++i) {
    text = std::max(text, metrics.horizontalAdvance(WholeTexts::shortForm(box.itemText(i))));
    icons = icons || !box.itemIcon(i).isNull();
  }
  if (text == 0) return 0;
  QStyleOptionComboBox option = optionOf(box);
  // A few pixels over the text, as Qt's own wish for the field keeps.
  const QSize content(text + 4 + (icons ? box.iconSize().width() + 4 : 0), metrics.height());
  return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, &box).width();
}

// The property under which the least width set here is kept, told from one set by the page.
constexpr const char* kLeastSet = "wholeTextsLeast";

// Keeps the drop-down at least as wide as its longest entry's short form: no layout may
// squeeze it below what a person needs to read its choice.
void keepRoom(QComboBox& box) {
  if (box.isEditable()) return;
  const int own =
      box.property(kLeastSet).isValid() && box.minimumWidth() == box.property(kLeastSet).toInt()
          ? 0
          : box.minimumWidth();
  const int least = std::max(own, leastWidth(box));
  box.setProperty(kLeastSet, least);
  if (box.minimumWidth() != least) box.setMinimumWidth(least);
}

// Follows the drop-down's entries once: each change of them may change the room it needs.
void followEntries(QComboBox& box) {
  if (box.property("wholeTextsFollowed").toBool() || !box.model()) return;
  box.setProperty("wholeTextsFollowed", true);
  QAbstractItemModel* model = box.model();
  QPointer<QComboBox> alive(&box);
  const auto again = [alive] {
    if (alive) keepRoom(*alive);
  };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &box, again);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &box, again);
  QObject::connect(model, &QAbstractItemModel::modelReset, &box, again);
  QObject::connect(model, &QAbstractItemModel::dataChanged, &box, again);
}

// The whole text to show on hovering the widget, or empty.
QString wholeText(QObject* watched) {
  if (auto* combo = qobject_cast<QComboBox*>(watched)) {
    if (!combo->toolTip().isEmpty()) return {};
    if (combo->isEditable() && combo->lineEdit()) return WholeTexts::cutText(*combo->lineEdit());
    return WholeTexts::cutEntry(*combo);
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box || !box->toolTip().isEmpty()) return {};
  // The box inside a drop-down or a number box answers for it.
  if (QWidget* owner = box->parentWidget();
      owner && (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)) &&
      !owner->toolTip().isEmpty())
    return {};
  return WholeTexts::cutText(*box);
}

}  // namespace

WholeTexts::WholeTexts(QObject* parent) : QObject(parent) {
  if (qApp) qApp->installEventFilter(this);
}

WholeTexts::~WholeTexts() {
  if (qApp) qApp->removeEventFilter(this);
}

QString WholeTexts::shortForm(const QString& entry) {
  const QString text = entry.trimmed();
  const qsizetype open = text.lastIndexOf(QLatin1String(" ("));
  if (!text.endsWith(QLatin1Char(')')) || open <= 0) return entry;
  const QString inside = text.mid(open + 2, text.size() - open - 3).trimmed();
  return inside.isEmpty() ? entry : inside;
}

QString WholeTexts::cutEntry(const QComboBox& box) {
  if (box.isEditable()) return {};
  const QStyleOptionComboBox option = optionOf(box);
  return box.fontMetrics().horizontalAdvance(option.currentText) > fieldWidth(box, option)
             ? option.currentText
             : QString();
}

QString WholeTexts::cutText(const QLineEdit& box) {
  const bool empty = box.displayText().isEmpty();
  const QString text = empty ? box.placeholderText() : box.displayText();
  if (text.isEmpty()) return {};
  return box.fontMetrics().horizontalAdvance(text) > textRoom(box) + 1 ? text : QString();
}

bool WholeTexts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    auto* combo = qobject_cast<QComboBox*>(watched);
    return combo && !combo->isEditable() && paintCut(*combo);
  }
  if (event->type() == QEvent::Polish || event->type() == QEvent::Show ||
      event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
      followEntries(*combo);
      keepRoom(*combo);
    }
    return false;
  }
  if (event->type() == QEvent::ToolTip) {
    const QString whole = wholeText(watched);
    if (whole.isEmpty()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), whole, static_cast<QWidget*>(watched));
    return true;
  }
  return false;
}

}  // namespace morvane
