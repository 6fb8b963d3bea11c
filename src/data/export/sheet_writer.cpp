#include "data/export/sheet_writer.h"

#include <string_view>

namespace morvane {

namespace {

std::size_t digitsFrom(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end - at;
}

// What the standard decimal parser reads as a number: sign, digits, fraction, exponent.
// A plain scan: a pattern matcher recurses per character and a long text overflows it.
bool readsAsNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t whole = digitsFrom(text, at);
  at += whole;
  std::size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    fraction = digitsFrom(text, ++at);
    at += fraction;
  }
  if (whole == 0 && fraction == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = digitsFrom(text, at);
    if (exponent == 0) return false;
    at += exponent;
  }
  return at == text.size();
}

bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool wouldRun(const std::string& text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
      return !readsAsNumber(text);
    case '\r':
      return true;
    case '\t':
      // A code cell's tab in front of a long run of digits is there on purpose.
      return !allDigits(std::string_view(text).substr(1));
    default:
      return false;
  }
}

template <typename Cell>
std::string write(const std::vector<SheetRow>& rows, Cell cell) {
  std::string out = "\xEF\xBB\xBF";
  for (const SheetRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      out += cell(row[i]);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string SheetWriter::field(const std::string& text) {
  if (text.find_first_of("\",\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string SheetWriter::guarded(const std::string& text) {
  return wouldRun(text) ? "'" + text : text;
}

std::string SheetWriter::csv(const std::vector<SheetRow>& rows) {
  return write(rows, [](const std::string& text) { return field(text); });
}

std::string SheetWriter::guardedCsv(const std::vector<SheetRow>& rows) {
  return write(rows, [](const std::string& text) { return field(guarded(text)); });
}

}  // namespace morvane
