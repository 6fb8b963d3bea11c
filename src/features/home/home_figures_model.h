// The rules of the home figures, without widgets: the greeting's name, which figure tiles
// a user sees with their values, colours, detail lines and taps, the tile width, and the
// sales tile's period with its stored preference. HomeScreen and PhoneDashboard show
// what these decide.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/format/money_tone.h"
#include "data/repositories/queries/dashboard_records.h"

namespace morvane {

class AppLocalizations;
struct Session;

// The name in the greeting: the trimmed name and the phone in parentheses; an unnamed
// owner is "Owner" with the phone, an unnamed user the phone alone; none without a user.
std::optional<std::string> greetingName(const AppLocalizations& texts, const Session* session);

enum class TileTap { none, switchTo, open };

struct FigureTile {
  std::string key;  // the card is kept by it, so each tile has its own
  std::string label;
  std::string value;
  MoneyTone valueTone = MoneyTone::plain;
  std::optional<std::string> detail;
  TileTap tap = TileTap::none;
  std::string path;
};

class HomeFiguresModel {
 public:
  // The figures and lists the tiles read; the counts are 0 while they load.
  struct Facts {
    Dashboard dashboard;
    std::vector<std::string> rights;  // visible rights
    std::int64_t runningLow = 0;
    std::int64_t stockValuePaise = 0;
  };

  // Tiles and charts are hidden from a user whose grid has the scope "own".
  static bool showsFigures(const std::string& gridScope) { return gridScope != "own"; }
  // Whether the product list (running low) and the stock value are read at all.
  static bool watchesProducts(const std::vector<std::string>& rights);
  static bool watchesStockValue(const std::vector<std::string>& rights);

  // The tiles after the sales tile, in order.
  static std::vector<FigureTile> tiles(const AppLocalizations& texts, const Facts& facts);
  // 168 on the wide home page; on "/dashboard" half of the window width less 44.
  static int tileWidth(bool phonePage, int windowWidth);
};

enum class SalesPeriod { today, week, month };

class SalesTileModel {
 public:
  static constexpr const char* kPeriodKey = "home.salesPeriod";

  static std::string name(SalesPeriod period);
  // "today", "week" or "month"; anything else is none.
  static std::optional<SalesPeriod> parse(const std::optional<std::string>& stored);

  SalesPeriod period() const { return period_; }
  // The stored answer, when it arrives: only a known period replaces today.
  void takeStored(const std::optional<std::string>& stored);
  // The user's choice: shown at once; returns the text to store.
  std::string choose(SalesPeriod period);

  std::string label(const AppLocalizations& texts) const;
  std::int64_t amount(const Dashboard& d) const;
  // The count of today's bills, for "today" only.
  std::optional<std::string> billsLine(const AppLocalizations& texts, const Dashboard& d) const;

 private:
  SalesPeriod period_ = SalesPeriod::today;
};

}  // namespace morvane
