// Where a reminder leaves the system besides a shared file: the URL launcher that opens a
// chat link in an outside application and the clipboard. Each is a function under a
// provider name so that tests put fakes in their place; the defaults are Qt's desktop
// services and the application's clipboard.
#pragma once

#include <QString>

#include <functional>
#include <string>

#include "app/state/providers.h"

namespace morvane {

// Opens the link outside; false when no application can open it.
using UrlLauncher = std::function<bool(const std::string& url)>;
// Puts the text on the clipboard; throws when it cannot.
using ClipboardWriter = std::function<void(const QString& text)>;

extern const Provider<UrlLauncher> urlLauncherProvider;
extern const Provider<ClipboardWriter> clipboardProvider;

}  // namespace morvane
