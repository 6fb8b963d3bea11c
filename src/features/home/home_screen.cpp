// The figures follow live providers: the dashboard, the product list and the stock value,
// each watched only by users who may see what it feeds. The sales tile keeps its own
// period, read once from the preferences when it is made.
#include "features/home/home_screen.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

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

  auto store = container_.read(preferencesStoreProvider);
  QPointer<SalesTile> self = this;
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store] { return store->getString(SalesTileModel::kPeriodKey); },
                        [self](BackgroundResult<std::optional<std::string>>& result) {
                          if (!self || !result.ok()) return;
                          self->model_.takeStored(result.value());
                          self->redraw();
                        },
                        this);
  redraw();
}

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
  dashboard_ = dashboard;
  redraw();
}

void SalesTile::redraw() {
  const auto& texts = TextScope::of(this);
  period_->setText(q(model_.label(texts)) + QStringLiteral(" \u25be"));
  const auto actions = period_->menu()->actions();
  actions[0]->setText(q(texts.todaySales()));
  actions[1]->setText(q(texts.thisWeek()));
  actions[2]->setText(q(texts.thisMonth()));
  amount_->setText(q(Money(model_.amount(dashboard_)).format(true)));
  const auto line = model_.billsLine(texts, dashboard_);
  bills_->setVisible(line.has_value());
  bills_->setText(q(line.value_or("")));
}

// ---- figures

HomeFigures::HomeFigures(ProviderContainer& container, bool phonePage, QWidget* parent)
    : QWidget(parent), container_(container), phonePage_(phonePage) {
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
  flow_ = new FlowLayout(tiles_, 12, 12);
  column->addWidget(tiles_);
  column->addSpacing(24);
  charts_ = new HomeDashboard(container_, nullptr, content);
  column->addWidget(charts_);
  column->addStretch();
  scroll->setWidget(content);
  outer->addWidget(scroll);

  auto again = [this] { refresh(); };
  watches_.push_back(container_.listen(sessionProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(gridProvider, again));
  watches_.push_back(container_.listen(dashboardProvider, again));
  refresh();
}

void HomeFigures::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (HomeFiguresModel::tileWidth(phonePage_, window()->width()) != tileWidth_) showTiles();
}

void HomeFigures::refresh() {
  const auto& texts = TextScope::of(this);
  const auto session = loadedSession(container_.read(sessionProvider));
  const auto name = greetingName(texts, session ? &*session : nullptr);
  greeting_->setVisible(name.has_value());
  if (name) greeting_->setText(q(texts.helloUser(*name)));

  figures_ = HomeFiguresModel::showsFigures(container_.read(gridProvider).scope());
  tiles_->setVisible(figures_);
  charts_->setVisible(figures_);
  const auto rights = container_.read(rightsProvider);
  productsWatch_ = HomeFiguresModel::watchesProducts(rights)
                       ? container_.listen(itemsProvider(std::string()), [this] { showTiles(); })
                       : Subscription();
  stockWatch_ = HomeFiguresModel::watchesStockValue(rights)
                    ? container_.listen(stockValueProvider, [this] { showTiles(); })
                    : Subscription();
  showTiles();
}

void HomeFigures::showTiles() {
  // The sales tile stays, with its period; the others are made again.
  while (QLayoutItem* item = flow_->takeAt(0)) {
    if (QWidget* w = item->widget(); w && w != sales_) {
      retireLater(w);
    }
    delete item;
  }
  if (!figures_) return;
  const auto& texts = TextScope::of(this);
  tileWidth_ = HomeFiguresModel::tileWidth(phonePage_, window()->width());
  const auto value = container_.read(dashboardProvider);
  const Dashboard* dashboard = value.valueOrNull();
  if (!dashboard) {
    if (sales_) sales_->hide();
    QWidget* state = value.hasError()
                         ? static_cast<QWidget*>(new ErrorView(value.error(), {}, tiles_))
                         : static_cast<QWidget*>(new Spinner(tiles_));
    state->setObjectName(QStringLiteral("home-tiles-state"));
    flow_->addWidget(state);
    return;
  }
  HomeFiguresModel::Facts facts;
  facts.dashboard = *dashboard;
  facts.rights = container_.read(rightsProvider);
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

  if (!sales_) sales_ = new SalesTile(container_, tileWidth_, tiles_);
  sales_->setFixedWidth(tileWidth_);
  sales_->showFigures(*dashboard);
  sales_->setVisible(true);
  flow_->addWidget(sales_);
  ProviderContainer* c = &container_;
  for (const auto& tile : HomeFiguresModel::tiles(texts, facts)) {
    auto* card = new Card(tiles_);
    card->setOnTap([c, tap = tile.tap, path = tile.path] { navigate(*c, tap, path); });
    card->setObjectName(q(tile.key));
    card->setFixedWidth(tileWidth_);
    card->column()->addWidget(new QLabel(q(tile.label), card));
    auto* value = new QLabel(q(tile.value), card);
    value->setObjectName(QStringLiteral("tile-value"));
    value->setProperty("textStyle", QStringLiteral("titleLarge"));
    setMoneyTone(*value, tile.valueTone);
    card->column()->addWidget(value);
    if (tile.detail) {
      // "Cash … · Bank …" is wider than a tile: each part gets a line of its own, and a
      // part wider still wraps.
      auto* detail = new QLabel(
          q(*tile.detail).replace(QStringLiteral(" \u00b7 "), QStringLiteral("\n")), card);
      detail->setProperty("textStyle", QStringLiteral("bodySmall"));
      detail->setWordWrap(true);
      card->column()->addWidget(detail);
    }
    flow_->addWidget(card);
  }
}

// ---- pages

HomeScreen::HomeScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("home-screen"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
}

bool HomeScreen::event(QEvent* e) {
  const bool result = QWidget::event(e);
  if (e->type() == QEvent::Resize || e->type() == QEvent::Show ||
      e->type() == QEvent::ParentChange || e->type() == QEvent::LanguageChange) {
    choose();
  }
  return result;
}

void HomeScreen::choose() {
  if (!TextScope::find(this) || !isVisible()) return;
  const int wide = isWideLayout(this) ? 1 : 0;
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
  if ((e->type() == QEvent::Show || e->type() == QEvent::ParentChange) && !view_ &&
      TextScope::find(this)) {
    view_ = new HomeFigures(container_, true, this);
    layout()->addWidget(view_);
  }
  return result;
}

}  // namespace morvane
