// The link encodes the text as a URI component (a blank is "%20", never "+"), since chat
// apps show a "+" of a query component as it is.
#include "features/parties/reminder_message.h"

#include <algorithm>
#include <vector>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "core/upi/upi_pay_link.h"
#include "domain/billing/calendar_day.h"

namespace morvane {
namespace {

// Only ASCII letters, digits and the nine marks below stay as they are. Bytes from 0x80 up fail
// every test, so text in other scripts is escaped byte by byte.
bool keptInComponent(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string uriComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // An escaped byte takes three characters, so this room is enough for the longest result.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // The byte must be unsigned before the shift below: a negative char would give a negative
    // index into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (keptInComponent(c)) {
      out.push_back(ch);
    } else {
      // One byte becomes "%" and two hex digits, high half first: the rupee sign, UTF-8 bytes E2
      // 82 B9, becomes "%E2%82%B9".
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

// Blanks, dashes and a leading "+" are dropped before the length is judged. Only the count of
// digits and the prefix are checked, not whether the number exists; a missing phone leaves no
// digits and gives none.
std::optional<std::string> mobileNumber(const std::optional<std::string>& phone) {
  std::string digits;
  if (phone) {
    for (const char c : *phone)
      if (c >= '0' && c <= '9') digits.push_back(c);
  }
  if (digits.size() == 10) return "91" + digits;
  if (digits.size() == 11 && digits.front() == '0') return "91" + digits.substr(1);
  if (digits.size() == 12 && digits.rfind("91", 0) == 0) return digits;
  return std::nullopt;
}

void trimTrailingSpace(std::string& text) {
  while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos)
    text.pop_back();
}

}  // namespace

std::string reminderMessage(const AppLocalizations& t, const BusinessData& business,
                            const AgeingRow& row, const std::string& today) {
  std::vector<std::string> lines;
  lines.push_back(t.reminderText(row.name, Money(row.balancePaise).format(), business.name));
  const bool hasBills = !row.dueBills.empty();
  if (hasBills) {
    lines.emplace_back();
    lines.push_back(t.reminderBills());
    // The bills come newest first; the message lists the oldest first.
    const std::size_t shown = std::min(row.dueBills.size(), kReminderBillLines);
    for (std::size_t i = 0; i < shown; ++i) {
      // The index runs from the back: with 12 bills and 10 shown, i from 0 to 9 takes indexes 11
      // down to 2, and the 2 newest bills are left for the count line.
      const DueBill& bill = row.dueBills[row.dueBills.size() - 1 - i];
      std::string line = "• " + bill.number + " · " + CalendarDay::dayMonthYear(bill.date) + " · " +
                         Money(bill.amountPaise).format();
      // Year-month-day texts compare in date order. A bill due today is not yet overdue, and one
      // without a due date is not marked.
      if (bill.dueDate && *bill.dueDate < today) line += " (" + t.overdue() + ")";
      lines.push_back(std::move(line));
    }
    if (row.dueBills.size() > shown) {
      lines.push_back(t.reminderMoreBills(static_cast<std::int64_t>(row.dueBills.size() - shown)));
    }
    // What the balance holds beyond the open bills (an old balance) is named too, so the
    // list adds up to the amount asked.
    std::int64_t inBills = 0;
    // The sum takes in every open bill, also those beyond the ten listed; otherwise the unlisted
    // ones would show up as opening balance.
    for (const DueBill& bill : row.dueBills) inBills = IntMath::add(inBills, bill.amountPaise);
    // With a balance of 100000 paise and bills of 80000, the extra line names 20000 paise. When
    // the bills come to the balance or more, no line is added.
    if (row.balancePaise > inBills) {
      lines.push_back("• " + t.openingBalance() + " · " +
                      Money(row.balancePaise - inBills).format());
    }
  }
  // The link asks for the whole balance, not just the overdue part.
  if (const auto link = upiPayLink(row.balancePaise, business.name, business.upiId)) {
    if (hasBills) lines.emplace_back();
    lines.push_back(t.reminderPayUpi(*link));
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  trimTrailingSpace(text);
  return text;
}

std::optional<std::string> whatsAppLink(const std::optional<std::string>& phone,
                                        std::string_view text) {
  const auto number = mobileNumber(phone);
  if (!number) return std::nullopt;
  return "https://wa.me/" + *number + "?text=" + uriComponent(text);
}

}  // namespace morvane
