// The figures follow live providers: the dashboard, the product list and the stock value,
// each watched only by users who may see what it feeds. Each tile is made once, kept by
// its key, and a change sets its figures in place. The sales tile keeps its own period,
// read once from the preferences when it is made.
#include "features/home/home_screen.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/rights_providers.h"
#include "app/live/dashboard_providers.h"
#include "app/live/item_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "core/money/money.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/retire_later.h"
#include "features/home/frame_facts.h"
#include "features/home/home_alerts.h"
#include "features/home/home_dashboard.h"
#include "features/home/phone_home.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The router is read at the tap, not kept by the tile; without one the tap does nothing. A tile
// with TileTap::none also ends here without effect, so callers need not check the tap first.
void navigate(ProviderContainer& c, TileTap tap, const std::string& path) {
  auto router = c.read(routerProvider);
  if (!router) return;
  if (tap == TileTap::switchTo) router->go(path);
  if (tap == TileTap::open) router->push(path);
}

}  // namespace

// ---- sales tile

SalesTile::SalesTile(ProviderContainer& container, int width, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("tile-sales"));
  setFixedWidth(width);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new Card(this);
  layout->addWidget(card);
  period_ = new QToolButton(card);
  period_->setObjectName(QStringLiteral("tile-sales-period"));
  period_->setPopupMode(QToolButton::InstantPopup);
  period_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(period_);
  // The entries are added without text; redraw() writes their labels by position. The order here
  // must stay today, week, month, or a label would stand on an entry that chooses another period.
  for (const SalesPeriod p : {SalesPeriod::today, SalesPeriod::week, SalesPeriod::month}) {
    auto* item = menu->addAction(QString());
    item->setObjectName(q("sales-period-" + SalesTileModel::name(p)));
    connect(item, &QAction::triggered, this, [this, p] { choose(p); });
  }
  period_->setMenu(menu);
  card->column()->addWidget(period_);
  amount_ = new QLabel(card);
  amount_->setObjectName(QStringLiteral("tile-sales-amount"));
  amount_->setProperty("textStyle", QStringLiteral("titleLarge"));
  card->column()->addWidget(amount_);
  bills_ = new QLabel(card);
  bills_->setObjectName(QStringLiteral("tile-sales-bills"));
  card->column()->addWidget(bills_);

  // The background task gets its own copy of the store handle and touches no member of the tile.
  auto store = container_.read(preferencesStoreProvider);
  // The answer may come after the tile is destroyed; the QPointer is null by then and the result
  // is dropped. A failed read leaves the period as it is.
  QPointer<SalesTile> self = this;
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store] { return store->getString(SalesTileModel::kPeriodKey); },
                        [self](BackgroundResult<std::optional<std::string>>& result) {
                          if (!self || !result.ok()) return;
                          self->model_.takeStored(result.value());
                          self->redraw();
                        },
                        this);
  // Shows the default period at once, before the stored answer and the first figures arrive. It
  // looks up the texts from this widget, so the tile has to be made under a parent that has a text
  // scope.
  redraw();
}

// The model is changed first and returns the text to store, so the tile shows the new period
// without waiting for the write. The task captures copies only and does not depend on the tile.
void SalesTile::choose(SalesPeriod period) {
  const std::string stored = model_.choose(period);
  redraw();
  auto store = container_.read(preferencesStoreProvider);
  // Not waited for; a failed write is not shown.
  container_.read(backgroundRunnerProvider)->runInBackground([store, stored] {
    store->setString(SalesTileModel::kPeriodKey, stored);
  });
}

void SalesTile::showFigures(const Dashboard& dashboard) {
  // A copy is kept so that a later change of period can be drawn from the same figures without
  // reading the provider again.
  dashboard_ = dashboard;
  redraw();
}

