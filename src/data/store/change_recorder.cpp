// The changeset is written in SQLite's own format, as sqlite3changeset_invert would write
// the inverse of what a session recorded: per table a header (its column count, which
// columns are its primary key, its name), then per row a DELETE of what the work inserted,
// an INSERT of what it deleted, or an UPDATE whose old values are the row as the work left
// it and whose new values are the row as it was, for the columns that changed. Which
// columns make a table's key is read once per connection and schema (a thread serves one
// connection at a time: the database's worker, or the caller of a database without one).
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "data/store/change_recorder.h"

#include <sqlite3.h>

#include <cstring>

#include "data/local/connection.h"
#include "data/local/database_errors.h"

namespace morvane {
namespace {

thread_local ChangeRecorder* innermost = nullptr;

void onPreupdate(void* recorder, sqlite3*, int op, const char* database, const char* table,
                 sqlite3_int64, sqlite3_int64) {
  static_cast<ChangeRecorder*>(recorder)->onChange(op, database, table);
}

// The key columns of the tables of one connection, as its schema declares them.
struct KeyColumns {
  sqlite3* db = nullptr;
  std::int64_t schemaVersion = -1;
  // Whether the file keeps text as UTF-8, the form a changeset writes it in: its text is
  // then read as it is stored, without the copy that ends it with a zero byte.
  bool utf8 = true;
  // Per table, per column its place in the primary key (0: not in it); empty without a key.
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> byTable;
};
thread_local KeyColumns keyColumns;

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepared(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr); rc != SQLITE_OK) {
    throw DatabaseError("Could not record changes: " + std::string(sqlite3_errstr(rc)));
  }
  return Statement(raw);
}

// Read with the connection's kept statement: a recorder is made for every operation.
std::int64_t schemaVersion(Connection& connection) {
  const auto rows = connection.query("PRAGMA main.schema_version");
  if (rows.empty()) return -1;
  const auto* version = std::get_if<std::int64_t>(&rows.front().begin()->second);
  return version ? *version : -1;
}

bool keepsUtf8(Connection& connection) {
  const auto rows = connection.query("PRAGMA main.encoding");
  if (rows.empty()) return false;
  const auto* encoding = std::get_if<std::string>(&rows.front().begin()->second);
  return encoding != nullptr && *encoding == "UTF-8";
}

const std::vector<std::uint8_t>& keyFlagsOf(sqlite3* db, const char* table) {
  if (const auto found = keyColumns.byTable.find(std::string_view(table));
      found != keyColumns.byTable.end()) {
    return found->second;
  }
  std::string quoted = "\"";
  for (const char* c = table; *c != '\0'; ++c) {
    quoted += *c;
    if (*c == '"') quoted += '"';
  }
  quoted += "\"";
  const Statement stmt = prepared(db, "PRAGMA main.table_info(" + quoted + ")");
  std::vector<std::uint8_t> flags;
  bool keyed = false;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    const int place = sqlite3_column_int(stmt.get(), 5);
    flags.push_back(static_cast<std::uint8_t>(place));
    keyed = keyed || place > 0;
  }
  if (!keyed) flags.clear();
  return keyColumns.byTable.emplace(table, std::move(flags)).first->second;
}

void appendVarint(std::string& out, std::uint64_t value) {
  char bytes[10];
  int n = 0;
  do {
    bytes[n++] = static_cast<char>(value & 0x7f);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(static_cast<char>(bytes[--n] | 0x80));
  out.push_back(bytes[0]);
}

void appendBigEndian(std::string& out, std::uint64_t value) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (56 - 8 * i));
  out.append(bytes, sizeof bytes);
}

// Appends one value as a changeset holds it: its type, then its content.
void appendEncoded(std::string& out, sqlite3_value* value, bool utf8) {
  const int type = value == nullptr ? SQLITE_NULL : sqlite3_value_type(value);
  out.push_back(static_cast<char>(type));
  switch (type) {
    case SQLITE_INTEGER:
      appendBigEndian(out, static_cast<std::uint64_t>(sqlite3_value_int64(value)));
      break;
    case SQLITE_FLOAT: {
      const double real = sqlite3_value_double(value);
      std::uint64_t bits = 0;
      std::memcpy(&bits, &real, sizeof bits);
      appendBigEndian(out, bits);
      break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // A text read as a blob is its stored bytes unchanged.
      const void* data = type == SQLITE_TEXT && !utf8
                             ? static_cast<const void*>(sqlite3_value_text(value))
                             : sqlite3_value_blob(value);
      const int size = sqlite3_value_bytes(value);
      appendVarint(out, static_cast<std::uint64_t>(size));
      if (size > 0) out.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
      break;
    }
    default:
      break;
  }
}

// A column the record does not give.
constexpr std::string_view kUndefined("\0", 1);

}  // namespace

ChangeRecorder::ChangeRecorder(Connection& connection, TableFilter watched)
    : db_(connection.handle()),
      watched_(watched),
      outer_(innermost && innermost->db_ == db_ ? innermost : nullptr) {
  const std::int64_t version = schemaVersion(connection);
  if (keyColumns.db != db_ || keyColumns.schemaVersion != version) {
    keyColumns = KeyColumns{db_, version, keepsUtf8(connection), {}};
  }
  innermost = this;
  sqlite3_preupdate_hook(db_, onPreupdate, this);
}

ChangeRecorder::~ChangeRecorder() {
  innermost = outer_;
  if (outer_ != nullptr) {
    sqlite3_preupdate_hook(db_, onPreupdate, outer_);
  } else {
    sqlite3_preupdate_hook(db_, nullptr, nullptr);
  }
}

