/*
 * Runs a product grid whose state lives in model_: handlers change the model, then call
 * grid_->edited() or reloadGrid() to bring the widgets back in line with it. Provider changes take
 * the path scheduleRefresh, readProviders, reloadGrid, while typing in the search box, switching
 * view and filtering skip the providers and go straight to reloadGrid. Two tables share one grid
 * model, and real editor widgets are kept just for the rows in view. Saving goes from save to
 * saveCounts through background jobs whose callbacks start the next step. Dialogs do not block:
 * their buttons call back into the page after the dialog has closed.
 */
#include "features/items/bulk_edit_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "features/godowns/godowns.h"
#include "features/items/bulk_edit_grid.h"
#include "features/items/mixed_qty_row.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

constexpr int kHeaderHeight = 44;
// Both tables use this row height, which keeps their rows side by side; syncEditors also estimates
// the last visible row from it.
constexpr int kRowHeight = 48;
constexpr int kTickWidth = 48;
constexpr int kNumberWidth = 44;
constexpr int kNameWidth = 220;

bool holds(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Makes a dialog with a heading and hands its layout back through body, so the caller can add its
// own content and then call open(). That call returns at once, so results must come through button
// handlers. WA_DeleteOnClose frees the dialog after it closes, and the caller must not keep the
// pointer beyond that.
QDialog* dialog(QWidget* page, const QString& key, const std::string& title, QVBoxLayout*& body) {
  auto* d = new QDialog(page);
  d->setObjectName(key);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setWindowTitle(q(title));
  body = new QVBoxLayout(d);
  auto* heading = new QLabel(q(title), d);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  body->addWidget(heading);
  return d;
}

}  // namespace

BulkUpdateScreen::BulkUpdateScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("bulk-update"));
  const auto& t = TextScope::of(parent ? parent : this);
  // The grid has to exist before build(), which sets it on both tables and connects to its
  // signals.
  grid_ = new BulkEditGrid(model_, t, this);
  build();
  // The listener just queues a refresh, so a burst of provider changes costs one reload. The
  // subscriptions are kept in watches_ for as long as the page lives.
  auto watch = [this](const auto& provider) {
    watches_.push_back(container_.listen(provider, [this] { scheduleRefresh(); }));
  };
  watch(itemsProvider(""));
  watch(taxRatesProvider);
  watch(rightsProvider);
  watch(canWriteProvider);
  watch(productSettingsProvider);
  watch(gridProvider);
  // The first fill runs directly instead of through the queue, so the page leaves its constructor
  // already showing what the providers hold.
  reloadGrid(readProviders());
}