void SalesTile::redraw() {
  const auto& texts = TextScope::of(this);
  period_->setText(q(model_.label(texts)) + QStringLiteral(" \u25be"));
  const auto actions = period_->menu()->actions();
  // Positions follow the order in which the constructor added the entries. The texts are set on
  // every redraw, not once, so they follow the current language.
  actions[0]->setText(q(texts.todaySales()));
  actions[1]->setText(q(texts.thisWeek()));
  actions[2]->setText(q(texts.thisMonth()));
  amount_->setText(q(Money(model_.amount(dashboard_)).format(true)));
  const auto line = model_.billsLine(texts, dashboard_);
  // For the week and the month there is no line: the label is hidden and its text emptied, so that
  // no count of today's bills stays behind.
  bills_->setVisible(line.has_value());
  bills_->setText(q(line.value_or("")));
}

// ---- figures

HomeFigures::HomeFigures(ProviderContainer& container, bool phonePage, QWidget* parent)
    : QWidget(parent),
      container_(container),
      phonePage_(phonePage),
      live_(*this, [this] { refresh(); }) {
  setObjectName(phonePage ? QStringLiteral("phone-dashboard-figures")
                          : QStringLiteral("home-figures"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  greeting_ = new QLabel(content);
  greeting_->setObjectName(QStringLiteral("home-greeting"));
  greeting_->setProperty("textStyle", QStringLiteral("titleMedium"));
  column->addWidget(greeting_);
  column->addWidget(new HomeAlerts(container_, content));
  tiles_ = new QWidget(content);
  tiles_->setObjectName(QStringLiteral("home-tiles"));
  // On the phone page the gap of 12 and the column's two side margins of 16 make up the 44 that
  // the tile width leaves out. In a window 400 wide a tile is 178, and 178 + 12 + 178 = 368 is
  // just the room between the margins. Change one of these numbers and the others must follow, or
  // two tiles no longer fit in a row.
  flow_ = new FlowLayout(tiles_, 12, 12);
  column->addWidget(tiles_);
  column->addSpacing(24);
  charts_ = new HomeDashboard(container_, nullptr, content);
  column->addWidget(charts_);
  column->addStretch();
  scroll->setWidget(content);
  outer->addWidget(scroll);

  // Provider changes go through live_, which was given refresh() as its callback; only the first
  // fill below calls refresh() directly.
  auto again = [this] { live_.request(); };
  watches_.push_back(container_.listen(sessionProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(gridProvider, again));
  watches_.push_back(container_.listen(dashboardProvider, again));
  refresh();
}

void HomeFigures::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The tile width depends on the window, not on this widget. Tiles are redone only when the
  // resulting width differs from the one last used, so on the wide page, where it is fixed,
  // resizing does not read the providers again once tiles are shown.
  if (HomeFiguresModel::tileWidth(phonePage_, window()->width()) != tileWidth_) showTiles();
}

// Brings everything in line with the session, the grid and the rights, in this order: greeting,
// visibility, watches, tiles. It may run any number of times, as it updates existing widgets and
// changes a watch only on a difference.
void HomeFigures::refresh() {
  const auto& texts = TextScope::of(this);
  const auto session = loadedSession(container_.read(sessionProvider));
  const auto name = greetingName(texts, session ? &*session : nullptr);
  greeting_->setVisible(name.has_value());
  if (name) greeting_->setText(q(texts.helloUser(*name)));

  // Decided before showTiles() runs, which returns at once when the figures are hidden.
  figures_ = HomeFiguresModel::showsFigures(container_.read(gridProvider).scope());
  tiles_->setVisible(figures_);
  charts_->setVisible(figures_);
  const auto rights = container_.read(rightsProvider);
  // The lists are listened to again only when the rights change what is watched.
  if (const bool products = HomeFiguresModel::watchesProducts(rights);
      products != watchingProducts_) {
    // Both flags start as false, so a user without the right never listens to the list. When the
    // right goes away, assigning an empty Subscription replaces the old one; when it comes back, a
    // new one is made.
    watchingProducts_ = products;
    productsWatch_ =
        products ? container_.listen(itemsProvider(std::string()), [this] { live_.request(); })
                 : Subscription();
  }
  if (const bool stock = HomeFiguresModel::watchesStockValue(rights); stock != watchingStock_) {
    watchingStock_ = stock;
    stockWatch_ =
        stock ? container_.listen(stockValueProvider, [this] { live_.request(); }) : Subscription();
  }
  showTiles();
}

// The flow holds the shown tiles only; it is filled again only when they or their order
// change, which makes no widget and moves no focus.
void HomeFigures::layOut(std::vector<QWidget*> shown) {
  // Comparing the pointers in order is enough, because cards are kept by key and stay the same
  // widgets through a refresh. New figures alone therefore leave the flow as it is.
  if (shown != laidOut_) {
    while (QLayoutItem* item = flow_->takeAt(0)) delete item;
    for (QWidget* w : shown) flow_->addWidget(w);
    laidOut_ = shown;
  }
  // Every widget made so far is gone through, not just the shown ones: a tile that dropped out is
  // no longer in the flow but is still a child of tiles_, and would stay visible at its old place
  // if not hidden.
  std::vector<QWidget*> all;
  if (sales_) all.push_back(sales_);
  if (state_) all.push_back(state_);
  for (const auto& [key, parts] : cards_) all.push_back(parts.card);
  for (QWidget* w : all) {
    const bool on = std::find(shown.begin(), shown.end(), w) != shown.end();
    // isHidden() tells the widget's own state even while a parent is hidden, which isVisible()
    // would not. A hidden widget that should show gives true == true and is shown; one already in
    // the right state is left alone.
    if (w->isHidden() == on) w->setVisible(on);
  }
}

// Stands in for the tiles while there is no dashboard. A spinner is kept through repeated loading,
// while an error view is always made anew, since the next error may be another one: loading to
// loading keeps the widget, error to loading or error to error replaces it.
void HomeFigures::showState(const AsyncValue<Dashboard>& value) {
  const bool error = value.hasError();
  if (!state_ || error || stateIsError_) {
    if (state_) {
      // Taken out of the flow before it is retired, so the layout does not go on placing a widget
      // that is about to go.
      flow_->removeWidget(state_);
      retireLater(state_);
    }
    state_ = error ? static_cast<QWidget*>(new ErrorView(value.error(), {}, tiles_))
                   : static_cast<QWidget*>(new Spinner(tiles_));
    state_->setObjectName(QStringLiteral("home-tiles-state"));
    stateIsError_ = error;
    // The flow no longer matches the remembered list, so the list is emptied and layOut() below
    // fills the flow again.
    laidOut_.clear();
  }
  layOut({state_});
}

// Builds the parts without texts, width or tap; showTiles() sets those on each pass. The card is
// owned by tiles_ through its Qt parent, so the pointers in cards_ stay good as long as tiles_
// lives and nothing deletes a card.
HomeFigures::FigureCard HomeFigures::makeCard(const std::string& key) {
  FigureCard parts;
  parts.card = new Card(tiles_);
  parts.card->setObjectName(q(key));
  parts.label = new QLabel(parts.card);
  parts.card->column()->addWidget(parts.label);
  parts.value = new QLabel(parts.card);
  parts.value->setObjectName(QStringLiteral("tile-value"));
  parts.value->setProperty("textStyle", QStringLiteral("titleLarge"));
  parts.card->column()->addWidget(parts.value);
  // "Cash … · Bank …" is wider than a tile: each part gets a line of its own, and a part
  // wider still wraps.
  parts.detail = new QLabel(parts.card);
  parts.detail->setProperty("textStyle", QStringLiteral("bodySmall"));
  parts.detail->setWordWrap(true);
  parts.detail->hide();
  parts.card->column()->addWidget(parts.detail);
  return parts;
}

// Needs figures_ to be settled by refresh(). Without a dashboard the state widget takes the place
// of all tiles, the sales tile included; the cards already made are hidden and come back with
// their keys.
void HomeFigures::showTiles() {
  if (!figures_) return;
  const auto& texts = TextScope::of(this);
  tileWidth_ = HomeFiguresModel::tileWidth(phonePage_, window()->width());
  const auto value = container_.read(dashboardProvider);
  // Points into value, which has to stay alive until the end of the method.
  const Dashboard* dashboard = value.valueOrNull();
  if (!dashboard) {
    showState(value);
    return;
  }
  HomeFiguresModel::Facts facts;
  facts.dashboard = *dashboard;
  facts.rights = container_.read(rightsProvider);
  // While the product list or the stock value is loading or has failed, its figure stays 0 and the
  // other tiles are shown all the same.
  if (HomeFiguresModel::watchesProducts(facts.rights)) {
    const auto items = container_.read(itemsProvider(std::string()));
    if (const auto* list = items.valueOrNull())
      facts.runningLow = std::count_if(list->begin(), list->end(),
                                       [](const ItemStock& i) { return i.runningLow(); });
  }
  if (HomeFiguresModel::watchesStockValue(facts.rights)) {
    const auto stock = container_.read(stockValueProvider);
    if (const auto* v = stock.valueOrNull()) facts.stockValuePaise = *v;
  }

  // Made with the first dashboard and then kept, so a refresh does not lose the chosen period or
  // read the preference again.
  if (!sales_) sales_ = new SalesTile(container_, tileWidth_, tiles_);
  sales_->setFixedWidth(tileWidth_);
  sales_->showFigures(*dashboard);
  std::vector<QWidget*> shown{sales_};
  ProviderContainer* c = &container_;
  for (const auto& tile : HomeFiguresModel::tiles(texts, facts)) {
    auto found = cards_.find(tile.key);
    // Entries are never erased, so a tile that disappears and returns gets its old card back.
    if (found == cards_.end()) found = cards_.emplace(tile.key, makeCard(tile.key)).first;
    const FigureCard& parts = found->second;
    // Set on every pass, because the tap and the path may change while the card stays. The handler
    // holds copies, as the tile itself ends with this loop.
    parts.card->setOnTap([c, tap = tile.tap, path = tile.path] { navigate(*c, tap, path); });
    parts.card->setFixedWidth(tileWidth_);
    parts.label->setText(q(tile.label));
    parts.value->setText(q(tile.value));
    setMoneyTone(*parts.value, tile.valueTone);
    parts.detail->setVisible(tile.detail.has_value());
    // The separator between parts becomes a line break: "Cash 5 · Bank 7" is shown on two lines.
    // Without a detail the old text remains in the label, but hidden.
    if (tile.detail)
      parts.detail->setText(
          q(*tile.detail).replace(QStringLiteral(" \u00b7 "), QStringLiteral("\n")));
    shown.push_back(parts.card);
  }
  layOut(std::move(shown));
}

// ---- pages

HomeScreen::HomeScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  // No view is made here; event() does that once the width and the texts are known.
  setObjectName(QStringLiteral("home-screen"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
}

bool HomeScreen::event(QEvent* e) {
  // The base class handles the event first, so choose() sees the widget in its new state.
  const bool result = QWidget::event(e);
  if (e->type() == QEvent::Resize || e->type() == QEvent::Show ||
      e->type() == QEvent::ParentChange || e->type() == QEvent::LanguageChange) {
    choose();
  }
  return result;
}

void HomeScreen::choose() {
  // Without texts, or while hidden, nothing is chosen; the Show or ParentChange that ends this
  // state brings the call again.
  if (!TextScope::find(this) || !isVisible()) return;
  const int wide = isWideLayout(this) ? 1 : 0;
  // The same layout keeps its view, so ordinary resizing does not lose what the user has open.
  // Since shownWide_ starts at -1, the first call always goes on to make a view.
  if (wide == shownWide_ && view_) return;
  shownWide_ = wide;
  retireLater(view_);
  // The phone home starts afresh, on its bills view, every time it comes back.
  view_ = wide ? static_cast<QWidget*>(new HomeFigures(container_, false, this))
               : static_cast<QWidget*>(new PhoneHome(container_, this));
  column_->addWidget(view_);
}

PhoneDashboard::PhoneDashboard(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("phone-dashboard"));
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
}

bool PhoneDashboard::event(QEvent* e) {
  const bool result = QWidget::event(e);
  // The view is made once, at the first show or move under a parent that finds a text scope, and
  // then kept. Width plays no part here; HomeFigures adapts its tiles by itself.
  if ((e->type() == QEvent::Show || e->type() == QEvent::ParentChange) && !view_ &&
      TextScope::find(this)) {
    view_ = new HomeFigures(container_, true, this);
    layout()->addWidget(view_);
  }
  return result;
}

}  // namespace morvane
