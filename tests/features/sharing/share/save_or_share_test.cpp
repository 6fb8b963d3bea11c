// The share-or-save question and the share stand-in of this platform.
#include "features/sharing/share/save_or_share.h"

#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "features/sharing/share/file_writing.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/in_memory_preferences_store.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// Opens the share-or-save question over a page, clicks its entries by object name and checks what
// reached the share, the save dialog and the error display, and how often the flow reported its
// end. Flow bundles the page, store and recorder that one question needs, so each test starts from
// fresh state. The ShareStandIn tests use the real services of defaultFileServices and take only
// the page context from the recorder; there a share becomes a save into the remembered folder, or
// a save dialog when none is remembered.
QString qpath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The recorder's callbacks and the done callback point into this object, so it has to stay in
// place and outlive the question it opened.
struct Flow {
  QWidget page;
  InMemoryPreferencesStore store;
  FileRecorder recorder;
  AppLocalizations texts = lookupAppLocalizations("en");
  int done = 0;

  // Returns while the question is still open; done grows only when that flow ends. Set
  // recorder.answer or shareFailure before clicking an entry.
  QDialog* ask(const QByteArray& bytes, const QString& mime, const QString& name) {
    return saveOrShare(recorder.context(&page), store, recorder.services(), texts, bytes, mime,
                       name, [this] { ++done; });
  }
};

// Looks up by object name and not by text, so it does not depend on the language; gives null when
// there is no such entry.
QCommandLinkButton* entry(QDialog* dialog, const char* key) {
  return dialog->findChild<QCommandLinkButton*>(key);
}

TEST(SaveOrShare, AsksWithTheFileNameAndTwoEntries) {
  Flow flow;
  QDialog* dialog = flow.ask("x", "text/csv", "items.csv");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "items.csv");
  ASSERT_NE(entry(dialog, "choose-share"), nullptr);
  EXPECT_EQ(entry(dialog, "choose-share")->text(), "Share");
  EXPECT_EQ(entry(dialog, "choose-share")->description(), "WhatsApp, email and other apps");
  ASSERT_NE(entry(dialog, "choose-save"), nullptr);
  EXPECT_EQ(entry(dialog, "choose-save")->text(), "Save as…");
  EXPECT_EQ(entry(dialog, "choose-save")->description(),
            "Keep the file in a folder on this computer");
  dialog->reject();
}

TEST(SaveOrShare, DismissingTheQuestionWritesAndSharesNothing) {
  Flow flow;
  flow.ask("x", "text/csv", "items.csv")->reject();
  EXPECT_TRUE(flow.recorder.shared.empty());
  EXPECT_TRUE(flow.recorder.dialogCalls.empty());
  EXPECT_TRUE(flow.recorder.errors.empty());
  // Dismissing still ends the flow, so whoever waits for the done callback is released exactly
  // once.
  EXPECT_EQ(flow.done, 1);
}

TEST(SaveOrShare, ASecondAskOverAPageStillAskingEndsAtOnceWithTheOpenQuestion) {
  Flow flow;
  QDialog* first = flow.ask("x", "text/csv", "items.csv");
  ASSERT_NE(first, nullptr);
  // The open question is returned again, so two dialogs never stack over this page.
  EXPECT_EQ(flow.ask("x", "text/csv", "items.csv"), first);
  EXPECT_EQ(flow.page.findChildren<QDialog*>("save-or-share").size(), 1);
  EXPECT_EQ(flow.done, 1) << "the second flow has ended";
  entry(first, "choose-share")->click();
  EXPECT_EQ(flow.recorder.shared.size(), 1u);
  // One end came from the second ask, the other from the share just clicked.
  EXPECT_EQ(flow.done, 2);
  QDialog* next = flow.ask("x", "text/csv", "items.csv");
  EXPECT_NE(next, nullptr);
  // An answered question is not reused; asking again builds a new dialog.
  EXPECT_NE(next, first);
  next->reject();
}