// Lays out the page from top to bottom and wires its signals. Texts that depend on state stay
// empty here and are set by refreshLines, and the column widths by reloadGrid.
void BulkUpdateScreen::build() {
  const auto& t = TextScope::of(parentWidget() ? parentWidget() : this);
  auto* layout = new QVBoxLayout(this);

  auto* titleRow = new QHBoxLayout;
  auto* back = new QToolButton(this);
  back->setObjectName(QStringLiteral("bu-back"));
  back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  connect(back, &QToolButton::clicked, this, [this] { requestBack(); });
  titleRow->addWidget(back);
  auto* title = new QLabel(q(t.buTitle()), this);
  title->setProperty("textStyle", QStringLiteral("titleMedium"));
  titleRow->addWidget(title, 1);
  layout->addLayout(titleRow);

  auto* top = new QHBoxLayout;
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("bu-search"));
  search_->setPlaceholderText(q(t.buSearch()));
  search_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     QLineEdit::LeadingPosition);
  // No product list is passed: the search changes what is shown of the products already loaded, so
  // the providers need not be read again.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text.toStdString();
    reloadGrid();
  });
  top->addWidget(search_, 1);
  auto* viewBox = new QWidget(this);
  viewBox->setObjectName(QStringLiteral("bu-view"));
  auto* viewRow = new QHBoxLayout(viewBox);
  viewRow->setContentsMargins(0, 0, 0, 0);
  // A button group is exclusive by default, so one view button stays checked and pressing it again
  // does not uncheck it.
  auto* viewGroup = new QButtonGroup(viewBox);
  // The order must follow the numeric values of BulkView, because refreshLines compares a button's
  // position in views_ with the enum value to decide which one is checked.
  const std::tuple<BulkView, const char*, std::string> viewTexts[] = {
      {BulkView::prices, "bu-view-prices", t.buPrices()},
      {BulkView::stock, "bu-view-stock", t.colStock()},
      {BulkView::details, "bu-view-details", t.colDetails()}};
  for (const auto& [view, key, text] : viewTexts) {
    // "&" would mark a shortcut letter on a button.
    auto* button = dialogButton(viewBox, QString::fromLatin1(key),
                                q(text).replace(QLatin1Char('&'), QStringLiteral("&&")), "segment");
    button->setCheckable(true);
    viewGroup->addButton(button);
    // The init-capture copies the value, as a structured binding cannot portably be captured by
    // its plain name before C++20.
    connect(button, &QPushButton::clicked, this, [this, view = view] {
      model_.view = view;
      reloadGrid();
    });
    viewRow->addWidget(button);
    views_.push_back(button);
  }
  top->addWidget(viewBox);
  layout->addLayout(top);

  auto* tickedRow = new QHBoxLayout;
  ticked_ = new QLabel(this);
  ticked_->setObjectName(QStringLiteral("bu-ticked"));
  tickedRow->addWidget(ticked_);
  actions_ = new QToolButton(this);
  actions_->setObjectName(QStringLiteral("bu-actions"));
  actions_->setText(q(t.buChangeTicked()) + QStringLiteral(" ▾"));
  // InstantPopup opens the menu on the press itself, so its entries have to be in place
  // beforehand; refreshLines refills them through openActions.
  actions_->setPopupMode(QToolButton::InstantPopup);
  actions_->setMenu(new QMenu(actions_));
  tickedRow->addWidget(actions_);
  tickedRow->addStretch();
  layout->addLayout(tickedRow);

  auto* gridRow = new QHBoxLayout;
  gridRow->setSpacing(0);
  auto* delegate = new BulkEditDelegate(this);
  // Gives both tables the same model, delegate, row height and header height, so a row in one
  // lines up with the same row in the other. Edit triggers are off because syncEditors opens the
  // editors itself. Scrolling by pixel in both lets the two vertical scroll bars exchange values
  // directly.
  auto setUp = [&](QTableView* view) {
    view->setModel(grid_);
    view->setItemDelegate(delegate);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view->horizontalHeader()->setFixedHeight(kHeaderHeight);
    view->horizontalHeader()->setSectionsClickable(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setWordWrap(false);
  };
  frozen_ = new QTableView(this);
  frozen_->setObjectName(QStringLiteral("bu-grid-fixed"));
  setUp(frozen_);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The three fixed columns need 48 + 44 + 220 = 312 pixels, plus the frame on both sides. These
  // are the widths reloadGrid sets, so nothing is cut off in a table that has no scroll bar of its
  // own.
  frozen_->setFixedWidth(kTickWidth + kNumberWidth + kNameWidth + 2 * frozen_->frameWidth());
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("bu-grid"));
  setUp(table_);
  // The tick, number and name stay put; the other columns scroll sideways under them.
  connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
          &QScrollBar::setValue);
  // The link runs both ways so that the wheel works over either table. It does not loop, since a
  // scroll bar emits valueChanged only when its value really changes.
  connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, table_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncEditors(); });
  connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { placeHeaderButtons(); });
  connect(table_->horizontalHeader(), &QHeaderView::geometriesChanged, this,
          [this] { placeHeaderButtons(); });
  connect(grid_, &BulkEditGrid::changedState, this, [this] { refreshLines(); });
  connect(grid_, &BulkEditGrid::countRequested, this, [this](int row) { countStock(row); });
  // A model reset makes the views drop their editors, so the remembered rows no longer count. The
  // new editors wait for the next turn of the event loop, when the views have dealt with the reset
  // themselves and can say which rows are visible.
  connect(grid_, &QAbstractItemModel::modelReset, this, [this] {
    editorRows_.clear();
    QTimer::singleShot(0, this, [this] { syncEditors(); });
  });
  gridRow->addWidget(frozen_);
  gridRow->addWidget(table_, 1);
  layout->addLayout(gridRow, 1);

  // The box is a child of the header and sits in no layout, so placeHeaderButtons has to position
  // it.
  tickAll_ = new QCheckBox(frozen_->horizontalHeader());
  tickAll_->setObjectName(QStringLiteral("bu-tick-all"));
  // Listens to clicked and not to a state signal: refreshLines sets the check state from code,
  // which does not emit clicked and so cannot tick or untick products.
  connect(tickAll_, &QCheckBox::clicked, this, [this] {
    model_.pressTickAll();
    grid_->edited(-1);
  });

  auto* bottom = new QHBoxLayout;
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("bu-count"));
  bottom->addWidget(count_, 1);
  undo_ = dialogButton(this, QStringLiteral("bu-undo"), q(t.buUndo()), "text");
  // The full reload remakes the open editors, which would otherwise stay as they were before the
  // undo.
  connect(undo_, &QPushButton::clicked, this, [this] {
    model_.undoAll();
    reloadGrid();
  });
  bottom->addWidget(undo_);
  save_ = dialogButton(this, QStringLiteral("bu-save"), QStringLiteral("💾 ") + q(t.buSave()));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  bottom->addWidget(save_);
  layout->addLayout(bottom);
}

