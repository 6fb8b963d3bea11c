// Saving a file where the user chooses, with the remembered folder.
#include "features/sharing/share/save_as.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "features/sharing/share/file_writing.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/in_memory_preferences_store.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// Drives saveAs and saveFileAs with a FileRecorder for the dialog and folder opener, an in-memory
// store for the remembered folder and real files in a temporary folder, then reads back the disk,
// the store and the recorded messages. The recorder answers inside the saveDialog call, so each
// outcome can be checked as soon as the save returns. recorder.answer has to be set before a save;
// left unset, it counts as a cancel. The QtSaveDialog tests open the real dialog instead, find it
// by object name under the page and drive it from code.
QString qpath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// A file that cannot be opened gives an empty array, the same as an empty file, so comparing two
// paths only proves something when one is known to have content.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Counts completions so that a callback run twice, or not at all, shows up. A cancel is saved ==
// false with a null error; a failure is saved == false with the error set.
struct SaveResult {
  int calls = 0;
  bool saved = false;
  std::exception_ptr error;
};

// The returned callback holds a reference, so result must outlive the save; the tests declare it
// as a local before the call.
SaveAsDone into(SaveResult& result) {
  return [&result](bool saved, std::exception_ptr error) {
    ++result.calls;
    result.saved = saved;
    result.error = error;
  };
}

TEST(SaveAs, WritesTheFileRemembersItsFolderAndOffersToOpenIt) {
  TemporaryFolder folder;
  QWidget page;
  InMemoryPreferencesStore store;
  FileRecorder recorder;
  const AppLocalizations texts = lookupAppLocalizations("en");
  const QString target = qpath(folder.path() / "items.csv");
  recorder.answer = target;

  SaveResult first;
  saveAs(recorder.context(&page), store, recorder.services(), texts, "a,b\n", "items.csv",
         into(first));
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(first.saved);
  EXPECT_EQ(contentsOf(target), "a,b\n");
  ASSERT_EQ(recorder.dialogCalls.size(), 1u);
  EXPECT_EQ(recorder.dialogCalls[0].name, "items.csv");
  EXPECT_FALSE(recorder.dialogCalls[0].folder.has_value()) << "a first save has no folder";
  // The key holds the folder and not the file: for <folder>/items.csv it is <folder>.
  EXPECT_EQ(store.getString(kSaveFolderKey), folder.path().string());

  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].text, "Saved items.csv");
  EXPECT_EQ(recorder.messages[0].action, "Open folder");
  // Plays the user's click on the message's action; the recorder notes the folder without opening
  // anything.
  recorder.messages[0].run();
  ASSERT_EQ(recorder.openedFolders.size(), 1u);
  EXPECT_EQ(recorder.openedFolders[0], qpath(folder.path()));

  // The next save starts there and replaces what the user chose to overwrite.
  SaveResult second;
  saveAs(recorder.context(&page), store, recorder.services(), texts, "c\n", "items.csv",
         into(second));
  ASSERT_EQ(recorder.dialogCalls.size(), 2u);
  // The folder is an optional, so a missing one compares unequal and fails here without being
  // dereferenced.
  EXPECT_EQ(recorder.dialogCalls[1].folder, qpath(folder.path()));
  EXPECT_EQ(contentsOf(target), "c\n");
}

// A name typed without an ending is written with the ending of its kind, and the caller
// and the message name the file as written; a name typed with an ending of its own keeps it.
TEST(SaveAs, ANameTypedWithoutItsEndingGetsIt) {
  TemporaryFolder folder;
  QWidget page;
  InMemoryPreferencesStore store;
  FileRecorder recorder;
  const AppLocalizations texts = lookupAppLocalizations("en");
  struct Case {
    const char* typed;
    const char* suggested;
    const char* written;
  };
  // The ending comes from the suggested name: "sharma-backup" has none and takes ".billingbackup",
  // while "notes.txt" keeps ".txt" although ".xlsx" was suggested.
  for (const Case& c :
       {Case{"sharma-backup", "Shop 2026-12-29.billingbackup", "sharma-backup.billingbackup"},
        Case{"passbook_cash", "passbook-cash.xlsx", "passbook_cash.xlsx"},
        Case{"notes.txt", "passbook-cash.xlsx", "notes.txt"}}) {
    SCOPED_TRACE(c.typed);
    recorder.answer = qpath(folder.path() / c.typed);
    // One recorder serves all the cases, so messages left from the case before would break the
    // count of one below.
    recorder.messages.clear();
    QString at;
    SaveResult result;
    // The last argument receives the path as written, which can differ from recorder.answer:
    // "passbook_cash" is answered and "passbook_cash.xlsx" reported.
    saveAs(recorder.context(&page), store, recorder.services(), texts, "b", c.suggested,
           into(result), [&at](const QString& path) { at = path; });
    EXPECT_TRUE(result.saved);
    const QString written = qpath(folder.path() / c.written);
    EXPECT_EQ(at, written);
    EXPECT_EQ(contentsOf(written), "b");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, QStringLiteral("Saved ") + c.written);
  }
  // The ending must be added before writing, so no file may appear under the bare name as well.
  EXPECT_FALSE(QFile::exists(qpath(folder.path() / "sharma-backup")));
}

