// The rules of the home dashboard: the chosen period and its buckets, the last lists
// received for the period's dates, and what the five cards show of them: the sales and
// purchases series, the category slices, the counter rows of how customers paid, the
// best products, each card's title, legend and empty test, the header line and the card
// layout by width. HomeDashboard feeds it the live lists and shows what it answers.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/dashboard_records.h"
#include "features/home/chart_geometry.h"
#include "features/home/dash_period.h"

namespace morvane {

class AppLocalizations;

struct CategorySlice {
  QString name;
  std::int64_t paise = 0;
  ChartColor color = 0;
  bool operator==(const CategorySlice&) const = default;
};

// Cash, UPI, bank and not paid yet of one counter.
struct CounterRow {
  QString label;
  std::array<std::int64_t, 4> amounts{};
  bool operator==(const CounterRow&) const = default;
};

struct DashCard {
  std::string key;
  QString title;
  std::vector<LegendEntry> legend;
  bool empty = true;
};

class DashboardModel {
 public:
  static constexpr int kCardHeight = 300, kCardGap = 12;
  static constexpr const char* kCardKeys[5] = {"chart-trade", "chart-categories", "chart-trend",
                                               "chart-paid", "chart-products"};

  // Works out the period's range for today; when the asked dates change the lists
  // received so far are dropped. True when they changed.
  bool setPeriod(DashPeriod period, const std::string& today, const QString& languageCode);
  DashPeriod period() const { return period_; }
  const DashRange& range() const { return range_; }

  // The rights the user may see; "purchases" or "reports" shows the purchases series.
  void setRights(const std::vector<std::string>& rights);
  bool seesPurchases() const { return seesPurchases_; }
  // This computer's series code, whose counter row is starred.
  void setSeriesCode(std::string code) { seriesCode_ = std::move(code); }

  // A list that is loading or failed (null) leaves the last one received in place.
  void setDailyTrade(const std::vector<DailyTradeRow>* rows);
  void setCategories(const std::vector<SalesByRow>* rows);
  void setBestProducts(const std::vector<SalesByRow>* rows);
  void setHowPaid(const std::vector<HowPaidRow>* rows);
  // All four lists have arrived for the current dates.
  bool ready() const;
  // The grow animation's identity: the period and the readiness.
  std::string growIdentity() const;

  QStringList bucketLabels() const;
  // In bucket order; a bucket whose sum is negative shows 0.
  std::vector<std::int64_t> salesSeries() const;
  std::vector<std::int64_t> purchasesSeries() const;
  std::int64_t salesTotal() const;

  std::vector<CategorySlice> categorySlices(const AppLocalizations& texts) const;
  std::vector<CounterRow> counterRows(const AppLocalizations& texts) const;
  const std::vector<SalesByRow>& bestProducts() const;

  // The five cards in order, with the keys of kCardKeys.
  std::vector<DashCard> cards(const AppLocalizations& texts) const;
  // After "Your business": the dates of the period and its sales total.
  QString headerLine(const AppLocalizations& texts) const;

  // Where each card stands in a dashboard of the width, and the height they take.
  static std::vector<QRectF> cardRects(double width);
  static double heightFor(double width);

 private:
  std::vector<std::int64_t> series(std::int64_t DailyTradeRow::*field) const;

  DashPeriod period_ = DashPeriod::month;
  DashRange range_;
  QString languageCode_ = QStringLiteral("en");
  bool seesPurchases_ = false;
  std::string seriesCode_;
  std::optional<std::vector<DailyTradeRow>> trade_;
  std::optional<std::vector<SalesByRow>> categories_;
  std::optional<std::vector<SalesByRow>> products_;
  std::optional<std::vector<HowPaidRow>> howPaid_;
};

}  // namespace morvane
