/*
 * Presents the bulk editor's state as a Qt table and builds the editors that sit over its cells.
 * Reads pass through data(), which asks the editor state again on each call; an edit goes from an
 * editor's signal to setData(), into that state, and back out through edited(), which makes views
 * and open editors re-read. The grid caches the row and column lists, and the row cache holds
 * pointers to products, so new products have to come in through reload(). The delegate reaches
 * cell kind, raw value, unit and error state through custom roles.
 */
#include "features/items/bulk_edit_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPersistentModelIndex>
#include <QPushButton>

#include "data/repositories/queries/product_line.h"
#include "domain/units/quantity.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Read from the palette on each call, so a new highlight colour shows at the next repaint. A
// quarter opacity comes out as alpha 64 of 255.
QColor tint() {
  QColor color = QApplication::palette().color(QPalette::Highlight);
  color.setAlphaF(0.25f);
  return color;
}

// Numbers go right. Among the boxes that means money and quantity; rates, tax choices and other
// text stay left.
bool rightAligned(BulkCell cell, BulkKind kind) {
  if (cell == BulkCell::count || cell == BulkCell::dash || cell == BulkCell::fixedStock)
    return true;
  return cell == BulkCell::box && (kind == BulkKind::money || kind == BulkKind::qty);
}

// The look of an editor that sits over its cell: tinted while pending, outlined while bad.
// The selector keeps the look off the editor's own children.
void styleEditor(QWidget* editor, const QModelIndex& index) {
  // The selector matches a property that createEditor() sets; an editor without it would get none
  // of this look.
  QString sheet = QStringLiteral("*[bulkCell=\"true\"] { ");
  // A box is see-through, so the cell's own tint shows; buttons and dropdowns paint over it.
  if (!editor->property("box").toBool() && index.data(Qt::BackgroundRole).isValid()) {
    const QColor c = tint();
    sheet += QStringLiteral("background-color: rgba(%1,%2,%3,%4);")
                 .arg(c.red())
                 .arg(c.green())
                 .arg(c.blue())
                 .arg(c.alpha());
  }
  if (index.data(BulkEditGrid::badRole).toBool()) {
    sheet += QStringLiteral("border: 2px solid palette(bright-text);");
  }
  if (editor->property("rightText").toBool()) sheet += QStringLiteral("text-align: right;");
  sheet += QStringLiteral("}");
  editor->setProperty("bad", index.data(BulkEditGrid::badRole).toBool());
  // This runs again after each keystroke in the cell, and setting a stylesheet makes Qt polish the
  // widget anew, so an unchanged sheet is left alone.
  if (editor->styleSheet() != sheet) editor->setStyleSheet(sheet);
}

}  // namespace

BulkEditGrid::BulkEditGrid(BulkEditorModel& model, const AppLocalizations& texts, QObject* parent)
    : QAbstractTableModel(parent), model_(model), texts_(texts) {
  reload();
}

// Without products the current ones are kept and the caches rebuilt. The swap happens inside the
// reset because rows_ points at products: done outside it, a view could read through old pointers.
// A reset also invalidates persistent indexes, so signals from earlier editors then do nothing.
void BulkEditGrid::reload(std::optional<std::vector<ItemStock>> products) {
  beginResetModel();
  if (products) model_.setProducts(std::move(*products));
  rows_ = model_.rows();
  columns_ = model_.columns();
  endResetModel();
}

// Announces an edit; a negative row means the whole table. If the edit altered which rows are
// listed or their order, the cache is stale and a full reset is needed. Otherwise the entire row
// is announced, so cells that depend on the edited one are re-read too. Columns are not compared
// here: a change in them needs reload(). changedState goes out on every path.
void BulkEditGrid::edited(int row) {
  if (model_.rows() != rows_) {
    reload();
  } else if (row < 0 && rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  } else if (row >= 0 && row < rowCount()) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  emit changedState();
}

