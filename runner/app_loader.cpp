/*
 * Loads the App library, looks up its entry point and calls it with the host, turning a failure at
 * any of these steps into a text for the caller.
 */
#include "app_loader.h"

#include <QCoreApplication>
#include <QDir>

#include "app/host.h"

namespace morvane {

// Needs the application object to exist already.
QString defaultAppLibraryPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libmorvane_app.so"));
}

QString loadAndStartApp(const QString& path, Host& host) {
  // Never unloaded: the App's widgets and threads live until the process ends.
  auto* library = new QLibrary(path, QCoreApplication::instance());
  library->setLoadHints(QLibrary::PreventUnloadHint);
  if (!library->load()) return library->errorString();
  using Entry = int (*)(Host*);
  // The cast checks nothing: the library's function must really take a Host* and return an int, 0
  // for success.
  const auto entry = reinterpret_cast<Entry>(library->resolve(kMorvaneAppEntryPoint));
  if (entry == nullptr) return library->errorString();
  const int status = entry(&host);
  if (status != 0) return QStringLiteral("The App did not start (status %1).").arg(status);
  return {};
}

}  // namespace morvane
