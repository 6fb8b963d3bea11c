// Writes a ZIP file entry by entry without holding the archive in memory: each entry's
// bytes are staged in a file of their own beside the target and packed when the archive
// is finished. The staged files are removed in every case; an archive that is never
// finished (a failure, a cancel) is removed as well.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/morvane_error.h"

namespace morvane {

class ZipWriteError : public MorvaneError {
 public:
  explicit ZipWriteError(const std::string& message) : MorvaneError("zip_write_failed", message) {}
};

class ZipFileWriter {
 public:
  // Throws ZipWriteError when the staging folder cannot be made.
  explicit ZipFileWriter(std::filesystem::path target);
  ~ZipFileWriter();
  ZipFileWriter(const ZipFileWriter&) = delete;
  ZipFileWriter& operator=(const ZipFileWriter&) = delete;

  // Hands a piece of an entry's bytes on, to be written after the pieces before it.
  using EntryWrite = std::function<void(std::string_view)>;

  // Entries keep the order they are added in; names are stored as UTF-8.
  void add(const std::string& name, std::string_view bytes);
  // An entry whose bytes `fill` writes a piece at a time, each piece staged as it comes so
  // that a long entry is never held whole. An exception from `fill` adds no entry.
  void add(const std::string& name, const std::function<void(const EntryWrite&)>& fill);
  // Packs the entries into the target. Throws ZipWriteError.
  void finish();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path staging_;
  std::vector<std::pair<std::string, std::filesystem::path>> entries_;
  bool finished_ = false;
};

}  // namespace morvane
