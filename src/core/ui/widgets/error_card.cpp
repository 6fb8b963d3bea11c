/*
 * Builds a frame whose properties let the style sheet colour it, with an icon and the caller's
 * texts in a row. The caller still has to place the returned frame in a layout of its own.
 */
#include "core/ui/widgets/error_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "core/ui/widgets/standard_icons.h"

namespace morvane {

QFrame* errorCard(QWidget* parent, const QString& key, QStyle::StandardPixmap icon,
                  QLayout* texts) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(key);
  // Set before the card's first polish, which picks the rule.
  frame->setProperty("card", true);
  frame->setProperty("tone", QStringLiteral("error"));
  auto* row = new QHBoxLayout(frame);
  auto* symbol = new QLabel(frame);
  symbol->setPixmap(standardIcon(*frame, icon).pixmap(24, 24));
  row->addWidget(symbol);
  // The row takes ownership of texts, so that layout must not already belong to another one.
  row->addLayout(texts, 1);
  return frame;
}

}  // namespace morvane
