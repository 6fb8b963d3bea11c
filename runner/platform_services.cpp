#include "platform_services.h"

#include <QCoreApplication>
#include <QPrinterInfo>

namespace morvane {

QStringList registerPlatformServices() {
  QStringList prepared;

  // Open, save and folder dialogs: QFileDialog needs nothing beyond the application.
  prepared << QStringLiteral("dialogs");

  // Printing: loads the print support so that the printer list is ready when a bill
  // is printed for the first time.
  (void)QPrinterInfo::availablePrinterNames();
  prepared << QStringLiteral("printing");

  // Sharing: Linux has no share sheet; the App saves the file where the user chooses
  // and offers to open it, so there is nothing to load here.
  prepared << QStringLiteral("sharing");

  // The preferences store: QSettings files live under these names.
  QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
  QCoreApplication::setApplicationName(QStringLiteral("Morvane"));
  prepared << QStringLiteral("preferences");

  // Opening URLs: QDesktopServices needs nothing beyond the application.
  prepared << QStringLiteral("urls");
  return prepared;
}

}  // namespace morvane
