/*
 * Runs the folder access handler directly, with no window or host. Its bookmark method turns a
 * folder path into bytes, and its open method turns those bytes back into a path. Null means the
 * handler knows the method but has nothing to give, which these tests keep apart from
 * NotImplemented.
 */
#include "folder_access_channel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace morvane {
namespace {

// EXPECT_TRUE records a failure without stopping the caller, so a reply of another kind still
// yields an empty value instead of making std::get throw.
ChannelValue answerOf(const ChannelReply& reply) {
  EXPECT_TRUE(std::holds_alternative<ChannelValue>(reply));
  return std::holds_alternative<ChannelValue>(reply) ? std::get<ChannelValue>(reply)
                                                     : ChannelValue{};
}

TEST(FolderAccessChannel, WrongArgumentsAnswerNull) {
  struct Case {
    std::string method;
    ChannelValue argument;
  };
  // For open, text is the wrong type even when it names a folder, and six arbitrary bytes are the
  // right type but no bookmark.
  const Case cases[] = {
      {"bookmark", ChannelValue(std::int64_t{42})},
      {"bookmark", ChannelValue{}},
      {"bookmark", ChannelValue("/no/such/folder/anywhere")},
      {"open", ChannelValue("/tmp")},
      {"open", ChannelValue(ChannelBytes{1, 2, 3, 4, 5, 6})},
      {"open", ChannelValue{}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(answerOf(handleFolderAccess(c.method, c.argument)).isNull()) << c.method;
  }
}

TEST(FolderAccessChannel, BookmarkThenOpenGivesTheFolderBack) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const ChannelValue bookmark =
      answerOf(handleFolderAccess("bookmark", ChannelValue(folder.path().toStdString())));
  ASSERT_NE(bookmark.as<ChannelBytes>(), nullptr);

  const ChannelValue opened = answerOf(handleFolderAccess("open", bookmark));
  ASSERT_NE(opened.as<std::string>(), nullptr);
  // Both sides are made canonical because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir(QString::fromStdString(*opened.as<std::string>())).canonicalPath(),
            QDir(folder.path()).canonicalPath());
}

TEST(FolderAccessChannel, RemovedOrMovedFolderAnswersNull) {
  QTemporaryDir parent;
  const QString path = parent.filePath("backups");
  ASSERT_TRUE(QDir().mkpath(path));
  const ChannelValue bookmark =
      answerOf(handleFolderAccess("bookmark", ChannelValue(path.toStdString())));
  // The folder still exists under its new name, yet open must answer null, not follow it there.
  ASSERT_TRUE(QDir().rename(path, parent.filePath("moved")));
  EXPECT_TRUE(answerOf(handleFolderAccess("open", bookmark)).isNull());
}

TEST(FolderAccessChannel, OtherMethodsAreNotImplemented) {
  EXPECT_TRUE(std::holds_alternative<NotImplemented>(handleFolderAccess("share", {})));
}

}  // namespace
}  // namespace morvane
