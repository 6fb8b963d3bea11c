/*
 * Draws one product and keeps it current while the data underneath changes. Provider callbacks do
 * not touch widgets: they queue a refresh, which copies the provider values into the model and
 * then draws title, body and history from it. The body has a top part, rebuilt only when its
 * structure changes, and lists made once and refilled. Slow work runs on the background runner,
 * and callbacks that may come back late hold a QPointer to the screen.
 */
#include "features/items/product_page_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/scaled_font.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/chip_list.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/laid_out_button.h"
#include "core/ui/widgets/retire_later.h"
#include "data/repositories/billing_repository.h"
#include "features/godowns/godowns.h"
#include "features/items/product_deletion.h"
#include "features/items/product_history.h"
#include "features/items/product_history_dialogs.h"
#include "features/items/product_line_list.h"
#include "features/items/product_page_providers.h"
#include "features/items/stock_adjust_flow.h"
#include "features/items/variants_section.h"
#include "features/money/money_widgets.h"
#include "features/sharing/share/save_or_share.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

constexpr int kSerialRowsShown = 6;
// Together with the row count this caps the chip area at 6 * 38 = 228 pixels.
constexpr int kSerialRowHeight = 38;  // a chip and the spacing around it

// Loading and failed values look alike to the caller: both give the fallback. The result is a
// copy, so it may be taken from a temporary that read() returns.
template <class T>
T valueOr(const AsyncValue<T>& value, T fallback = T{}) {
  const auto* v = value.valueOrNull();
  return v ? *v : fallback;
}

// The switch has no default case, so a compiler with switch warnings points out a newly added
// tone; without a case of its own it would be named "normal".
const char* toneName(ProductPageModel::Tone tone) {
  switch (tone) {
    case ProductPageModel::Tone::error:
      return "error";
    case ProductPageModel::Tone::primary:
      return "primary";
    case ProductPageModel::Tone::normal:
      break;
  }
  return "normal";
}

void paintTone(QWidget* widget, ProductPageModel::Tone tone) {
  widget->setProperty("tone", QString::fromLatin1(toneName(tone)));
  if (tone == ProductPageModel::Tone::error) {
    widget->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  } else if (tone == ProductPageModel::Tone::primary) {
    widget->setStyleSheet(QStringLiteral("color: palette(highlight);"));
  }
}

QLabel* heading(QWidget* parent, const std::string& text) { return boldLabel(parent, q(text)); }

// The numbers in stock, as tall as their chips up to a few rows; more scroll within.
class SerialChips : public ChipList {
 public:
  using ChipList::ChipList;

 protected:
  // Chips that need 100 pixels get 100, chips that need 500 get 228 and scroll. The hint counts
  // only because buildLists sets the AdjustToContents policy.
  QSize viewportSizeHint() const override {
    return {ChipList::viewportSizeHint().width(),
            std::min(contentsSize().height(), kSerialRowsShown * kSerialRowHeight)};
  }
  void updateGeometries() override {
    ChipList::updateGeometries();
    // updateGeometry() makes the parent layout ask for the size hint again, which can lead back
    // into this method. Comparing with the last height ends that circle as soon as the height
    // settles.
    if (const int height = contentsSize().height(); height != laidOutHeight_) {
      laidOutHeight_ = height;
      updateGeometry();
    }
  }

 private:
  // No real height is -1, so the first layout reports its size even when it is 0.
  int laidOutHeight_ = -1;
};

// Returns the box to be placed and hands out its layout through the pointer, which must not be
// null. The layout belongs to the box, and the box to the parent.
QWidget* chipRow(QWidget* parent, FlowLayout** flow) {
  auto* box = new QWidget(parent);
  *flow = new FlowLayout(box, 6, 6);
  (*flow)->setContentsMargins(0, 0, 0, 0);
  return box;
}

}  // namespace

