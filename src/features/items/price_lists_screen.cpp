// Both pages redraw from their providers. The lists page is redrawn whole, once per
// round of changes; the prices page keeps its made rows and boxes across a change of the
// products or the stored prices, refilling only the boxes not typed in, so typing, the
// focus and the scroll survive a sync.
#include "features/items/price_lists_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/floating_button.h"
#include "features/items/price_list_name_dialog.h"
#include "features/items/price_list_providers.h"
#include "features/items/price_list_rows.h"
#include "features/items/price_list_write.h"
#include "features/parties/page_column.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// LazyRows places a row by multiplying this by its index, so row 10 starts at 640 and nothing is
// measured.
constexpr int kPriceRowHeight = 64;

// Reads the present rights without subscribing, so both pages also listen to the two providers and
// ask again when either changes.
bool mayEditLists(ProviderContainer& c) {
  return PriceListsModel::mayEdit(c.read(canWriteProvider), c.read(editRightsProvider));
}
}  // namespace

// ---- the lists

PriceListsScreen::PriceListsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("price-lists-screen"));
  rows_ = narrowPageColumn(this);
  // The widgets that redraw makes get this widget as parent, while the add button belongs to the
  // page itself and outlasts the redraws.
  content_ = rows_->parentWidget();
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
  add_ = new FloatingButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                            q(t.priceListAdd()), this);
  add_->setObjectName(QStringLiteral("price-list-add"));
  connect(add_, &QPushButton::clicked, this, [this] { name(std::nullopt); });

  // A change of the lists goes through follow, since it also changes which price counts need
  // watching; a change of rights only needs a redraw.
  watches_.push_back(container_.listen(priceListsProvider, [this] { follow(); }));
  watches_.push_back(container_.listen(canWriteProvider, [this] { scheduleRedraw(); }));
  watches_.push_back(container_.listen(editRightsProvider, [this] { scheduleRedraw(); }));
  follow();
}

// Keeps one price subscription for each loaded list, so that its count is redrawn when its prices
// change. If the lists go from A and B to B and C, B's subscription is moved over, C's is opened
// and A's goes with the old map. With no loaded lists the map becomes empty.
void PriceListsScreen::follow() {
  std::map<std::string, Subscription> next;
  const auto value = container_.read(priceListsProvider);
  if (const auto* lists = value.valueOrNull()) {
    for (const auto& list : *lists) {
      auto old = countWatches_.find(list.id);
      if (old != countWatches_.end()) {
        next.emplace(list.id, std::move(old->second));
      } else {
        next.emplace(list.id,
                     container_.listen(listPricesProvider(list.id), [this] { scheduleRedraw(); }));
      }
    }
  }
  countWatches_ = std::move(next);
  scheduleRedraw();
}

// Joins several changes into one redraw on the next turn of the event loop: a changed list and two
// changed counts arriving together rebuild the page once. With the page as the timer's context,
// nothing runs after the page is destroyed.
void PriceListsScreen::scheduleRedraw() {
  if (redrawQueued_) return;
  redrawQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before drawing, so a change reported during redraw can queue another one.
    redrawQueued_ = false;
    redraw();
  });
}

