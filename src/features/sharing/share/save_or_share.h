// The one way a file leaves the system: a small dialog titled with the file name asks
// whether to share it or save it as, then hands it to the share service or to saveAs.
// Dismissing the question does nothing; failures go to the calling page. Never throws.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>

#include "core/platform/preferences_store.h"
#include "features/sharing/share/file_services.h"
#include "features/sharing/share/page_context.h"
#include "l10n/app_localizations.h"

namespace morvane {

// Opens the question over the page and returns it (deleted when closed), or null when the
// page is gone. done, when given, runs once when the flow has ended in any way. The
// preferences store must outlive the dialogs (it is the computer's one store).
QDialog* saveOrShare(const PageContext& context, PreferencesStore& preferences,
                     const FileServices& services, const AppLocalizations& texts,
                     const QByteArray& bytes, const QString& mimeType, const QString& fileName,
                     std::function<void()> done = {});

}  // namespace morvane
