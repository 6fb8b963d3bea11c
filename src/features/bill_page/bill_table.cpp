// The header and footer are made again only when the columns, their scale or the bill
// shown change; row views are kept by their row object, which stays with the row when
// rows above it go, so a row being typed in keeps its boxes. A change of the columns lays
// the kept rows out again over them instead.
#include "features/bill_page/bill_table.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "app/theme/look_provider.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/elided_label.h"
#include "core/ui/widgets/tab_chain.h"
#include "domain/printing/table_columns.h"
#include "domain/units/quantity.h"
#include "features/bill_page/bill_columns_layout.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/bill_row_view.h"
#include "features/bill_page/offered_products_provider.h"
#include "features/bill_page/product_cell.h"
#include "features/godowns/godowns.h"
#include "features/invoices/margin_providers.h"
#include "features/settings/scale_labels.h"
#include "features/settings/table_columns_titles.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool rightAligned(const std::string& key) {
  static const char* keys[] = {"qty",     "price",      "discount", "discount_pct",
                               "gst_amt", "amount",     "mrp",      "price_before_tax",
                               "taxable", "final_price"};
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

FieldNames fieldNames(const std::optional<BusinessData>& shop) {
  if (!shop) return {};
  try {
    return TableColumns::fieldNamesOf(shop->itemCustomFields);
  } catch (const std::exception&) {
    // Field definitions that do not read name no field.
    return {};
  }
}

// A heading on one line, ending in "…" (the whole text in its tooltip) where its column is
// narrower; it fills its cell and sits at the cell's bottom.
ElidedLabel* headingLabel(const QString& text, Qt::Alignment side, QWidget* parent, bool bold) {
  auto* label = new ElidedLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  label->setAlignment(side | Qt::AlignBottom);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->setFullText(text);
  return label;
}

ElidedLabel* headingLabel(const QString& text, bool right, QWidget* parent) {
  return headingLabel(text, right ? Qt::AlignRight : Qt::AlignLeft, parent, true);
}

// What the price heading's with-tax choice needs to show its longer entry whole, as the
// look draws a compact (dense) drop-down here: with a box's full padding the choice alone
// would widen the price column past the room of a 1280 wide window at the larger text.
int priceChoiceWidth(QWidget* table, const AppLocalizations& t) {
  QComboBox probe(table);
  probe.setProperty("dense", true);
  probe.hide();
  probe.addItem(QString::fromStdString(t.withTax()));
  probe.addItem(QString::fromStdString(t.withoutTax()));
  probe.ensurePolished();
  return probe.sizeHint().width();
}

int positionOf(const BillColumns& cols, const std::string& key) {
  const auto& keys = cols.keys();
  return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

}  // namespace

