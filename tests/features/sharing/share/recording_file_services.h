// File services for tests: a save dialog that records what it was opened with and
// answers with a path set by the test (none: cancelled), a share that records its file,
// and a folder opener that records the folder; plus a page context that records errors
// and messages.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "features/sharing/share/file_services.h"
#include "features/sharing/share/page_context.h"

namespace morvane {

struct FileRecorder {
  struct DialogCall {
    QString name;
    std::optional<QString> folder;
  };
  struct Shared {
    QByteArray bytes;
    QString name;
    QString mimeType;
  };
  struct Message {
    QString text;
    QString action;
    std::function<void()> run;
  };

  std::optional<QString> answer;
  std::exception_ptr shareFailure;
  std::vector<DialogCall> dialogCalls;
  std::vector<Shared> shared;
  std::vector<QString> openedFolders;
  std::vector<std::string> errors;
  std::vector<Message> messages;

  FileServices services() {
    FileServices s;
    s.saveDialog = [this](QWidget*, const QString& name, const std::optional<QString>& folder,
                          SaveDialogDone done) {
      dialogCalls.push_back({name, folder});
      done(answer);
    };
    s.shareFile = [this](const PageContext&, const QByteArray& bytes, const QString& name,
                         const QString& mime, ShareDone done) {
      shared.push_back({bytes, name, mime});
      done(shareFailure);
    };
    s.openFolder = [this](const QString& folder) { openedFolders.push_back(folder); };
    return s;
  }

  PageContext context(QWidget* page) {
    PageContext c;
    c.page = page;
    c.showError = [this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        errors.push_back(e.what());
      }
    };
    c.showMessage = [this](const QString& text, const QString& action, std::function<void()> run) {
      messages.push_back({text, action, std::move(run)});
    };
    return c;
  }
};

}  // namespace morvane
