// Works the deadline out from the year and month of the supply date alone.
#include "domain/gst/gst_deadlines.h"

#include <charconv>

namespace morvane {

std::optional<std::string> GstDeadlines::lastDayFor(std::string_view supplyDate) {
  if (supplyDate.size() != 10 || supplyDate[4] != '-' || supplyDate[7] != '-') return std::nullopt;
  int year = 0;
  int month = 0;
  if (std::from_chars(supplyDate.data(), supplyDate.data() + 4, year).ptr != supplyDate.data() + 4)
    return std::nullopt;
  if (std::from_chars(supplyDate.data() + 5, supplyDate.data() + 7, month).ptr !=
      supplyDate.data() + 7)
    return std::nullopt;
  // The financial year that holds April to December of `year` ends in March of year + 1.
  const int yearEnds = month >= 4 ? year + 1 : year;
  return std::to_string(yearEnds) + "-11-30";
}

bool GstDeadlines::past(std::string_view supplyDate, std::string_view madeOn) {
  const auto last = lastDayFor(supplyDate);
  return last && madeOn > std::string_view(*last);
}

}  // namespace morvane
