// The business's series, each one's prefix by its id, read whole once (a handful), for the
// printed numbers of bills read without joining their series.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/costing/text_ids.h"

namespace morvane {

class AppDatabase;

class SeriesNumbers {
 public:
  explicit SeriesNumbers(AppDatabase& db);
  // The series' place, or TextIds::kNone: a bill of no known series is in no series' book,
  // as a join with the series would leave it out.
  std::uint32_t placeOf(std::string_view seriesId) const { return series_.find(seriesId); }
  bool known(std::string_view seriesId) const { return placeOf(seriesId) != TextIds::kNone; }
  // The printed number of a bill of a known series, as documentNumberText makes it.
  std::string numberAt(std::uint32_t place, std::int64_t number) const;
  std::string numberOf(std::string_view seriesId, std::int64_t number) const {
    return numberAt(placeOf(seriesId), number);
  }

 private:
  TextIds series_;
  std::vector<std::string> prefixes_;  // by place
};

}  // namespace morvane
