// The page is redrawn whole when the view or the customer changes. While a customer's
// table shows, a change of the customers, the products or the access, typing, ticking and
// searching touch only the picker, the rows and the bars, so the box being typed in keeps
// its text, the focus and the scroll; synced own prices refill only untouched boxes.
#include "features/items/party_prices_screen.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/widgets/retire_later.h"
#include "data/repositories/queries/product_line.h"
#include "features/import/pick_sheet.h"
#include "features/items/price_list_rows.h"
#include "features/items/price_list_write.h"
#include "features/parties/page_column.h"

namespace morvane {

// The returned function holds its own copy of the repository handle, so it can be called later
// from the background runner without reading the provider again.
const Provider<PartyPriceWriter> partyPriceWriterProvider(
    "partyPriceWriterProvider", [](Ref& ref) -> PartyPriceWriter {
      auto repository = ref.watch(repositoryProvider);
      return [repository](const std::vector<PartyPriceEntry>& prices) {
        repository->setPartyPrices(prices);
      };
    });

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kRowHeight = 52;
constexpr int kTickWidth = 48;
constexpr int kNumberWidth = 44;
constexpr int kNameWidth = 260;
constexpr int kPriceWidth = 170;

// A label of fixed width shows its text cut with an ellipsis, the whole text as its tip.
void setElided(QLabel* label, const QString& text) {
  // The label's width is read here, so its fixed width must be set before the call. Four pixels
  // are held back, and a very narrow label is asked for width 0, not a negative one.
  const QString shown =
      label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, label->width() - 4));
  label->setText(shown);
  // Text that fits gets an empty tip, which also clears the tip of a longer text shown before.
  label->setToolTip(shown == text ? QString() : text);
}

// A list with no value to give reads as an empty one, so the page can be drawn before its data
// arrives.
template <class T>
std::vector<T> valueOr(const AsyncValue<std::vector<T>>& value) {
  const auto* v = value.valueOrNull();
  return v ? *v : std::vector<T>();
}
}  // namespace

PartyPricesScreen::PartyPricesScreen(ProviderContainer& container,
                                     std::optional<std::string> partyId,
                                     std::optional<std::string> itemId, QWidget* parent)
    : QWidget(parent), container_(container), model_(std::move(partyId), std::move(itemId)) {
  setObjectName(QStringLiteral("party-prices-screen"));
  // What leaving does when leaveThen is given no other step. It captures the container and not the
  // page.
  onLeave = [c = &container_] {
    if (auto router = c->read(routerProvider)) router->pop();
  };
  page_ = new QVBoxLayout(this);
  watches_.push_back(
      container_.listen(partiesProvider(std::string()), [this] { scheduleLists(); }));
  watches_.push_back(container_.listen(itemsProvider(std::string()), [this] { scheduleLists(); }));
  // A change of access does not redraw the page: showAccess sets the present widgets in place, so
  // typed text stays.
  watches_.push_back(container_.listen(canWriteProvider, [this] { showAccess(); }));
  watches_.push_back(container_.listen(editRightsProvider, [this] { showAccess(); }));
  // Runs before the first redraw, so own prices that are already loaded are in the model when the
  // table is built.
  followParty();
  redraw();
}

PartyPricesScreen::~PartyPricesScreen() = default;

void PartyPricesScreen::showAccess() {
  if (import_) import_->setVisible(editable());
  if (rows_) {
    // Only rows that have widgets need this; a row made later reads the access in makeRow through
    // updateRow.
    for (const auto& [index, row] : rows_->madeRows()) updateRow(index, row);
  }
  updateBars();
  // With a redraw queued the body is about to be replaced, and the model may already hold another
  // choice than the rows show.
  if (itemRows_ && !redrawQueued_) showByProduct();
}

// Reads the providers at each call and keeps no copy, so a right lost while a dialog is open
// counts at the next check.
bool PartyPricesScreen::editable() const {
  return PartyPricesModel::mayEdit(container_.read(canWriteProvider),
                                   container_.read(editRightsProvider));
}

// Sets the watch that fits the model's view and choice, so the model must be changed before this
// is called. Both old watches are replaced first, which leaves at most one of the two in place.
void PartyPricesScreen::followParty() {
  ownWatch_ = Subscription();
  itemWatch_ = Subscription();
  if (!model_.byProduct() && model_.partyId()) {
    ownWatch_ = container_.listen(partyOwnPricesProvider(*model_.partyId()), [this] { follow(); });
  }
  if (model_.byProduct() && model_.itemId()) {
    itemWatch_ = container_.listen(ownPricesOfItemProvider(*model_.itemId()), [this] {
      // With rows standing the prices are set in place; otherwise the view has to be built first.
      if (itemRows_ && !redrawQueued_) {
        showByProduct();
      } else {
        scheduleRedraw();
      }
    });
  }
  // Takes prices the provider may already hold, without waiting for its next change.
  follow();
}

