// Implements the GSTR-1 checks line by line; a set of "number|problem" pairs keeps one issue
// per bill and problem, dated by the bill's first line that shows it.
#include "domain/gst/gstr1_checks.h"

#include <iterator>
#include <set>
#include <utility>

#include "domain/tax/gst_states.h"
#include "domain/tax/gstin.h"

namespace morvane {

namespace {

// Turns sale lines into issues, with one Gstr1LineChecks gathering them line after line. `run`
// puts the shop's own missing GSTIN first and appends what `ofLines` finds; `ofLines` feeds each
// line to `check` and ends with `take`. The set and the issue list grow together in `check` and
// are emptied together in `take`.
constexpr std::size_t kMaxNumberLength = 16;

// Forms the second half of the key in `seen_`, so two problems sharing a name would hide each
// other on the same bill.
std::string_view problemName(Gstr1Problem p) {
  switch (p) {
    case Gstr1Problem::noShopGstin:
      return "noShopGstin";
    case Gstr1Problem::badGstin:
      return "badGstin";
    case Gstr1Problem::noHsn:
      return "noHsn";
    case Gstr1Problem::badPlace:
      return "badPlace";
    case Gstr1Problem::wrongTaxHead:
      return "wrongTaxHead";
    case Gstr1Problem::longNumber:
      return "longNumber";
    case Gstr1Problem::repeatedNumber:
      return "repeatedNumber";
    case Gstr1Problem::lateCreditNote:
      return "lateCreditNote";
    case Gstr1Problem::lateInputCredit:
      return "lateInputCredit";
  }
  return "";
}

// Characters, not bytes: a bill number may hold letters of any script.
std::size_t characterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so each code point counts once:
    // "बिल-7" is 11 bytes but 5 characters.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

bool isBlank(const std::optional<std::string>& text) {
  if (!text) return true;
  for (const char c : *text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

}  // namespace

// The keys can't be built from `problemName`: wrongTaxHead maps to "gstIssueWrongTax".
std::string_view gstr1ProblemTextKey(Gstr1Problem problem) {
  switch (problem) {
    case Gstr1Problem::noShopGstin:
      return "gstIssueNoShopGstin";
    case Gstr1Problem::badGstin:
      return "gstIssueBadGstin";
    case Gstr1Problem::noHsn:
      return "gstIssueNoHsn";
    case Gstr1Problem::badPlace:
      return "gstIssueBadPlace";
    case Gstr1Problem::wrongTaxHead:
      return "gstIssueWrongTax";
    case Gstr1Problem::longNumber:
      return "gstIssueLongNumber";
    case Gstr1Problem::repeatedNumber:
      return "gstIssueRepeatedNumber";
    case Gstr1Problem::lateCreditNote:
      return "gstIssueLateCreditNote";
    case Gstr1Problem::lateInputCredit:
      return "gstIssueLateInputCredit";
  }
  return "";
}

std::vector<Gstr1Issue> Gstr1Checks::run(const std::vector<Gstr1Line>& lines,
                                         std::optional<std::string_view> shopGstin,
                                         std::optional<std::string_view> shopState) {
  std::vector<Gstr1Issue> issues;
  if (!shopGstin || shopGstin->empty()) {
    issues.push_back({Gstr1Problem::noShopGstin, std::nullopt, std::nullopt});
  }
  std::vector<Gstr1Issue> found = ofLines(lines, shopState);
  issues.insert(issues.end(), std::make_move_iterator(found.begin()),
                std::make_move_iterator(found.end()));
  return issues;
}

std::vector<Gstr1Issue> Gstr1Checks::ofLines(const std::vector<Gstr1Line>& lines,
                                             std::optional<std::string_view> shopState) {
  Gstr1LineChecks checks(shopState);
  for (const Gstr1Line& line : lines) checks.check(line);
  return checks.take();
}

Gstr1LineChecks::Gstr1LineChecks(std::optional<std::string_view> shopState)
    : shopState_(shopState) {}

void Gstr1LineChecks::check(const Gstr1Line& line) {
  const bool stateKnown = shopState_ && !shopState_->empty();
  const auto report = [&](Gstr1Problem p) {
    // `insert` gives true only for a new pair. A bill with three lines lacking an HSN gets one
    // noHsn issue, dated by the first of them, while a bad place on the same bill is still added.
    if (seen_.insert(line.number + "|" + std::string(problemName(p))).second) {
      issues_.push_back({p, line.number, line.date});
    }
  };
  if (characterCount(line.number) > kMaxNumberLength) report(Gstr1Problem::longNumber);
  if (line.gstin && !line.gstin->empty() && !Gstin::isValid(*line.gstin)) {
    report(Gstr1Problem::badGstin);
  }
  // The tax heads are compared only when the place is a known state, so a bad code doesn't also
  // raise wrongTaxHead.
  if (!GstStates::of(line.placeOfSupply)) {
    report(Gstr1Problem::badPlace);
  } else if (stateKnown) {
    // With shop state "27", a line for "27" carrying IGST is reported, and so is a line for "29"
    // carrying CGST or SGST. A line with no tax passes either way.
    const bool intraState = line.placeOfSupply == *shopState_;
    if ((intraState && line.igstPaise > 0) ||
        (!intraState && line.cgstPaise + line.sgstPaise > 0)) {
      report(Gstr1Problem::wrongTaxHead);
    }
  }
  if (line.taxRateBp > 0 && isBlank(line.hsnSac)) report(Gstr1Problem::noHsn);
}

std::vector<Gstr1Issue> Gstr1LineChecks::take() {
  seen_.clear();
  // `exchange` leaves `issues_` surely empty, which a plain move doesn't promise.
  return std::exchange(issues_, {});
}

}  // namespace morvane
