/*
 * Turns a chosen span and the values read for it into the passbook's figures, lines and report
 * document. The span and today's date give two dates, from which entriesKey and balanceKey say
 * what to read; the results come back through the setters, and the figures are worked out again on
 * each call. The entries, totals and earlier balance have to belong to the same span for the
 * figures to agree. Entries are expected newest first with signed paise: above zero is money in,
 * below zero money out.
 */
#include "features/money/passbook_model.h"

#include <QDate>
#include <QString>

#include <cstdio>
#include <unordered_map>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "core/ui/format/medium_date.h"
#include "features/money/account_picker.h"
#include "features/money/expenses_model.h"

namespace morvane {

namespace {
const std::string kCancel = "_cancel";

// The zero padding keeps the form that datesOf cuts up by position: 2025, 4, 1 gives "2025-04-01".
std::string isoOf(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// The type must be longer than the suffix, so a bare "_cancel" is not a cancellation and baseType
// never returns an empty text for it.
bool endsWithCancel(const std::string& type) {
  return type.size() > kCancel.size() &&
         type.compare(type.size() - kCancel.size(), kCancel.size(), kCancel) == 0;
}

std::string baseType(const std::string& type) {
  return endsWithCancel(type) ? type.substr(0, type.size() - kCancel.size()) : type;
}
}  // namespace

PassbookModel::PassbookModel(std::string kind, std::optional<std::string> accountId,
                             std::string today)
    : kind_(std::move(kind)), accountId_(std::move(accountId)), today_(std::move(today)) {}

// Returning early keeps the present span, so the chosen span is not entered through here without
// dates to go with it.
void PassbookModel::setSpan(PassbookSpan span) {
  if (span == PassbookSpan::chosen && !chosen_) return;
  span_ = span;
}

void PassbookModel::choose(DateRange range) {
  chosen_ = std::move(range);
  span_ = PassbookSpan::chosen;
}

// Works on its arguments alone. today must be in the year-month-day form with two-digit months,
// since year and month are cut out by position; std::stoi throws if they are not numbers.
SpanDates PassbookModel::datesOf(PassbookSpan span, const std::string& today,
                                 const std::optional<DateRange>& chosen) {
  const int year = std::stoi(today.substr(0, 4));
  const int month = std::stoi(today.substr(5, 2));
  switch (span) {
    case PassbookSpan::thisMonth:
      return {isoOf(year, month, 1), today};
    case PassbookSpan::lastMonth: {
      // Going through QDate carries January back over the year: 2025-01-15 gives 2024-12-01 to
      // 2024-12-31. It also knows the length of the month, leap years included.
      const QDate first = QDate(year, month, 1).addMonths(-1);
      return {isoOf(first.year(), first.month(), 1),
              isoOf(first.year(), first.month(), first.daysInMonth())};
    }
    case PassbookSpan::financialYear:
      // The financial year starts on 1 April, so on 2025-03-31 the span starts at 2024-04-01 and a
      // day later at 2025-04-01.
      return {isoOf(month >= 4 ? year : year - 1, 4, 1), today};
    case PassbookSpan::allTime:
      return {};
    case PassbookSpan::chosen:
      if (chosen) return {chosen->from, chosen->to};
      return {};
  }
  return {};
}

MoneyEntriesKey PassbookModel::entriesKey() const {
  const SpanDates d = dates();
  return MoneyEntriesKey{kind_, accountId_, d.from, d.to};
}

std::optional<MoneyBalanceKey> PassbookModel::balanceKey() const {
  const SpanDates d = dates();
  if (!d.from) return std::nullopt;
  return MoneyBalanceKey{kind_, accountId_, *d.from};
}

// Two missing ids compare equal, which is how the general place of a kind is found. The pointer
// leads into places_ and is good only until the next setPlaces.
const MoneyAccountBalance* PassbookModel::place() const {
  for (const auto& p : places_)
    if (p.kind == kind_ && p.id == accountId_) return &p;
  return nullptr;
}

std::string PassbookModel::title(const AppLocalizations& texts) const {
  const MoneyAccountBalance* p = place();
  return p ? accountLabel(texts, *p) : texts.moneyAccounts();
}

// Without a start the balance counts from zero, and a balanceBefore_ left from an earlier span is
// ignored.
std::int64_t PassbookModel::balanceAtStart() const { return hasStart() ? balanceBefore_ : 0; }

// The totals come first because the list may be cut short. Until they arrive the listed entries
// are summed, which is exact only if the list is complete.
std::int64_t PassbookModel::moneyIn() const {
  if (totals_) return totals_->inPaise;
  std::int64_t sum = 0;
  for (const auto& e : entries_)
    if (e.amountPaise > 0) sum = IntMath::add(sum, e.amountPaise);
  return sum;
}

std::int64_t PassbookModel::moneyOut() const {
  if (totals_) return totals_->outPaise;
  std::int64_t sum = 0;
  // Amounts going out are negative, so subtracting them makes the sum grow: -2000 and -500 paise
  // give 2500.
  for (const auto& e : entries_)
    if (e.amountPaise < 0) sum = IntMath::sub(sum, e.amountPaise);
  return sum;
}

std::int64_t PassbookModel::balanceAtEnd() const {
  return IntMath::sub(IntMath::add(balanceAtStart(), moneyIn()), moneyOut());
}

bool PassbookModel::cut() const {
  return totals_ && totals_->count > static_cast<std::int64_t>(entries_.size());
}

// Counts back from the end because the list may lack its oldest entries. With a start of 10000,
// then 5000 out and 20000 in, the end is 25000: the newest line shows 25000, the older one 25000 -
// 20000 = 5000, and taking off -5000 leads back to 10000.
std::vector<std::int64_t> PassbookModel::runningBalances() const {
  std::vector<std::int64_t> out;
  out.reserve(entries_.size());
  std::int64_t after = balanceAtEnd();
  for (const auto& e : entries_) {
    out.push_back(after);
    after = IntMath::sub(after, e.amountPaise);
  }
  return out;
}

std::vector<PassbookLine> PassbookModel::lines(const AppLocalizations& texts) const {
  std::vector<PassbookLine> out;
  out.reserve(entries_.size());
  const auto balances = runningBalances();
  // A source with more than one entry in the place numbers its later ones.
  std::unordered_map<std::string, int> seen;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const MoneyEntry& e = entries_[i];
    PassbookLine line;
    line.key = e.sourceType + ":" + e.sourceId;
    // The first entry of a source keeps the plain key and later ones get a count: "payment:7",
    // "payment:7#1", "payment:7#2". The count follows the list order, so the newest has the plain
    // key.
    if (const int before = seen[line.key]++; before > 0) line.key += "#" + std::to_string(before);
    line.label = entryLabel(texts, e);
    line.date = dayMonthYear(e.date);
    line.outgoing = e.amountPaise < 0;
    // The sign is written separately, so the amount is formatted by its size. A zero amount counts
    // as incoming and gets "+".
    const std::int64_t size = line.outgoing ? IntMath::sub(0, e.amountPaise) : e.amountPaise;
    line.amount = std::string(line.outgoing ? "\u2212" : "+") + " " + Money(size).format();
    line.balanceAfterPaise = balances[i];
    line.route = routeOf(e);
    out.push_back(std::move(line));
  }
  return out;
}

// The label is chosen by the type without its cancel suffix, then wrapped as cancelled. An unknown
// type shows its own name rather than nothing.
std::string PassbookModel::entryLabel(const AppLocalizations& texts, const MoneyEntry& entry) {
  const std::string type = baseType(entry.sourceType);
  std::string label;
  if (type == "payment")
    label = entry.partyName ? *entry.partyName : texts.walkIn();
  else if (type == "invoice")
    label = texts.entrySale();
  else if (type == "expense")
    label = texts.kindExpense();
  else if (type == "staff_payment")
    label = texts.kindStaff();
  else if (type == "money_movement")
    label = entry.movementKind == "correction" ? texts.entryCorrected() : texts.entryMoved();
  else if (type == "opening")
    label = texts.entryOpening();
  else
    label = type;
  return endsWithCancel(entry.sourceType) ? texts.entryCancelled(label) : label;
}

// A cancelled payment or bill opens the same page as the original, since the suffix is dropped
// first.
std::optional<std::string> PassbookModel::routeOf(const MoneyEntry& entry) {
  const std::string type = baseType(entry.sourceType);
  if (type == "payment") return "/payment/" + entry.sourceId;
  if (type == "invoice") return "/bill/" + entry.sourceId;
  return std::nullopt;
}

std::string PassbookModel::periodLine(const AppLocalizations& texts) const {
  const SpanDates d = dates();
  if (!d.from) return texts.allTime();
  const QString language = QString::fromStdString(texts.localeCode());
  auto medium = [&](const std::optional<std::string>& day) {
    // A day that cannot be read as a date is shown as its raw text.
    const auto date = day ? businessDateToQDate(*day) : std::nullopt;
    return date ? mediumDate(*date, language).toStdString() : day.value_or("");
  };
  return medium(d.from) + " \u2013 " + medium(d.to);
}

// Labels come from the English texts whatever language the screen uses; only subtitle is taken as
// given.
ReportDoc PassbookModel::document(const std::string& subtitle) const {
  const AppLocalizations en = lookupAppLocalizations("en");
  const MoneyAccountBalance* p = place();
  const std::string title = p ? accountLabel(en, *p) : "Money account";
  std::vector<SummaryLine> summary{
      {en.balanceAtStart(), MoneyCell{balanceAtStart()}},
      {en.moneyIn(), MoneyCell{moneyIn()}},
      {en.moneyOut(), MoneyCell{moneyOut()}},
      {en.balanceAtEnd(), MoneyCell{balanceAtEnd()}, true},
  };
  ReportSection section;
  section.title = title;
  section.headers = {en.date(), en.colDetails(), en.moneyIn(), en.moneyOut(), "Balance"};
  const auto balances = runningBalances();
  // The list is newest first but the report reads oldest first. The test lowers i before the body
  // runs, so the unsigned index stops at 0 without wrapping and an empty list is skipped.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const MoneyEntry& e = entries_[i];
    section.rows.push_back({DateCell{e.date}, TextCell{entryLabel(en, e)},
                            MoneyCell{e.amountPaise > 0 ? e.amountPaise : 0},
                            MoneyCell{e.amountPaise < 0 ? IntMath::sub(0, e.amountPaise) : 0},
                            MoneyCell{balances[i]}});
  }
  std::vector<std::string> notes;
  if (cut()) notes.push_back(en.newestEntriesOnly());
  return ReportDoc(title, subtitle, std::move(summary), {std::move(section)}, std::move(notes));
}

// Only ASCII letters and digits are kept, and a run at either end also becomes a dash: "Cash
// (Main)" as pdf gives "cash-main-.pdf".
std::string PassbookModel::fileName(const std::string& title, const std::string& format) {
  std::string out;
  bool inRun = false;
  for (const char raw : title) {
    char ch = raw;
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) {
      out += ch;
      inRun = false;
    } else if (!inRun) {
      out += '-';
      inRun = true;
    }
  }
  return out + "." + format;
}

}  // namespace morvane
