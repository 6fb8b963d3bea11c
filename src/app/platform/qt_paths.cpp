/*
 * Gives out folders that exist by the time the caller gets the path, or throws PathsError; every
 * method goes through existingFolder.
 */
#include "app/platform/qt_paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "core/platform/platform_error.h"

namespace morvane {
namespace {

std::filesystem::path existingFolder(const QString& folder) {
  if (folder.isEmpty()) throw PathsError("the system names no folder for the application's data");
  // mkpath creates missing parents too and also succeeds when the folder is already there, so
  // repeated calls are harmless.
  if (!QDir().mkpath(folder)) {
    throw PathsError("cannot create the folder " + folder.toStdString());
  }
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

std::filesystem::path dataFolder() {
  return existingFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace

std::filesystem::path QtPaths::documents() const { return dataFolder(); }

std::filesystem::path QtPaths::applicationSupport() const { return dataFolder(); }

std::filesystem::path QtPaths::temporary() const { return existingFolder(QDir::tempPath()); }

}  // namespace morvane