// Views pass the change on to their open editors, so styleEditor() runs again with the new tint.
// The counts are checked first because an empty table has no corner cells to name.
void BulkEditGrid::restyle() {
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// Null for a row outside the cache, which covers the -1 of an invalid index. The pointer is good
// until the next reload().
const ItemStock* BulkEditGrid::productAt(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(row)];
}

// Takes a view column and removes the fixed ones (tick, number, name) in front: column
// kFixedColumns + 1 gives columns_[1]. A fixed column gives null, which callers use to tell the
// two sorts apart.
const BulkColumn* BulkEditGrid::columnAt(int column) const {
  const int at = column - kFixedColumns;
  if (at < 0 || at >= static_cast<int>(columns_.size())) return nullptr;
  return &columns_[static_cast<std::size_t>(at)];
}

// The inverse of columnAt(), by key. "name" is a fixed column, so it is answered apart from the
// search; an unknown key gives -1.
int BulkEditGrid::columnOf(const std::string& key) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].key == key) return static_cast<int>(i) + kFixedColumns;
  }
  return key == "name" ? 2 : -1;
}

// A valid parent gets zero because cells of a flat table have no children.
int BulkEditGrid::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BulkEditGrid::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFixedColumns + static_cast<int>(columns_.size());
}

QString BulkEditGrid::display(const ItemStock& p, const BulkColumn& column) const {
  switch (model_.cellOf(p, column)) {
    case BulkCell::count:
      return q(ProductLine(p.item).stockText(model_.countShown(p)));
    case BulkCell::dash:
      return QStringLiteral("—");
    case BulkCell::fixedStock:
      return q(Quantity::format(model_.stockNow(p.item.id)));
    // The stored value is a rate id and the cell shows its label. A value that is no string, or an
    // id missing from the list, reads as "No GST".
    case BulkCell::rate: {
      const auto value = model_.current(p, column.key);
      for (const auto& rate : model_.rates) {
        if (value.is_string() && value.get<std::string>() == rate.id) return q(rate.label);
      }
      return q(texts_.noGst());
    }
    case BulkCell::withTax: {
      const auto value = model_.current(p, column.key);
      // An unset value counts as with tax; an explicit false is needed for "Without tax".
      const bool with = !value.is_boolean() || value.get<bool>();
      return q(with ? texts_.withTax() : texts_.withoutTax());
    }
    case BulkCell::box:
      return q(model_.box(p, column));
  }
  return {};
}

QVariant BulkEditGrid::data(const QModelIndex& index, int role) const {
  const ItemStock* p = productAt(index.row());
  // This column check is what allows columnAt() to be dereferenced further down without a null
  // test.
  if (!p || index.column() >= columnCount()) return {};
  switch (index.column()) {
    case 0:
      if (role == Qt::CheckStateRole) {
        return model_.ticked.count(p->item.id) ? Qt::Checked : Qt::Unchecked;
      }
      return {};
    case 1:
      // The number is the position in the current list, not something that belongs to the product.
      if (role == Qt::DisplayRole) return index.row() + 1;
      if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case 2:
      if (role == Qt::DisplayRole) return q(p->item.name);
      return {};
    default:
      break;
  }
  const BulkColumn& column = *columnAt(index.column());
  const BulkCell cell = model_.cellOf(*p, column);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return display(*p, column);
    case Qt::BackgroundRole:
      if (model_.changed(p->item.id, column.key)) return tint();
      return {};
    case Qt::TextAlignmentRole:
      return int((rightAligned(cell, column.kind) ? Qt::AlignRight : Qt::AlignLeft) |
                 Qt::AlignVCenter);
    case badRole:
      return model_.isBad(BulkEditorModel::cellKey(p->item.id, column.key));
    case cellRole:
      return static_cast<int>(cell);
    case unitRole:
      return q(p->item.unit);
    // The raw value behind the text, which a dropdown matches against its entries' data. An unset
    // value gives an invalid QVariant.
    case valueRole: {
      const auto value = model_.current(*p, column.key);
      if (value.is_boolean()) return value.get<bool>();
      if (value.is_string()) return q(value.get<std::string>());
      return {};
    }
    default:
      return {};
  }
}

