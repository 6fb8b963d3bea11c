// The failures the business database raises, each a MorvaneError with the system's
// code. The typed layer throws them where it knows what went wrong; callers catch
// them at their boundary and show them by code.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

// SQLite refused or failed a statement (constraint, I/O, busy, closed connection).
class DatabaseError : public MorvaneError {
 public:
  explicit DatabaseError(const std::string& message, int sqliteCode = 0)
      : MorvaneError("database_error", message), sqliteCode_(sqliteCode) {}
  // SQLite's extended result code, or 0 when the failure is the layer's own.
  int sqliteCode() const { return sqliteCode_; }

 private:
  int sqliteCode_;
};

// A write refused by a table's integrity check before anything was executed.
class InvalidDataError : public MorvaneError {
 public:
  explicit InvalidDataError(const std::string& message) : MorvaneError("invalid_data", message) {}
};

// A result row that cannot be read into a row record (NULL in a NOT NULL column, a
// value that is not of the column's type).
class RowReadError : public MorvaneError {
 public:
  explicit RowReadError(const std::string& message) : MorvaneError("row_read_failed", message) {}
};

// The file was written by a later release (user version above the schema version).
class DatabaseTooNew : public MorvaneError {
 public:
  explicit DatabaseTooNew(int storedVersion)
      : MorvaneError("database_too_new",
                     "The database file has schema version " + std::to_string(storedVersion) +
                         ", newer than this release understands.",
                     {{"version", std::to_string(storedVersion)}}) {}
};

// A business id that could not have come from the server and would form a path.
class InvalidBusinessId : public MorvaneError {
 public:
  explicit InvalidBusinessId(const std::string& id)
      : MorvaneError("invalid_business_id", "Not a business id: " + id) {}
};

// A business's database file could not be tested for, opened or deleted.
class DatabaseFileError : public MorvaneError {
 public:
  explicit DatabaseFileError(const std::string& message)
      : MorvaneError("database_file_error", message) {}
};

}  // namespace morvane
