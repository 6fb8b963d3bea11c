/*
 * Builds the item list page and keeps it in step with the live providers. Typing, presses and menu
 * choices change model_, and refresh() then reads the providers into the model and redraws the
 * filter bar, the rows or a notice, and the selection bar from it. Provider signals go through
 * live_, whose callback is scheduleRefresh(), so many changes in one turn of the event loop end in
 * one redraw. The items provider is keyed by the search text and the stock provider by the chosen
 * place, so follow() and followPlace() must run when those change.
 */
#include "features/items/item_list_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/chip_bar.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/row_activation.h"
#include "core/ui/views/spinner.h"
#include "features/godowns/godowns.h"
#include "features/items/price_sticker_dialog.h"
#include "features/items/product_deletion.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// std::find compares a std::string with the name here, so the match is by text and case, not by
// pointer.
bool holds(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Fills a drop-down with entries (the text and the value) unless it holds them already, so
// an unchanged list leaves an open drop-down as it is.
void fillCombo(QComboBox* box, const std::vector<std::pair<QString, QVariant>>& entries) {
  // The counts are compared first, so the loop below indexes entries only when both have the same
  // length; it stops at the first entry that differs.
  bool same = box->count() == static_cast<int>(entries.size());
  for (int i = 0; same && i < box->count(); ++i)
    same = box->itemText(i) == entries[static_cast<std::size_t>(i)].first &&
           box->itemData(i) == entries[static_cast<std::size_t>(i)].second;
  if (same) return;
  // Clearing and refilling moves the box's current index, and the blocker keeps that from being
  // announced as a change. The earlier choice is lost here, so callers run showChoice()
  // afterwards.
  const QSignalBlocker quiet(box);
  box->clear();
  for (const auto& [text, value] : entries) box->addItem(text, value);
}

// Selects the entry whose data is value. No value means entry 0, the "all" entry, and so does a
// value the box does not hold: findData() then gives -1, which max() lifts to 0.
void showChoice(QComboBox* box, const std::optional<std::string>& value) {
  const int index = value ? std::max(0, box->findData(q(*value))) : 0;
  if (box->currentIndex() != index) box->setCurrentIndex(index);
}

// The loaded list, or an empty one when there is no value. Loading, failed and truly empty lists
// look alike in the result, so refresh() asks the items' AsyncValue itself when it has to tell
// them apart.
template <class T>
std::vector<T> listOr(const AsyncValue<std::vector<T>>& value) {
  const auto* v = value.valueOrNull();
  return v ? *v : std::vector<T>{};
}

}  // namespace