// Builds the widgets that last as long as the screen, subscribes to the providers and then draws
// once. The order matters: refresh() uses the buttons, pages, lists and history widgets without
// null checks, so they must exist before it runs.
ProductScreen::ProductScreen(ProviderContainer& container, std::string id, QWidget* parent)
    : QWidget(parent), container_(container), id_(std::move(id)) {
  setObjectName(QStringLiteral("product-screen"));
  const auto& t = TextScope::of(parent ? parent : this);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("product-title"));
  QFont big = title_->font();
  big.setBold(true);
  big = scaledFont(big, 1.3);
  title_->setFont(big);
  top->addWidget(title_, 1);
  adjust_ = new QToolButton(this);
  adjust_->setObjectName(QStringLiteral("product-adjust"));
  adjust_->setText(q(t.adjustStock()));
  connect(adjust_, &QToolButton::clicked, this, [this] {
    // Copied, so the arguments keep their values even if a refresh assigns a new product to the
    // model before the call returns.
    const Item item = model_.item();
    showAdjustStock(this, container_, item, item.id, item.unit);
  });
  top->addWidget(adjust_);
  edit_ = new QToolButton(this);
  edit_->setObjectName(QStringLiteral("product-edit"));
  edit_->setText(q(t.edit()));
  connect(edit_, &QToolButton::clicked, this, [this] { navigate("/item/" + id_ + "/edit"); });
  top->addWidget(edit_);
  delete_ = new QToolButton(this);
  delete_->setObjectName(QStringLiteral("product-delete"));
  delete_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  delete_->setToolTip(q(t.delete_()));
  delete_->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  connect(delete_, &QToolButton::clicked, this, [this] {
    // The answer can arrive after the screen is gone; the QPointer is null by then and nothing is
    // navigated. After a deletion the route is replaced instead of pushed, since this page has no
    // product left to show.
    QPointer<ProductScreen> alive(this);
    deleteProducts(this, container_, {model_.item()}, [alive](bool deleted) {
      if (deleted && alive) alive->navigate("/items", true);
    });
  });
  top->addWidget(delete_);
  layout->addLayout(top);

  pages_ = new QStackedWidget(this);
  auto* loading = new QWidget(pages_);
  auto* loadingLayout = new QVBoxLayout(loading);
  loadingLayout->addWidget(new Spinner(loading), 0, Qt::AlignCenter);
  // Added first, so the spinner is page 0 and the content page 1. refresh() switches by these
  // numbers, and productChanged() reads page 0 as "no product drawn yet".
  pages_->addWidget(loading);

  auto* scroll = new QScrollArea(pages_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  body_ = new QWidget(content);
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  // Holds the only part of the body that showBody() deletes and makes again. Lists and history sit
  // outside it, so they keep their widgets through a rebuild.
  topBox_ = new QWidget(body_);
  (new QVBoxLayout(topBox_))->setContentsMargins(0, 0, 0, 0);
  bodyLayout_->addWidget(topBox_);
  buildLists(bodyLayout_);
  column->addWidget(body_);

  // The history's heading row outlives the rebuilds, so typing in its search keeps focus.
  auto* historyRow = new QHBoxLayout;
  historyRow->addWidget(heading(content, t.history()));
  auto* search = new QLineEdit(content);
  search->setObjectName(QStringLiteral("product-history-search"));
  search->setPlaceholderText(q(t.searchHistory()));
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Typing changes no provider value, so only the history is drawn again, at once and without a
    // refresh of the model.
    search_ = text.toStdString();
    buildHistory();
  });
  historyRow->addWidget(search, 1);
  csv_ = new QToolButton(content);
  csv_->setObjectName(QStringLiteral("product-history-csv"));
  csv_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  csv_->setToolTip(q(t.shareCsv()));
  connect(csv_, &QToolButton::clicked, this, [this] { shareCsv(); });
  historyRow->addWidget(csv_);
  column->addLayout(historyRow);
  history_ = new QWidget(content);
  history_->setObjectName(QStringLiteral("product-history"));
  historyLayout_ = new QVBoxLayout(history_);
  historyLayout_->setContentsMargins(0, 0, 0, 0);
  // Takes the place of the list while there are no rows: spinner, error or the "no entries" label.
  // buildHistory() empties and refills it on every call.
  historyStatus_ = new QWidget(history_);
  (new QVBoxLayout(historyStatus_))->setContentsMargins(0, 0, 0, 0);
  historyLayout_->addWidget(historyStatus_);
  historyList_ = new ProductLineList(history_);
  historyList_->setObjectName(QStringLiteral("product-history-list"));
  connect(historyList_, &ProductLineList::documentTapped, this,
          [this](const std::string& id) { navigate("/bill/" + id); });
  historyLayout_->addWidget(historyList_);
  column->addWidget(history_);
  column->addStretch();
  scroll->setWidget(content);
  pages_->addWidget(scroll);
  layout->addWidget(pages_, 1);

  // A generic lambda, because the providers carry different value types. The subscriptions are
  // kept in watches_, as their callbacks capture this.
  auto watch = [this](const auto& provider) {
    watches_.push_back(container_.listen(provider, [this] { scheduleRefresh(); }));
  };
  // A change of another product's row leaves the page as it is.
  watches_.push_back(container_.listen(itemsProvider(std::string()), [this] {
    if (productChanged()) scheduleRefresh();
  }));
  // The average costs and the lots are absent from this group: whether they may be followed
  // depends on rights that are known only in refresh(), so followCosts() subscribes to them there.
  watch(rightsProvider);
  watch(editRightsProvider);
  watch(gridProvider);
  watch(canWriteProvider);
  watch(productHistoryProvider(id_));
  watch(reservationsProvider(id_));
  watch(allFirmsProvider);
  watch(allGodownsProvider);
  watch(stockByFirmProvider(id_));
  watch(stockByGodownProvider(id_));
  watch(batchesProvider(id_));
  watch(serialProblemsProvider);
  watch(serialsInStockProvider(id_));
  watch(productSettingsProvider);
  // Called directly and not queued, so the page has its first state when the constructor returns.
  // The listeners are already in place, so a change after these reads is not missed.
  refresh();
}