// Collapses many change signals into one reload: if rates, rights and items all change in the same
// turn, the first call queues the timer and the other two return. With the page as context object,
// the queued call is dropped if the page is destroyed first.
void BulkUpdateScreen::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the work starts, so a change signalled during the reload queues another pass
    // instead of being lost.
    refreshQueued_ = false;
    reloadGrid(readProviders());
  });
}

// Copies rates, settings and rights into model_ and returns the product list. It has to run before
// the grid reloads, because the columns and cells are built from these values. While the item list
// has no value, the result is an empty list.
std::vector<ItemStock> BulkUpdateScreen::readProviders() {
  // Emptied first, so rates that are no longer active, or a provider without a value, leave no old
  // entries behind.
  model_.rates.clear();
  const auto rates = container_.read(taxRatesProvider);
  if (const auto* all = rates.valueOrNull()) {
    for (const auto& rate : *all) {
      if (rate.isActive) model_.rates.push_back(rate);
    }
  }
  const auto settings = container_.read(productSettingsProvider);
  model_.mrpOn = settings.on("mrp");
  model_.conversions = settings.conversions();
  model_.shopUnits = settings.units();
  const auto rights = container_.read(rightsProvider);
  const auto grid = container_.read(gridProvider);
  model_.showsSalePrice = grid.can("item_sale_price", "view");
  // Purchase prices need two permissions: the "purchases" right and view access in the grid
  // settings. A user with the grid access alone does not see them, whereas the sale price asks for
  // the grid access only.
  model_.showsPurchasePrice = holds(rights, "purchases") && grid.can("item_purchase_price", "view");
  // Editing needs both general write access and the "items" right.
  model_.canEdit = container_.read(canWriteProvider) && holds(rights, "items");
  const auto items = container_.read(itemsProvider(""));
  const auto* list = items.valueOrNull();
  return list ? *list : std::vector<ItemStock>{};
}

// Rebuilds the grid and all that hangs on it, in a fixed order: note the focused box, reload the
// model, set the columns, open editors, give the focus back, then remake the header buttons and
// refresh the lines. The later steps ask the reloaded grid for rows and columns, so they cannot
// move ahead of the reload.
void BulkUpdateScreen::reloadGrid(std::optional<std::vector<ItemStock>> products) {
  // A reload remakes the editors; the box being typed in keeps the focus.
  std::optional<std::pair<std::string, std::string>> focused;
  if (auto* f = QApplication::focusWidget(); f && table_->isAncestorOf(f)) {
    const std::string name = f->objectName().toStdString();
    // Editor names have the form "bu-<product id>|<column key>". For "bu-42|mrp" the bar is at
    // position 5, so substr(3, 2) gives the id "42" and the rest the key "mrp". Searching from the
    // end splits at the last bar, and a focused widget with a different kind of name is ignored.
    if (const auto bar = name.rfind('|'); name.rfind("bu-", 0) == 0 && bar != std::string::npos) {
      focused.emplace(name.substr(3, bar - 3), name.substr(bar + 1));
    }
  }
  grid_->reload(std::move(products));
  frozen_->setColumnWidth(0, kTickWidth);
  frozen_->setColumnWidth(1, kNumberWidth);
  frozen_->setColumnWidth(2, kNameWidth);
  for (int c = 0; c < grid_->columnCount(); ++c) {
    // Both tables show the same model, and each hides the columns that belong to the other.
    frozen_->setColumnHidden(c, c >= BulkEditGrid::kFixedColumns);
    table_->setColumnHidden(c, c < BulkEditGrid::kFixedColumns);
    if (const auto* column = grid_->columnAt(c)) {
      table_->setColumnWidth(c, static_cast<int>(column->width));
    }
  }
  // Without this, syncEditors would take the old rows as already having editors and skip them.
  editorRows_.clear();
  syncEditors();
  // The box is found again by product id and column key, since a filter or search may have moved
  // the row. The focus is not restored if the column is absent from the current view, the product
  // is filtered out, or its row has no editor because it is out of sight.
  if (focused) {
    const int column = grid_->columnOf(focused->second);
    for (int r = 0; r < grid_->rowCount() && column >= 0; ++r) {
      if (grid_->productAt(r)->item.id != focused->first) continue;
      if (auto* editor = table_->indexWidget(grid_->index(r, column))) editor->setFocus();
      break;
    }
  }
  makeHeaderButtons();
  refreshLines();
}