// The customer's own prices arrived or changed.
void PartyPricesScreen::follow() {
  if (model_.byProduct() || !model_.partyId()) return;
  const auto own = container_.read(partyOwnPricesProvider(*model_.partyId()));
  const auto* loaded = own.valueOrNull();
  // Nothing to give yet: the model keeps the prices it has, and the watch calls again on a change.
  if (!loaded) return;
  // Must be read before setOwnPrices, after which the prices count as loaded.
  const bool first = !model_.ownPricesLoaded();
  model_.setOwnPrices(*loaded);
  // Until the first arrival rowKeys gives no rows, so the table is drawn anew. Later arrivals
  // touch only the count and the made rows, which keeps focus and scroll.
  if (first) {
    scheduleRedraw();
    return;
  }
  if (auto* priced = findChild<QLabel*>("pp-priced")) {
    priced->setText(q(TextScope::ofOrEnglish(this).ppPricedCount(model_.pricedCount())));
  }
  if (!rows_) return;
  for (const auto& [index, row] : rows_->madeRows()) updateRow(index, row);
}

// Several notices in one turn of the event loop become one pass. The flag is cleared before
// followLists runs, so a notice raised during that pass queues another. The timer is bound to this
// page and does not fire after its end.
void PartyPricesScreen::scheduleLists() {
  if (listsQueued_) return;
  listsQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    listsQueued_ = false;
    followLists();
  });
}

void PartyPricesScreen::followLists() {
  // No table stands in the by-customer view, as when no customer is chosen, so there are no rows
  // to keep and a full redraw costs nothing.
  if (!model_.byProduct() && !rows_) {
    scheduleRedraw();
    return;
  }
  customers_ =
      PartyPricesModel::customers(valueOr(container_.read(partiesProvider(std::string()))));
  // Replaces the model's list, so a pointer got from chosenItem before this line must not be used
  // after it.
  model_.setProducts(
      PartyPricesModel::products(valueOr(container_.read(itemsProvider(std::string())))));
  fillPicker();
  if (model_.byProduct()) {
    // Made again only when the chosen product came or went; else set in place.
    if ((chosenItem() != nullptr) != (itemRows_ != nullptr)) {
      scheduleRedraw();
    } else if (itemRows_) {
      showByProduct();
    }
    return;
  }
  if (ownHeading_) {
    for (const auto& party : customers_)
      if (party.id == *model_.partyId())
        setElided(ownHeading_, q(TextScope::ofOrEnglish(this).priceOwnOf(party.name)));
  }
  // The rows come last, since they are filtered from the products set above.
  refreshRows();
}

// The picker's entries in place; left alone while the person is in it.
void PartyPricesScreen::fillPicker() {
  if (!picker_ || picker_->hasFocus() || picker_->view()->isVisible()) return;
  // The picker's signals stay quiet while its entries are taken out and put back. The removal
  // stops at one entry, so the empty first one that redraw adds remains.
  const QSignalBlocker quiet(picker_);
  while (picker_->count() > 1) picker_->removeItem(1);
  if (model_.byProduct()) {
    for (const auto& item : model_.allProducts()) picker_->addItem(q(item.name), q(item.id));
    // findData gives -1 for an id not in the list, and max turns that into 0, the empty entry.
    picker_->setCurrentIndex(std::max(0, picker_->findData(q(model_.itemId().value_or("")))));
  } else {
    for (const auto& party : customers_) picker_->addItem(q(party.name), q(party.id));
    picker_->setCurrentIndex(std::max(0, picker_->findData(q(model_.partyId().value_or("")))));
  }
}

// Queued and not run at once, because it is called from handlers of widgets inside the body that
// redraw replaces. Repeated calls before the timer fires join into one redraw.
void PartyPricesScreen::scheduleRedraw() {
  if (redrawQueued_) return;
  redrawQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    redrawQueued_ = false;
    redraw();
  });
}

