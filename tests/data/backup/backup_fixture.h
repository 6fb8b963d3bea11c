// Business databases for the backup tests: a real business file in a temporary folder,
// every table filled with rows whose values name their column and row, a dump of every
// table for before-and-after comparisons, and files of a given schema version.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/backup/backup_crypto.h"
#include "data/local/app_database.h"
#include "data/local/old_schema_fixture.h"
#include "data/local/open_database.h"
#include "support/folder_paths.h"
#include "support/temporary_folder.h"

namespace morvane::backup_test {

inline constexpr const char* kBusinessId = "0b5e2a7c-1d3f-4e6a-9b8c-7d6e5f4a3b2c";

inline std::vector<ColumnSpec> currentColumns(const TableDescription& table) {
  std::vector<ColumnSpec> specs;
  for (const Column* c : table.columns()) specs.push_back(c->spec());
  return specs;
}

// Rows `first` .. `first + count - 1` in every table of the database.
inline void fillEveryTable(AppDatabase& db, int first, int count) {
  db.transaction([&] {
    for (const TableDescription* table : db.allTables()) {
      old_schema::insertSampleRows(
          [&](const std::string& sql, const SqlArgs& args) { db.execute(sql, args); },
          table->tableName(), currentColumns(*table), first, count);
    }
  });
}

using TableDump = std::map<std::string, std::vector<ResultRow>>;

inline TableDump dumpEveryTable(AppDatabase& db) {
  TableDump dump;
  for (const TableDescription* table : db.allTables()) {
    const std::string name = quoteIdentifier(table->tableName());
    dump[std::string(table->tableName())] = db.query("SELECT * FROM " + name + " ORDER BY " +
                                                     quoteIdentifier(table->schema().primaryKey));
  }
  return dump;
}

// The open business database of kBusinessId under a temporary folder.
struct BusinessFolder {
  TemporaryFolder root;
  FolderPaths paths{root.path()};
  std::unique_ptr<AppDatabase> db = openBusinessDatabase(paths, kBusinessId);

  // One business row, as every real business has.
  void addBusiness(const std::string& id, const std::string& name) {
    db->execute("INSERT INTO business (id, name) VALUES (?, ?)", {id, name});
  }
  std::size_t temporaryEntries() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(paths.temporary()))
      ++n;
    return n;
  }
};

inline Bytes readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace morvane::backup_test