// Editors exist only for the rows in view; scrolling opens the new ones and closes the rest.
void BulkUpdateScreen::syncEditors() {
  const int rows = grid_->rowCount();
  std::set<int> wanted;
  if (rows > 0) {
    // rowAt gives -1 where no row lies, as when the rows end above the bottom edge. The last row
    // is then estimated and capped: with a viewport of 480 pixels and first at 0, 480 / 48 + 1
    // gives row 11, or the final row if there are fewer.
    int first = table_->rowAt(0);
    int last = table_->rowAt(table_->viewport()->height() - 1);
    if (first < 0) first = 0;
    if (last < 0) last = std::min(rows - 1, first + table_->viewport()->height() / kRowHeight + 1);
    for (int r = first; r <= last && r < rows; ++r) wanted.insert(r);
  }
  const int columns = grid_->columnCount();
  // Cells of other kinds get no editor widget and are left to the delegate's painting.
  auto editable = [this](const QModelIndex& index) {
    const auto cell = static_cast<BulkCell>(index.data(BulkEditGrid::cellRole).toInt());
    return cell == BulkCell::box || cell == BulkCell::rate || cell == BulkCell::withTax ||
           cell == BulkCell::count;
  };
  for (const int r : editorRows_) {
    // Closing covers every scrolling column without checking the cell kind; for a cell with no
    // open editor the call does nothing.
    if (wanted.count(r)) continue;
    for (int c = BulkEditGrid::kFixedColumns; c < columns; ++c) {
      table_->closePersistentEditor(grid_->index(r, c));
    }
  }
  for (const int r : wanted) {
    // Rows that stay in view keep their editors, so scrolling a little does not disturb a box that
    // is being typed in.
    if (editorRows_.count(r)) continue;
    for (int c = BulkEditGrid::kFixedColumns; c < columns; ++c) {
      const auto index = grid_->index(r, c);
      if (editable(index)) table_->openPersistentEditor(index);
    }
  }
  editorRows_ = std::move(wanted);
}

// Remakes the filter buttons, because the set of columns changes with the view and the user's
// rights. The old buttons are deleted immediately, so this must not run inside a filter button's
// own click. That holds because pickFilter merely opens a dialog, and the reload comes later from
// the dialog's buttons.
void BulkUpdateScreen::makeHeaderButtons() {
  const auto& t = TextScope::of(this);
  for (auto& [key, button] : filterButtons_) delete button;
  filterButtons_.clear();
  auto add = [&](QHeaderView* header, const std::string& key) {
    auto* button = new QToolButton(header);
    button->setObjectName(QStringLiteral("bu-filter-") + q(key));
    button->setToolTip(q(t.buFilter()));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, key] { pickFilter(key); });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    button->show();
    filterButtons_.emplace_back(key, button);
  };
  add(frozen_->horizontalHeader(), "name");
  for (const auto& column : model_.columns()) add(table_->horizontalHeader(), column.key);
  placeHeaderButtons();
}

