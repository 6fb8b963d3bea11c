#include "core/ui/widgets/laid_out_button.h"

#include <QLayout>

#include <algorithm>

namespace morvane {

LaidOutButton::LaidOutButton(QWidget* parent) : QPushButton(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize LaidOutButton::sizeHint() const {
  const QSize own = QPushButton::sizeHint();
  return layout() ? own.expandedTo(layout()->totalSizeHint()) : own;
}

QSize LaidOutButton::minimumSizeHint() const {
  const QSize own = QPushButton::minimumSizeHint();
  return layout() ? own.expandedTo(layout()->totalMinimumSize()) : own;
}

bool LaidOutButton::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int LaidOutButton::heightForWidth(int width) const {
  if (!hasHeightForWidth()) return QPushButton::heightForWidth(width);
  return std::max(minimumHeight(), layout()->totalHeightForWidth(width));
}

}  // namespace morvane