void PartyPricesScreen::redraw() {
  // The old body is retired and not deleted on the spot, as one of its widgets may still be
  // handling an event.
  retireLater(body_);
  // These point into the old body and must be cleared with it. Null also carries meaning: other
  // methods read rows_ and itemRows_ to tell which view stands.
  itemRows_.reset();
  itemUniversal_ = nullptr;
  itemNone_ = nullptr;
  rows_ = nullptr;
  picker_ = nullptr;
  import_ = nullptr;
  ownHeading_ = nullptr;
  body_ = new QWidget(this);
  page_->addWidget(body_);
  auto* column = new QVBoxLayout(body_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // Read afresh, so a redraw shows the latest lists whether or not followLists has run.
  customers_ =
      PartyPricesModel::customers(valueOr(container_.read(partiesProvider(std::string()))));
  model_.setProducts(
      PartyPricesModel::products(valueOr(container_.read(itemsProvider(std::string())))));

  auto* titleRow = new QHBoxLayout();
  auto* back = new QToolButton(body_);
  back->setObjectName(QStringLiteral("pp-back"));
  back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  connect(back, &QToolButton::clicked, this, [this] { requestBack(); });
  titleRow->addWidget(back);
  auto* title = new QLabel(q(t.psPartyPrices()), body_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  titleRow->addWidget(title, 1);
  import_ = new QToolButton(body_);
  import_->setObjectName(QStringLiteral("pp-import"));
  import_->setText(q(t.importFromExcel()));
  import_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  import_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Set for the access of this moment; showAccess changes it later without a redraw.
  import_->setVisible(editable());
  connect(import_, &QToolButton::clicked, this, [this] { importPrices(); });
  titleRow->addWidget(import_);
  column->addLayout(titleRow);

  auto* switchRow = new QHBoxLayout();
  auto segment = [&](const char* key, const std::string& text, bool byProduct) {
    auto* b = dialogButton(body_, QLatin1String(key), q(text), "chip");
    b->setCheckable(true);
    b->setChecked(model_.byProduct() == byProduct);
    connect(b, &QPushButton::clicked, this, [this, byProduct] {
      if (model_.byProduct() == byProduct) return;
      // This way needs no leave check: showByProduct dropped the pending changes, and the
      // by-product view makes none in the model.
      if (!byProduct) {
        model_.showByCustomer();
        followParty();
        scheduleRedraw();
        return;
      }
      // The model changes first, then followParty picks the watch from it, and the redraw comes
      // last.
      afterLeaveCheck([this] {
        model_.showByProduct();
        followParty();
        scheduleRedraw();
      });
      scheduleRedraw();  // a refused switch shows the present view again
    });
    switchRow->addWidget(b);
  };
  segment("pp-by-customer", t.ppByCustomer(), false);
  segment("pp-by-product", t.ppByProduct(), true);

  auto* picker = new QComboBox(body_);
  picker_ = picker;
  picker->setEditable(true);
  picker->setMinimumWidth(320);
  // The empty entry stands for no choice; its empty id becomes nullopt in the handler below.
  picker->addItem(QString(), QString());
  if (model_.byProduct()) {
    picker->setObjectName(q("pp-product-" + model_.itemId().value_or("")));
    picker->setPlaceholderText(q(t.colItem()));
  } else {
    picker->setObjectName(q("pp-customer-" + model_.partyId().value_or("")));
    picker->setPlaceholderText(q(t.localeCode() == "bn" ? t.navCustomers() : t.customer()));
  }
  // Needs picker_ and its first entry in place. The new picker has no focus and no open list, so
  // it is filled.
  fillPicker();
  // activated comes from a choice by the person and not from setCurrentIndex, so filling the
  // picker does not choose anything.
  connect(picker, qOverload<int>(&QComboBox::activated), this, [this, picker](int index) {
    const std::string id = picker->itemData(index).toString().toStdString();
    const std::optional<std::string> chosen = id.empty() ? std::nullopt : std::optional(id);
    // Another product can be chosen without asking, as nothing is pending in this view.
    if (model_.byProduct()) {
      model_.chooseItem(chosen);
      followParty();
      scheduleRedraw();
      return;
    }
    // Without this, picking the present customer again would ask about leaving.
    if (chosen == model_.partyId()) return;
    afterLeaveCheck([this, chosen] {
      model_.chooseParty(chosen);
      followParty();
      scheduleRedraw();
    });
    // Runs while the question may still be open: it puts the picker back on the present customer.
    // If the person then agrees, the step above queues a further redraw.
    scheduleRedraw();
  });
  switchRow->addWidget(picker, 1);
  column->addLayout(switchRow);

  auto* hint = new QLabel(q(t.ppHint()), body_);
  hint->setWordWrap(true);
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  column->addWidget(hint);

  if (model_.byProduct()) {
    buildByProduct(column);
  } else if (!model_.partyId()) {
    column->addWidget(
        new EmptyState(q(t.ppChooseCustomer()),
                       style()->standardIcon(QStyle::SP_FileDialogContentsView), nullptr, body_),
        1);
  } else {
    buildTable(column);
  }
}

// Called from redraw only when a customer is chosen, which is why partyId can be read here without
// a test. The table may be built before the own prices arrive; it then has no rows yet.
void PartyPricesScreen::buildTable(QVBoxLayout* column) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* filters = new QHBoxLayout();
  // Starts from the model's text, so a search outlives a redraw.
  auto* search = new QLineEdit(q(model_.search), body_);
  search->setObjectName(QStringLiteral("pp-search"));
  search->setPlaceholderText(q(t.buSearch()));
  search->setFixedWidth(280);
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text.toStdString();
    refilterRows();
  });
  filters->addWidget(search);
  const std::string all = t.localeCode() == "mr"   ? t.allTime()
                          : t.localeCode() == "gu" ? t.actEveryone()
                                                   : t.filterAll();
  // Builds one filter box. The pointer to member says which model field it sets, so category and
  // brand share the code.
  auto filter = [&](const char* key, const std::vector<std::string>& values,
                    std::optional<std::string> PartyPricesModel::*field) {
    // A filter with nothing to choose from gets no box.
    if (values.empty()) return;
    auto* box = new QComboBox(body_);
    box->setObjectName(QLatin1String(key));
    box->addItem(q(all), QString());
    for (const auto& v : values) box->addItem(q(v), q(v));
    if (model_.*field) box->setCurrentIndex(std::max(0, box->findData(q(*(model_.*field)))));
    connect(box, qOverload<int>(&QComboBox::activated), this, [this, box, field](int index) {
      const std::string v = box->itemData(index).toString().toStdString();
      // The first entry carries an empty value and lifts the filter.
      model_.*field = v.empty() ? std::nullopt : std::optional(v);
      refilterRows();
    });
    filters->addWidget(box);
  };
  filter("pp-category", model_.categories(), &PartyPricesModel::category);
  filter("pp-brand", model_.brands(), &PartyPricesModel::brand);
  auto* priced = new QLabel(q(t.ppPricedCount(model_.pricedCount())), body_);
  priced->setObjectName(QStringLiteral("pp-priced"));
  filters->addWidget(priced);
  filters->addStretch(1);
  column->addLayout(filters);

  auto* tickedBar = new QHBoxLayout();
  auto* ticked = new QLabel(body_);
  ticked->setObjectName(QStringLiteral("pp-ticked"));
  tickedBar->addWidget(ticked);
  auto* actions = new QToolButton(body_);
  actions->setObjectName(QStringLiteral("pp-actions"));
  actions->setText(q(t.buChangeTicked()));
  actions->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(actions);
  for (const auto& [key, text] :
       {std::pair<std::string, std::string>{"percent", t.ppActionPercent()},
        {"price", t.ppSamePrice()},
        {"clear", t.ppActionClear()}}) {
    auto* action = menu->addAction(q(text));
    action->setObjectName(q("pp-action-" + key));
    // key = key copies the text into the handler, as the list it is looped from ends with the
    // loop.
    connect(action, &QAction::triggered, this, [this, key = key] { tickedAction(key); });
  }
  actions->setMenu(menu);
  tickedBar->addWidget(actions);
  tickedBar->addStretch(1);
  column->addLayout(tickedBar);

  std::string partyName;
  // If the customer is not in the list yet the name stays empty, and followLists sets the heading
  // once the customer is there.
  for (const auto& party : customers_) {
    if (party.id == *model_.partyId()) partyName = party.name;
  }
  auto* header = new QWidget(body_);
  header->setObjectName(QStringLiteral("pp-header"));
  header->setFixedHeight(44);
  auto* headerLine = new QHBoxLayout(header);
  auto* tickAll = new QCheckBox(header);
  tickAll->setObjectName(QStringLiteral("pp-tick-all"));
  tickAll->setTristate(true);
  tickAll->setFixedWidth(kTickWidth);
  // The box's own new state is not used: the model decides, and refreshRows then sets the box from
  // it. With three states a click could otherwise land on the partial mark, which the person
  // cannot mean.
  connect(tickAll, &QCheckBox::clicked, this, [this] {
    model_.pressTickAll();
    refreshRows();
  });
  headerLine->addWidget(tickAll);
  auto heading = [&](const std::string& text, int width) {
    auto* label = new QLabel(header);
    // The width comes before setElided, which cuts the text to it.
    label->setFixedWidth(width);
    setElided(label, q(text));
    headerLine->addWidget(label);
    return label;
  };
  heading("#", kNumberWidth);
  heading(t.itemName(), kNameWidth);
  heading(t.ppUniversalPrice(), kPriceWidth);
  ownHeading_ = heading(t.priceOwnOf(partyName), kPriceWidth);
  headerLine->addStretch(1);
  column->addWidget(header);

  // Rows are made when needed. Both callbacks get a place in shown_, so shown_ and the keys must
  // change together.
  rows_ = new LazyRows(
      kRowHeight, [this](int index, QWidget* parent) { return makeRow(index, parent); },
      [this](int index, QWidget* row) { updateRow(index, row); }, body_);
  column->addWidget(rows_, 1);

  auto* bottom = new QHBoxLayout();
  auto* count = new QLabel(body_);
  count->setObjectName(QStringLiteral("pp-count"));
  bottom->addWidget(count, 1);
  auto* undo = dialogButton(body_, QStringLiteral("pp-undo"), q(t.buUndo()), "text");
  connect(undo, &QPushButton::clicked, this, [this] {
    // The boxes are dropped too, so the refresh below makes their texts again from the stored
    // prices.
    model_.undoAll();
    refreshRows();
  });
  bottom->addWidget(undo);
  auto* saveButton = dialogButton(body_, QStringLiteral("pp-save"), q(t.buSave()));
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  bottom->addWidget(saveButton);
  column->addLayout(bottom);
  // Comes after the bars are built, because updateBars finds their widgets by object name.
  refreshRows();
}

