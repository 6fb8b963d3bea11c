// The two entries close the dialog with "share" or "save"; the choice is acted on only
// after the dialog has closed and only while the page is still on screen. While one
// question is open over a page, a second ask ends at once and returns the open one.
#include "features/sharing/share/save_or_share.h"

#include <QCommandLinkButton>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

#include "features/sharing/share/save_as.h"

namespace morvane {

namespace {

const QString kDialogKey = QStringLiteral("save-or-share");

QCommandLinkButton* entry(QDialog* dialog, const std::string& title, const std::string& hint,
                          const QIcon& icon, const char* key, const QString& choice,
                          const std::shared_ptr<QString>& chosen) {
  auto* button =
      new QCommandLinkButton(QString::fromStdString(title), QString::fromStdString(hint), dialog);
  button->setObjectName(key);
  button->setIcon(icon);
  QObject::connect(button, &QCommandLinkButton::clicked, dialog, [dialog, chosen, choice] {
    *chosen = choice;
    dialog->accept();
  });
  return button;
}

}  // namespace

QDialog* saveOrShare(const PageContext& context, PreferencesStore& preferences,
                     const FileServices& services, const AppLocalizations& texts,
                     const QByteArray& bytes, const QString& mimeType, const QString& fileName,
                     std::function<void()> done) {
  const auto finish = [done] {
    if (done) done();
  };
  if (!context.onScreen()) {
    finish();
    return nullptr;
  }
  // The second tap of a double click, whose file was made while the first one's was,
  // leaves the question already open over the page the only one.
  for (auto* open : context.page->findChildren<QDialog*>(kDialogKey, Qt::FindDirectChildrenOnly)) {
    if (!open->isVisible()) continue;
    finish();
    return open;
  }
  auto* dialog = new QDialog(context.page);
  dialog->setObjectName(kDialogKey);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(fileName);
  auto chosen = std::make_shared<QString>();
  auto* column = new QVBoxLayout(dialog);
  const QIcon shareIcon =
      QIcon::fromTheme("document-send", dialog->style()->standardIcon(QStyle::SP_ArrowForward));
  column->addWidget(
      entry(dialog, texts.share(), texts.shareHint(), shareIcon, "choose-share", "share", chosen));
  column->addWidget(entry(dialog, texts.saveAs(), texts.saveAsHint(),
                          dialog->style()->standardIcon(QStyle::SP_DialogSaveButton), "choose-save",
                          "save", chosen));

  QObject::connect(
      dialog, &QDialog::finished, dialog,
      [context, &preferences, services, texts, bytes, mimeType, fileName, chosen, finish](int) {
        if (chosen->isEmpty() || !context.onScreen()) return finish();
        const auto report = [context, finish](std::exception_ptr error) {
          if (error) context.reportError(error);
          finish();
        };
        try {
          if (*chosen == "save") {
            saveAs(context, preferences, services, texts, bytes, fileName,
                   [report](bool, std::exception_ptr error) { report(error); });
          } else {
            services.shareFile(context, bytes, fileName, mimeType, report);
          }
        } catch (...) {
          report(std::current_exception());
        }
      });
  dialog->open();
  return dialog;
}

}  // namespace morvane
