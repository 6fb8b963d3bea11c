// The fixed list of schema upgrade steps, as data: each step's test on the stored
// version and its actions (add a column, create a table, create an index, rebuild a
// table), in the order they run. runUpgradeSteps runs it; tests build the schema of an
// older version from the same list, so the two cannot drift apart.
#pragma once

#include <string_view>
#include <vector>

#include "data/local/column.h"
#include "data/local/table_description.h"

namespace morvane {

class AppDatabase;

using TableRef = const TableDescription& (*)(const AppDatabase&);
using ColumnRef = const Column& (*)(const AppDatabase&);
using IndexRef = const IndexDescription& (*)(const AppDatabase&);

// A current column that takes the values of an old column of another name.
struct ColumnRename {
  ColumnRef column;
  std::string_view oldName;
};

// A table rebuilt under its full current declaration: every current column is copied
// by name from the old table, except the renamed ones (taken from their old names) and
// those left out (they take their declaration's value, so they must not be required).
struct TableRebuild {
  TableRef table;
  std::vector<ColumnRename> renamed;
  std::vector<ColumnRef> leftOut;
};

struct UpgradeAction {
  enum class Kind { AddColumn, CreateTable, CreateIndex, RebuildTable };
  Kind kind;
  TableRef table = nullptr;
  ColumnRef column = nullptr;             // AddColumn
  IndexRef index = nullptr;               // CreateIndex
  const TableRebuild* rebuild = nullptr;  // RebuildTable
  // The version at which the action's table was created: a table that the upgrade
  // creates is already complete, so its later columns are added only to older copies.
  int onlyIfFromAtLeast = 0;

  bool runsFrom(int fromVersion) const { return fromVersion >= onlyIfFromAtLeast; }
};

struct UpgradeStep {
  int number;
  // The step runs when fromAtLeast <= stored version < fromBelow.
  int fromBelow;
  int fromAtLeast;
  std::vector<UpgradeAction> actions;

  bool runsFrom(int fromVersion) const {
    return fromVersion < fromBelow && fromVersion >= fromAtLeast;
  }
};

// The 55 steps in the order they run.
const std::vector<UpgradeStep>& upgradeSteps();

}  // namespace morvane
