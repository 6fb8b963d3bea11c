// Version texts are "dotted numbers[+build]"; a part that is not a number counts 0,
// and the build numbers decide only when both texts have a readable one.
#include "core/version/app_version.h"

#include <algorithm>
#include <vector>

namespace morvane {

namespace {

// Compares version texts number by number and turns the server's JSON answer into a VersionNotice,
// whose two questions run the same comparison against kAppVersion. Both readers of a version text
// cut out their part, trim it and pass it to readInt, which answers with an empty optional when it
// cannot read a number. numbersOf turns that into 0, while buildOf hands it on so that the build
// drops out of the comparison.
std::string_view trim(std::string_view s) {
  const auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A whole decimal integer with an optional sign, or nothing.
std::optional<long long> readInt(std::string_view s) {
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Eighteen digits stay below 10^18, which a long long holds, so the sum below cannot overflow; a
  // longer text counts as unreadable, even when it is mostly leading zeros.
  if (s.empty() || s.size() > 18) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

std::vector<long long> numbersOf(std::string_view version) {
  std::string_view head = trim(version.substr(0, version.find('+')));
  std::vector<long long> numbers;
  while (true) {
    const std::size_t dot = head.find('.');
    // There is at least one number, even for an empty text: "" gives {0} and "1..2" gives {1, 0,
    // 2}.
    numbers.push_back(readInt(head.substr(0, dot)).value_or(0));
    if (dot == std::string_view::npos) break;
    head.remove_prefix(dot + 1);
  }
  return numbers;
}

std::optional<long long> buildOf(std::string_view version) {
  // The last "+" counts here but the first in numbersOf, so "1.0+a+7" has the numbers 1 and 0 and
  // the build 7.
  const std::size_t plus = version.rfind('+');
  if (plus == std::string_view::npos) return std::nullopt;
  return readInt(trim(version.substr(plus + 1)));
}

std::optional<std::string> textMember(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

int compareVersionTexts(std::string_view a, std::string_view b) {
  const auto na = numbersOf(a);
  const auto nb = numbersOf(b);
  for (std::size_t i = 0; i < std::max(na.size(), nb.size()); ++i) {
    // The shorter list is filled up with zeros, so "1.0" equals "1.0.0".
    const long long x = i < na.size() ? na[i] : 0;
    const long long y = i < nb.size() ? nb[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  const auto ba = buildOf(a);
  const auto bb = buildOf(b);
  // "1.0.1+19" and "1.0.1" count as equal, as one of them has no build.
  if (!ba || !bb || *ba == *bb) return 0;
  return *ba < *bb ? -1 : 1;
}

int compareVersions(std::string_view other) { return compareVersionTexts(kAppVersion, other); }

bool VersionNotice::tooOld() const { return minimum && compareVersions(*minimum) < 0; }

bool VersionNotice::updateAvailable() const { return latest && compareVersions(*latest) < 0; }

std::optional<VersionNotice> VersionNotice::fromAnswer(const nlohmann::json& answer,
                                                       std::string_view platform) {
  if (!answer.is_object()) return std::nullopt;
  const auto it = answer.find(std::string(platform));
  if (it == answer.end() || !it->is_object()) return std::nullopt;
  // A member that is missing or not a text stays empty, and the question that depends on it then
  // answers false.
  return VersionNotice{textMember(*it, "latest"), textMember(*it, "minimum"),
                       textMember(*it, "download_url")};
}

std::string_view platformName() {
#if defined(__APPLE__)
  return "macos";
#else
  return "linux";
#endif
}

}  // namespace morvane
