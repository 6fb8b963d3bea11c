// The fake folder channel answers as the runner does, so backup tests see real cases.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/platform_error.h"
#include "support/fake_folder_channel.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// Takes a bookmark for a real temporary folder and opens it before and after the folder is moved.
// A missing folder or unknown bytes give nullopt, while a broken channel throws.
TEST(FakeFolderChannel, BookmarkOpensWhileTheFolderExists) {
  TemporaryFolder temporary;
  const auto folder = temporary.path() / "backups";
  std::filesystem::create_directory(folder);
  FakeFolderChannel channel;

  const auto bookmark = channel.bookmark(folder.string());
  ASSERT_TRUE(bookmark.has_value());
  // open() returns the resolved path, so the expected value must have its symbolic links resolved
  // as well.
  EXPECT_EQ(channel.open(*bookmark), std::filesystem::canonical(folder).string());

  // A bookmark does not follow the folder to its new name.
  std::filesystem::rename(folder, temporary.path() / "moved");
  EXPECT_EQ(channel.open(*bookmark), std::nullopt);
  EXPECT_EQ(channel.bookmark((temporary.path() / "missing").string()), std::nullopt);
  EXPECT_EQ(channel.open(BookmarkBytes{1, 2, 3}), std::nullopt);

  channel.failWith("channel broken");
  EXPECT_THROW(channel.bookmark(temporary.path().string()), FolderChannelError);
}

}  // namespace
}  // namespace morvane
