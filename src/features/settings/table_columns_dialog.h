// The item-table columns dialog: the hint, the sample strip of shown columns (whose cells
// are dragged to reorder them), the three groups of column rows with a checkbox, a heading
// field and its explanation, and Cancel / Done. TableColumnsModel holds every rule; the
// dialog shows it and forwards edits. It writes nothing: the caller gets the whole edited
// list from Done, or nothing when the dialog was cancelled. Opened with open().
#pragma once

#include <QDialog>
#include <QFrame>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/settings/table_columns_model.h"

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

using ColumnsChosen = std::function<void(std::optional<std::vector<TableColumn>>)>;

template <class W>
class KeptWidgets;

// The strip of shown columns, in rows as wide as the dialog; pressing a cell and letting go
// elsewhere moves it there. A
// column's cell is made once and kept while the column shows, so ticking or typing a
// heading touches only the cells that changed.
class ColumnStrip : public QFrame {
 public:
  ColumnStrip(TableColumnsModel& model, const AppLocalizations& texts, QWidget* parent);
  ~ColumnStrip() override;
  void render();
  // The place among the other shown columns at which a cell let go at `at` would land.
  std::size_t placeAt(const std::string& dragged, QPoint at) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFrame* makeCell(const std::string& key);

  TableColumnsModel& model_;
  const AppLocalizations& t_;
  std::unique_ptr<KeptWidgets<QFrame>> kept_;
  std::vector<std::pair<std::string, QWidget*>> cells_;
  std::optional<std::string> dragged_;
};

class TableColumnsDialog : public QDialog {
 public:
  TableColumnsDialog(TableColumnsModel model, ColumnsChosen onChosen, QWidget* parent);

  const TableColumnsModel& model() const { return model_; }
  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* group(ColumnGroup group, const std::string& heading, QWidget* parent);

  TableColumnsModel model_;
  ColumnsChosen onChosen_;
  bool reported_ = false;
  ColumnStrip* strip_ = nullptr;
  QBoxLayout* groups_ = nullptr;
};

// Opens the dialog modally over parent (which must sit under a text scope); onChosen runs
// once, when it closes. fieldNames holds the custom field name of each slot.
TableColumnsDialog* showTableColumnsDialog(
    QWidget* parent, bool canEdit, const std::vector<TableColumn>& columns,
    const std::vector<std::optional<std::string>>& fieldNames, bool gstShop,
    const ProductSettings& settings, ColumnsChosen onChosen);

// The bill page's column dialog over parent: editing allowed, the open business's custom
// field names, GST test and product settings read when it opens.
std::function<void(const std::vector<TableColumn>&, ColumnsChosen)> billTableColumnsDialog(
    ProviderContainer& container, QWidget* parent);

}  // namespace morvane
