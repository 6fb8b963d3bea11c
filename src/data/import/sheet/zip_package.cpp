// libzip over a memory buffer. The declared sizes of all entries are summed at opening;
// reads then stop at each entry's declared size and at the overall budget, so a header
// that understates an entry's size cannot bypass the limit either.
#include "data/import/sheet/zip_package.h"

#include <zip.h>

#include "data/import/sheet/sheet_errors.h"

namespace morvane::sheet {
namespace {

[[noreturn]] void broken() { throw UnreadableSheet("broken"); }

}  // namespace

void ZipPackage::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipPackage::ZipPackage(std::span<const std::uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_error_fini(&error);
  if (source == nullptr) broken();
  zip_error_init(&error);
  zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    zip_source_free(source);
    broken();
  }
  archive_.reset(archive);

  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) broken();
  std::uint64_t declared = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) broken();
    if ((stat.valid & ZIP_STAT_SIZE) == 0) broken();
    declared += stat.size;
    if (stat.size > kMaxInflatedBytes || declared > kMaxInflatedBytes) broken();
  }
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::has(const std::string& name) const {
  return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0;
}

std::optional<std::string> ZipPackage::read(const std::string& name) {
  const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) broken();
  if (stat.size > kMaxInflatedBytes - inflated_) broken();

  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
      zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0), &zip_fclose);
  if (!file) broken();
  std::string content(static_cast<std::size_t>(stat.size), '\0');
  std::size_t filled = 0;
  while (filled < content.size()) {
    const zip_int64_t got = zip_fread(file.get(), content.data() + filled, content.size() - filled);
    if (got < 0) broken();
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled != content.size()) broken();
  // More data than declared means the headers lie about the entry.
  char extra = 0;
  if (zip_fread(file.get(), &extra, 1) != 0) broken();
  inflated_ += content.size();
  return content;
}

}  // namespace morvane::sheet
