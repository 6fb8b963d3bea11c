// Parsing and writing of the weekly off days.
#include "data/local/staff_days.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace morvane {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A decimal integer with blanks around it and an optional sign, or none.
std::optional<std::int64_t> parsePiece(std::string_view piece) {
  while (!piece.empty() && isBlank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && isBlank(piece.back())) piece.remove_suffix(1);
  bool negative = false;
  if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  if (piece.empty() || piece.front() == '+' || piece.front() == '-') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::vector<std::int64_t> StaffOffDays::offDaysFrom(const std::optional<std::string>& weeklyOffs,
                                                    std::optional<std::int64_t> weeklyOff) {
  if (!weeklyOffs) {
    if (!weeklyOff) return {};
    return {*weeklyOff};
  }
  std::vector<std::int64_t> out;
  std::string_view rest = *weeklyOffs;
  while (true) {
    const std::size_t comma = rest.find(',');
    const auto day = parsePiece(rest.substr(0, comma));
    if (day && *day >= 1 && *day <= 7 && std::find(out.begin(), out.end(), *day) == out.end()) {
      out.push_back(*day);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

std::optional<std::string> StaffOffDays::offDaysText(const std::vector<std::int64_t>& days) {
  if (days.empty()) return std::nullopt;
  const std::set<std::int64_t> sorted(days.begin(), days.end());
  std::string out;
  for (const std::int64_t day : sorted) {
    if (!out.empty()) out += ',';
    out += std::to_string(day);
  }
  return out;
}

std::vector<std::int64_t> StaffOffDays::offDays(const StaffMember& member) {
  return offDaysFrom(member.weeklyOffs, member.weeklyOff);
}

}  // namespace morvane
