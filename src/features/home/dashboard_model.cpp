// Sums stay exact: they go through IntMath, and only what is shown is clipped at 0, so a
// day of returns lowers its week or month before the bucket is shown.
#include "features/home/dashboard_model.h"

#include <algorithm>
#include <map>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "core/ui/format/medium_date.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

// Keeps the rows of the dashboard's four lists for the chosen period and derives the charts'
// values, the cards and the header line from them. setPeriod comes first, as it sets the buckets
// and empties the lists when the range moves; the list setters then fill them in any order until
// ready is true. Derived values are computed anew at each call and take a list that has not
// arrived as empty, so they can be asked for while loading.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Null leaves the slot as it was. An empty vector does fill it, so a period without any rows still
// becomes ready.
template <class T>
void keep(std::optional<std::vector<T>>& slot, const std::vector<T>* rows) {
  if (rows) slot = *rows;
}

template <class T>
const std::vector<T>& orEmpty(const std::optional<std::vector<T>>& slot) {
  // Gives the reference something lasting to point to when the slot is empty. A reference to a
  // filled slot holds only until that slot is set or reset.
  static const std::vector<T> none;
  return slot ? *slot : none;
}

// The counter of a series prefix: what follows its last "-", or the whole prefix.
std::string counterKey(const std::string& prefix) {
  // "25-K1" gives "K1", and so does "K1" alone.
  const auto dash = prefix.rfind('-');
  return dash == std::string::npos ? prefix : prefix.substr(dash + 1);
}

}  // namespace

bool DashboardModel::setPeriod(DashPeriod period, const std::string& today,
                               const QString& languageCode) {
  period_ = period;
  languageCode_ = languageCode;
  DashRange next = dashPeriod(period, today, languageCode);
  // Compared before range_ is replaced. Rows depend only on the dates asked for, so a new language
  // keeps them, and so does going from half to year in May: both ask from 1 April to today in
  // months, and only the buckets differ. When true, the caller has to ask for the lists again.
  const bool moved = next.asked() != range_.asked() || next.kind != range_.kind;
  range_ = std::move(next);
  if (moved) {
    trade_.reset();
    categories_.reset();
    products_.reset();
    howPaid_.reset();
  }
  return moved;
}

void DashboardModel::setRights(const std::vector<std::string>& rights) {
  seesPurchases_ = std::any_of(rights.begin(), rights.end(), [](const std::string& r) {
    return r == "purchases" || r == "reports";
  });
}

void DashboardModel::setDailyTrade(const std::vector<DailyTradeRow>* rows) { keep(trade_, rows); }
void DashboardModel::setCategories(const std::vector<SalesByRow>* rows) { keep(categories_, rows); }
void DashboardModel::setBestProducts(const std::vector<SalesByRow>* rows) { keep(products_, rows); }
void DashboardModel::setHowPaid(const std::vector<HowPaidRow>* rows) { keep(howPaid_, rows); }

bool DashboardModel::ready() const { return trade_ && categories_ && products_ && howPaid_; }

// Changes with the period and when the last missing list arrives, but not when rows are replaced
// in a model that is already ready.
std::string DashboardModel::growIdentity() const {
  return dashPeriodName(period_) + (ready() ? ":ready" : ":loading");
}

QStringList DashboardModel::bucketLabels() const {
  QStringList labels;
  for (const auto& b : range_.buckets) labels << b.label;
  return labels;
}

std::vector<std::int64_t> DashboardModel::series(std::int64_t DailyTradeRow::*field) const {
  std::map<std::string, std::int64_t> sums;
  // Every bucket starts at 0, so one without rows still gets a value, and a row that falls into no
  // bucket is not found below and is left out.
  for (const auto& b : range_.buckets) sums[b.key] = 0;
  for (const auto& row : orEmpty(trade_)) {
    const auto at = sums.find(dashBucketOf(range_.kind, row.date));
    if (at != sums.end()) at->second = IntMath::add(at->second, row.*field);
  }
  std::vector<std::int64_t> shown;
  // Follows the order of the buckets, so value i belongs to label i of bucketLabels. The clip
  // comes after the sum: 500 and -200 in one week show 300, while 200 and -500 show 0.
  for (const auto& b : range_.buckets) shown.push_back(std::max<std::int64_t>(sums[b.key], 0));
  return shown;
}

std::vector<std::int64_t> DashboardModel::salesSeries() const {
  return series(&DailyTradeRow::salesPaise);
}

std::vector<std::int64_t> DashboardModel::purchasesSeries() const {
  return series(&DailyTradeRow::purchasesPaise);
}

// Adds the values as shown, after the clip of each bucket: days of 500 and -200 give 500 with day
// buckets, but 300 when one week holds both.
std::int64_t DashboardModel::salesTotal() const {
  std::int64_t total = 0;
  for (const auto v : salesSeries()) total = IntMath::add(total, v);
  return total;
}

std::vector<CategorySlice> DashboardModel::categorySlices(const AppLocalizations& texts) const {
  const auto& rows = orEmpty(categories_);
  std::vector<CategorySlice> slices;
  // The rows are taken in the order given; nothing is sorted here. With 8 rows the first five get
  // slices of their own and the last three are summed into a sixth, so the six palette colours
  // never repeat.
  for (std::size_t i = 0; i < rows.size() && i < 5; ++i) {
    slices.push_back({rows[i].name.empty() ? q(texts.noCategory()) : q(rows[i].name), rows[i].paise,
                      seriesColor(i)});
  }
  if (rows.size() > 5) {
    std::int64_t others = 0;
    for (std::size_t i = 5; i < rows.size(); ++i) others = IntMath::add(others, rows[i].paise);
    slices.push_back({q(texts.otherCategories()), others, seriesColor(5)});
  }
  return slices;
}

