// The remembered folder is only a starting point: failures of the preferences store are
// ignored both when reading and when writing it.
#include "features/sharing/share/save_as.h"

#include <QFileInfo>

#include "features/sharing/share/file_writing.h"
#include "features/sharing/share/safe_file_name.h"

namespace morvane {

namespace {

// Writes the file at path, then calls ended on the UI thread: saved, or its failure, or
// neither when the write was cancelled.
using Ended = std::function<void(bool saved, std::exception_ptr error)>;
using Write = std::function<void(const QString& path, Ended ended)>;

// Asks for the path, writes through write, remembers the folder and offers to open it.
void saveThrough(const PageContext& context, PreferencesStore& preferences,
                 const FileServices& services, const AppLocalizations& texts,
                 const QString& fileName, Write write, SaveAsDone done, SavedAt savedAt = {}) {
  const auto folder = rememberedSaveFolder(preferences);
  const OpenPathFn openFolder = services.openFolder;
  const QString suggested = safeFileName(fileName);
  services.saveDialog(
      context.page, suggested, folder,
      [context, &preferences, texts, write, openFolder, done, suggested,
       savedAt](std::optional<QString> path) {
        if (!path) return done(false, nullptr);
        // A name typed without its ending is written with it, so it opens as its kind.
        const QString chosen = withSuggestedEnding(*path, suggested);
        write(chosen, [context, &preferences, texts, openFolder, done, chosen, savedAt](
                          bool written, std::exception_ptr error) {
          if (!written) return done(false, error);
          if (savedAt) savedAt(chosen);
          rememberSaveFolder(preferences, chosen);
          const QFileInfo saved(chosen);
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
      });
}

}  // namespace

void saveAs(const PageContext& context, PreferencesStore& preferences, const FileServices& services,
            const AppLocalizations& texts, const QByteArray& bytes, const QString& fileName,
            SaveAsDone done, SavedAt savedAt) {
  saveThrough(
      context, preferences, services, texts, fileName,
      [bytes](const QString& path, const Ended& ended) {
        try {
          writeFileReplacing(path, bytes);
        } catch (...) {
          return ended(false, std::current_exception());
        }
        ended(true, nullptr);
      },
      std::move(done), std::move(savedAt));
}

void saveFileAs(const PageContext& context, PreferencesStore& preferences,
                const FileServices& services, const AppLocalizations& texts, const QString& source,
                const QString& fileName, const WorkOffload& offload,
                std::shared_ptr<WorkProgress> progress, SaveAsDone done) {
  saveThrough(
      context, preferences, services, texts, fileName,
      [source, offload, progress](const QString& path, Ended ended) {
        // A cancel is caught where it happens, so that it never counts as a failure, even
        // when nobody is left to hear of it.
        const auto cancelled = std::make_shared<bool>(false);
        offload(
            [path, source, progress, cancelled] {
              try {
                copyFileReplacing(path, source, progress.get());
              } catch (const WorkCancelled&) {
                *cancelled = true;
              }
            },
            [cancelled, ended = std::move(ended)](std::exception_ptr error) {
              ended(!error && !*cancelled, error);
            });
      },
      std::move(done));
}

}  // namespace morvane
