/*
 * Writes a folder's path into a tagged byte record and reads it back, behind one handler that
 * picks the direction by method name. Both directions give up with an empty value at the first
 * check that fails, and they must agree on the layout.
 */
#include "folder_access_channel.h"

#include <QDir>
#include <QFileInfo>

#include <string_view>

namespace morvane {
namespace {

// "MVFB", a version byte, then the canonical path in UTF-8.
constexpr std::string_view kMagic = "MVFB";
// Raise this when the layout changes; open() then turns older records away.
constexpr std::uint8_t kVersion = 1;

ChannelValue bookmark(const ChannelValue& argument) {
  const auto* path = argument.as<std::string>();
  if (path == nullptr || path->empty()) return {};
  const QFileInfo folder(QString::fromStdString(*path));
  if (!folder.isDir()) return {};
  // Resolves symbolic links and "..", so the record names the folder itself.
  const QByteArray canonical = folder.canonicalFilePath().toUtf8();
  if (canonical.isEmpty()) return {};
  ChannelBytes bytes(kMagic.begin(), kMagic.end());
  bytes.push_back(kVersion);
  bytes.insert(bytes.end(), canonical.begin(), canonical.end());
  return ChannelValue(std::move(bytes));
}

ChannelValue open(const ChannelValue& argument) {
  const auto* bytes = argument.as<ChannelBytes>();
  // Asks for at least one path byte after the 5 of the header, so 6 in all; this also keeps
  // pathStart dereferenceable.
  if (bytes == nullptr || bytes->size() <= kMagic.size() + 1) return {};
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes->begin())) return {};
  if ((*bytes)[kMagic.size()] != kVersion) return {};
  const auto pathStart = bytes->begin() + static_cast<std::ptrdiff_t>(kMagic.size() + 1);
  const QString path = QString::fromUtf8(reinterpret_cast<const char*>(&*pathStart),
                                         static_cast<qsizetype>(bytes->end() - pathStart));
  const QFileInfo folder(path);
  if (!folder.isAbsolute() || !folder.isDir() || !folder.isWritable()) return {};
  return ChannelValue(path.toStdString());
}

}  // namespace

ChannelReply handleFolderAccess(const std::string& method, const ChannelValue& argument) {
  try {
    if (method == "bookmark") return bookmark(argument);
    if (method == "open") return open(argument);
  } catch (...) {
    // Exceptions end here and become the same empty answer.
    return ChannelValue{};
  }
  return NotImplemented{};
}

}  // namespace morvane
