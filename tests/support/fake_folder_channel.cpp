/*
 * Imitates folder bookmarks for tests without platform support: a bookmark is a fixed prefix
 * followed by the folder's canonical path, so open needs no record of earlier calls. A message set
 * through failWith makes both operations throw until it is replaced by nullopt, and the mutex lets
 * another thread set it.
 */
#include "fake_folder_channel.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/platform/platform_error.h"

namespace morvane {
namespace {

constexpr std::string_view kPrefix = "fake-bookmark:";

}  // namespace

void FakeFolderChannel::failWith(std::optional<std::string> message) {
  const std::lock_guard lock(mutex_);
  failure_ = std::move(message);
}

void FakeFolderChannel::checkFailure() const {
  const std::lock_guard lock(mutex_);
  if (failure_) throw FolderChannelError(*failure_);
}

std::optional<BookmarkBytes> FakeFolderChannel::bookmark(const std::string& folderPath) {
  checkFailure();
  std::error_code error;
  if (folderPath.empty() || !std::filesystem::is_directory(folderPath, error)) return std::nullopt;
  const std::string canonical = std::filesystem::canonical(folderPath, error).string();
  // The folder can vanish after the check above, which leaves canonical with an error.
  if (error) return std::nullopt;
  BookmarkBytes bytes(kPrefix.begin(), kPrefix.end());
  bytes.insert(bytes.end(), canonical.begin(), canonical.end());
  return bytes;
}

std::optional<std::string> FakeFolderChannel::open(const BookmarkBytes& bookmark) {
  checkFailure();
  const std::string text(bookmark.begin(), bookmark.end());
  if (!text.starts_with(kPrefix)) return std::nullopt;
  std::string path = text.substr(kPrefix.size());
  std::error_code error;
  // Checked again here, so a folder removed since it was bookmarked gives nothing.
  if (!std::filesystem::is_directory(path, error)) return std::nullopt;
  return path;
}

}  // namespace morvane