TEST(SaveAs, CancellingWritesNothingAndShowsNothing) {
  QWidget page;
  InMemoryPreferencesStore store;
  // A folder is stored beforehand so that the later check shows a cancel keeps the old value, not
  // just that it stores nothing.
  store.setString(kSaveFolderKey, "/somewhere");
  FileRecorder recorder;
  SaveResult result;
  // The recorder has no answer set, so its dialog reports a cancel. The slash in the suggested
  // name must already be "_" when the dialog receives it.
  saveAs(recorder.context(&page), store, recorder.services(), lookupAppLocalizations("en"), "x",
         "statement-क्षत्रिय / A..B.pdf", into(result));
  EXPECT_EQ(result.calls, 1);
  EXPECT_FALSE(result.saved);
  EXPECT_FALSE(result.error);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(store.getString(kSaveFolderKey), "/somewhere");
  ASSERT_EQ(recorder.dialogCalls.size(), 1u);
  EXPECT_EQ(recorder.dialogCalls[0].name.toStdString(), "statement-क्षत्रिय _ A..B.pdf");
}

TEST(SaveAs, AFailedWriteReachesTheCallerWhileStoreFailuresAreIgnored) {
  TemporaryFolder folder;
  QWidget page;
  InMemoryPreferencesStore store;
  FileRecorder recorder;
  const AppLocalizations texts = lookupAppLocalizations("en");

  // The folder "missing" is not created, so the write itself fails after the dialog has given a
  // path.
  recorder.answer = qpath(folder.path() / "missing" / "x.pdf");
  SaveResult failed;
  saveAs(recorder.context(&page), store, recorder.services(), texts, "x", "x.pdf", into(failed));
  EXPECT_FALSE(failed.saved);
  ASSERT_TRUE(failed.error);
  EXPECT_THROW(std::rethrow_exception(failed.error), FileWriteError);
  // Remembering the folder and showing the message belong to a successful write, so a failed one
  // must leave neither behind.
  EXPECT_FALSE(store.contains(kSaveFolderKey));
  EXPECT_TRUE(recorder.messages.empty());

  // From here the store refuses writes. The file still reaches the disk, so the save has to count
  // as done with no error.
  store.failWrites(true);
  recorder.answer = qpath(folder.path() / "x.pdf");
  SaveResult saved;
  saveAs(recorder.context(&page), store, recorder.services(), texts, "x", "x.pdf", into(saved));
  EXPECT_TRUE(saved.saved);
  EXPECT_FALSE(saved.error);
}

TEST(QtSaveDialog, OffersTheNamesTypeStartsInTheFolderAndCancelGivesNone) {
  // The type is taken from the last dot: "backup.2024.zip" offers ZIP and not 2024. A name without
  // a dot gives an empty list.
  EXPECT_EQ(saveDialogFileTypes("items.csv"), QStringList{"CSV (*.csv)"});
  EXPECT_EQ(saveDialogFileTypes("backup.2024.zip"), QStringList{"ZIP (*.zip)"});
  EXPECT_TRUE(saveDialogFileTypes("notes").isEmpty());

  TemporaryFolder folder;
  QWidget page;
  page.show();
  int calls = 0;
  // Starts with a value, so the final check proves that the callback delivered none, not that it
  // never ran.
  std::optional<QString> chosen = QString("unset");
  // The call returns while the dialog is still open; the callback runs when the dialog ends, which
  // lets the test inspect it in between.
  qtSaveDialog(&page, "items.csv", qpath(folder.path()), [&](std::optional<QString> path) {
    ++calls;
    chosen = path;
  });
  auto* dialog = page.findChild<QFileDialog*>("save-dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->directory().absolutePath(), qpath(folder.path()));
  EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV (*.csv)"});
  dialog->reject();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(chosen.has_value());
}

TEST(QtSaveDialog, ANameTypedWithoutItsEndingIsAskedAboutAsTheFileThatWouldBeReplaced) {
  TemporaryFolder folder;
  const QString existing = qpath(folder.path()) + "/items.csv";
  // The file must exist before the dialog is accepted, otherwise there is nothing to ask about
  // replacing.
  writeFileReplacing(existing, QByteArray("kept"));
  QWidget page;
  page.show();
  int calls = 0;
  qtSaveDialog(&page, "items.csv", qpath(folder.path()), [&](std::optional<QString>) { ++calls; });
  auto* dialog = page.findChild<QFileDialog*>("save-dialog");
  ASSERT_NE(dialog, nullptr);

  QString question;
  // A message box opened during accept blocks until it is answered, so the answer is queued first;
  // the timer then fires inside the box's own event loop.
  QTimer::singleShot(0, [&] {
    // Without a box the lambda does nothing, question stays empty and the check on its text fails.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      question = box->text();
      box->button(QMessageBox::No)->click();
    }
  });
  dialog->selectFile("items");
  // accept is a protected slot of QFileDialog, so it is invoked by name through the meta-object
  // system.
  QMetaObject::invokeMethod(dialog, "accept");

  EXPECT_TRUE(question.contains("items.csv")) << question.toStdString();
  // Answering No returns to the open dialog, so the callback must not have run yet.
  EXPECT_EQ(calls, 0);
  QFile kept(existing);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("kept"));
  // Ends the dialog while calls, which its callback refers to, is still alive.
  dialog->reject();
}

