#include "core/ui/widgets/laid_out_button.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace morvane {

LaidOutButton::LaidOutButton(QWidget* parent) : QPushButton(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize LaidOutButton::sizeHint() const {
  const QSize own = QPushButton::sizeHint().expandedTo(looksLeast_);
  return layout() ? own.expandedTo(layout()->totalSizeHint()) : own;
}

QSize LaidOutButton::minimumSizeHint() const {
  const QSize own = QPushButton::minimumSizeHint().expandedTo(looksLeast_);
  return layout() ? own.expandedTo(layout()->totalMinimumSize()) : own;
}

bool LaidOutButton::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int LaidOutButton::heightForWidth(int width) const {
  if (!hasHeightForWidth()) return QPushButton::heightForWidth(width);
  return std::max({looksLeast_.height(), minimumHeight(), layout()->totalHeightForWidth(width)});
}

bool LaidOutButton::event(QEvent* event) {
  const bool handled = QPushButton::event(event);
  // The style sheet sets its least button size as the widget's minimum while it polishes
  // the button, and again whenever the look changes.
  if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) keepLooksLeastSize();
  return handled;
}

// A layout gives a widget with a minimum of its own that minimum, whatever its hints say:
// the look's least size would then cut a face that needs more room.
void LaidOutButton::keepLooksLeastSize() {
  // A restyle that sets no minimum keeps the least size read before.
  if (minimumSize().isNull()) return;
  looksLeast_ = minimumSize();
  setMinimumSize(0, 0);
}

}  // namespace morvane
