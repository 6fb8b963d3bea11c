// Saving a file where the user chooses: the save dialog starts in the folder of the last
// save ("save_folder"), the bytes replace any file at the chosen path (whole or not at all),
// the folder is remembered and the page's message bar offers to open it. Cancelling is no
// failure; a failure to write reaches the caller through done.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include "core/platform/preferences_store.h"
#include "core/progress/work_progress.h"
#include "features/sharing/share/file_services.h"
#include "features/sharing/share/page_context.h"
#include "l10n/app_localizations.h"

namespace morvane {

// saved is false when the dialog was cancelled or the write failed (error then set).
using SaveAsDone = std::function<void(bool saved, std::exception_ptr error)>;

// Told the path a file was written at, before done.
using SavedAt = std::function<void(const QString& path)>;

// The file name is made safe before the dialog suggests it; a name typed without an ending
// gets the suggested name's. The preferences store must outlive the dialog (it is the
// computer's one store, kept for the run).
void saveAs(const PageContext& context, PreferencesStore& preferences, const FileServices& services,
            const AppLocalizations& texts, const QByteArray& bytes, const QString& fileName,
            SaveAsDone done, SavedAt savedAt = {});

// Runs work off the UI thread, then ended (with its failure, or null) on the UI thread.
using WorkOffload =
    std::function<void(std::function<void()> work, std::function<void(std::exception_ptr)> ended)>;

// The same for a file already on disk (a large export): the file at source is copied to the
// chosen path by offload and left where it is. A cancel on progress stops the copy with
// nothing at the chosen path and is no failure (saved false, no error).
void saveFileAs(const PageContext& context, PreferencesStore& preferences,
                const FileServices& services, const AppLocalizations& texts, const QString& source,
                const QString& fileName, const WorkOffload& offload,
                std::shared_ptr<WorkProgress> progress, SaveAsDone done);

}  // namespace morvane
