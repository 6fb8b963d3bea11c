// The runner's "billing/folder_access" channel as the engine calls it: "bookmark" turns
// a folder path into bookmark bytes that can be stored, "open" turns stored bytes back
// into a usable folder path. Both answer nullopt when the runner cannot do it (a folder
// that is gone or was moved); a failure of the channel itself throws FolderChannelError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

using BookmarkBytes = std::vector<std::uint8_t>;

class FolderChannel {
 public:
  virtual ~FolderChannel() = default;

  virtual std::optional<BookmarkBytes> bookmark(const std::string& folderPath) = 0;
  virtual std::optional<std::string> open(const BookmarkBytes& bookmark) = 0;
};

}  // namespace morvane
