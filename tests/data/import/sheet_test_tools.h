// Helpers for the spreadsheet tests: building a zip package from named parts, files in a
// private temporary folder, and running an outside program to capture its output.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace morvane::testing {

using Parts = std::vector<std::pair<std::string, std::string>>;

// A zip archive holding the parts in order, deflated.
inline std::vector<std::uint8_t> zipOf(const Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's own reference to the target. This second one keeps the buffer
  // alive so that the bytes can be read afterwards.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : parts) {
    // The 0 tells libzip not to free the data. It is not copied either, so parts must stay alive
    // until zip_close.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  // The entries are compressed and written here, not when they are added, so the target can be
  // read only after this.
  zip_close(archive);
  zip_source_open(target);
  zip_source_seek(target, 0, SEEK_END);
  // The position after seeking to the end is the size of the archive.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(zip_source_tell(target)));
  zip_source_seek(target, 0, SEEK_SET);
  zip_source_read(target, bytes.data(), bytes.size());
  zip_source_close(target);
  // Gives back the reference taken by zip_source_keep.
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

// The entries of a zip archive, in their stored order, with their inflated content.
inline Parts unzip(const std::vector<std::uint8_t>& bytes) {
  Parts parts;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    ADD_FAILURE() << "not a zip archive";
    // A failed open does not take over the source, so it is freed here; after a successful one
    // zip_discard does that.
    zip_source_free(source);
    return parts;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // stat.size is the inflated size, so one read can fill the whole string.
    std::string content(static_cast<std::size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    zip_fread(file, content.data(), content.size());
    zip_fclose(file);
    parts.emplace_back(stat.name, std::move(content));
  }
  // Closes without writing. stat.name belongs to the archive, which is why the names were copied
  // into parts before.
  zip_discard(archive);
  zip_error_fini(&error);
  return parts;
}

// A literal passed here ends at its first NUL; a caller with NULs inside passes a std::string of
// explicit length.
inline std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the six X's, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-sheet-XXXXXX");
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, as a destructor must not
    // throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Two copies would both remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Stream buffer iterators skip no white space. A file that cannot be opened gives no bytes.
inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// status stays -1 when the command could not be started; otherwise it is what pclose returns, an
// encoded wait status, so compare it with 0 and not with an exit code.
struct CommandResult {
  int status = -1;
  std::string output;  // standard output only
};

inline CommandResult runCommand(const std::string& command) {
  CommandResult result;
  // popen hands the text to a shell, so paths in it need shellQuoted().
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  // Waits for the command to end, after its output was read to the last byte.
  result.status = pclose(pipe);
  return result;
}

// A path as one single-quoted shell word.
inline std::string shellQuoted(const std::string& text) {
  // A quote inside closes the word, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  std::string quoted = "'";
  for (const char ch : text) {
    if (ch == '\'')
      quoted += "'\\''";
    else
      quoted.push_back(ch);
  }
  return quoted + "'";
}

}  // namespace morvane::testing
