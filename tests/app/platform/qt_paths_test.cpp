// The program's folders: its own data folder (made when missing) for documents and
// application support, the system's temporary folder for the rest.
#include "app/platform/qt_paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <filesystem>
#include <fstream>

#include "core/platform/platform_error.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// Points the data location into a test folder and names the application, for one test.
class DataLocation {
 public:
  explicit DataLocation(const std::filesystem::path& dataHome)
      : oldData_(qgetenv("XDG_DATA_HOME")),
        oldOrganisation_(QCoreApplication::organizationName()),
        oldApplication_(QCoreApplication::applicationName()) {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.string()));
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane Test"));
    QCoreApplication::setApplicationName(QStringLiteral("Morvane"));
  }
  ~DataLocation() {
    if (oldData_.isEmpty()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", oldData_);
    }
    QCoreApplication::setOrganizationName(oldOrganisation_);
    QCoreApplication::setApplicationName(oldApplication_);
  }

 private:
  QByteArray oldData_;
  QString oldOrganisation_;
  QString oldApplication_;
};

TEST(QtPaths, DocumentsAndSupportAreTheAppDataFolderMadeWhenMissing) {
  TemporaryFolder home;
  const DataLocation location(home.path());
  const QtPaths paths;
  const auto expected = home.path() / "Morvane Test" / "Morvane";
  EXPECT_EQ(paths.documents(), expected);
  EXPECT_EQ(paths.applicationSupport(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(paths.temporary(), std::filesystem::path(QDir::tempPath().toStdString()));
}

TEST(QtPaths, AFolderThatCannotBeMadeThrows) {
  TemporaryFolder home;
  std::ofstream(home.path() / "plain-file") << "x";
  const DataLocation location(home.path() / "plain-file");
  EXPECT_THROW(QtPaths().documents(), PathsError);
}

}  // namespace
}  // namespace morvane