TEST(QtSaveDialog, WithoutAUsableRememberedFolderStartsInTheDocumentsFolder) {
  TemporaryFolder folder;
  const QString documents = qpath(folder.path() / "Documents");
  ASSERT_TRUE(QDir().mkpath(documents));
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", qpath(folder.path()).toUtf8());
  // Confirms that the changed HOME really moves the documents location; the checks in the loop
  // mean nothing without it.
  ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
  QWidget page;
  page.show();
  // Covers no remembered folder and one that is remembered but does not exist on disk.
  for (const std::optional<QString>& remembered :
       {std::optional<QString>(), std::optional<QString>(qpath(folder.path() / "gone"))}) {
    qtSaveDialog(&page, "items.csv", remembered, [](std::optional<QString>) {});
    auto* dialog = page.findChild<QFileDialog*>("save-dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directory().absolutePath(), documents)
        << remembered.value_or("none").toStdString();
    // The rejected dialog may still be a child of the page on the next pass; renaming it makes
    // findChild return the new one.
    dialog->setObjectName("closed");
    dialog->reject();
  }
  // The environment belongs to the whole process, so later tests would otherwise look in the
  // temporary folder.
  qputenv("HOME", home);
}

// A file on disk is copied by the offload given; a cancel on the way leaves what was at the
// chosen name, says nothing and keeps no folder.
TEST(SaveAs, AFileOnDiskIsCopiedWholeOrNotAtAll) {
  TemporaryFolder folder;
  QWidget page;
  InMemoryPreferencesStore store;
  FileRecorder recorder;
  const QString source = qpath(folder.path() / "made.zip");
  writeFileReplacing(source, QByteArray(3 << 20, 'z'));
  const QString target = qpath(folder.path() / "chosen.zip");
  writeFileReplacing(target, "earlier");
  recorder.answer = target;
  int offloaded = 0;
  // Runs the work on the calling thread and reports its end at once, so the result is ready when
  // saveFileAs returns and no waiting is needed.
  const WorkOffload inline_ = [&offloaded](std::function<void()> work,
                                           std::function<void(std::exception_ptr)> ended) {
    ++offloaded;
    work();
    ended(nullptr);
  };

  const auto cancelled = std::make_shared<WorkProgress>();
  // Cancelled before the copy starts, which makes the outcome independent of timing.
  cancelled->cancel();
  SaveResult stopped;
  saveFileAs(recorder.context(&page), store, recorder.services(), lookupAppLocalizations("en"),
             source, "chosen.zip", inline_, cancelled, into(stopped));
  EXPECT_EQ(offloaded, 1);
  EXPECT_EQ(stopped.calls, 1);
  EXPECT_FALSE(stopped.saved);
  // A cancelled copy reports the same result as a cancelled dialog: not saved, no error.
  EXPECT_FALSE(stopped.error);
  EXPECT_EQ(contentsOf(target), "earlier");
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_FALSE(store.getString(kSaveFolderKey).has_value());

  SaveResult copied;
  // A fresh WorkProgress is needed, because the first one stays cancelled.
  saveFileAs(recorder.context(&page), store, recorder.services(), lookupAppLocalizations("en"),
             source, "chosen.zip", inline_, std::make_shared<WorkProgress>(), into(copied));
  EXPECT_EQ(offloaded, 2);
  EXPECT_TRUE(copied.saved);
  EXPECT_EQ(contentsOf(target), contentsOf(source));
  EXPECT_EQ(recorder.messages.size(), 1u);
}

}  // namespace
}  // namespace morvane
