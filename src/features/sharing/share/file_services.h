// The platform pieces that files leave through: the save dialog, sharing and opening a
// folder in the file browser. Each is a replaceable function so that another host or a
// test can put its own in place; the defaults are Qt's file dialog (opened with open()),
// the share stand-in (Linux has no share sheet) and the desktop's URL launcher.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "core/platform/preferences_store.h"
#include "features/sharing/share/page_context.h"
#include "l10n/app_localizations.h"

namespace morvane {

inline constexpr const char* kSaveFolderKey = "save_folder";

// The chosen path as the dialog gives it, or none when cancelled.
using SaveDialogDone = std::function<void(std::optional<QString>)>;
using SaveDialogFn =
    std::function<void(QWidget* parent, const QString& suggestedName,
                       const std::optional<QString>& initialFolder, SaveDialogDone done)>;
// No error when shared, or when the user dropped the sharing.
using ShareDone = std::function<void(std::exception_ptr)>;
using ShareFileFn =
    std::function<void(const PageContext& context, const QByteArray& bytes, const QString& fileName,
                       const QString& mimeType, ShareDone done)>;
using OpenPathFn = std::function<void(const QString& path)>;

struct FileServices {
  SaveDialogFn saveDialog;
  ShareFileFn shareFile;
  OpenPathFn openFolder;
};

// The file types the save dialog offers for a name: for "x.csv" the one type "CSV (*.csv)",
// for a name without "." none.
QStringList saveDialogFileTypes(const QString& fileName);

// The path chosen in a save dialog with the suggested name's ending when it has none of its
// own: "sharma-backup" for "Shop 2025-02-10.billingbackup" is "sharma-backup.billingbackup".
QString withSuggestedEnding(const QString& chosen, const QString& suggestedName);

// The folder a save dialog opens in: the remembered one while it exists, else the
// person's Documents folder (their home folder when there is none), never the program's
// working folder.
QString firstSaveFolder(const std::optional<QString>& remembered);

// Qt's save dialog over parent, starting in firstSaveFolder, suggesting the name.
void qtSaveDialog(QWidget* parent, const QString& suggestedName,
                  const std::optional<QString>& initialFolder, SaveDialogDone done);

// Opens a folder (or a file, with its default application) through the URL launcher.
void openWithDesktop(const QString& path);

// The folder of the last save, none when missing or when the store fails.
std::optional<QString> rememberedSaveFolder(const PreferencesStore& preferences);
// Remembers the folder of a saved file; a failure of the store is ignored.
void rememberSaveFolder(PreferencesStore& preferences, const QString& savedPath);

// The defaults of this platform over the computer's preferences, with the page texts of
// the share stand-in's message.
FileServices defaultFileServices(std::shared_ptr<PreferencesStore> preferences,
                                 AppLocalizations texts);

}  // namespace morvane
