#include "features/reports/sheet_exports.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/money/money.h"
#include "features/reports/document/report_doc.h"

namespace morvane {
namespace {

bool emptyRow(const std::vector<std::optional<XlsxCell>>& row) {
  for (const auto& cell : row)
    if (cell) return false;
  return true;
}

// Index of the first row after the title block and its separator.
std::size_t restStart(const XlsxSheet& sheet) {
  for (std::size_t i = 0; i < sheet.rows.size(); ++i)
    if (emptyRow(sheet.rows[i])) return i + 1;
  return sheet.rows.size();
}

double valueOf(const std::variant<std::int64_t, double>& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
  return std::get<double>(value);
}

std::string plainNumber(const std::variant<std::int64_t, double>& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  const double real = std::get<double>(value);
  if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.0e15)
    return std::to_string(static_cast<std::int64_t>(real));
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), real);
  return std::string(buffer.data(), result.ptr);
}

std::string moneyText(double rupees, bool csv) {
  const auto paise = static_cast<std::int64_t>(std::llround(rupees * 100.0));
  if (!csv) {
    std::string text = Money(paise).format();
    const std::string rupee = "\u20B9";
    if (const auto at = text.find(rupee); at != std::string::npos) text.erase(at, rupee.size());
    return text;
  }
  const std::int64_t whole = paise < 0 ? -paise : paise;
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", paise < 0 ? "-" : "",
                static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
  return text;
}

void writeRow(std::string& out, const std::vector<std::optional<XlsxCell>>& row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ',';
    out += ReportDoc::csvQuote(SheetExports::text(row[i], true));
  }
  out += '\n';
}

}  // namespace

std::string SheetExports::text(const std::optional<XlsxCell>& cell, bool csv) {
  if (!cell) return {};
  if (const auto* t = std::get_if<XlsxText>(&*cell)) return t->text;
  const auto& number = std::get<XlsxNumber>(*cell);
  if (number.money) return moneyText(valueOf(number.value), csv);
  return plainNumber(number.value);
}

QByteArray SheetExports::csv(const std::vector<XlsxSheet>& sheets) {
  std::string out = "\xEF\xBB\xBF";
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const XlsxSheet& sheet = sheets[s];
    std::size_t first = 0;
    if (s > 0) {
      out += '\n';
      out += ReportDoc::csvQuote(sheet.name);
      out += '\n';
      first = restStart(sheet);
    }
    for (std::size_t r = first; r < sheet.rows.size(); ++r) writeRow(out, sheet.rows[r]);
  }
  return QByteArray::fromStdString(out);
}

}  // namespace morvane
