// The rules of the home alerts, without widgets: the My day card (title, subtitle, colour
// and which clock button), the repeat bills made (the last five, newest first), the
// expiring batches (the window's last day and the card's texts) and the read-only notice.
#pragma once

#include <QColor>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/item_records.h"
#include "data/repositories/queries/setup_records.h"

namespace morvane {

class AppLocalizations;

enum class ClockButton { none, in, out };

struct MyDayView {
  std::optional<QColor> colour;  // none: the look's outline-variant colour (its style sheet's)
  std::string title;
  std::string subtitle;  // may be empty
  ClockButton button = ClockButton::none;
};

class AlertsModel {
 public:
  static constexpr std::size_t kRepeatRows = 5;
  static constexpr std::size_t kBatchesNamed = 3;

  // None without a staff row or on a computer that may not write.
  static std::optional<MyDayView> myDay(const AppLocalizations& texts,
                                        const std::optional<StaffDayRow>& row, bool canWrite);
  // The last five ids of the bills made, the most recent first.
  static std::vector<std::string> repeatRows(const std::vector<std::string>& made);
  static bool showsExpiring(const std::vector<std::string>& rights);
  // Today plus the warning days, as "YYYY-MM-DD".
  static std::string windowEnd(const std::string& today, std::int64_t warningDays);
  struct ExpiringText {
    std::string title;
    std::string subtitle;
  };
  static ExpiringText expiring(const AppLocalizations& texts,
                               const std::vector<ExpiringBatch>& batches);
  // "DD/MM/YYYY" for a bill date.
  static std::string dayMonthYear(const std::string& ymd);
};

}  // namespace morvane