// The rows again from the filters, and the bars.
void PartyPricesScreen::refreshRows() {
  if (!rows_) return;
  // Renewed before the keys are handed over, since makeRow and updateRow look items up in it by
  // index.
  shown_ = model_.shown();
  rows_->setRows(rowKeys());
  updateBars();
}

// Serves a changed search or filter and gives the rows a reset; refreshRows hands the keys to
// setRows instead, for changes to ticks, prices or lists.
void PartyPricesScreen::refilterRows() {
  if (!rows_) return;
  shown_ = model_.shown();
  rows_->reset(rowKeys());
  updateBars();
}

std::vector<QString> PartyPricesScreen::rowKeys() const {
  std::vector<QString> keys;
  // No rows before the own prices are known: type compares with the stored price, and without it a
  // typed price equal to the stored one would count as a change.
  if (!model_.ownPricesLoaded()) return keys;
  keys.reserve(shown_.size());
  for (const auto& item : shown_) keys.push_back(q(item.id));
  return keys;
}

// The tick-all box, the ticked count, the actions and the bottom bar from the model.
void PartyPricesScreen::updateBars() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const bool mayEdit = editable();
  // Each widget is looked up and may be absent, as in the by-product view, where there is no
  // table.
  if (auto* tickAll = findChild<QCheckBox*>("pp-tick-all")) {
    const auto state = model_.tickAll();
    // setCheckState does not emit clicked, so this does not press tick-all again.
    tickAll->setCheckState(state == TickAllState::All    ? Qt::Checked
                           : state == TickAllState::Some ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
  }
  // Counts every tick, also those a filter hides, so the label can say 5 while tick-all looks
  // empty. The ticked actions reach those hidden products as well.
  const auto ticked = static_cast<std::int64_t>(model_.tickedCount());
  if (auto* label = findChild<QLabel*>("pp-ticked")) {
    label->setText(ticked ? q(t.buTicked(ticked)) : QString());
  }
  if (auto* actions = findChild<QToolButton*>("pp-actions")) {
    actions->setEnabled(mayEdit && ticked > 0);
  }
  const auto changes = static_cast<std::int64_t>(model_.edits().size());
  if (auto* count = findChild<QLabel*>("pp-count")) {
    count->setText(q(changes ? t.buChangedCount(changes) : t.buNoChanges()));
  }
  if (auto* undo = findChild<QPushButton*>("pp-undo")) undo->setVisible(changes > 0);
  if (auto* saveButton = findChild<QPushButton*>("pp-save")) {
    // Off without changes, without the right, and during a write, so a second save cannot start
    // over the first.
    saveButton->setEnabled(changes > 0 && !saving_ && mayEdit);
  }
}