// Rebuilds the whole column from what the providers hold now. Loading and failure end early with a
// spinner or an error; otherwise the hint and a card for each list follow.
void PriceListsScreen::redraw() {
  clearColumn(rows_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const bool editable = mayEditLists(container_);
  add_->setText(q(t.priceListAdd()));
  add_->setVisible(editable);

  auto* title = new QLabel(q(t.priceListsTitle()), content_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  rows_->addWidget(title);
  const auto lists = container_.read(priceListsProvider);
  if (lists.isLoading()) {
    rows_->addWidget(new Spinner(content_));
    rows_->addStretch(1);
    return;
  }
  if (lists.hasError()) {
    rows_->addWidget(new ErrorView(lists.error(), {}, content_));
    rows_->addStretch(1);
    return;
  }
  auto* hint = new QLabel(q(t.priceListsHint()), content_);
  hint->setWordWrap(true);
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  rows_->addWidget(hint);
  // Reached only when the lists are neither loading nor failed, which this dereference relies on.
  const auto& all = *lists.valueOrNull();
  if (all.empty()) {
    rows_->addWidget(new EmptyState(q(t.priceListNone()),
                                    style()->standardIcon(QStyle::SP_FileDialogInfoView), nullptr,
                                    content_));
  }
  for (const auto& list : all) {
    auto* card = new Card(content_);
    // The card is named by the list's name, but its count and edit button by the id, so a rename
    // changes only the card's object name.
    card->setObjectName(q("price-list-" + list.name));
    auto* line = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->addWidget(new QLabel(q(list.name), card));
    auto* count = new QLabel(
        q(t.priceListPriced(PriceListsModel::priced(container_.read(listPricesProvider(list.id))))),
        card);
    count->setObjectName(q("price-list-count-" + list.id));
    count->setProperty("textStyle", QStringLiteral("bodySmall"));
    texts->addWidget(count);
    line->addLayout(texts, 1);
    if (editable) {
      auto* edit = new QToolButton(card);
      edit->setObjectName(q("price-list-edit-" + list.id));
      edit->setToolTip(q(t.edit()));
      edit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
      edit->setAutoRaise(true);
      // The list is captured by copy, because the click comes after the local value read by this
      // redraw is gone.
      connect(edit, &QToolButton::clicked, this, [this, list] { name(list); });
      line->addWidget(edit);
    }
    card->column()->addLayout(line);
    // The id is copied for the same reason, and a failure to open the page is shown over this one.
    card->setOnTap([this, id = list.id] {
      try {
        container_.read(routerProvider)->push("/price-lists/" + id);
      } catch (...) {
        showError(this, std::current_exception());
      }
    });
    rows_->addWidget(card);
  }
  rows_->addStretch(1);
}

// Without a list this names a new one; with a list it renames or deletes that one.
void PriceListsScreen::name(const std::optional<PriceList>& list) {
  // Asked again at the click, since the rights may have changed while the redraw that hides the
  // button is still queued.
  if (!mayEditLists(container_)) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  NameDialogSetup setup;
  setup.title = list ? list->name : t.priceListAdd();
  setup.label = t.partyName();
  setup.initial = list ? list->name : std::string();
  setup.maxLength = PriceListsModel::kNameMax;
  if (list) {
    setup.deleteKey = "price-list-delete";
    setup.deleteText = t.priceListDelete();
  }
  // The callback gets its own copies of id and name. list may refer to a value held by an edit
  // button's handler, and a redraw can remove that button while the dialog is open.
  const std::optional<std::string> id = list ? std::optional<std::string>(list->id) : std::nullopt;
  const std::string present = list ? list->name : std::string();
  QPointer<PriceListsScreen> self(this);
  askCatalogueName(this, setup, [self, id, present](std::optional<PriceListAnswer> answer) {
    if (!self) return;
    // For a list called "Retail", the answer "Retail" or an empty text writes nothing, while
    // "Wholesale" gives a save under the same id.
    const auto write = PriceListsModel::afterNaming(id, present, answer);
    if (!write) return;
    if (write->kind == PriceListWrite::Kind::Delete) {
      // Delete is offered only for an existing list, so the id is read here without a check. The
      // page is not touched on success; it redraws when its providers report the change.
      writeThen(self->container_, self,
                [listId = *write->id](BillingRepository& r) { r.deletePriceList(listId); });
      return;
    }
    // A write without an id creates a list, and its price page is then opened with the id that the
    // save returns. A rename stays on this page.
    const bool isNew = !write->id;
    writeThen(
        self->container_, self,
        [w = *write](BillingRepository& r) { return r.savePriceList(w.id, w.name); },
        [self, isNew](const std::string& savedId) {
          if (!self || !isNew) return;
          // An exception from here is caught by writeThen's result handler and shown with
          // showError, so this needs no handler of its own.
          self->container_.read(routerProvider)->push("/price-lists/" + savedId);
        });
  });
}

// ---- one list's prices

PriceListScreen::PriceListScreen(ProviderContainer& container, std::string id, QWidget* parent)
    : QWidget(parent), container_(container), id_(std::move(id)) {
  setObjectName(QStringLiteral("price-list-screen"));
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
  auto* page = new QVBoxLayout(this);
  auto* column = new QWidget(this);
  auto* inner = new QVBoxLayout(column);
  inner->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(column);
  title_->setObjectName(QStringLiteral("price-list-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  inner->addWidget(title_);
  auto* search = new QLineEdit(column);
  search->setObjectName(QStringLiteral("price-list-search"));
  search->setPlaceholderText(q(t.priceListSearch()));
  search->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                    QLineEdit::LeadingPosition);
  inner->addWidget(search);
  // The callbacks get only an index into shown_, so shown_ must be up to date before the rows are
  // reset or changed.
  list_ = new LazyRows(
      kPriceRowHeight, [this](int index, QWidget* parent) { return makeRow(index, parent); },
      [this](int index, QWidget* row) { updateRow(index, row); }, column);
  inner->addWidget(list_, 1);
  // The rows measure nothing of their own: the column takes the width it is given.
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  page->addWidget(new Narrow(column, 640), 1);
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    search_ = text.toStdString();
    followItems();
  });

  watches_.push_back(container_.listen(priceListsProvider, [this] { titleChanged(); }));
  watches_.push_back(container_.listen(listPricesProvider(id_), [this] { pricesChanged(); }));
  watches_.push_back(container_.listen(canWriteProvider, [this] { accessChanged(); }));
  watches_.push_back(container_.listen(editRightsProvider, [this] { accessChanged(); }));
  // Set before any row is made, since makeRow reads it to enable the box.
  editable_ = mayEditLists(container_);
  titleChanged();
  // Taken before the products, so that prices already loaded give the first rows their boxes
  // straight away.
  pricesChanged();
  followItems();
}

// Shows the general title until the lists are loaded, and also when none of them has this id.
void PriceListScreen::titleChanged() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  std::string title = t.priceListsTitle();
  const auto value = container_.read(priceListsProvider);
  if (const auto* lists = value.valueOrNull()) {
    for (const auto& list : *lists) {
      if (list.id == id_) title = list.name;
    }
  }
  title_->setText(q(title));
}

