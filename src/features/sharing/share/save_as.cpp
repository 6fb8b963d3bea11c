// The remembered folder is only a starting point: failures of the preferences store are
// ignored both when reading and when writing it.
#include "features/sharing/share/save_as.h"

#include <QFileInfo>

#include "features/sharing/share/file_writing.h"
#include "features/sharing/share/safe_file_name.h"

namespace morvane {

void saveAs(const PageContext& context, PreferencesStore& preferences, const FileServices& services,
            const AppLocalizations& texts, const QByteArray& bytes, const QString& fileName,
            SaveAsDone done) {
  const auto folder = rememberedSaveFolder(preferences);
  const OpenPathFn openFolder = services.openFolder;
  services.saveDialog(
      context.page, safeFileName(fileName), folder,
      [context, &preferences, texts, bytes, openFolder, done](std::optional<QString> path) {
        if (!path) return done(false, nullptr);
        try {
          writeFileReplacing(*path, bytes);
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

}  // namespace morvane