bool BulkEditGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
  const ItemStock* p = productAt(index.row());
  if (!p) return false;
  // Handled before the canEdit test, so rows can be ticked even when values can't be changed.
  if (index.column() == 0 && role == Qt::CheckStateRole) {
    model_.tick(p->item.id, value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit changedState();
    return true;
  }
  const BulkColumn* column = columnAt(index.column());
  if (!column || role != Qt::EditRole || !model_.canEdit) return false;
  switch (model_.cellOf(*p, *column)) {
    case BulkCell::box:
      model_.typed(*p, *column, value.toString().toStdString());
      break;
    case BulkCell::rate:
      // The "No GST" entry carries an empty QVariant, which arrives here as an empty Value and so
      // clears the rate.
      model_.choose(*p, column->key,
                    value.isNull() || value.toString().isEmpty()
                        ? BulkEditorModel::Value()
                        : BulkEditorModel::Value(value.toString().toStdString()));
      break;
    case BulkCell::withTax:
      model_.choose(*p, column->key, BulkEditorModel::Value(value.toBool()));
      break;
    // Count cells are refused as well: their button emits countRequested instead of writing a
    // value.
    default:
      return false;
  }
  // May reset the grid, after which p and column can point at nothing valid, so neither is used
  // from here on.
  edited(index.row());
  return true;
}

Qt::ItemFlags BulkEditGrid::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (index.column() == 0) return flags | Qt::ItemIsUserCheckable;
  const ItemStock* p = productAt(index.row());
  const BulkColumn* column = columnAt(index.column());
  if (!p || !column || !model_.canEdit) return flags;
  const BulkCell cell = model_.cellOf(*p, *column);
  // A count cell is flagged editable though setData() refuses it, because createEditor() enables
  // its button by this flag.
  if (cell == BulkCell::box || cell == BulkCell::rate || cell == BulkCell::withTax ||
      cell == BulkCell::count) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

// Pairs of label and the value that setData() expects. The first entry is the fallback that
// setEditorData() selects, so the order matters.
std::vector<std::pair<QString, QVariant>> BulkEditGrid::choices(const QModelIndex& index) const {
  std::vector<std::pair<QString, QVariant>> out;
  switch (static_cast<BulkCell>(index.data(cellRole).toInt())) {
    case BulkCell::rate:
      out.emplace_back(q(texts_.noGst()), QVariant());
      for (const auto& rate : model_.rates) out.emplace_back(q(rate.label), q(rate.id));
      break;
    case BulkCell::withTax:
      out.emplace_back(q(texts_.withTax()), true);
      out.emplace_back(q(texts_.withoutTax()), false);
      break;
    default:
      break;
  }
  return out;
}

QVariant BulkEditGrid::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return QString();
  if (section == 1) return QStringLiteral("#");
  if (section == 2) return q(texts_.itemName());
  if (const auto* column = columnAt(section))
    return q(BulkEditorModel::heading(texts_, column->key));
  return {};
}

