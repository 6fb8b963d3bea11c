// The remembered folder is only a starting point: failures of the preferences store are
// ignored both when reading and when writing it.
#include "features/sharing/share/save_as.h"

#include <QFileInfo>

#include "features/sharing/share/file_writing.h"
#include "features/sharing/share/safe_file_name.h"

namespace morvane {

namespace {

// Asks for the path, writes through write, remembers the folder and offers to open it.
void saveThrough(const PageContext& context, PreferencesStore& preferences,
                 const FileServices& services, const AppLocalizations& texts,
                 const QString& fileName, std::function<void(const QString&)> write,
                 SaveAsDone done) {
  const auto folder = rememberedSaveFolder(preferences);
  const OpenPathFn openFolder = services.openFolder;
  services.saveDialog(
      context.page, safeFileName(fileName), folder,
      [context, &preferences, texts, write, openFolder, done](std::optional<QString> path) {
        if (!path) return done(false, nullptr);
        try {
          write(*path);
        } catch (...) {
          return done(false, std::current_exception());
        }
        rememberSaveFolder(preferences, *path);
        const QFileInfo saved(*path);
        if (context.showMessage) {
          const QString parent = saved.absolutePath();
          context.showMessage(
              QString::fromStdString(texts.savedFile(saved.fileName().toStdString())),
              QString::fromStdString(texts.openFolder()), [openFolder, parent] {
                if (openFolder) openFolder(parent);
              });
        }
        done(true, nullptr);
      });
}

}  // namespace

void saveAs(const PageContext& context, PreferencesStore& preferences, const FileServices& services,
            const AppLocalizations& texts, const QByteArray& bytes, const QString& fileName,
            SaveAsDone done) {
  saveThrough(
      context, preferences, services, texts, fileName,
      [bytes](const QString& path) { writeFileReplacing(path, bytes); }, std::move(done));
}

void saveFileAs(const PageContext& context, PreferencesStore& preferences,
                const FileServices& services, const AppLocalizations& texts, const QString& source,
                const QString& fileName, SaveAsDone done) {
  saveThrough(
      context, preferences, services, texts, fileName,
      [source](const QString& path) { copyFileReplacing(path, source); }, std::move(done));
}

}  // namespace morvane
