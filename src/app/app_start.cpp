#include "app/app_start.h"

#include <QLabel>
#include <QMainWindow>

#include "app/host.h"

namespace morvane {

int startApp(Host& host) {
  auto* page = new QLabel(QStringLiteral("Morvane"), &host.mainWindow());
  page->setObjectName(QStringLiteral("placeholder-page"));
  page->setAlignment(Qt::AlignCenter);
  host.mainWindow().setCentralWidget(page);
  return 0;
}

}  // namespace morvane