QWidget* BulkEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  // The cast needs the grid itself as the view's model; behind a proxy it gives null and no editor
  // is made.
  auto* grid = qobject_cast<BulkEditGrid*>(const_cast<QAbstractItemModel*>(index.model()));
  const ItemStock* p = grid ? grid->productAt(index.row()) : nullptr;
  const BulkColumn* column = grid ? grid->columnAt(index.column()) : nullptr;
  if (!p || !column) return nullptr;
  const QString key = QStringLiteral("bu-") + q(BulkEditorModel::cellKey(p->item.id, column->key));
  const bool enabled = index.flags().testFlag(Qt::ItemIsEditable);
  // Follows its row if it moves and turns invalid on a reset, which each handler below checks
  // before acting.
  const QPersistentModelIndex at(index);
  const auto cell = static_cast<BulkCell>(index.data(BulkEditGrid::cellRole).toInt());
  QWidget* editor = nullptr;
  switch (cell) {
    case BulkCell::count: {
      auto* button = new QPushButton(parent);
      button->setFlat(true);
      // Its style is written with the cell's tint below, which would replace one set here.
      button->setProperty("rightText", true);
      QObject::connect(button, &QPushButton::clicked, grid, [grid, at] {
        if (at.isValid()) emit grid->countRequested(at.row());
      });
      editor = button;
      break;
    }
    case BulkCell::rate:
    case BulkCell::withTax: {
      auto* combo = new QComboBox(parent);
      combo->setFrame(false);
      for (const auto& [label, value] : grid->choices(index)) combo->addItem(label, value);
      // activated fires on a user's choice, not on setCurrentIndex(), so refreshing the dropdown
      // doesn't write back to the grid.
      QObject::connect(combo, &QComboBox::activated, grid, [grid, combo, at](int i) {
        if (at.isValid()) grid->setData(at, combo->itemData(i));
      });
      editor = combo;
      break;
    }
    case BulkCell::box: {
      auto* holder = new QWidget(parent);
      holder->setAttribute(Qt::WA_StyledBackground);
      holder->setProperty("bulkCell", true);
      holder->setProperty("box", true);
      auto* row = new QHBoxLayout(holder);
      row->setContentsMargins(4, 0, 4, 0);
      row->setSpacing(2);
      if (column->kind == BulkKind::money) row->addWidget(new QLabel(QStringLiteral("₹ "), holder));
      auto* edit = new QLineEdit(holder);
      // The key names the inner line edit, while the holder carries it as cellKey. This case
      // returns early, so it sets up by itself what the shared lines at the end do for the others.
      edit->setObjectName(key);
      edit->setFrame(false);
      edit->setStyleSheet(QStringLiteral("background: transparent;"));
      const bool right = column->kind == BulkKind::money || column->kind == BulkKind::qty;
      edit->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      if (right) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      // textEdited fires for typing but not for setText(), which keeps setEditorData() from
      // starting another edit.
      QObject::connect(edit, &QLineEdit::textEdited, grid, [grid, at](const QString& text) {
        if (at.isValid()) grid->setData(at, text);
      });
      row->addWidget(edit, 1);
      if (column->kind == BulkKind::qty) {
        row->addWidget(new QLabel(index.data(BulkEditGrid::unitRole).toString(), holder));
      }
      holder->setEnabled(enabled);
      // Focus given to the holder lands in the line edit, so typing can start at once.
      holder->setFocusProxy(edit);
      holder->setProperty("cellKey", key);
      return holder;
    }
    default:
      return nullptr;
  }
  editor->setObjectName(key);
  editor->setProperty("bulkCell", true);
  editor->setEnabled(enabled);
  return editor;
}

void BulkEditDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // A cell under its editor shows only its tint; the editor shows the text.
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  if (!view || !view->indexWidget(index)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem plain(option);
  initStyleOption(&plain, index);
  // Has to follow initStyleOption(), which fills the text in from the grid along with the
  // background.
  plain.text.clear();
  const QStyle* style = view->style();
  style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
}

// Runs when an editor opens and again whenever its cell is announced as changed, including after
// its own keystrokes.
void BulkEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  styleEditor(editor, index);
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* button = qobject_cast<QPushButton*>(editor)) {
    button->setText(text);
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // A value that is no active rate shows "No GST", the first entry; none shows "With tax".
    const QVariant value = index.data(BulkEditGrid::valueRole);
    int found = value.isValid() ? combo->findData(value) : -1;
    if (found < 0) found = 0;
    if (combo->currentIndex() != found) combo->setCurrentIndex(found);
    return;
  }
  if (auto* edit = editor->findChild<QLineEdit*>()) {
    // setText() moves the cursor to the end. Typing a 5 into the middle of "120" comes straight
    // back here, and the comparison leaves the caret in place when the grid holds the same text.
    if (edit->text() != text) edit->setText(text);
  }
}

// Left empty to replace the base version, which would write the editor's user property: for a
// dropdown that is the shown label, which would then be stored as the rate id.
void BulkEditDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {
  // Every keystroke and choice is already in the model.
}

}  // namespace morvane
