/*
 * Works out the texts and choices behind the home alerts from records the caller has already read.
 * The functions are static and keep no state, so each answer depends on the arguments alone and no
 * order of calls is needed. Dates are "YYYY-MM-DD" strings cut by position: one function counts
 * days on from them, another only reorders the pieces.
 */
#include "features/home/alerts_model.h"

#include <algorithm>

#include "core/time/civil.h"
#include "features/staff/staff_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {

std::optional<MyDayView> AlertsModel::myDay(const AppLocalizations& t,
                                            const std::optional<StaffDayRow>& row, bool canWrite) {
  if (!row || !canWrite) return std::nullopt;
  MyDayView view;
  const auto& day = row->attendance;
  if (!day) {
    view.title = t.markYourDay();
    view.button = ClockButton::in;
    return view;
  }
  // A status of the four has its own colour; any other takes the theme's outline-variant.
  if (std::find(kAttendanceCodes.begin(), kAttendanceCodes.end(), day->status) !=
      kAttendanceCodes.end()) {
    view.colour = statusColor(QPalette(), day->status);
  }
  view.title = statusLabel(t, day->status);
  if (day->inTime) view.subtitle = t.inAt(*day->inTime);
  if (day->outTime) {
    if (!view.subtitle.empty()) view.subtitle += " \u00b7 ";
    view.subtitle += t.outAt(*day->outTime);
  }
  // An out time without an in time still offers clocking in. With both times set, the button keeps
  // its default, none.
  if (!day->inTime) {
    view.button = ClockButton::in;
  } else if (!day->outTime) {
    view.button = ClockButton::out;
  }
  return view;
}

std::vector<std::string> AlertsModel::repeatRows(const std::vector<std::string>& made) {
  std::vector<std::string> rows;
  // Seven ids a to g give g, f, e, d, c; fewer than kRepeatRows are all returned.
  for (auto it = made.rbegin(); it != made.rend() && rows.size() < kRepeatRows; ++it)
    rows.push_back(*it);
  return rows;
}

bool AlertsModel::showsExpiring(const std::vector<std::string>& rights) {
  return std::find(rights.begin(), rights.end(), "stock") != rights.end() ||
         std::find(rights.begin(), rights.end(), "reports") != rights.end();
}

std::string AlertsModel::windowEnd(const std::string& today, std::int64_t warningDays) {
  // Needs the full zero-padded form, since std::stoi throws on a piece without digits.
  const int year = std::stoi(today.substr(0, 4));
  const int month = std::stoi(today.substr(5, 2));
  const int day = std::stoi(today.substr(8, 2));
  // Adding to a day number carries over month and year ends: 30 January plus 3 days is 2 February.
  return civil::formatYmd(
      civil::civilFromDays(civil::daysFromCivil(year, month, day) + warningDays));
}

AlertsModel::ExpiringText AlertsModel::expiring(const AppLocalizations& t,
                                                const std::vector<ExpiringBatch>& batches) {
  ExpiringText text{t.batchesExpireSoon(static_cast<std::int64_t>(batches.size())), {}};
  // The title counts the whole list, while the subtitle names the first three batches.
  for (std::size_t i = 0; i < batches.size() && i < kBatchesNamed; ++i) {
    if (i > 0) text.subtitle += ", ";
    text.subtitle += batches[i].batch.number + " " + batches[i].itemName;
  }
  return text;
}

std::string AlertsModel::dayMonthYear(const std::string& ymd) {
  if (ymd.size() != 10) return ymd;
  return ymd.substr(8, 2) + "/" + ymd.substr(5, 2) + "/" + ymd.substr(0, 4);
}

}  // namespace morvane
