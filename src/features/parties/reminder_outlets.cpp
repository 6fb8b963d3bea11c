/*
 * Supplies the default ways out for a reminder: a launcher that reports by its result whether the
 * link opened, and a clipboard writer that throws on failure. The sending code picks them up
 * through their providers.
 */
#include "features/parties/reminder_outlets.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <stdexcept>

namespace morvane {

const Provider<UrlLauncher> urlLauncherProvider("urlLauncherProvider", [](Ref&) -> UrlLauncher {
  return [](const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
  };
});

const Provider<ClipboardWriter> clipboardProvider("clipboardProvider", [](Ref&) -> ClipboardWriter {
  return [](const QString& text) {
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) throw std::runtime_error("No clipboard");
    board->setText(text);
  };
});

}  // namespace morvane
