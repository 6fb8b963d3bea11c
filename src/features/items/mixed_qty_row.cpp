/*
 * Builds one line edit per count level and passes each keystroke to the MixedQty by level index,
 * then emits edited. The starting texts are set before the signal is connected, so building the
 * row reports no edit.
 */
#include "features/items/mixed_qty_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "core/ui/views/flow_layout.h"

namespace morvane {

MixedQtyRow::MixedQtyRow(MixedQty& qty, const QString& prefix, bool autofocus, QWidget* parent)
    : QWidget(parent) {
  auto* row = new FlowLayout(this, 6, 4);
  row->setContentsMargins(0, 0, 0, 0);
  static const QRegularExpression kDigits(QStringLiteral("[0-9.]*"));
  const auto& levels = qty.levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const QString unit = QString::fromStdString(levels[i].name);
    if (i > 0) row->addWidget(new QLabel(QStringLiteral("+"), this));
    auto* field = new QLineEdit(QString::fromStdString(qty.texts()[i]), this);
    field->setObjectName(prefix + QLatin1Char('-') + unit);
    field->setFixedWidth(110);
    // The pattern limits characters only and lets several dots through; whether the text is a
    // quantity is decided by MixedQty::stockMilli.
    field->setValidator(new QRegularExpressionValidator(kDigits, field));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field, &QLineEdit::textChanged, this, [this, &qty, i](const QString& text) {
      qty.setText(i, text.toStdString());
      emit edited();
    });
    row->addWidget(field);
    row->addWidget(new QLabel(unit, this));
    // Deferred to the event loop, when the form around the row has been put together; the field as
    // context cancels the call if it is destroyed first.
    if (autofocus && i == 0) QTimer::singleShot(0, field, [field] { field->setFocus(); });
  }
}

}  // namespace morvane
