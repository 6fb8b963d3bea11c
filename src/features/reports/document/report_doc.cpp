// The document itself and its CSV writer.
#include "features/reports/document/report_doc.h"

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

bool allDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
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
      return !allDigits(text.substr(1));
    default:
      return false;
  }
}

void addLine(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += ReportDoc::csvQuote(fields[i]);
  }
  out += '\n';
}

}  // namespace

ReportDoc::ReportDoc(std::string title, std::string subtitle, std::vector<SummaryLine> summary,
                     std::vector<ReportSection> sections, std::vector<std::string> notes)
    : title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      summary_(std::move(summary)),
      sections_(std::move(sections)),
      notes_(std::move(notes)) {}

bool ReportDoc::isEmpty() const {
  if (!summary_.empty()) return false;
  for (const ReportSection& section : sections_) {
    if (!section.rows.empty()) return false;
  }
  return true;
}

std::string ReportDoc::csvQuote(const std::string& text) {
  const std::string guarded = wouldRun(text) ? "'" + text : text;
  if (guarded.find_first_of("\",\n\r") == std::string::npos) return guarded;
  std::string quoted = "\"";
  for (const char c : guarded) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

QByteArray ReportDoc::toCsv() const {
  std::string out = "\xEF\xBB\xBF";
  addLine(out, {title_});
  addLine(out, {subtitle_});
  if (!summary_.empty()) {
    out += '\n';
    for (const SummaryLine& line : summary_) addLine(out, {line.label, line.value.csv()});
  }
  for (const ReportSection& section : sections_) {
    out += '\n';
    addLine(out, {section.title});
    addLine(out, section.headers);
    for (const auto& row : section.rows) {
      std::vector<std::string> fields;
      for (const Cell& cell : row) fields.push_back(cell.csv());
      addLine(out, fields);
    }
  }
  for (const std::string& note : notes_) {
    out += '\n';
    addLine(out, {note});
  }
  return QByteArray::fromStdString(out);
}

}  // namespace morvane
