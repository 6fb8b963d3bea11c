// The default platform pieces. The share stand-in saves into the remembered folder
// without asking (never over an existing file) and offers to open what it saved; with
// no folder remembered yet it asks where, through the save dialog.
#include "features/sharing/share/file_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "features/sharing/share/file_writing.h"
#include "features/sharing/share/safe_file_name.h"

namespace morvane {

// Only the part after the last dot counts, so "a.tar.gz" offers "GZ (*.gz)".
QStringList saveDialogFileTypes(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {};
  const QString extension = fileName.mid(dot + 1);
  // Both values go into one arg call, so a "%1" inside the extension is not taken for a
  // placeholder.
  return {QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension)};
}

// An ending the user typed is kept, even another one: "shop.txt" stays as it is for a suggested
// "x.csv". An empty path also comes back unchanged, so it never turns into a bare ending.
QString withSuggestedEnding(const QString& chosen, const QString& suggestedName) {
  const QString ending = QFileInfo(suggestedName).suffix();
  if (ending.isEmpty() || chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
  // A name typed with a dot at its end gets no second one: "backup." becomes "backup.csv".
  return chosen + (chosen.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + ending;
}

QString firstSaveFolder(const std::optional<QString>& remembered) {
  if (remembered && !remembered->isEmpty() && QDir(*remembered).exists()) return *remembered;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// Returns as soon as the dialog is shown; done is called later from the event loop. Whatever the
// callback uses must therefore be held by value or outlive the dialog.
void qtSaveDialog(QWidget* parent, const QString& suggestedName,
                  const std::optional<QString>& initialFolder, SaveDialogDone done) {
  auto* dialog = new QFileDialog(parent);
  dialog->setObjectName("save-dialog");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDirectory(firstSaveFolder(initialFolder));
  const QStringList types = saveDialogFileTypes(suggestedName);
  if (!types.isEmpty()) dialog->setNameFilters(types);
  // The dialog adds the ending to a name typed without one before it asks whether to replace
  // an existing file, so the file it asks about is the one that is written.
  dialog->setDefaultSuffix(QFileInfo(suggestedName).suffix());
  dialog->selectFile(suggestedName);
  // The path and the result arrive in two separate signals. Both handlers share this holder, which
  // the first fills and the second reads once the dialog has finished.
  auto chosen = std::make_shared<std::optional<QString>>();
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                   [chosen](const QString& path) { *chosen = path; });
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [chosen, done = std::move(done)](int result) {
                     // Anything but an accepted dialog reports no path.
                     if (done) done(result == QDialog::Accepted ? *chosen : std::nullopt);
                   });
  dialog->open();
}

// fromLocalFile encodes the path, so a "#" or a blank in a folder name is not read as part of the
// URL's syntax.
void openWithDesktop(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

std::optional<QString> rememberedSaveFolder(const PreferencesStore& preferences) {
  try {
    const auto folder = preferences.getString(kSaveFolderKey);
    if (folder && !folder->empty()) return QString::fromStdString(*folder);
  } catch (...) {
    // An unreadable store counts as no folder.
  }
  return std::nullopt;
}

void rememberSaveFolder(PreferencesStore& preferences, const QString& savedPath) {
  try {
    // The folder is stored, not the file: "/home/a/bills/x.pdf" leaves "/home/a/bills".
    preferences.setString(kSaveFolderKey, QFileInfo(savedPath).absolutePath().toStdString());
  } catch (...) {
    // Not remembering the folder only costs the user a click next time.
  }
}

namespace {

// Without a message bar nothing is offered and the saved file simply stays. The action runs after
// this returns, so it holds its own copies of the path and the opener.
void offerToOpen(const PageContext& context, const AppLocalizations& texts, const QString& path,
                 const OpenPathFn& open) {
  if (!context.showMessage) return;
  const QString name = QFileInfo(path).fileName();
  context.showMessage(QString::fromStdString(texts.savedFile(name.toStdString())),
                      QString::fromStdString(texts.openDocument()), [open, path] { open(path); });
}

}  // namespace

FileServices defaultFileServices(std::shared_ptr<PreferencesStore> preferences,
                                 AppLocalizations texts) {
  FileServices services;
  services.saveDialog = qtSaveDialog;
  services.openFolder = openWithDesktop;
  // The store is captured as a shared pointer, which keeps it alive while this function or an open
  // dialog still needs it.
  services.shareFile = [preferences, texts](const PageContext& context, const QByteArray& bytes,
                                            const QString& fileName, const QString& /*mimeType*/,
                                            ShareDone done) {
    const QString name = safeFileName(fileName);
    const auto folder = rememberedSaveFolder(*preferences);
    // A remembered folder may have been deleted or unplugged since; then the dialog asks again.
    if (folder && QDir(*folder).exists()) {
      try {
        // The returned path can differ from the name asked for, such as "a (2).pdf" when "a.pdf"
        // exists, so the message must use it.
        const QString path = writeNewFileIn(*folder, name, bytes);
        offerToOpen(context, texts, path, openWithDesktop);
      } catch (...) {
        // A failed write in the remembered folder is reported as it is, without going on to the
        // dialog.
        done(std::current_exception());
        return;
      }
      done(nullptr);
      return;
    }
    qtSaveDialog(context.page, name, std::nullopt,
                 [context, preferences, texts, bytes, done](std::optional<QString> path) {
                   // Cancelling ends without an error, as ShareDone expects.
                   if (!path) return done(nullptr);
                   try {
                     writeFileReplacing(*path, bytes);
                   } catch (...) {
                     return done(std::current_exception());
                   }
                   // Remembered only after the write succeeded, so a folder that cannot be written
                   // to does not become the place for later shares, which save without asking.
                   rememberSaveFolder(*preferences, *path);
                   offerToOpen(context, texts, *path, openWithDesktop);
                   done(nullptr);
                 });
  };
  return services;
}

}  // namespace morvane
