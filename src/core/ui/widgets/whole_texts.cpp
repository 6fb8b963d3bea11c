// The drop-down is painted as Qt paints it (its frame and arrow, then its label), with
// only the label's text cut to its field. A tooltip of the widget's own always wins.
#include "core/ui/widgets/whole_texts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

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

// Paints the drop-down with its shown entry cut to the field; true when it was cut, else
// Qt paints it as it is.
bool paintCut(QComboBox& box) {
  QStyleOptionComboBox option = optionOf(box);
  const int room = fieldWidth(box, option);
  if (box.fontMetrics().horizontalAdvance(option.currentText) <= room) return false;
  QStylePainter painter(&box);
  painter.setPen(box.palette().color(QPalette::Text));
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = box.fontMetrics().elidedText(option.currentText, Qt::ElideRight, room);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  return true;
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
