// What the import page decides, without widgets: the sheet read from a file, the column
// choices, the checked rows and their kinds, the counts, the HSN filling, the product
// settings the rows need, the problem file and the two sample sheets. The page shows it
// and runs the reads and the import off the UI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/export/sheet_writer.h"
#include "domain/hsn/hsn_index.h"
#include "domain/import/import_context.h"
#include "domain/import/import_kind.h"
#include "domain/import/import_row.h"
#include "domain/import/import_rules.h"
#include "domain/products/product_settings.h"
#include "l10n/app_localizations.h"

namespace morvane {

// A product setting that an import switches on: its key and the label the page shows.
struct NeededSwitch {
  std::string key;
  std::string label;
  bool operator==(const NeededSwitch&) const = default;
};

struct ImportCounts {
  int ready = 0;  // new rows
  int problems = 0;
  int existing = 0;
  bool operator==(const ImportCounts&) const = default;
};

class ImportModel {
 public:
  ImportModel(ImportKind kind, bool mayPurchase);

  ImportKind kind() const { return kind_; }
  bool products() const { return kind_ == ImportKind::products; }
  // The fields the columns may take, in the list's order; "purchase_price" only for a
  // person with "purchases".
  const std::vector<std::string>& fields() const { return fields_; }

  // ---- the sheet
  // A read sheet (the header row first) with the repository's context: the columns are
  // matched by their headings and the rows checked.
  void takeSheet(std::vector<ImportRules::Row> rows, std::string fileName, ImportContext context);
  // An unreadable file: the sheet is dropped and the reason ("xls", "empty", "broken") kept.
  void failRead(std::string reason);
  bool hasSheet() const { return sheet_.has_value(); }
  const std::vector<ImportRules::Row>& sheet() const;
  const std::string& fileName() const { return fileName_; }
  const std::optional<std::string>& readError() const { return readError_; }
  // The text of the last failed read in the language.
  std::string readErrorText(const AppLocalizations& t) const;

  // ---- columns
  const ImportRules::ColumnMap& columns() const { return columns_; }
  // The columns whose heading is not blank, each with its heading, in sheet order.
  std::vector<std::pair<int, std::string>> choosableColumns() const;
  // Gives the column the field (none: "Leave out"), taking it away from any other column.
  void choose(int column, const std::optional<std::string>& field);
  bool hasNameColumn() const;

  // ---- switches
  bool updateExisting() const { return updateExisting_; }
  void setUpdateExisting(bool on) { updateExisting_ = on; }
  bool fillHsn() const { return fillHsn_; }
  // Checks the rows again; the HSN list is used once it has loaded (null before).
  void setFillHsn(bool on, const HsnIndex* index, const ShopCodes& shopCodes);
  // Checks every row again, filling missing HSN codes when that switch is on.
  void recheck(const HsnIndex* index = nullptr, const ShopCodes& shopCodes = {});
  // Fills the HSN code of each good, new or existing, non-continuation row without one,
  // from the shop's own products or the everyday names only; adds the hsnFilled note.
  void fillMissingHsn(const HsnIndex& index, const ShopCodes& shopCodes);

  // ---- rows
  const std::vector<ImportRow>& rows() const { return rows_; }
  // The rows with problems first, then the others, each group in sheet order.
  std::vector<const ImportRow*> shownRows() const;
  // The new rows, and the existing ones too when updating them.
  std::vector<ImportRow> ready() const;
  ImportCounts counts() const;
  // Whether the row's title is greyed: a good existing row that is skipped.
  bool skipped(const ImportRow& row) const;
  // The product settings the new rows need that are off in `settings`; none for parties.
  std::vector<NeededSwitch> switchesNeeded(const ProductSettings& settings,
                                           const AppLocalizations& t) const;

  // ---- texts
  std::string fieldLabel(const std::string& key, const AppLocalizations& t) const;
  std::string rowTitle(const ImportRow& row, const AppLocalizations& t) const;
  std::string rowSubtitle(const ImportRow& row, const AppLocalizations& t) const;

  // ---- files
  // The header row and "Problem", then each row with problems as it was read, with its
  // problem texts joined by "; ".
  std::vector<SheetRow> problemsSheet(const AppLocalizations& t) const;
  static std::vector<SheetRow> sampleSheet(ImportKind kind);
  static std::string sampleName(ImportKind kind);

 private:
  ImportKind kind_;
  std::vector<std::string> fields_;
  std::optional<std::vector<ImportRules::Row>> sheet_;
  std::string fileName_;
  std::optional<std::string> readError_;
  ImportContext context_;
  ImportRules::ColumnMap columns_;
  std::vector<ImportRow> rows_;
  bool updateExisting_ = false;
  bool fillHsn_ = false;
};

std::string problemText(ImportProblem problem, const AppLocalizations& t);

}  // namespace morvane