// Makes the widgets first, then the subscriptions, and draws last, because refresh() uses nearly
// every widget created here without checking for null.
ItemsScreen::ItemsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), live_(*this, [this] { scheduleRefresh(); }) {
  setObjectName(QStringLiteral("items-screen"));
  const auto& t = TextScope::of(parent ? parent : this);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("items-search"));
  search_->setPlaceholderText(q(t.searchItems()));
  // The page lives on under the menu when the language changes.
  onLanguageChange(search_,
                   [this] { search_->setPlaceholderText(q(TextScope::of(this).searchItems())); });
  search_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     QLineEdit::LeadingPosition);
  // The subscription moves to the new search text at once while the redraw waits for the event
  // loop, so fast typing does not rebuild the rows inside each keystroke.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text.toStdString();
    follow();
    scheduleRefresh();
  });
  top->addWidget(search_, 1);
  auto* more = new QToolButton(this);
  more->setObjectName(QStringLiteral("items-more"));
  more->setText(QStringLiteral("⋮"));
  connect(more, &QToolButton::clicked, this, [this] { openMenu(); });
  top->addWidget(more);
  stickers_ = new QToolButton(this);
  stickers_->setObjectName(QStringLiteral("price-stickers"));
  stickers_->setText(QStringLiteral("🏷"));
  stickers_->setToolTip(q(t.priceStickers()));
  stickers_->setCheckable(true);
  // The click has already flipped the checkable button by itself; refresh() then sets it from the
  // model's state, which is the one that counts.
  connect(stickers_, &QToolButton::clicked, this, [this] {
    model_.pressStickers();
    refresh();
  });
  top->addWidget(stickers_);
  add_ = new QToolButton(this);
  add_->setObjectName(QStringLiteral("add-item"));
  add_->setText(QStringLiteral("+"));
  add_->setToolTip(q(t.addItem()));
  connect(add_, &QToolButton::clicked, this, [this] { navigate("/item/new"); });
  top->addWidget(add_);
  layout->addLayout(top);

  auto* barScroll = new QScrollArea(this);
  barScroll->setObjectName(QStringLiteral("filter-bar"));
  barScroll->setFixedHeight(48);
  barScroll->setWidgetResizable(true);
  barScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  barScroll->setFrameShape(QFrame::NoFrame);
  // Must be set before buildFilterBar(), which puts the bar's contents into this scroll area.
  filterBar_ = barScroll;
  layout->addWidget(barScroll);
  buildFilterBar();

  list_ = new QStackedWidget(this);
  list_->setObjectName(QStringLiteral("item-list"));
  view_ = new ItemListView(list_);
  view_->setObjectName(QStringLiteral("item-rows"));
  view_->setFrameShape(QFrame::NoFrame);
  // Lets the view reuse one row's size for all of them, which holds only while the delegate gives
  // every row the same height.
  view_->setUniformItemSizes(true);
  // A row is as wide as the list: a change of width (a new look's scroll bar) lays the
  // rows out again at the new width rather than leaving them wider than the list.
  view_->setResizeMode(QListView::Adjust);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setMouseTracking(true);
  // The model and the delegate are parented to the view because setModel() and setItemDelegate()
  // do not take ownership.
  rows_ = new ItemListRows(view_);
  view_->setModel(rows_);
  view_->setItemDelegate(new ItemListDelegate(view_));
  onRowActivated(view_, [this](const QModelIndex& index) { rowClicked(index); });
  list_->addWidget(view_);
  notice_ = new QWidget(list_);
  noticeLayout_ = new QVBoxLayout(notice_);
  list_->addWidget(notice_);
  layout->addWidget(list_, 1);

  selectionBar_ = new QFrame(this);
  selectionBar_->setObjectName(QStringLiteral("selection-bar"));
  auto* bar = new QHBoxLayout(selectionBar_);
  selectAll_ = new QCheckBox(q(t.selectAll()), selectionBar_);
  selectAll_->setObjectName(QStringLiteral("select-all"));
  selectAll_->setTristate(true);
  // Qt steps a tristate box from unchecked to partial to checked on each click. The handler
  // ignores that step: the model decides what the press means and refresh() puts the right mark
  // back.
  connect(selectAll_, &QCheckBox::clicked, this, [this] {
    model_.pressSelectAll();
    refresh();
  });
  bar->addWidget(selectAll_);
  bar->addStretch();
  auto* cancel =
      dialogButton(selectionBar_, QStringLiteral("selection-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, [this] {
    model_.endSelection();
    refresh();
  });
  bar->addWidget(cancel);
  // One button serves both printing and deleting. refresh() gives it its text and object name, and
  // the handler looks at the mode when pressed, so the connection need not change with the mode.
  action_ = dialogButton(selectionBar_, QStringLiteral("print-stickers"), QString());
  connect(action_, &QPushButton::clicked, this, [this] {
    if (model_.deleteMode()) {
      deleteTicked();
    } else {
      printStickers();
    }
  });
  bar->addWidget(action_);
  writeGap_ = new QWidget(selectionBar_);
  writeGap_->setFixedWidth(140);
  bar->addWidget(writeGap_);
  layout->addWidget(selectionBar_);

  // Generic because the providers differ in type. These subscriptions stay in watches_ for the
  // page's whole life, unlike the items and place ones, which are replaced as their key changes.
  auto watch = [this](const auto& provider) {
    watches_.push_back(container_.listen(provider, [this] { live_.request(); }));
  };
  watch(categoriesProvider("items"));
  watch(brandsProvider);
  watch(godownsProvider);
  watch(firmPlacesProvider);
  watch(rightsProvider);
  watch(editRightsProvider);
  watch(canWriteProvider);
  watch(gridProvider);
  watch(partyPricesEditProvider);
  follow();
  refresh();
}

// Listens to the items of the current search text. The new subscription is made before the
// assignment drops the old one.
void ItemsScreen::follow() {
  itemsWatch_ = container_.listen(itemsProvider(model_.search), [this] { live_.request(); });
}