// Merges a burst of changes into one refresh. If a sale alters the history, the firm stock and the
// place stock in one go, the first callback sets the flag and starts the timer, the next two
// return at once, and the page is drawn a single time. The timer is bound to this, so it does not
// fire on a deleted screen.
void ProductScreen::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the work, so a change reported during refresh() queues another run instead of
    // being swallowed.
    refreshQueued_ = false;
    refresh();
  });
}

// Subscribes or unsubscribes only when a flag flips, so repeated refreshes with unchanged rights
// keep the running subscriptions. Assigning an empty Subscription takes the place of the old one
// when the right is lost or the product stops tracking stock.
void ProductScreen::followCosts(bool costs, bool lots) {
  if (costs != followsCosts_) {
    followsCosts_ = costs;
    costsWatch_ = costs ? container_.listen(averageCostsProvider, [this] { scheduleRefresh(); })
                        : Subscription();
  }
  if (lots != followsLots_) {
    followsLots_ = lots;
    lotsWatch_ = lots ? container_.listen(productLotsProvider(id_), [this] { scheduleRefresh(); })
                      : Subscription();
  }
}

// Filters the callback of the whole item list down to this product. A list without a value changes
// nothing; a missing product matters only if the content page is showing; a product that is
// present matters if the spinner is showing or its row differs from the one in the model.
bool ProductScreen::productChanged() const {
  const auto items = container_.read(itemsProvider(std::string()));
  const auto* list = items.valueOrNull();
  if (!list) return false;
  const auto found = std::find_if(list->begin(), list->end(),
                                  [&](const ItemStock& s) { return s.item.id == id_; });
  if (found == list->end()) return pages_->currentIndex() != 0;
  return pages_->currentIndex() == 0 || !(*found == model_.inputs.product);
}

// The one place that fills the model's inputs. Without the product in the list it hides the
// buttons, shows the spinner and returns, leaving the model as it was; otherwise it replaces the
// inputs and draws. The chosen unit level is no input, so it survives.
void ProductScreen::refresh() {
  const auto items = valueOr(container_.read(itemsProvider(std::string())));
  const auto found = std::find_if(items.begin(), items.end(),
                                  [&](const ItemStock& s) { return s.item.id == id_; });
  if (found == items.end()) {
    title_->clear();
    adjust_->hide();
    edit_->hide();
    delete_->hide();
    pages_->setCurrentIndex(0);
    return;
  }
  ProductPageInputs& in = model_.inputs;
  in.product = *found;
  in.rights = container_.read(rightsProvider);
  in.editRights = container_.read(editRightsProvider);
  in.grid = container_.read(gridProvider);
  in.canWrite = container_.read(canWriteProvider);
  // Product, rights and grid must be assigned above this line, because costVisible() and
  // readsLots() decide from them. Asked earlier, they would answer for the previous state.
  const bool costs = model_.costVisible();
  followCosts(costs, model_.readsLots());
  // Without the right to see costs the map is emptied, so costs loaded before the right was
  // withdrawn do not stay in the model.
  in.unitCosts = costs ? valueOr(container_.read(averageCostsProvider)) : decltype(in.unitCosts){};
  // Stays none until a list is really there, which lets the model tell lots that are still loading
  // from a product that has none.
  in.lots.reset();
  if (model_.readsLots()) {
    const auto lots = container_.read(productLotsProvider(id_));
    if (const auto* v = lots.valueOrNull()) in.lots = *v;
  }
  in.reservations = valueOr(container_.read(reservationsProvider(id_)));
  in.firms = valueOr(container_.read(allFirmsProvider));
  in.godowns = valueOr(container_.read(allGodownsProvider));
  in.stockByFirm = valueOr(container_.read(stockByFirmProvider(id_)));
  in.stockByGodown = valueOr(container_.read(stockByGodownProvider(id_)));
  const auto business = container_.read(activeBusinessProvider);
  // Without an active business the id is empty.
  in.businessId = business ? business->id : std::string();
  in.batches = valueOr(container_.read(batchesProvider(id_)));
  in.serialProblems = valueOr(container_.read(serialProblemsProvider));
  in.serialsInStock = valueOr(container_.read(serialsInStockProvider(id_)));
  in.batchWarningDays = container_.read(productSettingsProvider).batchWarningDays();
  in.today = businessToday(container_);

  title_->setText(q(model_.item().name));
  adjust_->setVisible(model_.showsAdjust());
  edit_->setVisible(model_.showsEdit());
  delete_->setVisible(canDeleteProducts(container_));
  pages_->setCurrentIndex(1);
  // Title, body and history read from the model, so they are drawn only after its inputs are
  // complete.
  showBody();
  buildHistory();
}

// Makes the list widgets once, hidden and without rows; showLists() later fills them and decides
// which are seen. Keeping the widgets and changing only their rows spares the lists a rebuild on
// each refresh.
void ProductScreen::buildLists(QVBoxLayout* column) {
  const auto& t = TextScope::of(this);
  QWidget* parent = column->parentWidget();
  // A layout of its own, so that showBody() can put the variants at index 0, above the batches,
  // without counting what else the body holds.
  listsLayout_ = new QVBoxLayout;
  listsLayout_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(listsLayout_);

  batchesHeading_ = heading(parent, t.batches());
  listsLayout_->addWidget(batchesHeading_);
  batches_ = new ProductLineList(parent);
  batches_->setObjectName(QStringLiteral("product-batches"));
  listsLayout_->addWidget(batches_);

  serialProblems_ = new ProductLineList(parent);
  serialProblems_->setObjectName(QStringLiteral("product-serial-problems"));
  connect(serialProblems_, &ProductLineList::tapped, this, [this](const std::string& key) {
    // The row key is this prefix followed by the serial number: "product-serial-problem-A17" gives
    // "A17". The model's keys must keep the prefix, as substr() throws for a key shorter than it.
    serialHistory(key.substr(std::string("product-serial-problem-").size()));
  });
  listsLayout_->addWidget(serialProblems_);
  serialsHeading_ = heading(parent, {});
  serialsHeading_->setObjectName(QStringLiteral("product-serials-heading"));
  listsLayout_->addWidget(serialsHeading_);
  serialsNone_ = new QLabel(q(t.serialsNoneInStock()), parent);
  serialsNone_->setObjectName(QStringLiteral("product-serials-none"));
  listsLayout_->addWidget(serialsNone_);
  serials_ = new SerialChips(parent);
  serials_->setObjectName(QStringLiteral("product-serials"));
  // Makes the scroll area take its size hint from SerialChips::viewportSizeHint(). The fixed
  // vertical policy below then holds it to exactly that height.
  serials_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  serials_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(serials_, &ChipList::chosen, this,
          [this](const std::string& serial) { serialHistory(serial); });
  listsLayout_->addWidget(serials_);

  lotsBox_ = new QWidget(parent);
  auto* lots = new QVBoxLayout(lotsBox_);
  lots->setContentsMargins(0, 0, 0, 0);
  lots->addWidget(heading(lotsBox_, t.stockByPurchase()));
  auto* hint = new QLabel(q(t.stockByPurchaseHint()), lotsBox_);
  hint->setWordWrap(true);
  lots->addWidget(hint);
  lots_ = new ProductLineList(lotsBox_);
  lots_->setObjectName(QStringLiteral("product-lots"));
  lots->addWidget(lots_);
  listsLayout_->addWidget(lotsBox_);
  // Until the product is found, refresh() returns before showLists(), so the headings start out
  // hidden too.
  for (QWidget* w :
       {static_cast<QWidget*>(batchesHeading_), static_cast<QWidget*>(batches_),
        static_cast<QWidget*>(serialProblems_), static_cast<QWidget*>(serialsHeading_),
        static_cast<QWidget*>(serialsNone_), static_cast<QWidget*>(serials_), lotsBox_})
    w->hide();
}

// Chooses the cheapest way to bring the top part up to date: nothing if its content is equal, new
// texts in the old widgets if only the figures differ, a rebuild if the structure differs. The
// lists are refreshed in every case, since their rows are not part of the comparison.
void ProductScreen::showBody() {
  const auto& t = TextScope::of(this);
  const Item& item = model_.item();
  Top next{model_.facts(t),
           model_.showsNotCounted(),
           model_.showsCountStock(),
           model_.levelChips(t),
           model_.firmChips(),
           model_.placeChips(t),
           item.description.value_or(std::string())};
  if (!top_ || !(*top_ == next)) {
    // Must be taken before the move on the next line, which leaves next without its content.
    const TopShape shape = shapeOf(next, t.localeCode());
    top_ = std::move(next);
    if (topShape_ == shape) {
      // A sale or a count changed the figures: the facts and chips take them in place, and
      // keep the focus.
      showTop();
    } else {
      topShape_ = shape;
      auto* layout = topBox_->layout();
      while (auto* child = layout->takeAt(0)) {
        delete child->widget();  // made again only from timers and fields outside it
        delete child;
      }
      // A new parent for the whole top part, so the next rebuild removes it with a single delete.
      auto* fresh = new QWidget(topBox_);
      auto* column = new QVBoxLayout(fresh);
      column->setContentsMargins(0, 0, 0, 0);
      buildTop(column);
      layout->addWidget(fresh);
    }
  }
  // Made on the first drawing and not in the constructor, because it needs the item, which is
  // known only once the list has arrived.
  if (!variants_) {
    variants_ = new VariantsSection(container_, item, body_);
    listsLayout_->insertWidget(0, variants_);
  }
  showLists();
}

// Reduces the top part to what decides which widgets exist: the keys in order, the flags and
// whether there is a description. Values, chip texts and selection are left out, as showTop() can
// set them in place. The language belongs to it because headings and button texts are written only
// by buildTop().
ProductScreen::TopShape ProductScreen::shapeOf(const Top& top, const std::string& language) {
  TopShape shape{language, {}, top.notCounted, top.countStock, !top.description.empty()};
  for (const auto& fact : top.facts) shape.keys.push_back(fact.key);
  for (const auto* chips : {&top.levels, &top.firms, &top.places}) {
    // An empty key opens each chip group. With levels a and b and one chip c, the list ends in "",
    // a, b, "", c, "" if c is a firm and in "", a, b, "", "", c if it is a place; without the
    // marks both would look the same.
    shape.keys.emplace_back();  // where a group ends
    for (const auto& chip : *chips) shape.keys.push_back(chip.key);
  }
  return shape;
}

// Finds the widgets by the object names buildTop() gave them and uses them without null checks.
// This holds only while top_ has the shape the widgets were built from, so it must be called only
// after that comparison.
void ProductScreen::showTop() {
  if (isRetired(*this)) return;
  const Top& top = *top_;
  for (const auto& fact : top.facts) {
    auto* box = topBox_->findChild<QWidget*>(q(fact.key));
    box->findChild<QLabel*>(q(fact.key) + QStringLiteral("-label"))->setText(q(fact.label));
    auto* value = box->findChild<QLabel*>(q(fact.key) + QStringLiteral("-text"));
    value->setText(q(fact.value));
    paintTone(value, fact.tone);
    // The minimum size was computed from the old texts; a longer figure, say 1,000 after 999,
    // needs it computed again.
    box->setMinimumSize(box->layout()->sizeHint());
  }
  for (const auto* chips : {&top.levels, &top.firms, &top.places}) {
    for (const auto& chip : *chips) {
      auto* button = topBox_->findChild<QPushButton*>(q(chip.key));
      button->setText(q(chip.text));
      // Only the level chips are checkable. setChecked() does not emit clicked, so this does not
      // run the handler that chooses a level.
      if (button->isCheckable()) button->setChecked(chip.selected);
    }
  }
  if (auto* description = topBox_->findChild<QLabel*>(QStringLiteral("product-description")))
    description->setText(q(top.description));
}

// Creates the widgets for the state in top_, which must be set by then. The names come from the
// model's keys plus "-label" and "-text"; changing them here means changing showTop() as well. The
// handlers capture this and plain values, not the local reference, because top_ is replaced by
// later refreshes.
void ProductScreen::buildTop(QVBoxLayout* body) {
  const auto& t = TextScope::of(this);
  QWidget* parent = body->parentWidget();
  const Top& top = *top_;

  FlowLayout* facts = nullptr;
  body->addWidget(chipRow(parent, &facts));
  for (const auto& fact : top.facts) {
    auto* box = new LaidOutButton(parent);
    box->setObjectName(q(fact.key));
    box->setFlat(true);
    auto* column = new QVBoxLayout(box);
    auto* label = new QLabel(q(fact.label), box);
    label->setObjectName(q(fact.key) + QStringLiteral("-label"));
    column->addWidget(label);
    auto* value = new QLabel(q(fact.value), box);
    value->setObjectName(q(fact.key) + QStringLiteral("-text"));
    QFont semi = value->font();
    semi.setWeight(QFont::DemiBold);
    value->setFont(semi);
    paintTone(value, fact.tone);
    column->addWidget(value);
    box->setMinimumSize(column->sizeHint());
    // Facts are all drawn as flat buttons, but only the reserved quantity reacts to a click.
    if (fact.key == "product-reserved") {
      connect(box, &QPushButton::clicked, this, [this] { showReservations(); });
    }
    facts->addWidget(box);
  }

  if (top.notCounted) {
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("product-not-counted"));
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(20, 20));
    row->addWidget(icon);
    auto* text = new QLabel(q(t.stockNotCounted()), card);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    card->column()->addLayout(row);
    if (top.countStock) {
      auto* count = dialogButton(card, QStringLiteral("product-count-stock"), q(t.countStock()));
      connect(count, &QPushButton::clicked, this, [this] { countStock(); });
      card->column()->addWidget(count, 0, Qt::AlignLeft);
    }
    body->addWidget(card);
  }

  // An empty group adds neither heading nor row. Level chips are selectable and have no heading;
  // firm and place chips only show figures.
  auto addChips = [&](const std::vector<ProductPageModel::Chip>& chips, const std::string& title,
                      bool selectable) {
    if (chips.empty()) return;
    if (!title.empty()) body->addWidget(heading(parent, title));
    FlowLayout* flow = nullptr;
    body->addWidget(chipRow(parent, &flow));
    for (const auto& chip : chips) {
      auto* button = dialogButton(parent, q(chip.key), q(chip.text), "chip");
      if (selectable) {
        button->setCheckable(true);
        button->setChecked(chip.selected);
        // The size is copied into the handler, with none standing for "Mixed". The refresh is
        // queued and not run here, so that a rebuild cannot delete the button while it is still
        // emitting clicked.
        connect(button, &QPushButton::clicked, this, [this, size = chip.sizeMilli] {
          model_.choose(size);
          scheduleRefresh();
        });
      }
      flow->addWidget(button);
    }
  };
  addChips(top.levels, {}, true);
  addChips(top.firms, t.stockInFirms(), false);
  addChips(top.places, t.stockInPlaces(), false);

  if (!top.description.empty()) {
    auto* description = new QLabel(q(top.description), parent);
    description->setObjectName(QStringLiteral("product-description"));
    description->setWordWrap(true);
    body->addWidget(description);
  }
}

// Refills the lists from the model. A list whose tracking is switched off gets no rows, so nothing
// remains from the time it was on.
void ProductScreen::showLists() {
  const auto& t = TextScope::of(this);
  const Item& item = model_.item();
  // A warning wins over the "first" mark: a line with both gets the warning icon, not firstIcon.
  // The warning is also passed on to the row itself.
  auto rowsOf = [](const std::vector<ProductPageModel::Line>& lines, QStyle::StandardPixmap icon,
                   QStyle::StandardPixmap firstIcon) {
    std::vector<ProductLineRow> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines)
      rows.push_back({line.key, line.title, line.subtitle, line.trailing,
                      line.warning ? QStyle::SP_MessageBoxWarning
                      : line.first ? firstIcon
                                   : icon,
                      false, std::nullopt, line.warning});
    return rows;
  };
  const std::vector<ProductLineRow> none;

  // The heading depends on the tracking flag alone, the list below on its rows, so a product with
  // batch tracking but no batches still shows the heading.
  batchesHeading_->setVisible(item.trackBatches);
  batches_->setRows(item.trackBatches ? rowsOf(model_.batchLines(t), QStyle::SP_DriveHDIcon,
                                               QStyle::SP_DriveHDIcon)
                                      : none);
  batches_->setVisible(batches_->rows()->rowCount() > 0);

  serialProblems_->setRows(item.trackSerials
                               ? rowsOf(model_.serialProblemLines(t), QStyle::SP_MessageBoxWarning,
                                        QStyle::SP_MessageBoxWarning)
                               : none);
  serialProblems_->setVisible(serialProblems_->rows()->rowCount() > 0);
  serialsHeading_->setVisible(item.trackSerials);
  if (item.trackSerials) serialsHeading_->setText(q(model_.serialsHeading(t)));
  const auto& inStock = model_.inputs.serialsInStock;
  // Without serial tracking, heading, note and chips are all hidden. With it the heading shows,
  // and either the note or the chips, depending on whether the model has numbers in stock.
  serialsNone_->setVisible(item.trackSerials && inStock.empty());
  serials_->setTexts(item.trackSerials ? inStock : std::vector<std::string>{});
  serials_->setVisible(item.trackSerials && !inStock.empty());

  lots_->setRows(rowsOf(model_.lotLines(t), QStyle::SP_DriveHDIcon, QStyle::SP_ArrowRight));
  // Hides the heading and the hint along with the rows, as they share this box.
  lotsBox_->setVisible(lots_->rows()->rowCount() > 0);
}

