// A fresh folder under the system's temporary directory for one test, removed with
// everything in it when the object goes away. Tests never write outside such folders.
#pragma once

#include <filesystem>

namespace morvane {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace morvane
