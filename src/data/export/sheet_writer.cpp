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

bool wouldRun(std::string_view text) {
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
      return !allDigits(text.substr(1));
    default:
      return false;
  }
}

// Whether the text holds a quote, comma or line end, looked for byte by byte: the library's
// search looks each byte up among the four.
bool needsQuotes(std::string_view text) {
  for (const char c : text) {
    if (c == '"' || c == ',' || c == '\n' || c == '\r') return true;
  }
  return false;
}

// Appends the cell `guard` (an "'" or nothing) followed by `text`, quoted when it must be.
void appendField(std::string& out, std::string_view guard, std::string_view text) {
  if (!needsQuotes(text)) {
    out += guard;
    out += text;
    return;
  }
  out += '"';
  out += guard;
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Appends the row's cells, each as `cell` appends it, joined by "," and ended by CR LF.
template <typename Cell>
void appendRow(std::string& out, const SheetRow& row, Cell cell) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ',';
    cell(out, row[i]);
  }
  out += "\r\n";
}

template <typename Cell>
std::string write(const std::vector<SheetRow>& rows, Cell cell) {
  std::string out(SheetWriter::kByteOrderMark);
  for (const SheetRow& row : rows) appendRow(out, row, cell);
  return out;
}

}  // namespace

std::string SheetWriter::field(const std::string& text) {
  std::string out;
  appendField(out, {}, text);
  return out;
}

std::string SheetWriter::guarded(const std::string& text) {
  return wouldRun(text) ? "'" + text : text;
}

void SheetWriter::appendGuardedField(std::string& out, std::string_view text) {
  appendField(out, wouldRun(text) ? "'" : "", text);
}

std::string SheetWriter::csv(const std::vector<SheetRow>& rows) {
  return write(rows, [](std::string& out, const std::string& text) { appendField(out, {}, text); });
}

std::string SheetWriter::guardedCsv(const std::vector<SheetRow>& rows) {
  return write(rows, appendGuardedField);
}

void SheetWriter::appendGuardedRow(std::string& out, const SheetRow& row) {
  appendRow(out, row, appendGuardedField);
}

}  // namespace morvane