// Listens to the stock of the chosen place, or to nothing when none is chosen. An empty string is
// a place too (the shop), so the test is on the optional and not on its text.
void ItemsScreen::followPlace() {
  if (!model_.place) {
    placeWatch_ = Subscription();
    return;
  }
  placeWatch_ = container_.listen(stockInPlaceProvider(*model_.place), [this] { live_.request(); });
}

// Queues one refresh() for the next turn of the event loop; further calls before it runs do
// nothing. With the page as the timer's context, a page destroyed in the meantime gets no call.
void ItemsScreen::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the redraw, so a change signalled during refresh() queues another one instead
    // of being lost.
    refreshQueued_ = false;
    refresh();
  });
}

// Needs write access and at least one of the two edit rights. The same test shows the add button
// and lets a row open its product.
bool ItemsScreen::mayEdit() const {
  const auto rights = container_.read(editRightsProvider);
  return container_.read(canWriteProvider) && (holds(rights, "items") || holds(rights, "stock"));
}

// Fills the model from the providers before touching a widget, since the rows, the tick state and
// the filter bar are all worked out from it. Handlers call it directly for an immediate redraw or
// through scheduleRefresh() for a shared one.
void ItemsScreen::refresh() {
  const auto& t = TextScope::of(this);
  const auto items = container_.read(itemsProvider(model_.search));
  model_.result = listOr(items);
  // Emptied first, so that while a newly chosen place is still loading the model does not hold the
  // stock of the place before it.
  model_.placeStock.reset();
  if (model_.place) {
    const auto stock = container_.read(stockInPlaceProvider(*model_.place));
    if (const auto* v = stock.valueOrNull()) model_.placeStock = *v;
  }
  // Setting the state in code does not emit clicked, so neither this button nor the select-all box
  // below calls its handler from here.
  stickers_->setChecked(model_.selecting() && !model_.deleteMode());
  add_->setVisible(mayEdit());

  showFilterBar();

  if (items.isLoading()) {
    showNotice(new Spinner(notice_));
  } else if (items.hasError()) {
    showNotice(new ErrorView(items.error(), {}, notice_));
  } else {
    buildRows();
  }

  selectionBar_->setVisible(model_.selecting());
  const auto state = model_.selectAllState();
  selectAll_->setCheckState(state == ItemListModel::Tick::all    ? Qt::Checked
                            : state == ItemListModel::Tick::some ? Qt::PartiallyChecked
                                                                 : Qt::Unchecked);
  const auto count = std::ssize(model_.ticked());
  // The object name changes with the mode, so a lookup by name finds the button only under the
  // name of the current mode.
  action_->setObjectName(model_.deleteMode() ? QStringLiteral("delete-ticked")
                                             : QStringLiteral("print-stickers"));
  action_->setText(q(model_.deleteMode() ? t.deleteTicked(count) : t.printStickers(count)));
  action_->setStyleSheet(model_.deleteMode() ? QStringLiteral("color: palette(bright-text);")
                                             : QString());
  action_->setEnabled(count > 0);
  writeGap_->setVisible(container_.read(canWriteProvider));
}

// Runs once, from the constructor. It makes the controls and their handlers; the entries, chips
// and checks are filled in by showFilterBar() on each refresh.
void ItemsScreen::buildFilterBar() {
  const auto& t = TextScope::of(this);
  auto* barWidget = new QWidget;
  auto* bar = new QHBoxLayout(barWidget);
  bar->setContentsMargins(0, 0, 0, 0);

  runningLow_ = dialogButton(barWidget, QStringLiteral("filter-running-low"),
                             QStringLiteral("⚠ ") + q(t.runningLow()), "chip");
  runningLow_->setCheckable(true);
  connect(runningLow_, &QPushButton::clicked, this, [this](bool on) {
    model_.runningLowOnly = on;
    scheduleRefresh();
  });
  bar->addWidget(runningLow_);

  place_ = new QComboBox(barWidget);
  place_->setObjectName(QStringLiteral("filter-place"));
  // activated comes from the user's choice only, so showChoice() moving the index during a refresh
  // does not land here.
  connect(place_, &QComboBox::activated, this, [this](int index) {
    const QVariant data = place_->itemData(index);
    // Entry 0 is told by its index, not its data: its invalid QVariant would turn into an empty
    // string, which is the shop's value, and "all places" would become "shop".
    model_.place =
        index == 0 ? std::nullopt : std::optional<std::string>(data.toString().toStdString());
    followPlace();
    scheduleRefresh();
  });
  bar->addWidget(place_);

  brand_ = new QComboBox(barWidget);
  brand_->setObjectName(QStringLiteral("filter-brand"));
  connect(brand_, &QComboBox::activated, this, [this](int index) {
    model_.brand =
        index == 0 ? std::nullopt
                   : std::optional<std::string>(brand_->itemData(index).toString().toStdString());
    scheduleRefresh();
  });
  bar->addWidget(brand_);

  categoryChips_ = new ChipBar(barWidget, ChipBar::Shape::oneRow);
  categoryChips_->setObjectName(QStringLiteral("filter-categories"));
  bar->addWidget(categoryChips_);
  bar->addStretch();
  // setWidget() takes ownership of barWidget, which was made without a parent.
  static_cast<QScrollArea*>(filterBar_)->setWidget(barWidget);
  // The page lives on under the menu when the language changes: its filters follow it.
  onLanguageChange(filterBar_, [this] {
    // Set by hand because showFilterBar() updates this button's check but not its text; the
    // drop-downs and chips get their new words from the call below.
    runningLow_->setText(QStringLiteral("⚠ ") + q(TextScope::of(this).runningLow()));
    showFilterBar();
  });
}

