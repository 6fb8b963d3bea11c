// The folder channel over the runner's "billing/folder_access" channel of the host:
// "bookmark" with the folder path answers bookmark bytes, "open" with those bytes
// answers the folder path; either answers null when the runner cannot. An error answer,
// a channel nobody installed or an answer of the wrong kind throws FolderChannelError.
#pragma once

#include "core/platform/folder_channel.h"

namespace morvane {

class Host;

inline constexpr const char* kFolderAccessChannelName = "billing/folder_access";

class HostFolderChannel : public FolderChannel {
 public:
  explicit HostFolderChannel(Host& host) : host_(host) {}

  std::optional<BookmarkBytes> bookmark(const std::string& folderPath) override;
  std::optional<std::string> open(const BookmarkBytes& bookmark) override;

 private:
  Host& host_;
};

}  // namespace morvane
