// The file-system steps of backups and restores: a temporary directory that removes
// itself with its contents whatever happens, writing a file flushed to disk, and
// reading a whole file. Failures are BackupFileError with the path and the reason.
#pragma once

#include <filesystem>
#include <string_view>

#include "data/backup/backup_crypto.h"

namespace morvane {

class ScopedTemporaryDirectory {
 public:
  // A new directory in `parent` whose name begins with `prefix`.
  ScopedTemporaryDirectory(const std::filesystem::path& parent, std::string_view prefix);
  // Removes the directory and everything in it; a failure there is not reported.
  ~ScopedTemporaryDirectory();
  ScopedTemporaryDirectory(const ScopedTemporaryDirectory&) = delete;
  ScopedTemporaryDirectory& operator=(const ScopedTemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Creates or truncates the file, writes every byte and waits until it is on disk.
void writeFileFlushed(const std::filesystem::path& file, const Bytes& bytes);
Bytes readWholeFile(const std::filesystem::path& file);

}  // namespace morvane