std::vector<CounterRow> DashboardModel::counterRows(const AppLocalizations& texts) const {
  // keys[i] is the counter of rows[i]. Prefixes with the same last part are added into one row,
  // and rows stand in the order in which their counters first appear.
  std::vector<std::string> keys;
  std::vector<CounterRow> rows;
  for (const auto& paid : orEmpty(howPaid_)) {
    const std::string key = counterKey(paid.prefix);
    auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) {
      keys.push_back(key);
      QString label = q(texts.counterNamed(key));
      if (key == seriesCode_) label += QStringLiteral(" *");
      rows.push_back({label, {}});
      // push_back may have moved the vector's storage, so the iterator has to be taken again.
      at = keys.end() - 1;
    }
    auto& amounts = rows[std::size_t(at - keys.begin())].amounts;
    // The order must stay that of kPaymentColors and of the paid card's legend, since amounts are
    // matched to colours by position.
    const std::array<std::int64_t, 4> add{paid.cash, paid.upi, paid.bank, paid.unpaid};
    for (std::size_t i = 0; i < amounts.size(); ++i) amounts[i] = IntMath::add(amounts[i], add[i]);
  }
  return rows;
}

const std::vector<SalesByRow>& DashboardModel::bestProducts() const { return orEmpty(products_); }

std::vector<DashCard> DashboardModel::cards(const AppLocalizations& texts) const {
  const QString sales = q(texts.gridGroupSale());
  const auto purchases = purchasesSeries();
  // The values are clipped at 0, so a zero total means that every bucket is zero and not that
  // sales and returns cancelled out.
  const bool noTrade = salesTotal() == 0 && std::all_of(purchases.begin(), purchases.end(),
                                                        [](std::int64_t v) { return v == 0; });
  DashCard trade{kCardKeys[0],
                 seesPurchases_ ? q(texts.chartSalesPurchases()) : sales,
                 {{sales, kSalesColor}},
                 noTrade};
  if (seesPurchases_) trade.legend.push_back({q(texts.gridGroupPurchase()), kPurchasesColor});

  const auto slices = categorySlices(texts);
  DashCard categories{kCardKeys[1], q(texts.chartByCategory()), {}, slices.empty()};
  // Built from the same slices as the chart's data, so names and colours agree.
  for (const auto& s : slices) categories.legend.push_back({s.name, s.color});

  DashCard trend{kCardKeys[2], q(texts.chartTrend()), {}, salesTotal() == 0};

  // Stays true when there are no counter rows at all, and turns false at the first amount other
  // than 0.
  bool nothingPaid = true;
  for (const auto& row : counterRows(texts))
    for (const auto a : row.amounts) nothingPaid = nothingPaid && a == 0;
  DashCard paid{kCardKeys[3],
                q(texts.chartHowPaid()),
                {{q(texts.cash()), kPaymentColors[0]},
                 {q(texts.upi()), kPaymentColors[1]},
                 {q(texts.bank()), kPaymentColors[2]},
                 {q(texts.notPaidYet()), kPaymentColors[3]}},
                nothingPaid};

  DashCard products{kCardKeys[4], q(texts.chartBestProducts()), {}, bestProducts().empty()};
  // seriesColor wraps around, so a seventh product would share the colour of the first.
  for (std::size_t i = 0; i < bestProducts().size(); ++i)
    products.legend.push_back({q(bestProducts()[i].name), seriesColor(i)});

  return {trade, categories, trend, paid, products};
}

QString DashboardModel::headerLine(const AppLocalizations& texts) const {
  const auto from = businessDateToQDate(range_.from), to = businessDateToQDate(range_.to);
  if (!from || !to) return {};
  return QStringLiteral("   ") + mediumDate(*from, languageCode_) + QStringLiteral(" – ") +
         mediumDate(*to, languageCode_) + QStringLiteral(" · ") + q(texts.gridGroupSale()) +
         QLatin1Char(' ') + q(Money(salesTotal()).format(true));
}

std::vector<QRectF> DashboardModel::cardRects(double width) {
  // The distance from the top of one row of cards to the next, gap included.
  const double row = kCardHeight + kCardGap;
  std::vector<QRectF> rects;
  // Three cards above two wider ones; both rows fill the full width.
  if (width >= 1100) {
    const double third = (width - 2 * kCardGap) / 3, half = (width - kCardGap) / 2;
    for (int i = 0; i < 3; ++i) rects.emplace_back(i * (third + kCardGap), 0, third, kCardHeight);
    for (int i = 0; i < 2; ++i) rects.emplace_back(i * (half + kCardGap), row, half, kCardHeight);
  } else if (width >= 700) {
    const double half = (width - kCardGap) / 2;
    // Two columns filled row by row: card 3 lands at column 1, row 1, and card 4 alone at column
    // 0, row 2.
    for (int i = 0; i < 5; ++i)
      rects.emplace_back((i % 2) * (half + kCardGap), (i / 2) * row, half, kCardHeight);
  } else {
    for (int i = 0; i < 5; ++i) rects.emplace_back(0, i * row, width, kCardHeight);
  }
  return rects;
}

// The cards are placed from the top down, so the last one reaches lowest; no gap is added below
// it.
double DashboardModel::heightFor(double width) { return cardRects(width).back().bottom(); }

}  // namespace morvane
