// For the builder tests: the parameters of a plain run over a period, and readers of the
// built document (a summary line by key or label, a section by title, the paise or count
// a cell holds).
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "features/reports/report_defs.h"

namespace morvane::doc_reading {

// A run over the range by a user without the "reports" right; today is the range's end.
inline ReportParams paramsFor(DateRange range) {
  ReportParams p;
  p.range = std::move(range);
  p.today = p.range.to;
  p.periodLabel = "Period";
  return p;
}

inline const SummaryLine* keyed(const ReportDoc& doc, const std::string& key) {
  for (const auto& l : doc.summary())
    if (l.key == key) return &l;
  return nullptr;
}

inline const SummaryLine* labelled(const ReportDoc& doc, const std::string& label) {
  for (const auto& l : doc.summary())
    if (l.label == label) return &l;
  return nullptr;
}

inline const ReportSection* titled(const ReportDoc& doc, const std::string& title) {
  for (const auto& s : doc.sections())
    if (s.title == title) return &s;
  return nullptr;
}

inline std::vector<std::string> labels(const ReportDoc& doc) {
  std::vector<std::string> out;
  for (const auto& l : doc.summary()) out.push_back(l.label);
  return out;
}

inline std::vector<std::string> titles(const ReportDoc& doc) {
  std::vector<std::string> out;
  for (const auto& s : doc.sections()) out.push_back(s.title);
  return out;
}

// Every row of a section as cells, whether it holds them or keeps them packed.
inline std::vector<std::vector<Cell>> rowsOf(const ReportSection& section) {
  std::vector<std::vector<Cell>> rows;
  for (std::size_t i = 0; i < section.rowCount(); ++i)
    rows.push_back(section.withRow(i, [](const std::vector<Cell>& row) { return row; }));
  return rows;
}

// The bills a section's rows open, in row order.
inline std::vector<std::string> billIdsOf(const ReportSection& section) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < section.rowCount(); ++i) ids.push_back(section.billIdAt(i));
  return ids;
}

// The paise of a money cell; throws for any other kind so a wrong cell fails the test.
inline std::int64_t paise(const Cell& cell) { return std::get<MoneyCell>(cell.kind()).value; }
inline std::int64_t number(const Cell& cell) { return std::get<NumberCell>(cell.kind()).value; }
inline std::string cellText(const Cell& cell) { return std::get<TextCell>(cell.kind()).value; }

}  // namespace morvane::doc_reading
