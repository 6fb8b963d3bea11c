// Prepares the platform services the App calls, before the App starts, in a fixed
// order: file dialogs, printing, sharing, the preferences store, URL opening. On Qt
// these are Qt's own services in the process; preparing them means giving them what
// they need (application names for QSettings, the print support's printer list).
#pragma once

#include <QStringList>

namespace morvane {

// Sets the services up and returns their names in the order they were prepared.
QStringList registerPlatformServices();

}  // namespace morvane
