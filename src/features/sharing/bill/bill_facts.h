// What a printed bill says: which optional parts show, the title, the shop, party and
// detail lines, the amount lines under the total, the tax summary, the footer texts, and
// the item table's columns and cell texts. Built once per document over one saved bill and
// a print setup by every bill renderer and the saved-bill view; it performs no input or
// output, throws nothing on stored data it does not understand, and its texts are English.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/printing/print_money.h"
#include "domain/printing/print_setup.h"
#include "domain/printing/table_column.h"
#include "domain/products/product_settings.h"
#include "features/sharing/bill/bill_facts_input.h"

namespace morvane {

// One line of the tax summary, holding sums over the bill lines with the same code and rate.
// taxSummary() builds it as TaxRow{hsn, rate}, so hsnSac and rateBp must stay the first two
// fields; the amounts start at 0 and are added to.
struct TaxRow {
  std::string hsnSac;
  // Hundredths of a percent: 1800 is 18 %.
  std::int64_t rateBp = 0;
  std::int64_t taxablePaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  std::int64_t igstPaise = 0;

  std::int64_t tax() const { return cgstPaise + sgstPaise + igstPaise; }
  // Compares all fields, so two rows are equal only if the amounts match too; taxSummary() looks
  // rows up by code and rate instead.
  bool operator==(const TaxRow&) const = default;
};

using LabelText = std::pair<std::string, std::string>;
using LabelPaise = std::pair<std::string, std::int64_t>;

// How the item columns are divided between the table proper and the space under the item name.
struct TableLayout {
  std::vector<TableColumn> main;
  std::vector<TableColumn> moved;  // printed under the item name
};

// Keeps its own copy of the bill and works most texts out afresh at each call from detail_ and
// setup_. Neither changes after construction, so repeated calls agree. Optional texts answer
// nullopt and lists come back empty when there is nothing to print.
class BillFacts {
 public:
  BillFacts(BillFactsInput detail, bool thermal, std::optional<PrintSetup> setup = std::nullopt);

  // This and the other reference accessors point into the object, so what they return must not
  // outlive it.
  const BillFactsInput& detail() const { return detail_; }
  bool thermal() const { return thermal_; }
  const PrintSetup& setup() const { return setup_; }
  const PrintMoney& money() const { return money_; }

  // Keys are plain strings: a misspelt one is not caught here but falls through to the print
  // switches.
  bool show(const std::string& key) const;
  bool gstColumn() const;
  const Invoice& inv() const { return detail_.invoice; }
  bool supplierSide() const;
  bool carriesMoney() const;
  bool gstShop() const;
  std::string shopName() const;
  std::string signatoryName() const;
  std::string stateTax() const;
  std::string standardTitle() const;
  // The title to print, with the shop's settings applied; standardTitle() is the one without them.
  std::string title() const;
  std::vector<std::string> pageHeading() const;
  std::vector<std::string> shopLines() const;
  std::string partyHeading() const;
  std::string partyName() const;
  std::vector<std::string> partyLines() const;
  std::vector<LabelText> details() const;
  std::vector<LabelText> customFields() const;
  std::optional<std::string> notes() const;
  std::optional<std::string> terms() const;
  std::optional<std::string> paidBy() const;
  std::vector<std::string> bankLines() const;
  std::optional<std::string> billedBy() const;
  std::string words() const;
  bool cancelled() const;
  std::optional<std::string> salesman() const;
  std::vector<LabelPaise> charges() const;
  std::vector<LabelPaise> totals() const;
  std::vector<LabelPaise> afterTotal() const;
  // Does not look at the "you_saved" switch; afterTotal() does that before printing it.
  std::int64_t youSaved() const;
  std::vector<TaxRow> taxSummary() const;
  std::int64_t totalDiscount() const;
  // In thousandths, so 1500 stands for 1.5.
  std::int64_t totalQtyMilli() const;
  std::int64_t lineTax() const;
  // Needs no bill, hence static.
  static std::string date(const std::string& ymd);

  // The item table.
  const ProductSettings& product() const;
  const std::vector<TableColumn>& columns() const;
  const std::vector<std::optional<std::string>>& fieldNames() const;
  const std::vector<TableColumn>& printColumns() const;
  const std::vector<InvoiceLine>& goods() const;
  TableLayout tableLayout(bool hsnBelow, std::size_t maxColumns) const;
  std::string heading(const TableColumn& column) const;
  std::string cell(const std::string& key, const InvoiceLine& line, std::size_t index) const;
  std::vector<std::string> extrasFor(const InvoiceLine& line, std::size_t index,
                                     const std::vector<TableColumn>& columns) const;
  std::vector<std::string> lineExtras(const InvoiceLine& line, bool includeHsn) const;
  std::optional<std::string> columnTotal(const std::string& key) const;
  std::pair<std::int64_t, std::string> sold(const InvoiceLine& line) const;
  std::string qty(const InvoiceLine& line) const;
  std::optional<std::int64_t> shownPer(const InvoiceLine& line) const;
  std::optional<std::int64_t> lineMrp(const InvoiceLine& line) const;
  std::vector<std::string> serials(const InvoiceLine& line) const;
  std::pair<std::int64_t, std::int64_t> casesAndEach(const InvoiceLine& line) const;

 private:
  bool firmCharged() const;
  bool columnOn(const std::string& key) const;
  bool hasAny(const std::string& key) const;
  bool showSwitch(const std::string& key) const;
  std::int64_t billTax() const;

  // Must stay declared ahead of setup_: members are initialised in this order, and setup_ may be
  // parsed from detail_.shop.
  BillFactsInput detail_;
  bool thermal_;
  PrintSetup setup_;
  PrintMoney money_;
  // The constructor leaves these item table values empty, and mutable lets const members fill
  // them. No lock guards them in this class, so keep one object on one thread.
  mutable std::optional<ProductSettings> product_;
  mutable std::optional<std::vector<TableColumn>> columns_;
  mutable std::optional<std::vector<std::optional<std::string>>> fieldNames_;
  mutable std::optional<std::vector<TableColumn>> printColumns_;
  mutable std::optional<std::vector<InvoiceLine>> goods_;
};

}  // namespace morvane