// A new search shows its rows from the top; a change of the products keeps the rows.
void PriceListScreen::followItems() {
  // Replaces the watch of the previous search, so changes are followed only for the products of
  // the present one.
  itemsWatch_ = container_.listen(itemsProvider(search_), [this] { itemsChanged(false); });
  itemsChanged(true);
}

// Takes the products of the present search and rebuilds the row data. While none are loaded the
// list is shown empty. items_ is kept beside shown_ because leave needs each product's tax
// setting.
void PriceListScreen::itemsChanged(bool fromTop) {
  const auto items = container_.read(itemsProvider(search_));
  const auto* loaded = items.valueOrNull();
  items_ = loaded ? *loaded : std::vector<ItemStock>();
  shown_ = PriceListPricesModel::rows(TextScope::ofOrEnglish(this), items_);
  if (fromTop) {
    list_->reset(keys());
  } else {
    list_->setRows(keys());
  }
}

// The product id is the row's key, so a renamed or moved product keeps its widget. If a, b, c
// become b, c, d, the made rows of b and c move up one place and a's is dropped.
std::vector<QString> PriceListScreen::keys() const {
  std::vector<QString> out;
  out.reserve(shown_.size());
  for (const auto& row : shown_) out.push_back(q(row.itemId));
  return out;
}

void PriceListScreen::pricesChanged() {
  const auto prices = container_.read(listPricesProvider(id_));
  const auto* loaded = prices.valueOrNull();
  // While prices load or after a failure, the model keeps the last prices it was given.
  if (!loaded) return;
  // Read before setPrices, which is what makes the model count as loaded.
  const bool first = !model_.pricesLoaded();
  model_.setPrices(*loaded);
  if (first) {
    // Rows made before the prices came have no box, and updateRow does not add one, so the first
    // arrival makes them all anew.
    list_->reset(keys());
    return;
  }
  // Later arrivals touch only made rows; a row made afterwards takes its text from the model.
  for (const auto& [index, row] : list_->madeRows()) updateRow(index, row);
}

