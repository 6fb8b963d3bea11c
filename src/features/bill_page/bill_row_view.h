// BillRowView: one row of the bill page's table. Each shown column gets its cell (the
// product cell, the quantity, unit, price, discount, GST and amount boxes, the detail
// boxes and texts), laid out by the table's BillColumns, with the delete button at the
// end and the notes under the row (a typed row's note, the stock, the serial numbers,
// the price's source or the button that keeps a typed price as the party's own). Every
// edit goes through RowEdits or UnitChoices and touches the page; update() shows the
// row again after a touch without rewriting the box being typed in.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/widgets/pending_open.h"
#include "features/bill_page/bill_columns.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/entry_suggestions.h"
#include "features/bill_page/row_edits.h"
#include "features/invoices/cost_margin.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace morvane {

class BillColumnsLayout;
class ElidedLabel;
class ProductCell;

// What one rendering of the table gives each row.
struct RowShow {
  OfferedProductsPtr products = std::make_shared<const OfferedProducts>();
  std::optional<LineResult> line;  // the row's line of the tax preview
  FieldNames names;
  std::vector<TaxRate> rates;
  std::vector<std::string> rights;
  std::vector<LastPrice> listPrices;          // the bill party's list prices
  bool canAdd = false;                        // new products may be made
  std::shared_ptr<const AverageCosts> costs;  // none while margins are not shown
  // Each product's stock in the bill's godown; none while it has not come, when a row shows
  // the product's stock over every place.
  std::shared_ptr<const std::map<std::string, std::int64_t>> placeStock;
  // The row's preview line as the bill stands now, for edits that come before the next
  // rendering.
  std::function<std::optional<LineResult>(const BillRow&)> lineNow;
};

class BillRowView : public QWidget {
 public:
  // Must sit under a text scope.
  BillRowView(ProviderContainer& container, BillPageModel& page, BillDraftPtr bill, BillRowPtr row,
              int index, const BillColumns& cols, QWidget* parent = nullptr);

  const BillRowPtr& row() const { return row_; }
  int index() const { return index_; }
  // The row moved to index (a row above it went): its widgets stay and take the keys and
  // the number of the new position.
  void setIndex(int index);
  ProductCell* productCell() const { return product_; }
  ~BillRowView() override { *alive_ = false; }
  void update(const RowShow& show);
  // Lays the row out over other columns: the cells of the columns that stay keep their
  // widgets, and with them the focus, the cursor, the selection and an open suggestion
  // list; the cells of columns that went go and those of columns that came are made.
  // update() shows the row in the new cells after.
  void setColumns(const BillColumns& cols);
  const BillColumns& columns() const { return cols_; }
  // Where Tab goes in the row: the cells in the columns' order, the delete button, then
  // the notes under the row. The table puts them in the chain.
  std::vector<QWidget*> tabOrder() const;

 private:
  QWidget* makeCell(const std::string& key);
  // The cell of the key is no longer the row's: its widgets are forgotten.
  void forgetCell(const std::string& key);
  // A box of a figure the row charges by: each keystroke goes to the row through edit and
  // touches the page, and leaving the box settles the row's figures.
  QLineEdit* figureBox(const QString& base, const QString& affix, bool prefix,
                       std::function<void(const std::string&)> edit);
  QLineEdit* box(const QString& base, const QString& affix, bool prefix);
  QWidget* unitCell();
  QWidget* detailCell(const std::string& key);
  void fillGst();
  void fillNotes();
  // The product's stock in the bill's godown once known, else over every place.
  std::int64_t stockShown(const ItemStock& item) const;
  QWidget* makeNote(const std::string& key);
  void showBatch(QToolButton* batch);
  void showMargin(QWidget* holder);
  void setText(QLineEdit* box, const std::string& text);
  // The quantity, price and discount boxes without the focus show the row's texts.
  void showFigures();
  // A figure box was left: its text becomes what the row charges.
  void settleFigures();
  RowContext context();
  bool ownPriceOffered();
  void saveOwnPrice(const std::string& partyName);
  void pickRecentPrice();
  void showRecentPrices(const std::vector<RecentPrice>& lines, const PendingOpen::Mark& showing);

  ProviderContainer& container_;
  BillPageModel& page_;
  BillDraftPtr bill_;
  BillRowPtr row_;
  int index_;
  BillColumns cols_;
  RowShow show_;
  std::map<std::string, QWidget*> cells_;
  BillColumnsLayout* line_ = nullptr;
  ProductCell* product_ = nullptr;
  QLineEdit* qty_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* discountPct_ = nullptr;
  QLineEdit* discount_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QComboBox* gst_ = nullptr;
  QComboBox* unit_ = nullptr;
  ElidedLabel* unitText_ = nullptr;
  ElidedLabel* gstAmt_ = nullptr;
  QToolButton* history_ = nullptr;
  QToolButton* delete_ = nullptr;
  std::map<std::string, QLineEdit*> details_;
  std::map<std::string, QLabel*> checks_;
  std::map<std::string, QLabel*> texts_;
  QLabel* sno_ = nullptr;
  QWidget* notes_ = nullptr;
  // The notes under the row, kept by what they say.
  std::unique_ptr<KeptWidgets<QWidget>> notesKept_;
  std::string ownPriceParty_;
  // What the margin note says now.
  struct MarginShown {
    std::optional<LineMargin> margin;
    std::optional<std::int64_t> unitCost;
    bool profit = false;
    bool operator==(const MarginShown&) const = default;
  };
  std::optional<MarginShown> marginShown_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvane
