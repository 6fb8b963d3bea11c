/*
 * Works out which lines a bill shows and what its dates and terms are, from the draft and a set of
 * facts handed in. The const methods derive values on demand, the draft's own entry coming before
 * a default. The static methods change the draft, keeping dueDate, dueDays, noDueDate and
 * duePicked consistent for the next reading.
 */
#include "features/bill_page/details_model.h"

#include <algorithm>
#include <array>

#include "domain/billing/calendar_day.h"

namespace morvane {

namespace {

constexpr std::array<std::int64_t, 6> kStandardTerms{0, 7, 15, 30, 45, 60};

bool oneOf(const std::string& kind, std::initializer_list<const char*> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return kind == k; });
}

}  // namespace

DetailsModel::DetailsModel(const BillDraft& bill, DetailsFacts facts)
    : bill_(bill), facts_(std::move(facts)) {}

std::string DetailsModel::plusDays(const std::string& date, std::int64_t days) {
  // Counts in whole days, so month ends and leap years come out right: 31 January plus 30 days is
  // 1 March in a leap year.
  return CalendarDay::text(
      CalendarDay::ofDays(CalendarDay::daysOf(CalendarDay::require(date)) + days));
}

bool DetailsModel::ownNumbering() const {
  return bill_.kind != "purchase" || facts_.ownPurchaseNumber;
}

std::string DetailsModel::billDate() const { return bill_.date.value_or(facts_.today); }

DetailsModel::DateWarning DetailsModel::dateWarning() const {
  if (bill_.editing) return DateWarning::none;
  const std::string date = billDate().substr(0, 10);
  // ISO dates sort as text, so comparing strings is enough. The closing day itself counts as
  // closed, and this warning wins over a filed month.
  if (facts_.booksClosedUntil && date <= *facts_.booksClosedUntil) return DateWarning::closedBooks;
  const auto& filed = facts_.filedMonths;
  if (std::find(filed.begin(), filed.end(), date.substr(0, 7)) != filed.end())
    return DateWarning::filedMonth;
  return DateWarning::none;
}

bool DetailsModel::showsTerms() const { return bill_.carriesMoney() && !bill_.cash; }

// An explicit choice of no due date wins over the bill's own days, and those over the shop's
// default.
std::optional<std::int64_t> DetailsModel::terms() const {
  if (bill_.noDueDate) return std::nullopt;
  if (bill_.dueDays) return bill_.dueDays;
  return facts_.defaultTermsDays;
}

std::optional<std::string> DetailsModel::dueDate() const {
  // A stored date wins over the terms, which is why the methods below clear it when it should be
  // derived again.
  if (bill_.dueDate) return bill_.dueDate;
  const auto days = terms();
  if (!days) return std::nullopt;
  return plusDays(billDate(), *days);
}

std::optional<std::string> DetailsModel::dueDateToSave() const {
  return showsTerms() ? dueDate() : std::nullopt;
}

std::optional<std::string> DetailsModel::validity() const {
  if (bill_.kind == "quotation")
    return bill_.validUntil.value_or(plusDays(facts_.today, kQuoteDays));
  if (bill_.kind == "sale_order") return bill_.validUntil;
  return std::nullopt;
}

std::vector<std::optional<std::int64_t>> DetailsModel::termChoices() const {
  std::vector<std::optional<std::int64_t>> choices(kStandardTerms.begin(), kStandardTerms.end());
  const auto current = terms();
  if (current &&
      std::find(kStandardTerms.begin(), kStandardTerms.end(), *current) == kStandardTerms.end()) {
    // Unusual terms follow the standard ones: 20 days gives 0, 7, 15, 30, 45, 60, 20 and then no
    // due date.
    choices.emplace_back(current);
  }
  choices.emplace_back(std::nullopt);
  return choices;
}

std::vector<DetailsModel::Line> DetailsModel::lines() const {
  const std::string& kind = bill_.kind;
  std::vector<Line> lines;
  if (ownNumbering()) lines.push_back(Line::number);
  if (kind == "purchase") {
    lines.push_back(Line::supplierNumber);
    lines.push_back(Line::supplierDate);
  }
  lines.push_back(Line::billDate);
  if (showsTerms()) {
    lines.push_back(Line::terms);
    if (dueDate()) lines.push_back(Line::dueDate);
  }
  if (facts_.placeOfSupply) lines.push_back(Line::state);
  if (kind == "sale_order") lines.push_back(Line::deliverBy);
  if (kind == "quotation") lines.push_back(Line::validUntil);
  if (facts_.activeStaff &&
      oneOf(kind, {"sale", "quotation", "proforma", "delivery_challan", "sale_order"})) {
    lines.push_back(Line::salesman);
  }
  if (facts_.multiFirm) lines.push_back(Line::firm);
  const bool goods = oneOf(kind, {"sale", "purchase", "delivery_challan"});
  if (goods && facts_.godowns) lines.push_back(Line::godown);
  if (goods) lines.push_back(Line::transport);
  if (kind == "sale" && facts_.referrers) lines.push_back(Line::referrer);
  return lines;
}

void DetailsModel::pickBillDate(BillDraft& bill, const std::string& date) {
  bill.date = date;
  // A due date picked by hand survives a new bill date; otherwise it is derived from the terms
  // again.
  if (!bill.duePicked) bill.dueDate.reset();
}

void DetailsModel::chooseTerms(BillDraft& bill, std::optional<std::int64_t> days) {
  bill.dueDays = days;
  bill.noDueDate = !days.has_value();
  // Left in place, an earlier date would hide the newly chosen terms.
  bill.dueDate.reset();
  bill.duePicked = false;
}

void DetailsModel::pickDueDate(BillDraft& bill, const std::string& date) {
  bill.dueDate = date;
  bill.duePicked = true;
}

}  // namespace morvane
