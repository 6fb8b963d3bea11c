// The rules of a money place's passbook, without widgets: the span and its dates, the
// entries' labels, signs and running balances, the card's figures and the export as an
// English report document under its file name.
//
// The figures never come from the listed entries alone: the list stops at the newest
// 5000, so money in, money out and the balance at end are the span's totals (read by
// their own query), and the running balances are counted back from the balance at end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/live/setup_providers.h"
#include "data/repositories/queries/sale_filter.h"
#include "data/repositories/queries/setup_records.h"
#include "features/reports/document/report_doc.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The spans in the order their chips show.
enum class PassbookSpan { thisMonth, lastMonth, financialYear, allTime, chosen };

struct SpanDates {
  std::optional<std::string> from;
  std::optional<std::string> to;
  bool operator==(const SpanDates&) const = default;
};

// One entry as its line shows it.
struct PassbookLine {
  std::string key;  // the entry's source, unique in the list
  std::string label;
  std::string date;    // 31/12/2025
  std::string amount;  // "+ ₹500.00" or "− ₹20.00" (U+2212)
  std::int64_t balanceAfterPaise = 0;
  bool outgoing = false;
  std::optional<std::string> route;  // "/bill/…" or "/payment/…"; none for other entries
  bool operator==(const PassbookLine&) const = default;
};

class PassbookModel {
 public:
  static constexpr std::size_t kListed = 5000;

  // kind is "cash" or "bank"; no account id is the general place of that kind. today is
  // the business date the spans count from.
  PassbookModel(std::string kind, std::optional<std::string> accountId, std::string today);

  const std::string& kind() const { return kind_; }
  const std::optional<std::string>& accountId() const { return accountId_; }

  PassbookSpan span() const { return span_; }
  // The chosen-dates span needs dates picked before; without them nothing changes.
  void setSpan(PassbookSpan span);
  const std::optional<DateRange>& chosen() const { return chosen_; }
  // Picked dates become the span; they stay while another span is chosen.
  void choose(DateRange range);

  static SpanDates datesOf(PassbookSpan span, const std::string& today,
                           const std::optional<DateRange>& chosen);
  SpanDates dates() const { return datesOf(span_, today_, chosen_); }
  MoneyEntriesKey entriesKey() const;
  // The key of the balance before the span; none when the span has no start.
  std::optional<MoneyBalanceKey> balanceKey() const;

  void setPlaces(std::vector<MoneyAccountBalance> places) { places_ = std::move(places); }
  void setEntries(std::vector<MoneyEntry> entries) { entries_ = std::move(entries); }
  void setTotals(std::optional<MoneyEntryTotals> totals) { totals_ = totals; }
  void setBalanceBefore(std::int64_t paise) { balanceBefore_ = paise; }
  const std::vector<MoneyEntry>& entries() const { return entries_; }

  // The place of the list whose kind and id match the route, if any.
  const MoneyAccountBalance* place() const;
  // The place's label, else "Money Accounts" (moneyAccounts).
  std::string title(const AppLocalizations& texts) const;

  bool hasStart() const { return dates().from.has_value(); }
  std::int64_t balanceAtStart() const;
  std::int64_t moneyIn() const;
  std::int64_t moneyOut() const;
  std::int64_t balanceAtEnd() const;
  // The span holds more entries than are listed.
  bool cut() const;
  // The balance after each listed entry, newest first like the list.
  std::vector<std::int64_t> runningBalances() const;
  std::vector<PassbookLine> lines(const AppLocalizations& texts) const;

  static std::string entryLabel(const AppLocalizations& texts, const MoneyEntry& entry);
  static std::optional<std::string> routeOf(const MoneyEntry& entry);
  // allTime without a start, else the two dates in the language's medium form joined by
  // " – ".
  std::string periodLine(const AppLocalizations& texts) const;

  // The passbook in English but for the subtitle, which is the period line as shown.
  ReportDoc document(const std::string& subtitle) const;
  // The title in lower case, each run of characters other than a-z and 0-9 made one "-",
  // then "." and the format ("pdf", "csv", "xlsx").
  static std::string fileName(const std::string& title, const std::string& format);

 private:
  std::string kind_;
  std::optional<std::string> accountId_;
  std::string today_;
  PassbookSpan span_ = PassbookSpan::thisMonth;
  std::optional<DateRange> chosen_;
  std::vector<MoneyAccountBalance> places_;
  std::vector<MoneyEntry> entries_;
  std::optional<MoneyEntryTotals> totals_;
  std::int64_t balanceBefore_ = 0;
};

}  // namespace morvane
