// The database files of businesses: where a business's file lies, opening it (its own
// worker, write-ahead log) and deleting it with its companion files; also the direct
// connections to a given file or to memory. Business ids come from the server and
// name files, so only hex digits and hyphens are accepted, before any file is touched.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/platform/paths.h"
#include "data/local/app_database.h"

namespace morvane {

// Throws InvalidBusinessId unless `businessId` is non-empty hex digits and hyphens.
void checkBusinessId(std::string_view businessId);

// "billing_" and the id with every "-" removed.
std::string businessDatabaseBaseName(std::string_view businessId);
// The business's main file in the documents folder: the base name and ".sqlite".
std::filesystem::path businessDatabasePath(const std::filesystem::path& documentsDir,
                                           std::string_view businessId);

// A new database over the business's file in the documents folder, opened, guarded
// and migrated by its first statement on its own worker; SQLite's temporary files go to
// the temporary folder. Only the id check fails here. `paths` must outlive the database.
std::unique_ptr<AppDatabase> openBusinessDatabase(const Paths& paths, std::string_view businessId);
// The same in a folder given directly.
std::unique_ptr<AppDatabase> openBusinessDatabase(const std::filesystem::path& documentsDir,
                                                  std::string_view businessId);

// Deletes the main file and its "-wal", "-shm" and "-journal" files, in that order,
// skipping those that do not exist. The first failure ends it with DatabaseFileError;
// files deleted before stay deleted. The caller closes the database first.
// A failure to find the documents folder ends it at once.
void deleteBusinessDatabase(const Paths& paths, std::string_view businessId);
void deleteBusinessDatabase(const std::filesystem::path& documentsDir, std::string_view businessId);

// A database over a file on the calling thread (a restore's temporary copy).
std::unique_ptr<AppDatabase> openDatabaseFile(const std::filesystem::path& file);
// A database over an empty in-memory database on the calling thread.
std::unique_ptr<AppDatabase> openInMemoryDatabase();

}  // namespace morvane