// Builds the widgets of a row and leaves the item's values to updateRow, apart from the box text.
// The handlers read the id from the row's itemId property when they run and not from the item
// here, because updateRow can hand the row to another item.
QWidget* PartyPricesScreen::makeRow(int index, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const Item item = shown_[index];
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  auto* tick = new QCheckBox(row);
  tick->setObjectName(QStringLiteral("pp-tick"));
  tick->setFixedWidth(kTickWidth);
  // toggled also follows a setChecked from code, which is why updateRow blocks it.
  connect(tick, &QCheckBox::toggled, this, [this, row](bool on) {
    model_.tick(row->property("itemId").toString().toStdString(), on);
    updateBars();
  });
  line->addWidget(tick);
  // The part property is how updateRow tells the labels of a row apart.
  auto part = [&](const char* name, int width) {
    auto* label = new QLabel(row);
    label->setProperty("part", QLatin1String(name));
    label->setFixedWidth(width);
    line->addWidget(label);
  };
  part("number", kNumberWidth);
  part("name", kNameWidth);
  part("universal", kPriceWidth);
  auto* own = new QWidget(row);
  own->setFixedWidth(kPriceWidth);
  auto* ownLine = new QHBoxLayout(own);
  ownLine->setContentsMargins(0, 0, 0, 0);
  ownLine->setSpacing(2);
  ownLine->addWidget(new QLabel(QStringLiteral("₹ "), own));
  auto* box = new QLineEdit(own);
  box->setAlignment(Qt::AlignRight);
  box->setPlaceholderText(q(t.ppUniversalHint()));
  // A hint for on-screen keyboards, not a check; model_.type decides whether the text is an
  // amount.
  box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // textEdited comes from typing and not from setText, so filling the box from the model does not
  // mark it as typed.
  connect(box, &QLineEdit::textEdited, this, [this, row, box](const QString& text) {
    const std::string id = row->property("itemId").toString().toStdString();
    model_.type(id, text.toStdString());
    // Only this box is styled again; the row is not updated, so the cursor stays where it is.
    styleBox(box, id);
    updateBars();
  });
  ownLine->addWidget(box, 1);
  auto* unit = new QLabel(own);
  unit->setProperty("part", QStringLiteral("unit"));
  ownLine->addWidget(unit);
  line->addWidget(own);
  line->addStretch(1);
  box->setText(q(model_.boxText(item.id)));
  // Sets the itemId property the handlers depend on, so it must run before the row is handed out.
  updateRow(index, row);
  return row;
}

void PartyPricesScreen::updateRow(int index, QWidget* row) {
  // A row already made may have an index past the end once shown_ has become shorter.
  if (index >= static_cast<int>(shown_.size())) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const Item& item = shown_[index];
  row->setObjectName(q("pp-row-" + item.name));
  row->setProperty("itemId", q(item.id));
  const std::string unit = ProductLine(item).baseUnit();
  if (auto* tick = row->findChild<QCheckBox*>()) {
    // Unblocked, setChecked would run the toggled handler, writing to the model and refreshing the
    // bars for every row updated.
    const QSignalBlocker quiet(tick);
    tick->setObjectName(q("pp-tick-" + item.name));
    tick->setChecked(model_.ticked(item.id));
  }
  // The rupee sign's label has no part and passes through unchanged.
  for (auto* label : row->findChildren<QLabel*>()) {
    const QString part = label->property("part").toString();
    if (part == QLatin1String("number")) {
      // Places count from 0 and the shown numbers from 1.
      label->setText(QString::number(index + 1));
    } else if (part == QLatin1String("name")) {
      setElided(label, q(item.name));
    } else if (part == QLatin1String("universal")) {
      label->setObjectName(q("pp-universal-" + item.name));
      label->setText(q(Money(item.salePricePaise).format() + " / " + unit + "\n" +
                       (item.priceIncludesTax ? t.withTax() : t.withoutTax())));
    } else if (part == QLatin1String("unit")) {
      label->setText(q("/ " + unit));
    }
  }
  if (auto* box = row->findChild<QLineEdit*>()) {
    box->setObjectName(q("pp-price-" + item.name));
    box->setEnabled(editable());
    const QString text = q(model_.boxText(item.id));
    // The box in use is left alone, so text under the cursor is not replaced. Equal text is not
    // set again either.
    if (!box->hasFocus() && box->text() != text) box->setText(text);
    styleBox(box, item.id);
  }
}

