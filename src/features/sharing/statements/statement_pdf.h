// A party's statement of account for a period as an A4 PDF titled "Statement " and the
// party's name: the shop header, the party, a table that opens with the balance at the start
// and runs the balance through each line of the period, and the amount due at the end.
// Called by the party page's share action; the table flows over as many pages as it needs.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "features/sharing/statements/statement_line.h"

namespace morvane {

// The balance before the period, the period's lines with their running balance, and the
// balance after. Dates compare as year-month-day texts; lines after `to` count nowhere.
struct StatementFigures {
  std::int64_t openingPaise = 0;
  std::vector<std::pair<StatementLine, std::int64_t>> lines;  // line, running balance
  std::int64_t closingPaise = 0;

  static StatementFigures of(const std::vector<StatementLine>& rows, const std::string& from,
                             const std::string& to);
};

class StatementPdf {
 public:
  static QByteArray build(const BusinessData& business, const std::string& from, const Party& party,
                          const std::vector<StatementLine>& rows, const std::string& to);
  // "Amount due: …", "Balance in your favour: …" or "No amount due".
  static std::string closingLine(std::int64_t closingPaise);
};

}  // namespace morvane
