// The reader's entry points, the CSV scanner and the numeric text of a cell. CSV scanning
// works on UTF-8 bytes: every character it reacts to is ASCII, which never occurs inside
// a multi-byte sequence, so it sees the same fields as scanning by characters would.
#include "data/import/sheet_reader.h"

#include <locale.h>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/import/sheet/utf8_text.h"
#include "data/import/sheet/xlsx_workbook.h"

namespace morvane {
namespace {

std::string_view asText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool endsWith(const std::string& name, std::string_view ending) {
  return name.size() >= ending.size() &&
         name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

char chooseSeparator(std::string_view text) {
  const std::string_view firstLine = text.substr(0, text.find('\n'));
  char best = ',';
  std::size_t bestPieces = 0;
  for (const char candidate : {',', ';', '\t'}) {
    std::size_t pieces = 1;
    for (const char ch : firstLine) pieces += ch == candidate ? 1 : 0;
    if (pieces > bestPieces) best = candidate, bestPieces = pieces;
  }
  return best;
}

// A decimal number the way a spreadsheet stores it; out-of-range values are settled by
// strtod in the C locale (infinity or a value near zero), never by the user's locale.
std::optional<double> parseDouble(std::string_view text) {
  text = sheet::trimSpace(text);
  if (text.starts_with('+') && text.size() > 1 && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    const std::string copy(text);
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (c == locale_t(0)) return std::nullopt;
    value = strtod_l(copy.c_str(), nullptr, c);
    freelocale(c);
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::vector<SheetReader::Row> SheetReader::read(std::span<const std::uint8_t> bytes,
                                                std::string_view fileName) {
  std::string name(fileName);
  for (char& ch : name) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  if (endsWith(name, ".xls")) throw UnreadableSheet("xls");
  const bool zipSignature = bytes.size() >= 2 && bytes[0] == 0x50 && bytes[1] == 0x4B;
  const std::vector<Row> all =
      endsWith(name, ".xlsx") || zipSignature ? xlsxSheet(bytes) : csv(text(bytes));
  std::vector<Row> kept;
  for (const Row& row : all) {
    for (const std::string& cell : row) {
      if (!sheet::trimSpace(cell).empty()) {
        kept.push_back(row);
        break;
      }
    }
  }
  if (kept.empty()) throw UnreadableSheet("empty");
  return kept;
}

std::string SheetReader::text(std::span<const std::uint8_t> bytes) {
  const std::string_view raw = asText(bytes);
  std::string decoded;
  if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
    // A spreadsheet's "Unicode text": UTF-16 in the order its mark tells.
    decoded = sheet::utf16ToUtf8(raw.substr(2), raw.front() == '\xFE');
  } else if (!sheet::isValidUtf8(raw)) {
    decoded = sheet::latin1ToUtf8(raw);
  } else {
    decoded = raw;
    if (const auto mark = decoded.find("\xEF\xBB\xBF"); mark != std::string::npos) {
      decoded.erase(mark, 3);
    }
  }
  // No cell means a NUL; one left inside a name would cut it short further on.
  std::erase(decoded, '\0');
  return decoded;
}

std::vector<SheetReader::Row> SheetReader::csv(std::string_view text) {
  const char separator = chooseSeparator(text);
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool inQuotes = false;
  std::size_t cells = 0;
  const auto endField = [&] {
    if (++cells > sheet::kMaxCells) throw UnreadableSheet("broken");
    row.push_back(std::move(field));
    field.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inQuotes) {
      if (ch != '"') {
        field.push_back(ch);
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else {
        inQuotes = false;
      }
    } else if (ch == '"' && field.empty()) {
      inQuotes = true;
    } else if (ch == separator) {
      endField();
    } else if (ch == '\n' || ch == '\r') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endField();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      field.push_back(ch);
    }
  }
  if (!field.empty() || !row.empty()) {
    endField();
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<SheetReader::Row> SheetReader::xlsxSheet(std::span<const std::uint8_t> bytes) {
  return sheet::readFirstSheet(bytes);
}

std::string SheetReader::number(std::string_view text) {
  const std::optional<double> parsed = parseDouble(text);
  if (!parsed || !std::isfinite(*parsed)) return std::string(text);
  const double value = *parsed;
  if (value == 0) return "0";
  if (std::trunc(value) == value && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  // The shortest form that reads back as the same double is the text the file held, as
  // long as it needs no more than ten decimals; 1234567.89 must not come back as
  // 1234567.8899999999. Longer forms are binary noise (0.1 + 0.2) and are rounded.
  std::array<char, 400> buffer;
  auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  const std::string_view shortest(buffer.data(),
                                  static_cast<std::size_t>(result.ptr - buffer.data()));
  const auto point = shortest.find('.');
  if (point != std::string_view::npos && shortest.size() - point - 1 <= 10) {
    return std::string(shortest);
  }
  result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                         std::chars_format::fixed, 10);
  std::string written(buffer.data(), result.ptr);
  while (written.ends_with('0')) written.pop_back();
  if (written.ends_with('.')) written.pop_back();
  return written;
}

}  // namespace morvane