BillTable::BillTable(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      scroll_(new QScrollArea(this)),
      content_(new QWidget()) {
  setObjectName(QStringLiteral("bp-table"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);
  scroll_->setObjectName(QStringLiteral("bp-table-scroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::StyledPanel);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  scroll_->setWidget(content_);
  content_->installEventFilter(this);
  // The rows stay through every change of the columns; only the header and footer around
  // them are made again.
  rowsBox_ = new QWidget(content_);
  rows_ = new QVBoxLayout(rowsBox_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  column_->addWidget(rowsBox_);
  column_->addStretch(1);

  auto again = [this] { schedule(); };
  onLanguageChange(this, [this] {
    relabel_ = true;
    schedule();
  });
  watches_.push_back(container_.listen(openBillsProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(productSettingsProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(taxRatesProvider, again));
  watches_.push_back(container_.listen(offeredProductsProvider, again));
  watches_.push_back(container_.listen(lookProvider, again));
  watches_.push_back(container_.listen(marginsOnProvider, again));
  watches_.push_back(container_.listen(knownAverageCostsProvider, again));
  watches_.push_back(container_.listen(barcodeScannerProvider, again));
  watches_.push_back(container_.listen(godownsProvider, again));
  watches_.push_back(container_.listen(counterGodownProvider, again));
  // Once a product is on a row, the next scan or name goes into the empty row after it: the
  // focus moves there before anything else runs, and the keys the row's box held meanwhile
  // follow it.
  page_.setOnProductPut([this, alive = alive_](const BillDraftPtr& bill, const BillRowPtr& row) {
    if (!*alive || page_.draft() != bill) return;
    std::vector<std::unique_ptr<QKeyEvent>> held;
    if (auto it = views_.find(row.get()); it != views_.end() && it->second->productCell())
      held = it->second->productCell()->takeHeld();
    render();
    if (ProductCell* next = nextEmptyCell(*bill, row)) next->box()->setFocus();
    if (auto it = views_.find(row.get()); it != views_.end() && it->second->productCell())
      it->second->productCell()->refresh();
    handOn(held);
  });
  render();
}

BillTable::~BillTable() { *alive_ = false; }

void BillTable::focusProduct(const BillRowPtr& row) {
  if (auto it = views_.find(row.get()); it != views_.end() && it->second->productCell())
    it->second->productCell()->box()->setFocus();
}

ProductCell* BillTable::nextEmptyCell(const BillDraft& bill, const BillRowPtr& row) const {
  const auto at = std::find(bill.rows.begin(), bill.rows.end(), row);
  const auto next = std::find_if(at == bill.rows.end() ? bill.rows.begin() : at + 1,
                                 bill.rows.end(), [](const BillRowPtr& r) { return r->isEmpty(); });
  if (next == bill.rows.end()) return nullptr;
  const auto it = views_.find(next->get());
  return it == views_.end() ? nullptr : it->second->productCell();
}

void BillTable::handOn(const std::vector<std::unique_ptr<QKeyEvent>>& held) {
  // Each key goes where the focus is when it comes, as it would have from the keyboard: an
  // Enter among them may move the focus on again.
  for (const auto& key : held) {
    QWidget* focus = window()->focusWidget();
    if (!focus || !isAncestorOf(focus)) return;
    QCoreApplication::sendEvent(focus, key.get());
  }
}

void BillTable::focusProductLater(const BillRowPtr& row) {
  QTimer::singleShot(0, this, [this, alive = alive_, row] {
    if (!*alive) return;
    render();
    focusProduct(row);
  });
}

void BillTable::schedule() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    try {
      render();
    } catch (...) {
      showError(this, std::current_exception());
    }
  });
}

void BillTable::watchBatches(const BillDraft& bill) {
  std::map<std::string, Subscription> next;
  for (const auto& row : bill.filled()) {
    if (!row->item || !row->item->item.trackBatches) continue;
    const std::string& id = row->item->item.id;
    if (next.count(id)) continue;
    if (auto kept = batchWatches_.find(id); kept != batchWatches_.end()) {
      next.emplace(id, std::move(kept->second));
    } else {
      next.emplace(id, container_.listen(batchesProvider(id), [this] { schedule(); }));
    }
  }
  batchWatches_ = std::move(next);
}

void BillTable::watchPlace(const std::string& scope) {
  if (placeWatched_ == scope) return;
  placeWatched_ = scope;
  placeWatch_ = container_.listen(stockInPlaceProvider(scope), [this] { schedule(); });
}

void BillTable::render() {
  auto bill = page_.draft();
  if (!bill) return;
  watchBatches(*bill);
  const auto& t = TextScope::of(this);
  const auto shop = page_.business();
  const PrintSetup setup = PrintSetup::parse(shop ? shop->printSettings : std::nullopt);
  const FieldNames names = fieldNames(shop);
  const ProductSettings settings = container_.read(productSettingsProvider);
  const bool gstShop =
      container_.read(firmGstModeProvider(page_.firmOf(*bill))) == GstMode::regular;
  const double scale = lookOrDefault(container_.read(lookProvider)).textScale;
  BillColumns cols(BillColumns::shownKeys(setup, settings, names, gstShop, bill->kind), scale);
  cols.atLeast("price", priceChoiceWidth(this, t));
  const auto rights = container_.read(rightsProvider);
  const bool button =
      shop.has_value() && std::find(rights.begin(), rights.end(), "settings") != rights.end();

  const bool sameFrame = cols_ && shownBill_ == bill && cols_->keys() == cols.keys() &&
                         cols_->scale() == cols.scale() &&
                         cols_->width("price") == cols.width("price") && columnsButton_ == button &&
                         !relabel_;
  if (!sameFrame) {
    relabel_ = false;
    cols_ = cols;
    shownBill_ = bill;
    columnsButton_ = button;
    buildFrame(bill);
  }
  content_->setMinimumWidth(cols_->leastWidth());

  const auto figures = billFigures(page_, *bill, t);
  const auto& preview = figures.result;
  RowShow show;
  if (const auto offered = container_.read(offeredProductsProvider); offered.valueOrNull())
    show.products = *offered.valueOrNull();
  show.names = names;
  const auto rates = container_.read(taxRatesProvider);
  if (const auto* list = rates.valueOrNull()) show.rates = *list;
  show.rights = rights;
  show.canAdd = std::find(rights.begin(), rights.end(), "items") != rights.end();
  if (container_.read(marginsOnProvider)) show.costs = page_.averageCosts();
  if (bill->partyId && !bill->supplierSide()) {
    const auto prices = container_.read(partyListPricesProvider(*bill->partyId));
    if (const auto* list = prices.valueOrNull()) show.listPrices = *list;
  }

  // The stock of the place the bill takes its goods from: none (the main godown) is the
  // stock in no other godown.
  const std::string place = page_.godownOf(*bill).value_or("");
  watchPlace(place);
  if (const auto here = container_.read(stockInPlaceProvider(place)); here.valueOrNull())
    show.placeStock =
        std::make_shared<const std::map<std::string, std::int64_t>>(*here.valueOrNull());

  show.lineNow = [this, bill](const BillRow& row) -> std::optional<LineResult> {
    const auto now = billFigures(page_, *bill, TextScope::of(this)).result;
    if (!now) return std::nullopt;
    std::size_t at = 0;
    for (const auto& filled : bill->filled()) {
      if (filled.get() == &row)
        return at < now->lines.size() ? std::optional(now->lines[at]) : std::nullopt;
      ++at;
    }
    return std::nullopt;
  };

  // Views of rows that left the bill go; the rest stay, at their row's new position when a
  // row above went, with what is typed in them, the cursor and the focus.
  std::map<const BillRow*, BillRowView*> kept;
  for (std::size_t i = 0; i < bill->rows.size(); ++i) {
    const BillRow* row = bill->rows[i].get();
    auto it = views_.find(row);
    if (it != views_.end()) {
      it->second->setIndex(static_cast<int>(i));
      kept[row] = it->second;
      views_.erase(it);
    }
  }
  // Deleted at once, so that no key of a gone row is found again. render() never runs
  // inside a handler of the table's own widgets: their changes schedule it.
  for (auto& [row, view] : views_) delete view;
  views_ = std::move(kept);
  std::size_t filledAt = 0;
  for (std::size_t i = 0; i < bill->rows.size(); ++i) {
    const auto& row = bill->rows[i];
    BillRowView*& view = views_[row.get()];
    if (view) view->setColumns(*cols_);
    if (!view) {
      view = new BillRowView(container_, page_, bill, row, static_cast<int>(i), *cols_, rowsBox_);
      if (auto* cell = view->productCell()) {
        cell->setOnCleared([this](const BillRowPtr& fresh) { focusProductLater(fresh); });
        cell->setOnNextScan([this, cell](const QString& code) {
          const auto bill = page_.draft();
          const BillRowPtr row = cell->row();
          if (!bill) return;
          render();
          if (ProductCell* next = nextEmptyCell(*bill, row)) {
            next->box()->setFocus();
            next->submit(code);
          }
        });
      }
    }
    rows_->insertWidget(static_cast<int>(i), view);
    RowShow mine = show;
    if (!row->isEmpty() && preview && filledAt < preview->lines.size())
      mine.line = preview->lines[filledAt];
    if (!row->isEmpty()) ++filledAt;
    view->update(mine);
    view->show();
  }

  if (priceTax_) {
    priceTax_->blockSignals(true);
    priceTax_->setCurrentIndex(bill->includesTax() ? 0 : 1);
    priceTax_->blockSignals(false);
  }
  const auto sums = BillColumns::footer(*bill, preview);
  const auto set = [this](const char* key, const QString& text) {
    if (auto it = totals_.find(key); it != totals_.end()) it->second->setFullText(text);
  };
  set("qty", q(Quantity::format(sums.qtyMilli)));
  set("discount", moneyText(sums.discountPaise));
  set("gst_amt", moneyText(sums.gstPaise));
  set("taxable", moneyText(sums.taxablePaise));
  set("amount", moneyText(sums.amountPaise));
  orderTabs(*bill);
  readyToType(bill);
}

void BillTable::readyToType(const BillDraftPtr& bill) {
  if (typeReady_.lock() == bill) return;
  const auto scanner = container_.read(barcodeScannerProvider);
  if (!scanner.valueOrNull()) return;
  typeReady_ = bill;
  // Not away from a box of the page the person has started typing in.
  const QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<const QLineEdit*>(focus) && !isAncestorOf(focus) &&
      pageOf()->isAncestorOf(focus))
    return;
  focusStart(bill);
}

QWidget* BillTable::pageOf() const {
  QWidget* page = parentWidget();
  while (page && page->objectName() != QStringLiteral("bill-page")) page = page->parentWidget();
  return page ? page : window();
}

QWidget* BillTable::startBox(const BillDraft& bill, bool scanner) const {
  if (!scanner) {
    const auto* party = pageOf()->findChild<QWidget*>(QStringLiteral("party-%1").arg(bill.key));
    if (auto* name = party ? party->findChild<QWidget*>(QStringLiteral("bp-customer")) : nullptr;
        name && name->isEnabled())
      return name;
  }
  const auto empty = std::find_if(bill.rows.begin(), bill.rows.end(),
                                  [](const BillRowPtr& r) { return r->isEmpty(); });
  if (empty == bill.rows.end()) return nullptr;
  const auto it = views_.find(empty->get());
  return it != views_.end() && it->second->productCell() ? it->second->productCell()->box()
                                                         : nullptr;
}

void BillTable::focusStart(const BillDraftPtr& bill) { focusStartIn(bill, kStartTries); }

void BillTable::focusStartIn(const BillDraftPtr& bill, int tries) {
  const QPointer<QWidget> before = QApplication::focusWidget();
  QTimer::singleShot(0, this, [this, alive = alive_, bill, tries, before] {
    if (!*alive || page_.draft() != bill) return;
    // The person has put the focus somewhere on the page meanwhile: it stays there. (A box
    // that went with the bill it showed moved the focus itself.)
    QWidget* now = QApplication::focusWidget();
    const bool beforeStays = !before || before->isVisible();
    if (beforeStays && now && now != before && pageOf()->isAncestorOf(now)) return;
    render();
    const auto scanner = container_.read(barcodeScannerProvider);
    const bool* on = scanner.valueOrNull();
    const bool scanning = on && *on;
    QWidget* box = startBox(*bill, scanning);
    // The customer block makes the new bill's name box in a turn of its own: wait for it
    // a few turns before the product box takes the keys instead.
    if (!scanning && tries > 0 && (!box || box->objectName() != QStringLiteral("bp-customer"))) {
      focusStartIn(bill, tries - 1);
      return;
    }
    if (box) box->setFocus(Qt::OtherFocusReason);
  });
}

void BillTable::orderTabs(const BillDraft& bill) {
  std::vector<QWidget*> order;
  if (scroll_->focusPolicy() & Qt::TabFocus) order.push_back(scroll_);
  const auto add = [&order](const std::vector<QWidget*>& stops) {
    order.insert(order.end(), stops.begin(), stops.end());
  };
  add(tabStops(header_));
  for (const auto& row : bill.rows) add(views_.at(row.get())->tabOrder());
  add(tabStops(footer_));
  std::vector<QPointer<QWidget>> next(order.begin(), order.end());
  if (next == chained_) return;
  chained_ = std::move(next);
  chainTabs(tabPredecessor(), order);
}

QWidget* BillTable::tabPredecessor() const {
  // Widgets made later stand at the end of the window's chain, but the scroll area and the
  // rows' box were made with the table: the first of the table's widgets in the chain is
  // in the table's place.
  QWidget* head = window();
  QWidget* first = nullptr;
  for (QWidget* at = head->nextInFocusChain(); at != head; at = at->nextInFocusChain()) {
    if (isAncestorOf(at)) {
      first = at;
      break;
    }
  }
  if (!first) return nullptr;
  for (QWidget* at = first->previousInFocusChain(); at != head; at = at->previousInFocusChain()) {
    if (!isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus)) return at;
  }
  return nullptr;
}

bool BillTable::eventFilter(QObject* watched, QEvent* event) {
  // The table grows with its rows (only the sideways bar scrolls), with room for that bar;
  // folded lines make the rows taller at the width they have.
  if (watched == content_ &&
      (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
    const int rows = column_->hasHeightForWidth() ? column_->heightForWidth(content_->width())
                                                  : column_->sizeHint().height();
    scroll_->setMinimumHeight(rows + 2 * scroll_->frameWidth() +
                              scroll_->horizontalScrollBar()->sizeHint().height());
  }
  return QWidget::eventFilter(watched, event);
}

void BillTable::buildFrame(const BillDraftPtr& bill) {
  for (QWidget* old : {header_, footer_}) delete old;
  priceTax_ = nullptr;
  totals_.clear();
  const auto& t = TextScope::of(this);
  const BillColumns& cols = *cols_;
  const auto shop = page_.business();
  const FieldNames names = fieldNames(shop);
  const PrintSetup setup = PrintSetup::parse(shop ? shop->printSettings : std::nullopt);
  const ProductSettings settings = container_.read(productSettingsProvider);
  std::map<std::string, TableColumn> byKey;
  for (const auto& c : setup.tableColumns(settings)) byKey[c.key] = c;
  const auto columnOf = [&](const std::string& key) {
    auto it = byKey.find(key);
    return it != byKey.end() ? it->second : TableColumn{key, true, std::nullopt};
  };

  // Header: each span in the cell of its first column; a pair's cell covers both columns
  // and the gap between them, its sub-headings laid out over the same two columns.
  header_ = new QWidget(content_);
  header_->setObjectName(QStringLiteral("bp-table-header"));
  header_->setBackgroundRole(QPalette::AlternateBase);
  header_->setAutoFillBackground(true);
  std::map<std::string, QWidget*> headings;
  std::map<std::string, int> covering;
  for (const auto& span :
       TableColumns::grouped(cols.keys(), [](const std::string& k) { return k; })) {
    const std::string& first = span.front();
    if (span.size() == 2) {
      auto* pair = new QWidget(header_);
      auto* stack = new QVBoxLayout(pair);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(0);
      const bool tax = TableColumns::isTaxPair(first);
      auto* title = headingLabel(q(tax ? t.ptTax() : t.discount()), Qt::AlignHCenter, pair, true);
      title->setObjectName("bp-group-" + q(first));
      title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
      stack->addWidget(title);
      auto* rule = new QFrame(pair);
      rule->setFrameShape(QFrame::HLine);
      rule->setFixedHeight(BillColumns::kGap);
      stack->addWidget(rule);
      const int at = positionOf(cols, first);
      auto* subs = new BillColumnsLayout(cols, at, 2);
      for (int k = 0; k < 2; ++k) {
        const std::string& key = span[static_cast<std::size_t>(k)];
        const auto c = columnOf(key);
        const std::string text =
            c.label ? *c.label : (key.ends_with("pct") ? std::string("%") : t.amount());
        auto* sub = headingLabel(q(text), Qt::AlignRight, pair, false);
        sub->setObjectName("bp-heading-" + q(key));
        subs->addCell(sub, at + k);
      }
      stack->addLayout(subs);
      headings[first] = pair;
      covering[first] = 2;
      continue;
    }
    if (first == "price") {
      auto* cell = new QWidget(header_);
      auto* stack = new QVBoxLayout(cell);
      stack->setContentsMargins(0, 0, 0, 0);
      auto* heading = headingLabel(q(columnHeading(t, columnOf(first), names)), true, cell);
      heading->setObjectName(QStringLiteral("bp-heading-price"));
      stack->addWidget(heading);
      priceTax_ = new QComboBox(cell);
      priceTax_->setObjectName(QStringLiteral("bp-price-tax"));
      priceTax_->setProperty("dense", true);
      priceTax_->addItem(q(t.withTax()), true);
      priceTax_->addItem(q(t.withoutTax()), false);
      connect(priceTax_, &QComboBox::activated, this, [this, bill](int i) {
        RowRules::switchTax(*bill, priceTax_->itemData(i).toBool());
        page_.touch();
      });
      stack->addWidget(priceTax_);
      headings[first] = cell;
      continue;
    }
    auto* heading =
        headingLabel(q(columnHeading(t, columnOf(first), names)), rightAligned(first), header_);
    heading->setObjectName("bp-heading-" + q(first));
    headings[first] = heading;
  }
  QToolButton* settingsButton = nullptr;
  if (columnsButton_) {
    settingsButton = new QToolButton(header_);
    settingsButton->setObjectName(QStringLiteral("bp-columns"));
    settingsButton->setToolTip(q(t.ptTitle()));
    settingsButton->setIcon(QIcon::fromTheme(
        QStringLiteral("configure"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    settingsButton->setAutoRaise(true);
    connect(settingsButton, &QToolButton::clicked, this, [this, setup, settings] {
      if (!columnsDialog_) return;
      columnsDialog_(setup.tableColumns(settings),
                     [this, alive = alive_, setup](std::optional<std::vector<TableColumn>> list) {
                       if (list && *alive) saveColumns(setup, std::move(*list));
                     });
    });
  }
  header_->setLayout(columnsLine(cols, headings, settingsButton, covering));
  column_->insertWidget(0, header_);

  footer_ = new QWidget(content_);
  footer_->setObjectName(QStringLiteral("bp-table-footer"));
  footer_->setBackgroundRole(QPalette::Window);
  footer_->setAutoFillBackground(true);
  std::map<std::string, QWidget*> footCells;
  auto* nameCell = new QWidget(footer_);
  auto* nameLine = new QHBoxLayout(nameCell);
  nameLine->setContentsMargins(0, 0, 0, 0);
  // The button's own padding parts it from the total's title, so a narrow name column keeps
  // the whole of both texts.
  nameLine->setSpacing(0);
  auto* add = new QPushButton(q(t.bpAddRow()), nameCell);
  add->setObjectName(QStringLiteral("bp-add-row"));
  add->setFlat(true);
  // A text button's own padding is enough room beside the total's title.
  add->setStyleSheet(QStringLiteral("QPushButton { padding: 0 12px; }"));
  connect(add, &QPushButton::clicked, this, [this, bill] {
    bill->rows.push_back(std::make_shared<BillRow>());
    page_.touch();
    focusProductLater(bill->rows.back());
  });
  nameLine->addWidget(add);
  nameLine->addStretch(1);
  auto* total = new QLabel(q(t.total()).toUpper(), nameCell);
  QFont strong = total->font();
  strong.setBold(true);
  total->setFont(strong);
  total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  nameLine->addWidget(total);
  // The add button and the total's title take the row from its first column up to the
  // first total, which the columns between (the serial number, the HSN) leave empty.
  const std::vector<std::string>& keys = cols.keys();
  static const std::vector<std::string> totalled = {"qty", "discount", "gst_amt", "taxable",
                                                    "amount"};
  const auto firstTotal =
      std::find_first_of(keys.begin(), keys.end(), totalled.begin(), totalled.end());
  const auto name = std::find(keys.begin(), keys.end(), "name");
  std::map<std::string, int> footSpans;
  if (name != keys.end() && firstTotal > name) {
    footCells[keys.front()] = nameCell;
    footSpans[keys.front()] = static_cast<int>(firstTotal - keys.begin());
  } else {
    footCells["name"] = nameCell;
  }
  for (const std::string& key : totalled) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
    auto* label = new ElidedLabel(footer_);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (key == "qty") label->setObjectName(QStringLiteral("bp-total-qty"));
    if (key == "amount") {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      label->setObjectName(QStringLiteral("bp-total-amount"));
    }
    totals_[key] = label;
    footCells[key] = label;
  }
  footer_->setLayout(columnsLine(cols, footCells, nullptr, footSpans));
  column_->insertWidget(2, footer_);
  header_->show();
  footer_->show();
}

void BillTable::saveColumns(const PrintSetup& setup, std::vector<TableColumn> columns) {
  PrintSetup next = setup;
  next.columns = std::move(columns);
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, next] { repository->savePrintSetup(next); },
                          [this, alive = alive_](BackgroundResult<void>& result) {
                            if (!*alive) {
                              result.error();
                              return;
                            }
                            if (!result.ok()) showError(this, result.error());
                          });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
