// A folder channel for tests that behaves like the runner's: a bookmark names an
// existing folder, and opening it gives the folder back while it still exists.
// failWith() makes every call throw FolderChannelError, as a broken channel does.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "core/platform/folder_channel.h"

namespace morvane {

class FakeFolderChannel : public FolderChannel {
 public:
  std::optional<BookmarkBytes> bookmark(const std::string& folderPath) override;
  std::optional<std::string> open(const BookmarkBytes& bookmark) override;

  void failWith(std::optional<std::string> message);

 private:
  void checkFailure() const;

  mutable std::mutex mutex_;
  std::optional<std::string> failure_;
};

}  // namespace morvane
