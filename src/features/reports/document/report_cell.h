// One cell of a report table or summary: a text, a code, a date, a count, a quantity, an
// amount of money or a percentage. A cell knows how it reads on the screen and in the PDF
// (display), in a CSV file (csv), and whether its column is numeric (right-aligned); the
// spreadsheet writer looks at its kind. Cells are immutable values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace morvane {

struct TextCell {
  std::string value;
};

// A barcode, IMEI, HSN code or document number: a long run of digits keeps a leading tab in
// CSV so spreadsheet programs do not turn it into a number.
struct CodeCell {
  std::string value;
};

struct DateCell {
  std::string value;  // year-month-day
};

struct NumberCell {
  std::int64_t value = 0;
};

struct QtyCell {
  std::int64_t value = 0;  // thousandths of a unit
};

struct MoneyCell {
  std::int64_t value = 0;  // paise
};

struct PercentCell {
  std::optional<std::int64_t> value;  // basis points

  // "18.5%", "−2.5%" (U+2212): one decimal.
  static std::string format(std::int64_t basisPoints);
};

class Cell {
 public:
  using Kind =
      std::variant<TextCell, CodeCell, DateCell, NumberCell, QtyCell, MoneyCell, PercentCell>;

  template <typename T>
  requires std::is_constructible_v<Kind, T&&> Cell(T&& kind)
      : kind_(std::forward<T>(kind)) {}  // NOLINT: each kind is a cell

  const Kind& kind() const { return kind_; }
  std::string display() const;
  std::string csv() const;
  // The CSV text appended to `out` as one field, guarded and quoted as
  // ReportDoc::csvQuote(csv()) is, without a copy of a text cell's value.
  void appendCsv(std::string& out) const;
  bool numeric() const;

 private:
  Kind kind_;
};

}  // namespace morvane
