// Reading stored values by the rules of the two table families, and date-time texts.
#include "data/local/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/time/local_time.h"
#include "data/local/database_errors.h"

namespace morvane::codec {
namespace {

// Turns stored SQLite values into texts and integers, and formats date-times. Both readers first
// try the column's own storage type; the Documents family stops there, while Setup goes on to
// convert. A value that cannot be read ends in a RowReadError naming the column, from failType or,
// where the caller has found NULL in a required column, from failNullInNotNull.
[[noreturn]] void failType(std::string_view key, std::string_view wanted) {
  throw RowReadError("The value of " + std::string(key) + " is not " + std::string(wanted) + ".");
}

// "%.15g" prints 5.0 as "5", which then becomes "5.0"; searching for "n" as well keeps inf and nan
// without a suffix.
std::string realText(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  std::string out = buf;
  // SQLite writes a real that holds a whole number with ".0".
  if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
  return out;
}

}  // namespace

const SqlValue& lookUp(const ResultRow& row, std::string_view key) {
  // One static NULL outlives the call, so a missing key can also be answered by reference.
  static const SqlValue null{};
  const auto it = row.find(key);
  return it == row.end() ? null : it->second;
}

void failNullInNotNull(std::string_view key) {
  throw RowReadError("The NOT NULL column " + std::string(key) + " holds NULL.");
}

std::string readText(const SqlValue& v, std::string_view key, TableFamily family) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (family == TableFamily::Documents) failType(key, "a text");
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return realText(*d);
  if (const auto* b = std::get_if<SqlBlob>(&v)) return {b->bytes.begin(), b->bytes.end()};
  failType(key, "a text");
}

std::int64_t readInteger(const SqlValue& v, std::string_view key, TableFamily family) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (family == TableFamily::Documents) failType(key, "an integer");
  if (const auto* d = std::get_if<double>(&v)) {
    // Cut toward zero; a real outside the 64-bit range has no integer to give.
    if (!std::isfinite(*d) || *d >= 9223372036854775808.0 || *d < -9223372036854775808.0) {
      failType(key, "an integer");
    }
    // Casting a double outside the 64-bit range is undefined, hence the check above. Here 2.7
    // gives 2 and -2.7 gives -2.
    return static_cast<std::int64_t>(*d);
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::string_view t = *s;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    // from_chars accepts a minus but no plus, so " +42 " reads as 42 only after this.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t out = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text must be consumed: "12.5" stops at the point and fails, as does a number too
    // large for 64 bits.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) failType(key, "an integer");
    return out;
  }
  failType(key, "an integer");
}

std::string dateTimeText(DateTime v, TableFamily family) {
  const auto f = localtime::fieldsOf(v.unixSeconds());
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  std::string out = buf;
  // The fields come from whole seconds, so the milliseconds are always zero.
  if (family == TableFamily::Documents) out += ".000";
  return out;
}

}  // namespace morvane::codec
