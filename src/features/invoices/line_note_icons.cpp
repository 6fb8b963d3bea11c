// The code icon is drawn here (a few bars, as on a printed code) since the style has none.
#include "features/invoices/line_note_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "features/invoices/batch_picker_model.h"
#include "features/invoices/warning_icon.h"

namespace morvane {
namespace {

QIcon codeBars() {
  QPixmap bars(16, 16);
  bars.fill(Qt::transparent);
  QPainter painter(&bars);
  int x = 1;
  for (const int width : {2, 1, 1, 2, 1, 3, 1}) {
    painter.fillRect(x, 2, width, 12, Qt::black);
    x += width + 1;
  }
  return QIcon(bars);
}

}  // namespace

QIcon batchIcon(const QStyle* style, const std::optional<BatchWarning>& warning) {
  if (!warning) return style->standardIcon(QStyle::SP_DriveHDIcon);
  if (warning->expired) {
    return paletteIcon(style->standardIcon(QStyle::SP_MessageBoxWarning), QPalette::BrightText);
  }
  return tintedIcon(style, QStyle::SP_MessageBoxWarning, kAmber);
}

QIcon serialsIcon(const QStyle* style, bool entered) {
  if (!entered) return tintedIcon(style, QStyle::SP_MessageBoxWarning, kAmber);
  return paletteIcon(codeBars(), QPalette::ButtonText);
}

}  // namespace morvane
