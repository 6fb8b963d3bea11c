// libzip reads a file source only when the archive is closed, so the staged files stay
// until finish() and the memory in use is one entry's worth at a time.
#include "data/export/zip_file_writer.h"

#include <zip.h>

#include <fstream>
#include <system_error>

namespace morvane {

namespace {

// 1 January 1980, the earliest time a zip entry can record: the same entries always give
// the same archive.
constexpr time_t kEntryTime = 315532800;

std::string describe(const std::filesystem::path& path, const std::string& why) {
  return path.string() + ": " + why;
}

void removeQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace

ZipFileWriter::ZipFileWriter(std::filesystem::path target)
    : target_(std::move(target)), staging_(target_.string() + ".parts") {
  std::error_code error;
  removeQuietly(staging_);
  if (!std::filesystem::create_directories(staging_, error) || error)
    throw ZipWriteError(describe(staging_, error ? error.message() : "cannot create"));
}

ZipFileWriter::~ZipFileWriter() {
  removeQuietly(staging_);
  if (!finished_) removeQuietly(target_);
}

void ZipFileWriter::add(const std::string& name, std::string_view bytes) {
  add(name, [bytes](const EntryWrite& write) { write(bytes); });
}

void ZipFileWriter::add(const std::string& name,
                        const std::function<void(const EntryWrite&)>& fill) {
  if (finished_) throw ZipWriteError(describe(target_, "already finished"));
  const std::filesystem::path part = staging_ / std::to_string(entries_.size());
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  try {
    fill([&out, &part](std::string_view piece) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      if (!out) throw ZipWriteError(describe(part, "cannot write"));
    });
  } catch (...) {
    out.close();
    removeQuietly(part);
    throw;
  }
  out.close();
  if (!out) throw ZipWriteError(describe(part, "cannot write"));
  entries_.emplace_back(name, part);
}

void ZipFileWriter::finish() {
  if (finished_) return;
  if (entries_.empty()) {
    // libzip removes an archive without entries; the empty archive is its end record alone.
    static constexpr char kEmpty[22] = {'P', 'K', 5, 6};
    std::ofstream out(target_, std::ios::binary | std::ios::trunc);
    out.write(kEmpty, sizeof kEmpty);
    out.close();
    if (!out) throw ZipWriteError(describe(target_, "cannot write"));
    finished_ = true;
    return;
  }
  int code = 0;
  zip_t* archive = zip_open(target_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ZipWriteError(describe(target_, why));
  }
  const auto fail = [&](const std::string& what) {
    const std::string why = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw ZipWriteError(describe(target_, why));
  };
  for (const auto& [name, part] : entries_) {
    zip_source_t* source = zip_source_file(archive, part.c_str(), 0, -1);
    if (source == nullptr) fail(name);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      fail(name);
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
  }
  if (zip_close(archive) != 0) fail("close");
  finished_ = true;
  removeQuietly(staging_);
}

}  // namespace morvane