// Highlighted while a change is pending, red while the text is no amount.
void PartyPricesScreen::styleBox(QLineEdit* box, const std::string& itemId) {
  // Both can hold at once: "120" notes a change, and "12x" typed after it adds the red mark while
  // that change stays.
  const bool bad = model_.bad(itemId);
  const bool changed = model_.changed(itemId);
  box->setProperty("error", bad);
  box->setProperty("changed", changed);
  QString sheet;
  if (changed) sheet += QStringLiteral("background: palette(alternate-base);");
  if (bad) sheet += QStringLiteral("border: 1px solid palette(bright-text);");
  // Set only when different, as each new style sheet makes Qt style the box again.
  if (box->styleSheet() != sheet) box->setStyleSheet(sheet);
}

// Null when no product is chosen or the chosen one has left the list. The pointer leads into the
// model's list and ends with the next setProducts.
const Item* PartyPricesScreen::chosenItem() const {
  for (const auto& p : model_.allProducts()) {
    if (model_.itemId() && p.id == *model_.itemId()) return &p;
  }
  return nullptr;
}

void PartyPricesScreen::buildByProduct(QVBoxLayout* column) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const Item* item = chosenItem();
  // Returning here leaves itemRows_ null, which followLists compares with the chosen product to
  // see when a redraw is due.
  if (!item) {
    column->addWidget(new EmptyState(q(t.ppChooseProduct()),
                                     style()->standardIcon(QStyle::SP_DriveHDIcon), nullptr, body_),
                      1);
    return;
  }
  itemUniversal_ = new QLabel(body_);
  itemUniversal_->setObjectName(QStringLiteral("pp-item-universal"));
  column->addWidget(itemUniversal_);
  itemNone_ = new QLabel(q(t.ppNoOwnPrices()), body_);
  column->addWidget(itemNone_);
  auto* rows = new QWidget(body_);
  auto* rowColumn = new QVBoxLayout(rows);
  rowColumn->setContentsMargins(0, 0, 0, 0);
  itemRows_ = std::make_unique<KeptWidgets<QWidget>>(rowColumn);
  column->addWidget(rows);
  column->addStretch(1);
  // Last, because it fills the labels and the row keeper made above.
  showByProduct();
}

// Sets the texts and rows of the by-product view in place. Callers make sure that itemRows_
// exists; a retired page is left as it is.
void PartyPricesScreen::showByProduct() {
  if (isRetired(*this)) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const Item* item = chosenItem();
  // The chosen product has gone; followLists sees that too and queues the redraw.
  if (!item) return;
  const std::string unit = ProductLine(*item).baseUnit();
  itemUniversal_->setText(
      q(t.ppUniversalPrice() + ": " + Money(item->salePricePaise).format() + " / " + unit));
  // Kept in a member because the remove buttons look into it when they are clicked.
  itemPrices_ = valueOr(container_.read(ownPricesOfItemProvider(item->id)));
  itemNone_->setVisible(itemPrices_.empty());
  std::vector<std::string> ids;
  for (const auto& entry : itemPrices_) ids.push_back(entry.party.id);
  const bool mayEdit = editable();
  // The function builds the widgets for a customer, finding the entry through ids, which runs in
  // the same order as itemPrices_. Prices and tax texts are set in the loop after it, so a row
  // that was kept takes new values too.
  const auto rows = itemRows_->show(ids, [&](const std::string& partyId) {
    const auto& entry = itemPrices_[static_cast<std::size_t>(
        std::find(ids.begin(), ids.end(), partyId) - ids.begin())];
    auto* row = new QWidget(body_);
    row->setObjectName(q("pp-item-row-" + entry.party.name));
    auto* line = new QHBoxLayout(row);
    auto* open = new QPushButton(row);
    open->setObjectName(QStringLiteral("pp-item-open"));
    open->setFlat(true);
    connect(open, &QPushButton::clicked, this, [this, partyId] {
      // The view is switched before the customer is chosen and the watch is moved, as followParty
      // reads both from the model.
      model_.showByCustomer();
      model_.chooseParty(partyId);
      followParty();
      scheduleRedraw();
    });
    line->addWidget(open, 1);
    auto* price = new QLabel(row);
    price->setObjectName(QStringLiteral("pp-item-price"));
    line->addWidget(price);
    auto* remove = new QToolButton(row);
    remove->setObjectName(q("pp-item-remove-" + entry.party.name));
    remove->setToolTip(q(t.ppActionClear()));
    remove->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(remove, &QToolButton::clicked, this, [this, partyId, itemId = item->id] {
      // Asked again at the click, since access can change after the button was made.
      if (!editable()) return;
      // Looks the customer up among the present prices: the tax flag sent is the latest, and if
      // the own price is already gone nothing is written.
      for (const auto& shown : itemPrices_) {
        if (shown.party.id != partyId) continue;
        // A price of none removes the own price; this goes straight to the repository and not
        // through the model's pending changes.
        const PartyPriceEntry cleared{partyId, itemId, std::nullopt, shown.includesTax};
        writeThen(container_, this,
                  [cleared](BillingRepository& r) { r.setPartyPrices({cleared}); });
      }
    });
    line->addWidget(remove);
    return row;
  });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& entry = itemPrices_[i];
    rows[i]
        ->findChild<QPushButton*>(QStringLiteral("pp-item-open"))
        ->setText(q(entry.party.name + " · " + (entry.includesTax ? t.withTax() : t.withoutTax())));
    rows[i]
        ->findChild<QLabel*>(QStringLiteral("pp-item-price"))
        ->setText(q(Money(entry.pricePaise).format() + " / " + unit));
    // A kept row may date from before a change of access, so the button is shown or hidden on each
    // pass.
    for (auto* remove : rows[i]->findChildren<QToolButton*>()) remove->setVisible(mayEdit);
  }
}

