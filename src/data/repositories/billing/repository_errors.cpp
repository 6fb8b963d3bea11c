// Messages and details of the repository's refusals that carry lists.
#include "data/repositories/billing/repository_errors.h"

namespace morvane {
namespace {

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) {
    // Tests the text so far, not the position, so empty strings at the front leave no stray comma:
    // {"", "a"} gives "a". An empty list gives "".
    if (!out.empty()) out += ", ";
    out += t;
  }
  return out;
}

// The text becomes the "problem" detail, so renaming a string changes what readers of that detail
// match on.
std::string problemName(TaxGroupProblem problem) {
  switch (problem) {
    case TaxGroupProblem::zeroOnly:
      return "zeroOnly";
    case TaxGroupProblem::notHalves:
      return "notHalves";
    case TaxGroupProblem::uneven:
      return "uneven";
    case TaxGroupProblem::sum:
      return "sum";
    case TaxGroupProblem::noIgst:
      return "noIgst";
  }
  // Reached only by a value outside the cases above.
  return "unknown";
}

}  // namespace

// The base is built before needed_, so both joined calls read the list before the move empties it.
NotAllowed::NotAllowed(std::vector<std::string> needed)
    : MorvaneError("not_allowed", "Not allowed without: " + joined(needed),
                   {{"needed", joined(needed)}}),
      needed_(std::move(needed)) {}

TaxGroupInUse::TaxGroupInUse(std::vector<std::string> items)
    : MorvaneError("tax_group_in_use", "Tax group given to " + joined(items),
                   {{"items", joined(items)}}),
      items_(std::move(items)) {}

// percent gets the rate times ten: 1800 is passed as 18000. Without a rate, the header's default
// of 0 still fills "percent".
TaxGroupRefused::TaxGroupRefused(TaxGroupProblem problem, std::int64_t rateBp)
    : MorvaneError(
          "tax_group_refused", "Tax group refused: " + problemName(problem),
          {{"problem", problemName(problem)}, {"percent", TaxGroups::percent(rateBp * 10)}}),
      problem_(problem) {}

TaxRateInUse::TaxRateInUse(std::vector<std::string> groups)
    : MorvaneError("tax_rate_in_use", "Tax rate used in " + joined(groups),
                   {{"groups", joined(groups)}}),
      groups_(std::move(groups)) {}

}  // namespace morvane
