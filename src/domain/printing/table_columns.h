// The vocabulary of a bill's item table: the 30 column keys with their printed headings,
// groups and standard order; completing a saved column list with keys added later and the
// default choice when nothing was saved; locked columns, paired columns and the product
// switch each column needs. Constants and static operations only; used by the print setup,
// the bill renderers, the bill page's item table and its column dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/printing/show_switches.h"
#include "domain/printing/table_column.h"

namespace morvane {

class ProductSettings;

enum class ColumnGroup { product, more, amounts };

class TableColumns {
 public:
  // Every key in group order (30); a key outside it is no column key.
  static const std::vector<std::string>& all();
  static const std::vector<std::string>& keysOf(ColumnGroup group);
  static const std::vector<std::string>& standardOrder();
  // The keys the renderers may print as a detail line under the item's name.
  static const std::vector<std::string>& details();
  static bool isKey(std::string_view key);

  // The full column list in print order (see the source for the rule).
  static std::vector<TableColumn> resolve(const std::optional<std::vector<TableColumn>>& saved,
                                          const ShowSwitches& show,
                                          const ProductSettings& settings);
  // The fixed English heading; a custom field takes its slot's name, else "Field " and the
  // slot; a text that is no column key is its own heading.
  static std::string printedHeading(std::string_view key,
                                    const std::vector<std::optional<std::string>>& fieldNames);
  static bool locked(std::string_view key, bool gstShop);
  static bool shows(const TableColumn& column, bool gstShop);
  static bool isTaxPair(std::string_view key);
  // The product switch a column needs, or nothing.
  static std::optional<std::string> needs(std::string_view key);
  static bool recorded(std::string_view key, const ProductSettings& settings);
  // The custom field names by position, trimmed, none when blank. Throws the decoder's error
  // for text that is not JSON and JsonShapeError for JSON that is not a list of objects or a
  // name that is not text.
  static std::vector<std::optional<std::string>> fieldNamesOf(
      std::optional<std::string_view> customFieldsText);

  // The items in runs of one, or two for adjacent partners (discount_pct with discount,
  // gst_pct with gst_amt, either order).
  template <typename T, typename KeyOf>
  static std::vector<std::vector<T>> grouped(const std::vector<T>& items, KeyOf keyOf) {
    std::vector<std::vector<T>> runs;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i + 1 < items.size() && partners(keyOf(items[i]), keyOf(items[i + 1]))) {
        runs.push_back({items[i], items[i + 1]});
        ++i;
      } else {
        runs.push_back({items[i]});
      }
    }
    return runs;
  }

  static bool partners(std::string_view a, std::string_view b);
  // The slot 1 to 6 of "field_1" to "field_6", else nothing.
  static std::optional<int> fieldSlot(std::string_view key);
};

}  // namespace morvane