TEST(SaveOrShare, ShareHandsTheFileOverWithItsTypeAndShowsAFailure) {
  // "file.x" has an ending that fits none of these types, so the type received must be the one
  // passed in.
  for (const char* mime :
       {"application/pdf", "text/csv",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "application/zip"}) {
    Flow flow;
    entry(flow.ask("bytes", mime, "file.x"), "choose-share")->click();
    ASSERT_EQ(flow.recorder.shared.size(), 1u) << mime;
    EXPECT_EQ(flow.recorder.shared[0].mimeType, mime);
    EXPECT_EQ(flow.recorder.shared[0].name, "file.x");
    EXPECT_EQ(flow.recorder.shared[0].bytes, "bytes");
    EXPECT_TRUE(flow.recorder.dialogCalls.empty());
    EXPECT_EQ(flow.done, 1);
  }
  Flow failing;
  // The recorder still notes the share but hands this error to its completion; the flow must pass
  // it on to showError, which keeps the text "disk full".
  failing.recorder.shareFailure = std::make_exception_ptr(FileWriteError("disk full"));
  entry(failing.ask("bytes", "text/csv", "items.csv"), "choose-share")->click();
  EXPECT_EQ(failing.recorder.errors, std::vector<std::string>{"disk full"});
}

TEST(SaveOrShare, SaveGoesThroughTheSaveDialogAndAWriteFailureIsShown) {
  TemporaryFolder folder;
  Flow flow;
  flow.recorder.answer = qpath(folder.path() / "items.csv");
  entry(flow.ask("a,b\n", "text/csv", "items.csv"), "choose-save")->click();
  ASSERT_EQ(flow.recorder.dialogCalls.size(), 1u);
  EXPECT_TRUE(QFile::exists(qpath(folder.path() / "items.csv")));
  EXPECT_TRUE(flow.recorder.errors.empty());
  EXPECT_EQ(flow.done, 1);

  Flow failing;
  // The folder "no" does not exist, so the dialog succeeds and the write after it fails.
  failing.recorder.answer = qpath(folder.path() / "no" / "items.csv");
  entry(failing.ask("a,b\n", "text/csv", "items.csv"), "choose-save")->click();
  EXPECT_EQ(failing.recorder.errors.size(), 1u);
}

TEST(ShareStandIn, SavesIntoTheRememberedFolderWithoutOverwriting) {
  TemporaryFolder folder;
  QWidget page;
  auto store = std::make_shared<InMemoryPreferencesStore>();
  // With a folder remembered, the share writes there without opening a dialog.
  store->setString(kSaveFolderKey, folder.path().string());
  const FileServices services = defaultFileServices(store, lookupAppLocalizations("en"));
  FileRecorder recorder;

  std::vector<std::exception_ptr> results;
  // Both passes use one name: the first content takes RCT-0001.pdf, the second finds it taken and
  // goes to "RCT-0001 (2).pdf".
  for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second")}) {
    services.shareFile(recorder.context(&page), bytes, "RCT-0001.pdf", "application/pdf",
                       [&](std::exception_ptr error) { results.push_back(error); });
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0]);
  EXPECT_FALSE(results[1]);
  QFile first(qpath(folder.path() / "RCT-0001.pdf"));
  QFile second(qpath(folder.path() / "RCT-0001 (2).pdf"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), "first");
  EXPECT_EQ(second.readAll(), "second");
  ASSERT_EQ(recorder.messages.size(), 2u);
  // The message must name the file as written, with its number, or the user would look for the
  // wrong one.
  EXPECT_EQ(recorder.messages[1].text, "Saved RCT-0001 (2).pdf");
  EXPECT_EQ(recorder.messages[1].action, "Open");
}

TEST(ShareStandIn, WithoutARememberedFolderItAsksWhere) {
  QWidget page;
  page.show();
  auto store = std::make_shared<InMemoryPreferencesStore>();
  const FileServices services = defaultFileServices(store, lookupAppLocalizations("en"));
  FileRecorder recorder;
  int calls = 0;
  // The store is empty, so the share has to ask for a place first; it completes only when that
  // dialog ends.
  services.shareFile(recorder.context(&page), "x", "a/b.csv", "text/csv",
                     [&](std::exception_ptr error) {
                       ++calls;
                       EXPECT_FALSE(error);
                     });
  auto* dialog = page.findChild<QFileDialog*>("save-dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV (*.csv)"});
  EXPECT_EQ(calls, 0);
  // Cancelling completes the share without an error and without a message, as the lambda above and
  // the check below confirm.
  dialog->reject();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
}  // namespace morvane
