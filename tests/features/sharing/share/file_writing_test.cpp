// Files the person saves or shares hold the business's figures: each is made readable by
// its owner only, whatever the umask and whatever mode a file it replaces had, and a
// name made from a long party name is one the file system takes.
#include "features/sharing/share/file_writing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "features/sharing/share/file_services.h"
#include "features/sharing/share/recording_file_services.h"
#include "features/sharing/share/safe_file_name.h"
#include "l10n/app_localizations.h"
#include "support/in_memory_preferences_store.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

QString qpath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The umask a shop's computer usually has, for the length of a test.
class CommonUmask {
 public:
  CommonUmask() : earlier_(::umask(022)) {}
  ~CommonUmask() { ::umask(earlier_); }

 private:
  mode_t earlier_;
};

mode_t modeOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.toStdString().c_str(), &info), 0) << path.toStdString();
  return info.st_mode & 0777;
}

TEST(FileWriting, EverySavedCopyIsItsOwnersOnly) {
  const CommonUmask umask;
  TemporaryFolder folder;
  const QString fresh = qpath(folder.path() / "backup.billingbackup");
  writeFileReplacing(fresh, "bytes");
  EXPECT_EQ(modeOf(fresh), 0600u);

  // A file the person chose to replace keeps no wider rights than a new one.
  const QString earlier = qpath(folder.path() / "export.zip");
  {
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  ASSERT_EQ(::chmod(earlier.toStdString().c_str(), 0644), 0);
  copyFileReplacing(earlier, fresh);
  EXPECT_EQ(modeOf(earlier), 0600u);
  QFile copied(earlier);
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  EXPECT_EQ(copied.readAll(), "bytes");

  const QString first = writeNewFileIn(qpath(folder.path()), "INV-0001.pdf", "pdf");
  const QString second = writeNewFileIn(qpath(folder.path()), "INV-0001.pdf", "pdf");
  EXPECT_EQ(QFileInfo(second).fileName(), "INV-0001 (2).pdf");
  EXPECT_EQ(modeOf(first), 0600u);
  EXPECT_EQ(modeOf(second), 0600u);
}

// The share stand-in saves into the remembered folder under the name it was given; a
// statement of a party with a long Hindi name is saved, and saved again beside it.
TEST(FileWriting, AStatementOfALongNamedPartyIsSavedTwiceBesideItself) {
  const CommonUmask umask;
  TemporaryFolder folder;
  auto preferences = std::make_shared<InMemoryPreferencesStore>();
  preferences->setString(kSaveFolderKey, folder.path().string());
  const FileServices services = defaultFileServices(preferences, lookupAppLocalizations("en"));
  QString name = QStringLiteral("statement-");
  for (int i = 0; i < 90; ++i) name += QString::fromUtf8("श्री ");
  name += QStringLiteral(".pdf");
  ASSERT_GT(name.toUtf8().size(), 255);
  FileRecorder recorder;
  for (int i = 0; i < 2; ++i) {
    std::exception_ptr failure;
    services.shareFile(recorder.context(nullptr), "pdf", name, "application/pdf",
                       [&failure](std::exception_ptr error) { failure = error; });
    EXPECT_FALSE(failure) << "save " << i;
  }
  const QStringList saved = QDir(qpath(folder.path())).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(saved.size(), 2) << saved.join(", ").toStdString();
  for (const QString& file : saved) {
    EXPECT_LE(file.toUtf8().size(), 255);
    EXPECT_TRUE(file.startsWith(QString::fromUtf8("statement-श्री"))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(".pdf")) << file.toStdString();
    EXPECT_EQ(modeOf(QDir(qpath(folder.path())).filePath(file)), 0600u);
  }
}

}  // namespace
}  // namespace morvane
