// The rules of the closing-the-books page ("/settings/close-year"): which day the page
// offers (a picked day, else the stored one, else the last 31 March), which buttons show,
// whether the year-end link shows and the report route it opens. Dates are business
// dates written YYYY-MM-DD.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane {

// The last 31 March on or before the date.
std::string lastYearEnd(const std::string& date);
// The first day of the financial year that ends on the date: the day after the same
// calendar day one year earlier, a day beyond the month's end running on into the next.
std::string yearStart(const std::string& date);

class CloseYearModel {
 public:
  // today: the business date; stored: books_closed_until of the business row.
  CloseYearModel(std::string today, std::optional<std::string> stored,
                 std::vector<std::string> rights);

  const std::optional<std::string>& stored() const { return stored_; }
  bool closed() const { return stored_.has_value(); }
  const std::string& today() const { return today_; }

  // Picking changes only the page's day.
  void pick(std::string date) { picked_ = std::move(date); }
  std::string chosen() const;

  bool showsClose() const { return !stored_ || chosen() != *stored_; }
  bool showsReopen() const { return stored_.has_value(); }
  bool showsYearEnd() const;
  // "/reports/year-end?from=…&to=…" for the year ending on the chosen day.
  std::string yearEndRoute() const;

 private:
  std::string today_;
  std::optional<std::string> stored_;
  std::optional<std::string> picked_;
  std::vector<std::string> rights_;
};

}  // namespace morvane
