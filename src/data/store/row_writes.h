// Writes of partial rows given as column values, for the handlers that map payload keys
// onto columns. Column names reach the SQL text only after they matched the table's own
// declared columns; every value is bound. A name the table lacks is a programming error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/app_database.h"

namespace morvane::rows {

// INSERT (Plain) or INSERT OR IGNORE of the given columns.
void insert(AppDatabase& db, const TableDescription& table, const ColumnValues& values,
            InsertMode mode = InsertMode::Plain);
// Inserts unless a row with the same primary key is there; true when the row was written.
// Any other broken constraint fails as a plain insert does.
bool insertUnlessPresent(AppDatabase& db, const TableDescription& table,
                         const ColumnValues& values);
// Inserts, or on a clash of the primary key overwrites exactly the given columns.
void upsert(AppDatabase& db, const TableDescription& table, const ColumnValues& values);
// Upserts every row in order, as upsert() one after the other does; rows of the same
// columns that follow each other share statements.
void upsertAll(AppDatabase& db, const TableDescription& table,
               const std::vector<ColumnValues>& all);
// Leaves what upsertAll leaves, for rows that are new as a rule: each run of rows is
// inserted with INSERT OR IGNORE, and only when one of them was left out (its key taken or
// another constraint broken) does the run's upsert follow. A multi-row insert that ignores
// conflicts cannot stop half-way on a broken constraint, so SQLite keeps no statement
// journal for it, as it must for a multi-row upsert that may fail on its third row.
void upsertAllMostlyNew(AppDatabase& db, const TableDescription& table,
                        const std::vector<ColumnValues>& all);
// Updates the given columns of the row whose key is id; nothing when no column is given.
std::int64_t update(AppDatabase& db, const TableDescription& table, const ColumnValues& values,
                    const std::string& id);

// The row that inserting `values` leaves, without reading it, one value per column in
// declaration order (for the table's mapValues): the given values, every other column's
// constant default, NULL elsewhere. The values must be of the columns' stored kinds
// (integers for integers, flags and times; texts for texts and JSON), so the row equals
// what reading it back gives. It points into `values`, so it is read while they live. It
// is put into `row`, whose room is kept for the next.
const std::vector<const SqlValue*>& asInserted(const TableDescription& table,
                                               const ColumnValues& values,
                                               std::vector<const SqlValue*>& row);

// The row whose key is id, as the database returns it.
std::optional<ResultRow> byId(AppDatabase& db, const TableDescription& table,
                              const std::string& id);

// "?, ?, ?" for n values.
std::string placeholders(std::size_t n);

// Reads of one result value.
std::optional<std::string> textOf(const ResultRow& row, std::string_view column);
std::optional<std::int64_t> integerOf(const ResultRow& row, std::string_view column);

}  // namespace morvane::rows
