// File names, the id check and the deletion of a business's files.
#include "data/local/open_database.h"

#include <system_error>

#include "data/local/database_errors.h"

namespace morvane {

// Builds the paths of business databases from ids, and opens or deletes what lies there. The
// functions that make a path, open or delete by id run this check first, because
// businessDatabaseBaseName checks nothing itself; a checked id can add no separator or dot to the
// file name. Opening only wraps a QueryExecutor in an AppDatabase, and the folder callbacks run
// later, when the first statement opens the file.
void checkBusinessId(std::string_view businessId) {
  const bool valid =
      !businessId.empty() &&
      businessId.find_first_not_of("0123456789abcdefABCDEF-") == std::string_view::npos;
  if (!valid) throw InvalidBusinessId(std::string(businessId));
}

std::string businessDatabaseBaseName(std::string_view businessId) {
  std::string out = "billing_";
  for (char c : businessId) {
    // "12ab-34cd" and "12ab34cd" both give "billing_12ab34cd"; letter case is kept.
    if (c != '-') out += c;
  }
  return out;
}

std::filesystem::path businessDatabasePath(const std::filesystem::path& documentsDir,
                                           std::string_view businessId) {
  checkBusinessId(businessId);
  return documentsDir / (businessDatabaseBaseName(businessId) + ".sqlite");
}

std::unique_ptr<AppDatabase> openBusinessDatabase(const Paths& paths, std::string_view businessId) {
  checkBusinessId(businessId);
  // The callbacks hold a reference to `paths` and use it at the first statement, after this
  // function has returned.
  return std::make_unique<AppDatabase>(QueryExecutor::forBusinessFile(
      {[&paths] { return paths.documents(); }, [&paths] { return paths.temporary(); }},
      businessDatabaseBaseName(businessId)));
}

std::unique_ptr<AppDatabase> openBusinessDatabase(const std::filesystem::path& documentsDir,
                                                  std::string_view businessId) {
  checkBusinessId(businessId);
  return std::make_unique<AppDatabase>(
      QueryExecutor::forBusinessFile({[documentsDir] { return documentsDir; },
                                      [] { return std::filesystem::temp_directory_path(); }},
                                     businessDatabaseBaseName(businessId)));
}

void deleteBusinessDatabase(const Paths& paths, std::string_view businessId) {
  // Checked before the folder is looked up, so a bad id is reported as such even when
  // paths.documents() would fail.
  checkBusinessId(businessId);
  deleteBusinessDatabase(paths.documents(), businessId);
}

void deleteBusinessDatabase(const std::filesystem::path& documentsDir,
                            std::string_view businessId) {
  const std::filesystem::path main = businessDatabasePath(documentsDir, businessId);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path path = main.string() + suffix;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // With an error code, exists also returns false when the look-up fails, so the error must be
    // tested before false is taken to mean absent.
    if (ec) throw DatabaseFileError("Cannot look for " + path.string() + ": " + ec.message());
    if (!exists) continue;
    std::filesystem::remove(path, ec);
    // A file that vanishes between the two calls is no failure: remove then returns false and
    // leaves the error clear.
    if (ec) throw DatabaseFileError("Cannot delete " + path.string() + ": " + ec.message());
  }
}

std::unique_ptr<AppDatabase> openDatabaseFile(const std::filesystem::path& file) {
  return std::make_unique<AppDatabase>(QueryExecutor::forFile(file));
}

std::unique_ptr<AppDatabase> openInMemoryDatabase() {
  return std::make_unique<AppDatabase>(QueryExecutor::inMemory());
}

}  // namespace morvane