// Header children do not move with the sections, so this has to run after scrolling, resizing, a
// width change or a new set of columns. It also sets the arrow that tells whether a column is
// filtered.
void BulkUpdateScreen::placeHeaderButtons() {
  constexpr int kButton = 22;
  auto* fixedHeader = frozen_->horizontalHeader();
  tickAll_->move(fixedHeader->sectionViewportPosition(0) + 14, (kHeaderHeight - 20) / 2);
  for (auto& [key, button] : filterButtons_) {
    const bool active = model_.filters.count(key) > 0;
    button->setText(active ? QStringLiteral("▼") : QStringLiteral("▽"));
    button->setProperty("active", active);
    QHeaderView* header = key == "name" ? fixedHeader : table_->horizontalHeader();
    const int column = grid_->columnOf(key);
    if (column < 0) continue;
    // Puts the button at the right end of its section: a section starting at 100 and 120 wide
    // gives x = 100 + 120 - 22 = 198, with y = (44 - 22) / 2 = 11. The position is relative to the
    // viewport, so it already takes horizontal scrolling into account.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) - kButton;
    button->setGeometry(x, (kHeaderHeight - kButton) / 2, kButton, kButton);
  }
}

// Brings the parts around the grid in line with model_: ticked count, actions menu, bottom line,
// buttons, tick-all box and view buttons. It changes no edits, so it can be called after any
// change of state.
void BulkUpdateScreen::refreshLines() {
  const auto& t = TextScope::of(this);
  ticked_->setText(q(t.buTicked(static_cast<std::int64_t>(model_.ticked.size()))));
  actions_->setEnabled(model_.canEdit && !model_.ticked.empty());
  openActions();
  count_->setText(q(model_.countLine(t)));
  undo_->setVisible(model_.pending() > 0);
  save_->setEnabled(model_.canSave());
  switch (model_.tickAll()) {
    case TickState::none:
      tickAll_->setCheckState(Qt::Unchecked);
      break;
    case TickState::some:
      tickAll_->setCheckState(Qt::PartiallyChecked);
      break;
    case TickState::all:
      tickAll_->setCheckState(Qt::Checked);
      break;
  }
  for (std::size_t i = 0; i < views_.size(); ++i) {
    views_[i]->setChecked(static_cast<int>(i) == static_cast<int>(model_.view));
  }
  placeHeaderButtons();
}

// Fills the actions menu with its entries for the columns the user may see.
void BulkUpdateScreen::openActions() {
  const auto& t = TextScope::of(this);
  QMenu* menu = actions_->menu();
  menu->clear();
  const std::int64_t n = static_cast<std::int64_t>(model_.ticked.size());
  auto entry = [&](const char* key, const std::string& text, std::function<void()> run) {
    auto* action = menu->addAction(q(text));
    action->setObjectName(QString::fromLatin1(key));
    connect(action, &QAction::triggered, this, std::move(run));
  };
  auto after = [this] { grid_->edited(-1); };
  entry("bu-action-rate", t.colRate(), [this, n, after] {
    std::vector<std::pair<QString, std::string>> entries;
    for (const auto& rate : model_.rates)
      entries.emplace_back(QStringLiteral("bu-rate-") + q(rate.label), rate.label);
    choose(TextScope::of(this).buSetRate(n), entries, [this, after](std::size_t i) {
      model_.setRate(model_.rates.at(i).id);
      after();
    });
  });
  entry("bu-action-with-tax", t.buActionTaxType(), [this, n, after] {
    const auto& texts = TextScope::of(this);
    choose(texts.buSetTaxType(n),
           {{QStringLiteral("bu-tax-with"), texts.withTax()},
            {QStringLiteral("bu-tax-without"), texts.withoutTax()}},
           [this, after](std::size_t i) {
             // Position 0 is the "with tax" entry of the list above.
             model_.setWithTax(i == 0);
             after();
           });
  });
  if (model_.showsSalePrice) {
    entry("bu-action-percent", t.buActionPercent(), [this, after] {
      const auto& texts = TextScope::of(this);
      ask(texts.buPercentLabel(), 8, texts.buPercentHint(), true,
          [this, after](const std::string& answer) {
            // The grid is refreshed only if the model reports that it took the answer. The dialog
            // has already closed by then, so a refused text leaves the grid as it was.
            if (model_.changeByPercent(answer)) after();
          });
    });
  }
  entry("bu-action-category", t.bgCategory(), [this, after] {
    ask(TextScope::of(this).category(), 50, "", false, [this, after](const std::string& answer) {
      // Free text has no such check: whatever was typed goes to the model after trimming, even
      // when it is empty.
      model_.setText("category", answer);
      after();
    });
  });
  entry("bu-action-brand", t.brand(), [this, after] {
    ask(TextScope::of(this).brand(), 60, "", false, [this, after](const std::string& answer) {
      model_.setText("brand", answer);
      after();
    });
  });
  entry("bu-action-low", t.ifLowStock(), [this, after] {
    ask(TextScope::of(this).lowStockLevel(), 12, "", true,
        [this, after](const std::string& answer) {
          if (model_.setLow(answer)) after();
        });
  });
}

