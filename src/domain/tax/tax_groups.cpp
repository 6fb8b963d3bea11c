// Implements the tax group rules. A group with a rate must be exactly two equal halves (CGST
// with SGST or UTGST) backed by an active IGST component of the full rate, so an inter-state
// bill at that rate can always be taxed.
#include "domain/tax/tax_groups.h"

#include <algorithm>

#include "domain/ids/deterministic_id.h"
#include "domain/tax/percent_text.h"

namespace morvane {

namespace {

// Builds the labels and ids of tax components and judges whether a set of them forms a usable
// group. Rates of parts are thousandths of a percent while group rates are basis points, so rateOf
// and problem convert by a factor of 10. Case is changed for ASCII letters only, independent of
// the locale.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string TaxGroups::percent(std::int64_t milliPct) {
  return percent_text::milliPercent(milliPct);
}

std::string TaxGroups::label(std::string_view kind, std::int64_t milliPct) {
  if (kind == "exempt") return "Exempt";
  return upper(kind) + "@" + percent(milliPct) + "%";
}

std::string TaxGroups::defaultIdKey(std::string_view businessId, std::string_view kind,
                                    std::int64_t milliPct) {
  // The id is derived from this text, so any change to it changes the ids. Only the business id is
  // lower-cased; kind goes in as given.
  return "tax_component:" + lower(businessId) + ":" + std::string(kind) + ":" +
         std::to_string(milliPct);
}

std::string TaxGroups::defaultId(std::string_view businessId, std::string_view kind,
                                 std::int64_t milliPct) {
  return DeterministicId::uuid5(defaultIdKey(businessId, kind, milliPct));
}

std::int64_t TaxGroups::rateOf(const std::vector<TaxPart>& parts) {
  std::int64_t sum = 0;
  for (const TaxPart& p : parts) {
    if (p.kind != "igst" && p.kind != "exempt") sum += p.rateMilliPct;
  }
  // 9000 + 9000 gives 1800. Anything below a basis point is cut: 62 + 62 gives 12, which problem
  // then reports as sum, since 124 is not 120.
  return sum / 10;
}

std::optional<TaxGroupProblem> TaxGroups::problem(std::int64_t rateBp,
                                                  const std::vector<TaxPart>& parts, bool hasIgst) {
  if (rateBp != 0) {
    if (parts.size() != 2) return TaxGroupProblem::notHalves;
    std::vector<std::string> kinds = {parts[0].kind, parts[1].kind};
    // Sorting lets the halves come in either order; "cgst" sorts before both partners.
    std::sort(kinds.begin(), kinds.end());
    if (kinds[0] != "cgst" || (kinds[1] != "sgst" && kinds[1] != "utgst")) {
      return TaxGroupProblem::notHalves;
    }
    if (parts[0].rateMilliPct != parts[1].rateMilliPct) return TaxGroupProblem::uneven;
    if (parts[0].rateMilliPct * 2 != rateBp * 10) return TaxGroupProblem::sum;
    if (!hasIgst) return TaxGroupProblem::noIgst;
    return std::nullopt;
  }
  // At rate 0 the number and kinds of parts are free, even none, and hasIgst is not consulted.
  for (const TaxPart& p : parts) {
    if (p.rateMilliPct != 0) return TaxGroupProblem::zeroOnly;
  }
  return std::nullopt;
}

std::optional<std::int64_t> TaxGroups::parsePercent(std::string_view text) {
  const auto value = percent_text::parseMilliPercent(text, ".");
  // The parser accepts up to 999.999, so the 100 % limit is applied here.
  if (!value || *value > 100000) return std::nullopt;
  return value;
}

}  // namespace morvane