// Runs then at once when nothing is pending, otherwise after the person agrees; on refusal it does
// not run. It drops no changes itself, that is up to then. The dialog does not block, so code
// after a call goes on before the answer is given.
void PartyPricesScreen::afterLeaveCheck(std::function<void()> then) {
  if (!model_.needsLeaveCheck()) {
    then();
    return;
  }
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("pp-leave-dialog"));
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(
      new QLabel(q(t.buLeaveAsk(static_cast<std::int64_t>(model_.edits().size()))), dialog));
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep = dialogButton(dialog, QStringLiteral("pp-keep-editing"), q(t.keepEditing()), "text");
  connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(keep);
  auto* leave = dialogButton(dialog, QStringLiteral("pp-leave"), q(t.buLeave()));
  connect(leave, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(leave);
  column->addLayout(actions);
  // Bound to this page, so then is not run once the page is gone.
  connect(dialog, &QDialog::accepted, this, std::move(then));
  dialog->open();
}

void PartyPricesScreen::tickedAction(const std::string& action) {
  if (!editable()) return;
  // Clearing needs no answer, so it skips the dialog. The prices are not gone yet: the removals
  // are pending until a save.
  if (action == "clear") {
    model_.clearTicked();
    refreshRows();
    return;
  }
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const bool percent = action == "percent";
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("pp-ask-dialog"));
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(new QLabel(q(percent ? t.ppPercentLabel() : t.ppSamePrice()), dialog));
  auto* field = new QLineEdit(dialog);
  field->setObjectName(QStringLiteral("pp-ask"));
  field->setFixedWidth(360);
  if (!percent) field->setPlaceholderText(QStringLiteral("₹ "));
  column->addWidget(field);
  if (percent) column->addWidget(new QLabel(q(t.ppPercentHint()), dialog));
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* ok = dialogButton(dialog, QStringLiteral("pp-ask-ok"), q(t.apply()));
  connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(ok);
  column->addLayout(actions);
  connect(dialog, &QDialog::accepted, this, [this, field, percent] {
    // The dialog is deleted later, through the event loop, so its field can still be read here.
    const std::string answer = field->text().trimmed().toStdString();
    const bool applied = percent ? model_.percentForTicked(answer) : model_.priceForTicked(answer);
    // An answer the model refuses has changed nothing, so there is nothing to refresh.
    if (applied) refreshRows();
  });
  dialog->open();
  field->setFocus();
}

void PartyPricesScreen::save() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // One write at a time, and none without a customer to write for.
  if (saving_ || !model_.partyId()) return;
  // A single red box stops the whole save, with the good changes kept pending.
  if (const auto refusal = model_.saveRefusal(t)) {
    showMessage(this, q(*refusal));
    return;
  }
  // Taken now, so the message names the customer the prices were written for, even if the list
  // changes meanwhile.
  std::string partyName;
  for (const auto& party : customers_) {
    if (party.id == *model_.partyId()) partyName = party.name;
  }
  // A copy, because the boxes stay open to typing during the write; model_.saved compares against
  // it to find what was changed since.
  const PendingPrices noted = model_.edits();
  write(model_.saveEntries(), [this, noted, partyName] {
    // Counted against the list as it is now: a product deleted meanwhile is not counted.
    model_.setProducts(
        PartyPricesModel::products(valueOr(container_.read(itemsProvider(std::string())))));
    const auto count = model_.saved(noted);
    showMessage(this, q(TextScope::ofOrEnglish(this).ppSaved(count, partyName)));
  });
}