// Asks for one line of text and returns before the user answers; apply runs later with the trimmed
// text, and not at all on cancel. The number flag is an input hint for on-screen keyboards and
// does not stop letters, so apply has to validate the text itself.
void BulkUpdateScreen::ask(const std::string& title, int maxLength, const std::string& hint,
                           bool number, std::function<void(const std::string&)> apply) {
  const auto& t = TextScope::of(this);
  QVBoxLayout* body = nullptr;
  auto* d = dialog(this, QStringLiteral("bu-ask-dialog"), title, body);
  auto* box = new QLineEdit(d);
  box->setObjectName(QStringLiteral("bu-ask"));
  box->setFixedWidth(360);
  box->setMaxLength(maxLength);
  if (number) box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  body->addWidget(box);
  if (!hint.empty()) body->addWidget(new QLabel(q(hint), d));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = dialogButton(d, QStringLiteral("bu-ask-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* ok = dialogButton(d, QStringLiteral("bu-ask-ok"), q(t.apply()));
  QPointer<QWidget> page = this;
  connect(ok, &QPushButton::clicked, d, [d, box, page, apply = std::move(apply)] {
    // The text is read before the dialog closes. QPointer turns null when the page is destroyed,
    // and checking it after accept() matters because the apply functions work on the page.
    const std::string answer = box->text().trimmed().toStdString();
    d->accept();
    if (page) apply(answer);
  });
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  body->addLayout(buttons);
  d->open();
  box->setFocus();
}

void BulkUpdateScreen::choose(const std::string& title,
                              const std::vector<std::pair<QString, std::string>>& entries,
                              std::function<void(std::size_t)> apply) {
  const auto& t = TextScope::of(this);
  QVBoxLayout* body = nullptr;
  auto* d = dialog(this, QStringLiteral("bu-choice-dialog"), title, body);
  // One function object serves all the buttons, each of which passes its own position; sharing it
  // saves a copy per button.
  auto shared = std::make_shared<std::function<void(std::size_t)>>(std::move(apply));
  QPointer<QWidget> page = this;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* button = dialogButton(d, entries[i].first, q(entries[i].second), "text");
    connect(button, &QPushButton::clicked, d, [d, shared, page, i] {
      d->accept();
      if (page) (*shared)(i);
    });
    body->addWidget(button);
  }
  auto* cancel = dialogButton(d, QStringLiteral("bu-choice-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  body->addWidget(cancel, 0, Qt::AlignRight);
  d->open();
}

// Opens the dialog that suits the column's kind: fixed choices for tax type and rate, a text box
// for the rest. A key not found among the model's columns keeps the default kind and so gets the
// text box. In all three, "all" is passed on as nullopt, and applying reloads the grid because the
// visible rows may change.
void BulkUpdateScreen::pickFilter(const std::string& key) {
  const auto& t = TextScope::of(this);
  const std::string title = BulkEditorModel::heading(t, key);
  BulkKind kind = BulkKind::text;
  for (const auto& column : model_.columns()) {
    if (column.key == key) kind = column.kind;
  }
  auto apply = [this, key](std::optional<std::string> text) {
    model_.setFilter(key, text);
    reloadGrid();
  };
  if (kind == BulkKind::withTax) {
    choose(title,
           {{QStringLiteral("bu-filter-all"), t.filterAll()},
            {QStringLiteral("bu-filter-true"), t.withTax()},
            {QStringLiteral("bu-filter-false"), t.withoutTax()}},
           [apply](std::size_t i) {
             // Position 0 means no filter, 1 becomes "true" and 2 becomes "false".
             apply(i == 0 ? std::nullopt : std::optional<std::string>(i == 1 ? "true" : "false"));
           });
    return;
  }
  if (kind == BulkKind::rate) {
    std::vector<std::pair<QString, std::string>> entries{
        {QStringLiteral("bu-filter-all"), t.filterAll()},
        {QStringLiteral("bu-filter-rate-none"), t.noGst()}};
    for (const auto& rate : model_.rates) {
      entries.emplace_back(QStringLiteral("bu-filter-rate-") + q(rate.label), rate.label);
    }
    choose(title, entries, [this, apply](std::size_t i) {
      if (i == 0) return apply(std::nullopt);
      if (i == 1) return apply(std::string(BulkEditorModel::kNoGst));
      // Two entries stand before the rates, so position 2 is the first rate and position 5 is
      // rates[3].
      apply(model_.rates.at(i - 2).id);
    });
    return;
  }
  QVBoxLayout* body = nullptr;
  auto* d = dialog(this, QStringLiteral("bu-filter-dialog"), title, body);
  auto* box = new QLineEdit(d);
  box->setObjectName(QStringLiteral("bu-filter-text"));
  box->setPlaceholderText(q(t.buFilterContains()));
  box->setFixedWidth(320);
  // Starts from the filter in force, so it can be adjusted without retyping.
  if (const auto found = model_.filters.find(key); found != model_.filters.end()) {
    box->setText(q(found->second));
  }
  body->addWidget(new QLabel(q(t.buFilterContains()), d));
  body->addWidget(box);
  auto* buttons = new QHBoxLayout;
  auto* all = dialogButton(d, QStringLiteral("bu-filter-all"), q(t.filterAll()), "text");
  auto* ok = dialogButton(d, QStringLiteral("bu-filter-ok"), q(t.apply()));
  QPointer<QWidget> page = this;
  connect(all, &QPushButton::clicked, d, [d, page, apply] {
    d->accept();
    if (page) apply(std::nullopt);
  });
  connect(ok, &QPushButton::clicked, d, [d, box, page, apply] {
    // An emptied box sends an empty string, not the nullopt that the "all" button sends.
    const std::string text = box->text().trimmed().toStdString();
    d->accept();
    if (page) apply(text);
  });
  buttons->addWidget(all);
  buttons->addStretch();
  buttons->addWidget(ok);
  body->addLayout(buttons);
  d->open();
  box->setFocus();
}

// Opens the count dialog for one row. The product's id is remembered in place of its row or
// pointer, since a refresh while the dialog is open can reorder or replace the products.
void BulkUpdateScreen::countStock(int row) {
  const ItemStock* p = grid_->productAt(row);
  if (!p || !model_.canEdit) return;
  const auto& t = TextScope::of(this);
  const std::string id = p->item.id;
  // Starts from the count now shown for the product. The OK handler shares ownership, so the
  // quantity is still there when its texts are read after accept().
  auto qty = std::make_shared<MixedQty>(model_.levels(*p), model_.countShown(*p));
  QVBoxLayout* body = nullptr;
  auto* d = dialog(this, QStringLiteral("bu-count-dialog"), p->item.name, body);
  body->addWidget(new MixedQtyRow(*qty, QStringLiteral("bu-count"), true, d));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = dialogButton(d, QStringLiteral("bu-count-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* ok = dialogButton(d, QStringLiteral("bu-count-ok"), q(t.apply()));
  QPointer<QWidget> page = this;
  connect(ok, &QPushButton::clicked, d, [this, d, qty, page, id] {
    d->accept();
    if (!page) return;
    // Looked up afresh by id; if the product has gone in the meantime, the count is dropped.
    const ItemStock* product = model_.product(id);
    if (product && model_.applyCount(*product, qty->texts())) grid_->edited(-1);
  });
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  body->addLayout(buttons);
  d->open();
}

// Starts a save and returns while it runs. The field changes go first as one batch; when that
// succeeds, its callback hands the same plan to saveCounts. Marked bad values stop the save with a
// message before anything is written.
void BulkUpdateScreen::save() {
  if (!model_.canSave()) return;
  if (model_.hasBad()) {
    showMessage(this, q(TextScope::of(this).buFixMarked()));
    return;
  }
  // Taken once and shared by the worker and the callbacks, so both stages of the save work from
  // the same set of edits.
  auto plan = std::make_shared<BulkSavePlan>(*model_.savePlan());
  // Set before refreshLines, so the buttons are drawn for a save in progress.
  model_.saving = true;
  refreshLines();
  // The outer catch covers a failure to get the repository or start the job; an error from the job
  // itself arrives through result.value() in the callback. Both end in saveFailed.
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, plan] {
              // With changed counts but no field changes, this job writes nothing and the callback
              // moves straight on to the counts.
              if (!plan->changes.empty()) repository->bulkUpdateItems(plan->changes);
            },
            [this, plan](BackgroundResult<void>& result) {
              try {
                result.value();
              } catch (...) {
                saveFailed(std::current_exception());
                return;
              }
              saveCounts(plan, 0);
            },
            this);
  } catch (...) {
    saveFailed(std::current_exception());
  }
}

// Each count is set against the stock of its own moment, one adjustment after the other.
void BulkUpdateScreen::saveCounts(std::shared_ptr<BulkSavePlan> plan, std::size_t next) {
  const auto& t = TextScope::of(this);
  while (next < plan->counts.size()) {
    const auto& [id, counted] = plan->counts[next];
    // Computed just before its own job, not when the plan was made. No delta means there is
    // nothing to adjust, so the loop goes on without a job.
    const auto delta = BulkEditorModel::adjustment(counted, model_.stockNow(id));
    if (!delta) {
      ++next;
      continue;
    }
    try {
      auto repository = container_.read(repositoryProvider);
      const auto godown = counterGodown(container_);
      container_.read(backgroundRunnerProvider)
          ->runInBackground([repository, id = id, delta = *delta, note = t.buStockNote(),
                             godown] { repository->adjustStock(id, delta, note, godown); },
                            [this, plan, next](BackgroundResult<void>& result) {
                              try {
                                result.value();
                              } catch (...) {
                                saveFailed(std::current_exception());
                                return;
                              }
                              saveCounts(plan, next + 1);
                            },
                            this);
    } catch (...) {
      saveFailed(std::current_exception());
    }
    // Leaves after starting one job, or after a failed start; falling through would start the next
    // count or report success too early.
    return;
  }
  // Reached only when every count has been dealt with. A failure on the way goes to saveFailed
  // instead, so saved() is not called and no success message appears.
  model_.saved();
  model_.saving = false;
  showMessage(this, q(t.buSaved(static_cast<std::int64_t>(plan->products))));
  reloadGrid();
}

// Common end for a failure at any stage. The saving flag is cleared before refreshLines, which
// asks canSave() whether the save button may be used again.
void BulkUpdateScreen::saveFailed(std::exception_ptr error) {
  model_.saving = false;
  showError(this, error);
  refreshLines();
}

// Runs next, or onLeave when next is empty, and does nothing if neither is set. With pending edits
// it asks first and returns at once, so callers must put what follows into next and not after the
// call.
void BulkUpdateScreen::leaveThen(std::function<void()> next) {
  auto leave = [this, next = std::move(next)] {
    if (next) {
      next();
    } else if (onLeave) {
      onLeave();
    }
  };
  if (model_.pending() == 0) {
    leave();
    return;
  }
  const auto& t = TextScope::of(this);
  QVBoxLayout* body = nullptr;
  auto* d = dialog(this, QStringLiteral("bu-leave-dialog"),
                   t.buLeaveAsk(static_cast<std::int64_t>(model_.pending())), body);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* keep = dialogButton(d, QStringLiteral("bu-keep-editing"), q(t.keepEditing()), "text");
  connect(keep, &QPushButton::clicked, d, &QDialog::reject);
  auto* leaveButton = dialogButton(d, QStringLiteral("bu-leave"), q(t.buLeave()));
  leaveButton->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  QPointer<BulkUpdateScreen> page = this;
  connect(leaveButton, &QPushButton::clicked, d, [d, page, leave] {
    d->accept();
    if (!page) return;
    // The edits are dropped before moving on, and only once the user has chosen to leave; the
    // other button closes the dialog and keeps them.
    page->model_.undoAll();
    leave();
  });
  buttons->addWidget(keep);
  buttons->addWidget(leaveButton);
  body->addLayout(buttons);
  d->open();
}

void BulkUpdateScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The grid restyles itself when the widget style changes; the null check covers the time before
  // the constructor has made it.
  if (event->type() == QEvent::StyleChange && grid_) grid_->restyle();
}

void BulkUpdateScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Waits one turn so that the layout has given the tables their new size; otherwise syncEditors
  // could work out the visible rows from the old viewport height.
  QTimer::singleShot(0, this, [this] {
    syncEditors();
    placeHeaderButtons();
  });
}

}  // namespace morvane
