// Reads a whole gzip-compressed file, or gzip bytes already in memory (an asset embedded
// in the application), for the data assets the application ships (the HSN/SAC list). A
// missing, unreadable or damaged input throws AssetReadError; nothing is ever returned
// half-read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors/morvane_error.h"

namespace morvane {

class AssetReadError : public MorvaneError {
 public:
  explicit AssetReadError(const std::string& message) : MorvaneError("asset_unreadable", message) {}
};

std::string readGzipFile(const std::filesystem::path& path);
std::string readGzipBytes(std::string_view bytes);

}  // namespace morvane