// The one background write behind both save and the import. saved runs on success alone, so after
// a failure the pending changes are still there to try again.
void PartyPricesScreen::write(std::vector<PartyPriceEntry> entries, std::function<void()> saved) {
  saving_ = true;
  // Shows the Save button as off while saving_ is set.
  refreshRows();
  // The write may end after the page is gone; the pointer is then null and the result is dropped.
  QPointer<PartyPricesScreen> self(this);
  try {
    auto writer = container_.read(partyPriceWriterProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([writer, entries = std::move(entries)] { writer(entries); },
                          [self, saved = std::move(saved)](BackgroundResult<void>& result) {
                            if (!self) return;
                            // Cleared before the result is read, so a failure does not leave the
                            // page unable to save.
                            self->saving_ = false;
                            try {
                              // A failure of the write is thrown here, which skips saved and shows
                              // the error.
                              result.value();
                              saved();
                            } catch (...) {
                              showError(self, std::current_exception());
                            }
                            // After success and failure alike, to bring the Save button and the
                            // rows up to date.
                            self->refreshRows();
                          },
                          this);
  } catch (...) {
    // If the work could not be started, the callback above will not run, so the flag has to be
    // cleared here.
    saving_ = false;
    showError(this, std::current_exception());
    refreshRows();
  }
}

// Drops the pending changes before going on, so the next step does not meet the same question
// again. next is used when given, otherwise onLeave.
void PartyPricesScreen::leaveThen(std::function<void()> next) {
  afterLeaveCheck([this, next = std::move(next)] {
    model_.undoAll();
    if (next) {
      next();
    } else if (onLeave) {
      onLeave();
    }
  });
}

void PartyPricesScreen::importPrices() {
  if (!editable() || saving_) return;
  // Agreeing here does not drop the pending changes yet. They go after the import is written, so a
  // cancelled file choice or preview leaves them in place.
  afterLeaveCheck([this] {
    // The lists as the page has them now; the rows fall back to the chosen customer only
    // in the by-customer view.
    auto flow = std::make_shared<const PartyPriceImportFlow>(
        customers_, model_.allProducts(), model_.byProduct() ? std::nullopt : model_.partyId());
    // The flow is shared by the steps below, so the preview's tax flags come from the same lists
    // the file was matched with, even if the page has loaded newer ones.
    QPointer<PartyPricesScreen> self(this);
    container_.read(pickSheetProvider)(this, [self, flow](std::optional<PickedSheet> picked) {
      // No file was picked, or the page went while the picker was open.
      if (!self || !picked) return;
      self->container_.read(backgroundRunnerProvider)
          ->runInBackground(
              [flow, picked = std::move(*picked)] {
                // Runs off the UI thread and uses just the flow and the picked file, no widget or
                // model.
                return flow->read(picked.readableBytes(), picked.fileName);
              },
              [self, flow](BackgroundResult<std::optional<PartyPriceSheet>>& result) {
                if (!self) return;
                try {
                  const auto& sheet = result.value();
                  // None covers both a file that is no sheet and one without the needed columns,
                  // so both get the same message.
                  if (!sheet) {
                    showMessage(self, q(TextScope::ofOrEnglish(self).ppImportColumns()));
                    return;
                  }
                  self->showPreview(*flow, *sheet);
                } catch (...) {
                  showError(self, std::current_exception());
                }
              },
              self);
    });
  });
}

void PartyPricesScreen::showPreview(const PartyPriceImportFlow& flow,
                                    const PartyPriceSheet& sheet) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const auto preview = PartyPriceImportFlow::preview(sheet, t);
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("pp-import-dialog"));
  dialog->setWindowTitle(q(t.importFromExcel()));
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(q(t.importFromExcel()), dialog);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  column->addWidget(heading);
  auto* scroll = new QScrollArea(dialog);
  scroll->setFixedWidth(420);
  scroll->setWidgetResizable(true);
  auto* content = new QWidget(scroll);
  auto* lines = new QVBoxLayout(content);
  auto* found = new QLabel(q(preview.found), content);
  found->setObjectName(QStringLiteral("pp-import-found"));
  lines->addWidget(found);
  // The reasons are shown only along with the skipped count, so a sheet taken whole shows one
  // line.
  if (!preview.skipped.empty()) {
    auto* skipped = new QLabel(q(preview.skipped), content);
    skipped->setObjectName(QStringLiteral("pp-import-skipped"));
    lines->addWidget(skipped);
    QStringList rows;
    for (const auto& row : preview.problems) rows << q(row);
    // One label holds the rows, at most kListedProblems of them.
    auto* problems = new QLabel(rows.join(QLatin1Char('\n')), content);
    problems->setObjectName(QStringLiteral("pp-import-problems"));
    problems->setWordWrap(true);
    lines->addWidget(problems);
  }
  lines->addStretch(1);
  scroll->setWidget(content);
  column->addWidget(scroll, 1);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("pp-import-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* ok = dialogButton(dialog, QStringLiteral("pp-import-ok"), q(t.ppImportSave()));
  // With no usable price there is nothing to write, but the dialog still opens to show why rows
  // were skipped.
  ok->setEnabled(preview.maySave);
  connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(ok);
  column->addLayout(actions);
  // All of the sheet's prices in one write; then the page starts again from the stored prices.
  connect(dialog, &QDialog::accepted, this, [this, entries = flow.entries(sheet)] {
    // Tested again, as a write may have begun since importPrices looked.
    if (saving_) return;
    const auto count = static_cast<std::int64_t>(entries.size());
    write(entries, [this, count] {
      // Drops changes, red marks and box texts; the refresh at the end of write fills the boxes
      // from the stored prices, and untouched ones follow when the new own prices arrive.
      model_.undoAll();
      showMessage(this, q(TextScope::ofOrEnglish(this).ppImported(count)));
    });
  });
  dialog->open();
}

}  // namespace morvane
