// Every list change comes through one queued refresh, so a save that changes all four
// lists redraws once. A refresh takes today's business date afresh; when the period's
// dates move (a new period, or midnight) it watches the lists of the new dates.
#include "features/home/home_dashboard.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/dashboard_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_provider.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "features/home/charts.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Places the five cards where DashboardModel::cardRects says for the width it gets.
class CardLayout : public QLayout {
 public:
  explicit CardLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
  // A QLayout subclass owns the items it was given, so they are deleted here. This frees the
  // layout items, not the cards, which belong to their parent widget.
  ~CardLayout() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }
  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return int(items_.size()); }
  // QList::value() gives null for an index out of range, which is how Qt finds the end when it
  // walks a layout.
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  // The range check is needed because QList::takeAt() must not be given a bad index; the null
  // returned for an emptied list also ends the destructor's loop.
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  // Rounded up so the last row of cards is not cut: a height of 640.2 becomes 641.
  int heightForWidth(int width) const override {
    return int(std::ceil(DashboardModel::heightFor(width)));
  }
  QSize sizeHint() const override { return {1100, heightForWidth(1100)}; }
  QSize minimumSize() const override { return {200, 0}; }
  // cardRects() knows only the width, so its rectangles start at the origin and are moved to where
  // this layout sits. With rect at (10, 20), a card at (0, 0) lands at (10, 20). The loop stops at
  // the shorter of the two lists.
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    const auto rects = DashboardModel::cardRects(rect.width());
    for (int i = 0; i < items_.size() && std::size_t(i) < rects.size(); ++i)
      items_[i]->setGeometry(rects[std::size_t(i)].translated(rect.topLeft()).toRect());
  }

 private:
  QList<QLayoutItem*> items_;
};

// Raises each negative value to zero and keeps the count and order, so {500, -200, 0} becomes
// {500, 0, 0}.
template <class T>
std::vector<T> nonNegative(std::vector<T> values) {
  for (auto& v : values) v = std::max<T>(v, 0);
  return values;
}

}  // namespace

