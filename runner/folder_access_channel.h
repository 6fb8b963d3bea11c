// The runner's side of the "billing/folder_access" channel. Linux has no
// security-scoped bookmarks, so a bookmark is a small versioned record of the folder's
// canonical path: "bookmark" makes one, "open" gives the path back while the folder
// exists and can be written. A folder that was moved is not followed. The handler never
// fails a call: every problem answers null.
#pragma once

#include "app/channel_value.h"

namespace morvane {

inline constexpr const char* kFolderAccessChannel = "billing/folder_access";

ChannelReply handleFolderAccess(const std::string& method, const ChannelValue& argument);

}  // namespace morvane
