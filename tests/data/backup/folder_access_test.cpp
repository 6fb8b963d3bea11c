/*
 * Checks that a folder can be stored as text and opened again, using a temporary folder on disk
 * and a fake channel. Storing gets bookmark bytes from the channel and keeps them as base64 behind
 * a prefix, while opening takes either that form or a plain path.
 */
#include "data/backup/folder_access.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/platform/platform_error.h"
#include "data/backup/backup_errors.h"
#include "support/fake_folder_channel.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

BookmarkBytes bytesOf(std::string_view text) { return BookmarkBytes(text.begin(), text.end()); }

TEST(FolderAccess, Base64IsStandardWithPadding) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // The last pair needs both symbols of the standard alphabet: FB FF splits into the six-bit
  // values 62, 63 and 60, written as +, / and 8.
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {"f", "Zg=="},
                                         {"fo", "Zm8="},
                                         {"foo", "Zm9v"},
                                         {"foob", "Zm9vYg=="},
                                         {"\xFB\xFF", "+/8="}}) {
    EXPECT_EQ(encodeBase64(bytesOf(c.plain)), c.encoded);
    EXPECT_EQ(decodeBase64(c.encoded), bytesOf(c.plain));
  }
  for (const char* broken : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Z-8="}) {
    EXPECT_THROW(decodeBase64(broken), FolderBookmarkFormatError) << broken;
  }
}

TEST(FolderAccess, RemembersAFolderAsABookmarkAndOpensItAgain) {
  TemporaryFolder folder;
  FakeFolderChannel channel;
  const auto stored = FolderAccess::remember(channel, folder.path().string());
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->starts_with("bookmark:"));
  EXPECT_EQ(decodeBase64(stored->substr(9)), *channel.bookmark(folder.path().string()));
  EXPECT_EQ(FolderAccess::open(channel, *stored),
            std::filesystem::canonical(folder.path()).string());

  EXPECT_FALSE(FolderAccess::remember(channel, (folder.path() / "missing").string()));
  // A bookmark the runner cannot resolve, and a broken channel, both give no folder.
  EXPECT_FALSE(FolderAccess::open(channel, "bookmark:" + encodeBase64(bytesOf("stale"))));
  // The bookmark has to be stored before this point: once the channel fails, remembering throws,
  // while opening only gives no folder. Malformed base64 still throws.
  channel.failWith("no runner");
  EXPECT_FALSE(FolderAccess::open(channel, *stored));
  EXPECT_THROW(FolderAccess::remember(channel, folder.path().string()), FolderChannelError);
  EXPECT_THROW(FolderAccess::open(channel, "bookmark:not base64!"), FolderBookmarkFormatError);
}

TEST(FolderAccess, APlainPathOpensOnlyWhileItIsADirectory) {
  TemporaryFolder folder;
  FakeFolderChannel channel;
  // With a failing channel a bookmark opens to no folder, so getting the path back shows that a
  // plain path does not depend on the channel.
  channel.failWith("never asked");
  EXPECT_EQ(FolderAccess::open(channel, folder.path().string()), folder.path().string());
  EXPECT_FALSE(FolderAccess::open(channel, (folder.path() / "gone").string()));
}

}  // namespace
}  // namespace morvane
