/*
 * Turns each folder request into one call on the host's channel and sorts the reply into a result,
 * an empty optional or an exception. Both methods pass the reply through valueOf first, so they
 * only have to check the value's type.
 */
#include "app/platform/host_folder_channel.h"

#include "app/host.h"
#include "core/platform/platform_error.h"

namespace morvane {
namespace {

// The answer's value, or FolderChannelError for anything but a value.
ChannelValue valueOf(const ChannelReply& reply, const std::string& method) {
  if (const auto* value = std::get_if<ChannelValue>(&reply)) return *value;
  if (const auto* error = std::get_if<ChannelError>(&reply)) {
    throw FolderChannelError("folder access \"" + method + "\" failed: " + error->code + ": " +
                             error->message);
  }
  // Reached when the reply is neither a value nor an error, which means that nobody handled the
  // call.
  throw FolderChannelError("folder access \"" + method + "\" is not implemented");
}

}  // namespace

std::optional<BookmarkBytes> HostFolderChannel::bookmark(const std::string& folderPath) {
  const ChannelValue answer = valueOf(
      host_.invoke(kFolderAccessChannelName, "bookmark", ChannelValue(folderPath)), "bookmark");
  // Null is tested before the type, because it is a valid answer and must not end in the exception
  // below.
  if (answer.isNull()) return std::nullopt;
  if (const auto* bytes = answer.as<ChannelBytes>()) return *bytes;
  throw FolderChannelError("folder access \"bookmark\" answered something other than bytes");
}

std::optional<std::string> HostFolderChannel::open(const BookmarkBytes& bookmark) {
  const ChannelValue answer =
      valueOf(host_.invoke(kFolderAccessChannelName, "open", ChannelValue(bookmark)), "open");
  if (answer.isNull()) return std::nullopt;
  if (const auto* path = answer.as<std::string>()) return *path;
  throw FolderChannelError("folder access \"open\" answered something other than a path");
}

}  // namespace morvane
