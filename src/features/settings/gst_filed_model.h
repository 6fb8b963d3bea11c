// The rules of the GST-filed months page ("/settings/gst-filed"): who may mark and undo
// (the "owner" right on a computer that may write), the texts of a mark's tile, and the
// choices of the mark dialog: the 18 months before today's month, newest first, the
// previous month chosen, the two returns and a filing date from 1 January 2020 to today.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

class AppLocalizations;

class GstFiledModel {
 public:
  static constexpr const char* kFirstFilingDate = "2020-01-01";
  static constexpr int kOfferedMonths = 18;

  // today: the business date (YYYY-MM-DD).
  GstFiledModel(std::string today, bool canWrite, const std::vector<std::string>& rights);

  bool mayChange() const { return mayChange_; }
  const std::string& today() const { return today_; }
  // Year-month texts, the month before today's first.
  std::vector<std::string> offeredMonths() const;

  // "GSTR-1" for "gstr1", "GSTR-3B" otherwise.
  static std::string returnName(const std::string& returnType);
  // The month in the language's short month-and-year form ("Feb 2025").
  static std::string monthText(const std::string& languageCode, const std::string& period);
  // "Feb 2025 · GSTR-1".
  static std::string tileTitle(const std::string& languageCode, const GstFiling& filing);
  // "Filed on 11/04/2024", then " · ARN " and the ARN when one is stored.
  static std::string tileSubtitle(const AppLocalizations& texts, const GstFiling& filing);
  // A business date written day/month/year.
  static std::string dayMonthYear(const std::string& date);

  // The mark dialog's working copy.
  struct Mark {
    std::string period;
    std::string returnType = "gstr1";
    std::string filedOn;
    std::string arn;
  };
  Mark newMark() const;

 private:
  std::string today_;
  bool mayChange_ = false;
};

}  // namespace morvane