// A kept row follows its product; its box follows the stored price until typed in.
void PriceListScreen::updateRow(int index, QWidget* row) {
  if (index >= static_cast<int>(shown_.size())) return;
  const auto& shown = shown_[index];
  row->setObjectName(q(shown.key));
  if (auto* name = row->findChild<QLabel*>(QStringLiteral("price-row-name")))
    name->setText(q(shown.name));
  if (auto* own = row->findChild<QLabel*>(QStringLiteral("price-row-own")))
    own->setText(q(shown.own));
  // Found by type, since the box's object name follows the product's name. A row made before the
  // prices arrived has none.
  auto* box = row->findChild<QLineEdit*>();
  if (!box) return;
  box->setObjectName(q(shown.boxKey));
  // A box with the focus is left alone even before typing, because setText would move the cursor
  // and clear the selection.
  if (model_.typed(shown.itemId) || box->hasFocus()) return;
  const QString text = q(model_.boxText(shown.itemId).value_or(""));
  // setText emits no textEdited, so refilling a box does not count as typing in the model.
  if (box->text() != text) box->setText(text);
}

// Switches the boxes already made; rows made later read editable_ themselves.
void PriceListScreen::accessChanged() {
  editable_ = mayEditLists(container_);
  for (const auto& [index, row] : list_->madeRows()) {
    for (auto* box : row->findChildren<QLineEdit*>()) box->setEnabled(editable_);
  }
}

// LazyRows calls this for an index within the keys, which come from shown_. The fixed label names
// set here are the ones updateRow looks up.
QWidget* PriceListScreen::makeRow(int index, QWidget* parent) {
  const auto& shown = shown_[index];
  auto* row = new QWidget(parent);
  row->setObjectName(q(shown.key));
  auto* line = new QHBoxLayout(row);
  // The row's height is fixed; thin margins leave the two lines room at a larger text.
  line->setContentsMargins(8, 2, 8, 2);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto* name = new QLabel(q(shown.name), row);
  name->setObjectName(QStringLiteral("price-row-name"));
  texts->addWidget(name);
  auto* own = new QLabel(q(shown.own), row);
  own->setObjectName(QStringLiteral("price-row-own"));
  own->setProperty("textStyle", QStringLiteral("bodySmall"));
  texts->addWidget(own);
  line->addLayout(texts, 1);
  // The box waits for the list's prices, so that leaving it never compares with a
  // price that has not arrived.
  if (!model_.pricesLoaded()) return row;
  auto* box = new QLineEdit(row);
  box->setObjectName(q(shown.boxKey));
  box->setFixedWidth(140);
  box->setAlignment(Qt::AlignRight);
  box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The text comes from the model by product id, so an unreadable amount left in a box is shown
  // again when its row is made anew.
  box->setText(q(model_.boxText(shown.itemId).value_or("")));
  box->setEnabled(editable_);
  auto* prefix = new QLabel(QStringLiteral("₹ "), row);
  line->addWidget(prefix);
  line->addWidget(box);
  // The product id is captured, not the index, because a kept row can move to another index.
  connect(box, &QLineEdit::textEdited, this, [this, itemId = shown.itemId](const QString& text) {
    model_.type(itemId, text.toStdString());
  });
  // Fires on Enter and again when the focus goes. After an accepted amount the second call finds
  // nothing typed and writes nothing; an unreadable amount stays typed, so its message can show
  // again.
  connect(box, &QLineEdit::editingFinished, this, [this, itemId = shown.itemId] { leave(itemId); });
  return row;
}

// Lets the model judge the box and carries out the outcome. With 12300 paise stored the box shows
// "123"; typing "123.45" leads to a write of 12345, while leaving it untouched writes nothing.
void PriceListScreen::leave(const std::string& itemId) {
  const auto outcome = model_.leave(itemId);
  if (outcome.kind == PriceBoxLeave::Kind::Invalid) {
    showMessage(this, q(TextScope::ofOrEnglish(this).invalidAmount()));
    return;
  }
  if (outcome.kind != PriceBoxLeave::Kind::Write) return;
  // The product's own tax setting goes with the price; true stands if the product is not among
  // those loaded.
  bool includesTax = true;
  for (const auto& row : items_) {
    if (row.item.id == itemId) includesTax = row.item.priceIncludesTax;
  }
  // The work runs off the UI thread, so it takes copies and reads no member of the page.
  writeThen(container_, this,
            [listId = id_, itemId, price = outcome.pricePaise, includesTax](BillingRepository& r) {
              // A price of none clears the product's price in this list.
              r.setListPrice(listId, itemId, price, includesTax);
            });
}

}  // namespace morvane
