// Keeping access to the automatic-backup folder across runs through the runner's
// "billing/folder_access" channel: a folder is remembered as "bookmark:" and the base64
// of the runner's bookmark bytes, and opened again into a usable path. Stateless.
#pragma once

#include <optional>
#include <string>

#include "core/platform/folder_channel.h"

namespace morvane {

class FolderAccess {
 public:
  static constexpr std::string_view kBookmarkPrefix = "bookmark:";

  // "bookmark:" and the base64 of the bookmark, or nullopt when the runner cannot make
  // one. A failure of the channel passes on.
  static std::optional<std::string> remember(FolderChannel& channel, const std::string& path);

  // The folder of a stored text: a bookmark is resolved by the runner (nullopt when it
  // cannot, or the channel fails); a plain path is given back when it is a directory.
  // A bookmark whose base64 is broken throws FolderBookmarkFormatError.
  static std::optional<std::string> open(FolderChannel& channel, const std::string& stored);
};

// Standard base64 with padding.
std::string encodeBase64(const BookmarkBytes& bytes);
// Throws FolderBookmarkFormatError for anything that is not padded standard base64.
BookmarkBytes decodeBase64(std::string_view text);

}  // namespace morvane