// Runs after each refresh and on each change of the search text. It checks in order for an error,
// a missing value and an empty search result; only when none applies are there rows.
void ProductScreen::buildHistory() {
  const auto& t = TextScope::of(this);
  auto* status = historyStatus_->layout();
  while (auto* child = status->takeAt(0)) {
    delete child->widget();  // rebuilt only from timers and fields outside it
    delete child;
  }
  const auto history = container_.read(productHistoryProvider(id_));
  // Depends on the loaded history, not on the search, so the export stays available when the
  // search finds nothing.
  csv_->setEnabled(history.valueOrNull() != nullptr);
  const auto* moves = history.valueOrNull();
  std::vector<ProductLineRow> rows;
  if (history.hasError()) {
    status->addWidget(new ErrorView(history.error(), {}, historyStatus_));
  } else if (!moves) {
    status->addWidget(new Spinner(historyStatus_));
    status->setAlignment(Qt::AlignCenter);
  } else if (const auto groups = ProductHistory::grouped(ProductHistory::shown(*moves, search_));
             groups.empty()) {
    auto* none = new QLabel(q(t.noEntries()), historyStatus_);
    none->setObjectName(QStringLiteral("product-history-empty"));
    none->setAlignment(Qt::AlignCenter);
    status->addWidget(none);
  } else {
    for (const auto& line : ProductHistory::lines(t, model_.item(), groups))
      rows.push_back({line.key, line.title, line.subtitle, line.trailing,
                      line.out ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft, line.cancelled,
                      line.documentId});
  }
  historyStatus_->setVisible(rows.empty());
  historyList_->setVisible(!rows.empty());
  // Last, because the move takes the rows away that the two visibility checks above still read.
  historyList_->setRows(std::move(rows));
}

// Switches stock tracking on in the background. Nothing is redrawn here on success; the page
// follows when the item list reports the changed row.
void ProductScreen::countStock() {
  QPointer<ProductScreen> alive(this);
  try {
    auto repository = container_.read(repositoryProvider);
    // The task gets the repository and a copy of the id and does not touch the screen, which may
    // be deleted while it runs.
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, id = id_] {
              repository->updateItem(id, Payload{{"track_stock", true}});
              return true;
            },
            [alive](BackgroundResult<bool>& result) {
              try {
                // Called only because it rethrows an error from the task; the returned true has no
                // meaning of its own.
                result.value();
              } catch (...) {
                if (alive) showError(alive, std::current_exception());
              }
            });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

// Exports the whole loaded history, whatever is typed in the search, as the moves are passed on
// unfiltered. The pointer moves looks into the local history value, which therefore has to live
// until the bytes are made.
void ProductScreen::shareCsv() {
  const auto history = container_.read(productHistoryProvider(id_));
  const auto* moves = history.valueOrNull();
  if (!moves) return;
  try {
    const Item& item = model_.item();
    const QByteArray bytes = ProductHistory::csv(item, *moves, businessToday(container_));
    const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
    saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                TextScope::of(this), bytes, QStringLiteral("text/csv"),
                q(ProductHistory::csvFileName(item.name)));
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void ProductScreen::showReservations() {
  QPointer<ProductScreen> alive(this);
  // The qualified name is needed: inside the class the member of the same name hides the free
  // function.
  morvane::showReservations(this, model_.item(), model_.inputs.reservations,
                            [alive](const std::string& id) {
                              if (alive) alive->navigate("/bill/" + id);
                            });
}

// Reached from the problem rows and from the chips of numbers in stock, so both open the same
// history with the same way to a bill.
void ProductScreen::serialHistory(const std::string& serial) {
  QPointer<ProductScreen> alive(this);
  showSerialHistory(this, container_, id_, serial, [alive](const std::string& id) {
    if (alive) alive->navigate("/bill/" + id);
  });
}

// Pushes a route by default and uses go() when this page is to be replaced, as after a deletion.
// Errors are shown here because the callers are mostly Qt signal handlers, and an exception must
// not leave those into the event loop.
void ProductScreen::navigate(const std::string& route, bool replace) {
  try {
    auto router = container_.read(routerProvider);
    if (replace) {
      router->go(route);
    } else {
      router->push(route);
    }
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