HomeDashboard::HomeDashboard(ProviderContainer& container, const Clock* clock, QWidget* parent)
    : QWidget(parent), container_(container), live_(*this, [this] { scheduleRefresh(); }) {
  setObjectName(QStringLiteral("home-dashboard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* head = new QHBoxLayout();
  title_ = new QLabel(this);
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  title_->setStyleSheet(QStringLiteral("font-weight: bold;"));
  head->addWidget(title_);
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("dash-header"));
  header_->setStyleSheet(QStringLiteral("font-size: 12px;"));
  head->addWidget(header_, 1);
  periodButton_ = new QToolButton(this);
  periodButton_->setObjectName(QStringLiteral("dash-period"));
  periodButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  periodButton_->setPopupMode(QToolButton::InstantPopup);
  periodButton_->setIcon(QIcon::fromTheme(
      QStringLiteral("view-calendar"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
  periodButton_->setStyleSheet(
      QStringLiteral("QToolButton#dash-period { border: 1px solid palette(mid); border-radius: "
                     "8px; padding: 6px 24px 6px 8px; }"
                     "QToolButton#dash-period::menu-indicator { subcontrol-origin: padding; "
                     "subcontrol-position: right center; right: 6px; }"));
  periodMenu_ = new QMenu(periodButton_);
  // An action group is exclusive by default, so ticking one period unticks the others.
  auto* group = new QActionGroup(periodMenu_);
  for (const DashPeriod period : kDashPeriods) {
    // Made without text; showCards() fills it in the current language. It also finds the actions
    // by position, so they must be added in the order of kDashPeriods.
    QAction* action = periodMenu_->addAction(QString());
    action->setObjectName(q("dash-" + dashPeriodName(period)));
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, period] { choosePeriod(period); });
  }
  periodButton_->setMenu(periodMenu_);
  head->addWidget(periodButton_);
  column->addLayout(head);

  auto* board = new QWidget(this);
  auto* cardLayout = new CardLayout(board);
  trade_ = new GroupedBars();
  categories_ = new DonutChart();
  trend_ = new AreaChart();
  paid_ = new StackedRows();
  products_ = new ColorColumns();
  // The order is shared: entry i here takes the object name kCardKeys[i], becomes cards_[i], and
  // later gets the title, legend and empty state of the model's card i. Moving one chart means
  // moving it in all of these.
  const std::array<ChartView*, 5> charts{trade_, categories_, trend_, paid_, products_};
  for (int i = 0; i < 5; ++i) {
    auto* card = new ChartCard(new ChartGrow(charts[std::size_t(i)], i, clock), board);
    card->setObjectName(QLatin1String(DashboardModel::kCardKeys[i]));
    card->setFixedHeight(DashboardModel::kCardHeight);
    cardLayout->addWidget(card);
    cards_[std::size_t(i)] = card;
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  board->setSizePolicy(policy);
  column->addWidget(board);
  column->addStretch(1);

  rightsWatch_ = container_.listen(rightsProvider, [this] { live_.request(); });
  businessWatch_ = container_.listen(activeBusinessProvider, [this] { live_.request(); });
  relabelOnLanguageChange(this, [this](const AppLocalizations&) { refresh(); });
}

// Refreshes directly, not through the queue, so the choice shows at once. The model learns the new
// period inside refresh(), together with today's date.
void HomeDashboard::choosePeriod(DashPeriod period) {
  chosen_ = period;
  refresh();
}

// The first change queues a refresh and sets the flag; later ones return until it runs. Four list
// changes in one save therefore queue one refresh and skip three.
void HomeDashboard::scheduleRefresh() {
  if (refreshPending_) return;
  refreshPending_ = true;
  // Passing this as the context makes Qt drop the queued call if the widget is destroyed before it
  // runs.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the refresh, so a change that arrives while it runs queues another
        // instead of being lost.
        refreshPending_ = false;
        refresh();
      },
      Qt::QueuedConnection);
}

// Must run after setPeriod(), as the range comes from the model. Assigning to each watch replaces
// the subscription to the old dates' list.
void HomeDashboard::watchLists() {
  const DateRange range = model_.range().asked();
  auto follow = [this](Subscription& watch, const auto& provider) {
    watch = container_.listen(provider, [this] { live_.request(); });
  };
  follow(tradeWatch_, dailyTradeProvider(range));
  follow(categoriesWatch_, salesByCategoryProvider(range));
  follow(productsWatch_, bestProductsProvider(range));
  follow(paidWatch_, howPaidProvider(range));
}

void HomeDashboard::refresh() {
  const auto& texts = TextScope::of(this);
  const QString language = q(texts.localeCode());
  // Comes first because the range read below depends on the period and the date. New lists are
  // also watched before they are read, so one that loads later brings another refresh.
  if (model_.setPeriod(chosen_, businessToday(container_), language)) watchLists();
  const DateRange range = model_.range().asked();
  model_.setRights(container_.read(rightsProvider));
  const auto business = container_.read(activeBusinessProvider);
  model_.setSeriesCode(business ? business->seriesCode : std::string());
  // A list with no value yet reaches the model as null, here and in the three calls below.
  model_.setDailyTrade(container_.read(dailyTradeProvider(range)).valueOrNull());
  model_.setCategories(container_.read(salesByCategoryProvider(range)).valueOrNull());
  model_.setBestProducts(container_.read(bestProductsProvider(range)).valueOrNull());
  model_.setHowPaid(container_.read(howPaidProvider(range)).valueOrNull());
  showCards(texts);
}

void HomeDashboard::showCards(const AppLocalizations& texts) {
  title_->setText(q(texts.yourBusiness()));
  header_->setText(model_.headerLine(texts));
  periodButton_->setText(q(dashPeriodText(texts, model_.period())));
  for (std::size_t i = 0; i < kDashPeriods.size(); ++i) {
    // Depends on the menu holding just the period actions, in the order of kDashPeriods, as the
    // constructor adds them.
    QAction* action = periodMenu_->actions().at(qsizetype(i));
    action->setText(q(dashPeriodText(texts, kDashPeriods[i])));
    action->setChecked(kDashPeriods[i] == model_.period());
  }

  const QStringList labels = model_.bucketLabels();
  std::vector<BarSeries> series{{kSalesColor, model_.salesSeries()}};
  // Without sight of purchases the second series is left out altogether, so the chart gets one set
  // of bars and not a row of zeros.
  if (model_.seesPurchases()) series.push_back({kPurchasesColor, model_.purchasesSeries()});
  trade_->setData(labels, std::move(series));

  std::vector<DonutValue> slices;
  std::int64_t sliceSum = 0;
  for (const auto& s : model_.categorySlices(texts)) {
    slices.push_back({s.paise, s.color});
    // The figure given with the slices is their own sum, so it agrees with what is drawn: slices
    // of 30000 and 12000 paise give 42000, which is 420 rupees.
    sliceSum += s.paise;
  }
  categories_->setData(std::move(slices), shortRupees(sliceSum));

  trend_->setData(labels, model_.salesSeries(), kSalesColor);

  std::vector<RowValues> rows;
  // Negative amounts are drawn as zero, since a part of a stacked bar cannot have a length below
  // nothing.
  for (const auto& row : model_.counterRows(texts))
    rows.push_back({row.label, nonNegative(std::vector<std::int64_t>(row.amounts.begin(),
                                                                     row.amounts.end()))});
  paid_->setData(std::move(rows), {kPaymentColors.begin(), kPaymentColors.end()});

  QStringList names;
  std::vector<std::int64_t> values;
  // Names and values are filled in step, so index i in both is the same product.
  for (const auto& p : model_.bestProducts()) {
    names << q(p.name);
    values.push_back(p.paise);
  }
  products_->setData(names, std::move(values));

  const auto cards = model_.cards(texts);
  const QString nothing = q(texts.chartNothing());
  const std::string identity = model_.growIdentity();
  // Pairs by position with the charts made in the constructor, and needs the model to give no more
  // cards than cards_ holds. The identity is set after the charts have their new data.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards_[i]->setTitle(cards[i].title);
    cards_[i]->setLegend(cards[i].legend);
    cards_[i]->setEmpty(cards[i].empty, nothing);
    cards_[i]->grow()->setIdentity(identity);
  }
}

}  // namespace morvane