ChangeRecorder::Table* ChangeRecorder::tableFor(const char* name, int columns) {
  if (const auto found = tableByName_.find(std::string_view(name)); found != tableByName_.end()) {
    return found->second.get();
  }
  auto table = std::make_unique<Table>();
  table->name = name;
  table->keyFlags = keyFlagsOf(db_, name);
  if (table->keyFlags.size() != static_cast<std::size_t>(columns)) {
    // A table without a key is not recorded; one whose columns changed is read again.
    if (!table->keyFlags.empty()) {
      keyColumns.byTable.erase(keyColumns.byTable.find(std::string_view(name)));
      table->keyFlags = keyFlagsOf(db_, name);
    }
    if (table->keyFlags.size() != static_cast<std::size_t>(columns)) table->keyFlags.clear();
  }
  Table* kept = table.get();
  if (!kept->keyFlags.empty()) tables_.push_back(kept);
  tableByName_.emplace(kept->name, std::move(table));
  return kept->keyFlags.empty() ? nullptr : kept;
}

std::string ChangeRecorder::keyOf(const Table& table, const Values& values) const {
  std::string key;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (table.keyFlags[i] != 0) key += values[i];
  }
  return key;
}

ChangeRecorder::Row& ChangeRecorder::rowFor(Table& table, const Values& values,
                                            bool existedBefore) {
  const auto [at, added] = table.rowByKey.try_emplace(keyOf(table, values), table.rows.size());
  if (added) {
    Row row;
    row.existedBefore = existedBefore;
    row.existsNow = existedBefore;
    if (existedBefore) row.before = values;
    table.rows.push_back(std::move(row));
  }
  return table.rows[at->second];
}

void ChangeRecorder::onChange(int op, const char* database, const char* table) noexcept {
  // Nothing may be thrown through SQLite: a failure is kept and reported by undo().
  try {
    record(op, database, table);
  } catch (...) {
    if (!failure_) failure_ = std::current_exception();
  }
  if (outer_ != nullptr) outer_->onChange(op, database, table);
}

void ChangeRecorder::record(int op, const char* database, const char* table) {
  if (std::strcmp(database, "main") == 0 && watched_(table)) {
    const int columns = sqlite3_preupdate_count(db_);
    if (Table* t = tableFor(table, columns)) {
      const auto values = [&](int (*read)(sqlite3*, int, sqlite3_value**)) {
        Values out;
        out.ends.reserve(static_cast<std::size_t>(columns));
        out.bytes.reserve(static_cast<std::size_t>(columns) * 16);
        for (int i = 0; i < columns; ++i) {
          sqlite3_value* value = nullptr;
          if (const int rc = read(db_, i, &value); rc != SQLITE_OK) {
            throw DatabaseError("Could not record changes: " + std::string(sqlite3_errstr(rc)));
          }
          appendEncoded(out.bytes, value, keyColumns.utf8);
          out.ends.push_back(static_cast<std::uint32_t>(out.bytes.size()));
        }
        return out;
      };
      const auto removed = [&](const Values& old) {
        Row& row = rowFor(*t, old, true);
        row.existsNow = false;
        row.now = Values{};
      };
      const auto added = [&](Values now) {
        Row& row = rowFor(*t, now, false);
        row.existsNow = true;
        row.now = std::move(now);
      };
      if (op == SQLITE_INSERT) {
        added(values(sqlite3_preupdate_new));
      } else if (op == SQLITE_DELETE) {
        removed(values(sqlite3_preupdate_old));
      } else if (op == SQLITE_UPDATE) {
        Values old = values(sqlite3_preupdate_old);
        Values now = values(sqlite3_preupdate_new);
        if (keyOf(*t, old) == keyOf(*t, now)) {
          Row& row = rowFor(*t, old, true);
          row.existsNow = true;
          row.now = std::move(now);
        } else {
          removed(old);
          added(std::move(now));
        }
      }
    }
  }
}

std::string ChangeRecorder::undo() const {
  if (failure_) std::rethrow_exception(failure_);
  std::string out;
  for (const Table* table : tables_) {
    std::string records;
    for (const Row& row : table->rows) {
      if (!row.existedBefore && !row.existsNow) continue;
      if (!row.existedBefore) {
        records.push_back(static_cast<char>(SQLITE_DELETE));
        records.push_back('\0');
        records += row.now.bytes;
        continue;
      }
      if (!row.existsNow) {
        records.push_back(static_cast<char>(SQLITE_INSERT));
        records.push_back('\0');
        records += row.before.bytes;
        continue;
      }
      bool changed = false;
      for (std::size_t i = 0; i < row.now.size(); ++i) {
        changed = changed || (table->keyFlags[i] == 0 && row.now[i] != row.before[i]);
      }
      if (!changed) continue;
      records.push_back(static_cast<char>(SQLITE_UPDATE));
      records.push_back('\0');
      for (std::size_t i = 0; i < row.now.size(); ++i) {
        const bool differs = row.now[i] != row.before[i];
        records += table->keyFlags[i] != 0 || differs ? row.now[i] : kUndefined;
      }
      for (std::size_t i = 0; i < row.now.size(); ++i) {
        const bool differs = row.now[i] != row.before[i];
        records += table->keyFlags[i] == 0 && differs ? row.before[i] : kUndefined;
      }
    }
    if (records.empty()) continue;
    out.push_back('T');
    appendVarint(out, table->keyFlags.size());
    out.append(reinterpret_cast<const char*>(table->keyFlags.data()), table->keyFlags.size());
    out += table->name;
    out.push_back('\0');
    out += records;
  }
  return out;
}

}  // namespace morvane
