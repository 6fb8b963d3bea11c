// A grid with stretching empty columns either side and an empty row below keeps the
// child centred at the top while its own maximum width limits it; a child that expands
// fills the width up to that maximum.
#include "core/ui/views/narrow.h"

#include <QGridLayout>

namespace morvane {

Narrow::Narrow(QWidget* child, int maxWidth, QWidget* parent)
    : QWidget(parent), child_(child), maxWidth_(maxWidth) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  child->setMaximumWidth(maxWidth);
  layout->addWidget(child, 0, 1, Qt::AlignTop);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(2, 1);
  // A child that asks to expand (a list that scrolls) takes the width up to its maximum
  // first; the sides get what is left.
  if (child->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
    layout->setColumnStretch(1, 1000);
  layout->setRowStretch(1, 1);
}

}  // namespace morvane
