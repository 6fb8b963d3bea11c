// Reads a whole gzip-compressed file into memory, for the data assets the application
// ships (the HSN/SAC list). A missing, unreadable or damaged file throws AssetReadError;
// nothing is ever returned half-read.
#pragma once

#include <filesystem>
#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class AssetReadError : public MorvaneError {
 public:
  explicit AssetReadError(const std::string& message) : MorvaneError("asset_unreadable", message) {}
};

std::string readGzipFile(const std::filesystem::path& path);

}  // namespace morvane
