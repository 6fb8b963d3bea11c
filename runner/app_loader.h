// Loads the App library and calls its entry point with the host.
#pragma once

#include <QLibrary>
#include <QString>

namespace morvane {

class Host;

// The App library beside the running executable.
QString defaultAppLibraryPath();

// Loads the library at path and starts the App. Returns an empty text on success, else
// what went wrong. The library stays loaded for the rest of the process.
QString loadAndStartApp(const QString& path, Host& host);

}  // namespace morvane
