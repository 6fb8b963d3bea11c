/*
 * Draws a standard style icon in a single colour: SourceIn puts the colour only where the icon has
 * pixels and keeps their transparency.
 */
#include "features/invoices/warning_icon.h"

#include <QPainter>
#include <QPixmap>

namespace morvane {

QIcon tintedIcon(const QStyle* style, QStyle::StandardPixmap which, const QColor& color, int size) {
  QPixmap pixmap = style->standardIcon(which).pixmap(size, size);
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace morvane
