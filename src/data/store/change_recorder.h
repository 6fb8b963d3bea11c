// Watches one connection's row changes while a piece of work runs (SQLite's pre-update
// hook) and writes what undoes them as a changeset that sqlite3changeset_apply takes:
// every row the work inserted deleted, every row it updated or deleted put back with the
// values it had before. A row is known by its primary key; only tables of the main
// database that have one are watched, and `watched` leaves out others. Changes that
// cancel out (a row inserted and deleted, an update back to the same values) leave
// nothing. Recorders nest: an inner one passes every change on to the one it interrupts.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace morvane {

class Connection;

class ChangeRecorder {
 public:
  using TableFilter = bool (*)(std::string_view table);

  // Starts watching; the caller's work runs on `connection` from here until the recorder
  // ends.
  ChangeRecorder(Connection& connection, TableFilter watched);
  ~ChangeRecorder();
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;

  // The changeset that undoes what was changed so far; empty when nothing was. Throws
  // DatabaseError when a change could not be recorded.
  std::string undo() const;

  // Called by SQLite before each row change (see sqlite3_preupdate_hook).
  void onChange(int op, const char* database, const char* table) noexcept;

 private:
  // A row's values, each as the changeset writes a value, one after the other.
  struct Values {
    std::string bytes;
    std::vector<std::uint32_t> ends;  // per column, where its value ends in `bytes`
    std::size_t size() const { return ends.size(); }
    std::string_view operator[](std::size_t column) const {
      const std::uint32_t start = column == 0 ? 0 : ends[column - 1];
      return std::string_view(bytes).substr(start, ends[column] - start);
    }
  };
  struct Row {
    bool existedBefore = false;
    bool existsNow = false;
    Values before;
    Values now;
  };
  struct Table {
    std::string name;
    std::vector<std::uint8_t> keyFlags;  // per column: its place in the primary key, or 0
    std::map<std::string, std::size_t> rowByKey;
    std::vector<Row> rows;  // in the order first changed
  };

  void record(int op, const char* database, const char* table);
  // Null for a table without a primary key.
  Table* tableFor(const char* name, int columns);
  std::string keyOf(const Table& table, const Values& values) const;
  Row& rowFor(Table& table, const Values& values, bool existedBefore);

  sqlite3* db_;
  TableFilter watched_;
  ChangeRecorder* outer_;  // the recorder this one interrupts, on the same connection
  std::map<std::string, std::unique_ptr<Table>, std::less<>> tableByName_;
  std::vector<Table*> tables_;  // in the order first changed
  std::exception_ptr failure_;
};

}  // namespace morvane
