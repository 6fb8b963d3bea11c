// Paths for tests: documents, application support and temporary files are three
// folders under one root (usually a TemporaryFolder), created when first asked for.
#pragma once

#include <filesystem>

#include "core/platform/paths.h"

namespace morvane {

class FolderPaths : public Paths {
 public:
  explicit FolderPaths(std::filesystem::path root) : root_(std::move(root)) {}

  std::filesystem::path documents() const override { return folder("documents"); }
  std::filesystem::path applicationSupport() const override { return folder("support"); }
  std::filesystem::path temporary() const override { return folder("tmp"); }

 private:
  std::filesystem::path folder(const char* name) const {
    auto path = root_ / name;
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path root_;
};

}  // namespace morvane
