/*
 * Draws a person as a filled circle in the palette's highlight colour, with the first character of
 * the name in capitals or a figure when the name is blank.
 */
#include "features/auth/person_avatar.h"

#include <QPainter>
#include <QTextBoundaryFinder>

namespace morvane {

QString avatarText(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("👤");
  // Cutting at a grapheme boundary keeps a letter together with its combining marks and does not
  // split a surrogate pair. " asha" is trimmed to "asha", the boundary is 1 and the result "A".
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  const qsizetype end = finder.toNextBoundary();
  return trimmed.left(end > 0 ? end : trimmed.size()).toUpper();
}

PersonAvatar::PersonAvatar(const QString& name, int size, QWidget* parent)
    : QWidget(parent), text_(avatarText(name)) {
  setObjectName(QStringLiteral("person-avatar"));
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PersonAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Highlight));
  painter.drawEllipse(rect());
  QFont font = painter.font();
  // The letter scales with the circle: a size of 40 gives 40 * 9 / 20 = 18 pixels.
  font.setPixelSize(height() * 9 / 20);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::HighlightedText));
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace morvane