// Brings the bar in line with the current lists and the model's filters. Each drop-down is filled
// before its choice is shown, because showChoice() looks the value up among the entries.
void ItemsScreen::showFilterBar() {
  const auto& t = TextScope::of(this);
  const auto categories = listOr(container_.read(categoriesProvider("items")));
  const auto brands = listOr(container_.read(brandsProvider));
  const auto godowns = listOr(container_.read(godownsProvider));
  const auto firms = container_.read(firmPlacesProvider);
  const bool places = !godowns.empty() || !firms.empty();
  filterBar_->setVisible(model_.showsFilterBar(!categories.empty(), !brands.empty(), places));

  runningLow_->setChecked(model_.runningLowOnly);

  place_->setVisible(places);
  if (places) {
    std::vector<std::pair<QString, QVariant>> entries{{q(t.allPlaces()), QVariant()}};
    for (const auto& [value, name] : firms) entries.emplace_back(q(name), q(value.value_or("")));
    // The shop's data is an empty string, distinct from the invalid QVariant of the "all places"
    // entry.
    entries.emplace_back(q(t.godownShop()), QString(""));
    for (const auto& g : godowns) entries.emplace_back(q(g.name), q(g.id));
    fillCombo(place_, entries);
    showChoice(place_, model_.place);
  }

  brand_->setVisible(!brands.empty());
  if (!brands.empty()) {
    std::vector<std::pair<QString, QVariant>> entries{{q(t.allBrands()), QVariant()}};
    for (const auto& b : brands) entries.emplace_back(q(b), q(b));
    fillCombo(brand_, entries);
    showChoice(brand_, model_.brand);
  }
  showCategoryChips(categories);
}

void ItemsScreen::showCategoryChips(const std::vector<std::string>& categories) {
  const auto& t = TextScope::of(this);
  // The leading nullopt stands for "All". With the one category "Nuts" the keys are
  // "filter-category-" and "filter-category-Nuts", and "All" is checked while model_.category is
  // empty.
  std::vector<std::optional<std::string>> wanted{std::nullopt};
  wanted.insert(wanted.end(), categories.begin(), categories.end());
  std::vector<FilterChip> chips;
  chips.reserve(wanted.size());
  for (const auto& category : wanted) {
    chips.push_back({.key = QStringLiteral("filter-category-") + q(category.value_or("")),
                     .text = category ? q(*category) : q(t.filterAll()),
                     .checked = model_.category == category,
                     .onClick = [this, category](bool) {
                       model_.category = category;
                       scheduleRefresh();
                     }});
  }
  categoryChips_->setChips(std::move(chips));
}

// Shows one widget in place of the rows and takes it over; the next notice deletes it.
void ItemsScreen::showNotice(QWidget* notice) {
  // takeAt() hands the layout item to the caller, and deleting the item does not delete its
  // widget, hence the two deletes.
  while (auto* child = noticeLayout_->takeAt(0)) {
    delete child->widget();
    delete child;
  }
  noticeLayout_->addWidget(notice, 0, Qt::AlignCenter);
  // Empties the hidden list too, so no rows from an earlier result stay in the model behind the
  // notice.
  rows_->setRows({}, model_.selecting());
  list_->setCurrentWidget(notice_);
}

