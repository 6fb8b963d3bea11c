// A grid with stretching empty columns either side and an empty row below keeps the
// child centred at the top while its own maximum width limits it.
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
  layout->setRowStretch(1, 1);
}

}  // namespace morvane
