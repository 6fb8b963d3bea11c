// The problems in a period's sales that would make the GSTR-1 return fail or be wrong, one
// issue per bill and problem, in the order found. The GST report lists them as things to fix
// before filing and the GST workbook carries them. Never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// One sale line as the checks see it.
struct Gstr1Line {
  std::string number;                // the bill number
  std::string date;                  // year-month-day
  std::optional<std::string> gstin;  // the customer's; absent or empty when unregistered
  std::string placeOfSupply;         // two-digit state code
  std::int64_t taxRateBp = 0;
  std::optional<std::string> hsnSac;
  std::int64_t igstPaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  bool operator==(const Gstr1Line&) const = default;
};

// The last three are found over the period's documents rather than by `run`: a bill number
// that two documents of one financial year carry, a credit note issued after the last day
// the law allows for its sale's year, and a supplier bill whose credit is claimed too late.
enum class Gstr1Problem {
  noShopGstin,
  badGstin,
  noHsn,
  badPlace,
  wrongTaxHead,
  longNumber,
  repeatedNumber,
  lateCreditNote,
  lateInputCredit
};

// The name of the problem's text in the localization tables ("gstIssueNoShopGstin", ...).
std::string_view gstr1ProblemTextKey(Gstr1Problem problem);

struct Gstr1Issue {
  Gstr1Problem problem = Gstr1Problem::noShopGstin;
  std::optional<std::string> number;  // absent for noShopGstin
  std::optional<std::string> date;    // the date of the first line of the bill with the problem
  bool operator==(const Gstr1Issue&) const = default;
};

// The checks of `Gstr1Checks::ofLines` made a line at a time, for lines read as a statement
// steps: only the issues found are held, never the lines.
class Gstr1LineChecks {
 public:
  // shopState must outlive the checks.
  explicit Gstr1LineChecks(std::optional<std::string_view> shopState);
  void check(const Gstr1Line& line);
  // The issues of the lines checked so far, in the order found; the checks start over.
  std::vector<Gstr1Issue> take();

 private:
  std::optional<std::string_view> shopState_;
  std::set<std::string> seen_;
  std::vector<Gstr1Issue> issues_;
};

class Gstr1Checks {
 public:
  // An empty shopState counts as unknown, like an absent one: no tax-head check then.
  static std::vector<Gstr1Issue> run(const std::vector<Gstr1Line>& lines,
                                     std::optional<std::string_view> shopGstin,
                                     std::optional<std::string_view> shopState);
  // The issues of the lines alone, without the shop's: what run gives after its first issue
  // when the shop has no GSTIN. A report read a page of bills at a time checks each page so.
  static std::vector<Gstr1Issue> ofLines(const std::vector<Gstr1Line>& lines,
                                         std::optional<std::string_view> shopState);
};

}  // namespace morvane
