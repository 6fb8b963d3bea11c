// The rules of the item-table columns dialog, without widgets: the working column list in
// print order, which keys the dialog offers (a custom field only with a name in its slot),
// which the shop records and which are locked, the checkbox and field states of each row,
// its explanation, the sample strip of shown columns and moving a column within it. The
// dialog shows this model and forwards every edit to it; result() is what Done returns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "domain/printing/table_column.h"
#include "domain/printing/table_columns.h"
#include "domain/products/product_settings.h"

namespace morvane {

class AppLocalizations;

class TableColumnsModel {
 public:
  // columns: the resolved list in print order; fieldNames: the custom field name of each slot.
  TableColumnsModel(bool canEdit, std::vector<TableColumn> columns,
                    std::vector<std::optional<std::string>> fieldNames, bool gstShop,
                    ProductSettings settings);

  bool canEdit() const { return canEdit_; }
  const std::vector<TableColumn>& columns() const { return columns_; }
  const std::vector<std::optional<std::string>>& fieldNames() const { return fieldNames_; }

  bool offered(const std::string& key) const;
  bool recorded(const std::string& key) const;
  bool locked(const std::string& key) const;
  // The keys of a group that have a row: offered and in the list, in the group's order.
  std::vector<std::string> rowsOf(ColumnGroup group) const;
  // The sample strip: offered, recorded and shown columns in working order.
  std::vector<std::string> shownKeys() const;

  // The row's checkbox: off when not recorded, on when locked, else the column's flag.
  bool ticked(const std::string& key) const;
  bool tickEnabled(const std::string& key) const;
  bool headingEnabled(const std::string& key) const;
  // What the heading field holds, as typed.
  const std::string& headingText(const std::string& key) const;
  // The strip's heading: the trimmed heading text, else the column's title.
  std::string heading(const AppLocalizations& t, const std::string& key) const;
  // The line under a row's field, or none.
  std::optional<std::string> explanation(const AppLocalizations& t, const std::string& key) const;
  static std::string sample(const AppLocalizations& t, const std::string& key);

  // Ignored where the row's checkbox cannot change.
  void setOn(const std::string& key, bool on);
  void setHeading(const std::string& key, std::string text);
  // Moves a shown column to `place`, a position among the other shown columns (their count
  // is the end). Columns that are not shown keep their places relative to their neighbours.
  void move(const std::string& key, std::size_t place);

  // The whole working list; each label is the trimmed heading text, none when blank.
  std::vector<TableColumn> result() const;

 private:
  const TableColumn* find(const std::string& key) const;
  std::size_t indexOf(const std::string& key) const;

  bool canEdit_;
  std::vector<TableColumn> columns_;
  std::vector<std::string> headings_;  // by position in columns_
  std::vector<std::optional<std::string>> fieldNames_;
  bool gstShop_;
  ProductSettings settings_;
};

}  // namespace morvane