// Turns the model's filtered products into finished display rows, or into a notice when no product
// is left to show.
void ItemsScreen::buildRows() {
  const auto& t = TextScope::of(this);
  const auto shown = model_.shown();
  if (shown.empty()) {
    showNotice(new EmptyState(q(model_.emptyText(t)), style()->standardIcon(QStyle::SP_DirIcon),
                              nullptr, notice_));
    return;
  }
  const bool showPrice = container_.read(gridProvider).can("item_sale_price", "view");
  std::vector<ItemListRow> rows;
  rows.reserve(shown.size());
  for (const auto& row : shown) {
    ItemListRow line;
    line.id = row.item.id;
    line.name = row.item.name;
    line.subtitle = ItemListModel::subtitle(row, showPrice);
    // An untracked product keeps stock empty and both marks false, which tells the row to show no
    // stock at all.
    if (row.item.trackStock) {
      line.stock = model_.stockText(t, row);
      line.red = model_.stockIsRed(row);
      line.low = row.runningLow();
      if (line.low) line.lowSaid = t.runningLow();
    }
    line.ticked = model_.isTicked(row.item.id);
    rows.push_back(std::move(line));
  }
  rows_->setRows(std::move(rows), model_.selecting());
  list_->setCurrentWidget(view_);
}

// A click ticks the row while selecting, else opens the product if the user may edit; otherwise it
// does nothing. The tick's redraw is queued, so the rows change after the view has finished with
// the click.
void ItemsScreen::rowClicked(const QModelIndex& index) {
  if (!index.isValid()) return;
  const std::string id = index.data(ItemListRows::IdRole).toString().toStdString();
  if (model_.selecting()) {
    model_.toggle(id);
    scheduleRefresh();
  } else if (mayEdit()) {
    navigate("/item/" + id);
  }
}

// Rights are read on each opening, so the menu shows what is allowed at that moment.
void ItemsScreen::openMenu() {
  const auto& t = TextScope::of(this);
  ItemMenuAccess access;
  access.rights = container_.read(rightsProvider);
  access.canWrite = container_.read(canWriteProvider);
  access.partyPrices = container_.read(partyPricesEditProvider);
  access.canDelete = canDeleteProducts(container_);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("items-menu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const std::pair<const char*, std::string> labels[] = {
      {"items-categories", t.categories()},       {"items-units", t.units()},
      {"items-bulk-update", t.buMenu()},          {"items-party-prices", t.psPartyPrices()},
      {"items-price-lists", t.priceListsTitle()}, {"items-godowns", t.godownsTitle()},
      {"items-transfers", t.transfersTitle()},    {"items-import", t.importFromExcel()},
      {"items-delete", t.deleteProducts()}};
  for (const auto& entry : itemMenuEntries(access)) {
    // The label is used without a check for end, so each key that itemMenuEntries() can return
    // needs a pair in labels.
    const auto label = std::find_if(std::begin(labels), std::end(labels),
                                    [&](const auto& l) { return entry.key == l.first; });
    QAction* action = menu->addAction(q(label->second));
    action->setObjectName(q(entry.key));
    // The route is copied because the entries are gone once the loop ends, long before an action
    // is chosen. An empty route marks the entry that starts delete mode on this page.
    connect(action, &QAction::triggered, this, [this, route = entry.route] {
      if (route.empty()) {
        model_.startDelete();
        refresh();
      } else {
        navigate(route);
      }
    });
  }
  menu->popup(mapToGlobal(rect().topRight()));
}

// open() returns at once, so the dialog lives on the heap and deletes itself on closing.
void ItemsScreen::printStickers() {
  auto* dialog = new StickerDialog(container_, model_.tickedInResult(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void ItemsScreen::deleteTicked() {
  std::vector<Item> items;
  for (const auto& row : model_.tickedInResult()) items.push_back(row.item);
  // The answer may come after the page is gone; the QPointer then reads null and the callback
  // stops. When nothing was deleted the ticks stay as they were.
  QPointer<ItemsScreen> alive(this);
  deleteProducts(this, container_, items, [alive](bool deleted) {
    if (!deleted || !alive) return;
    alive->model_.endSelection();
    alive->refresh();
  });
}

// Shows a failure to the user here, because an exception must not escape from a slot into Qt's
// event loop.
void ItemsScreen::navigate(const std::string& route) {
  try {
    container_.read(routerProvider)->push(route);
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
