// The texts of the cell kinds. Money and percentages are written from their integers, never
// through a floating-point number.
#include "features/reports/document/report_cell.h"

#include <cstdlib>

#include "core/money/money.h"
#include "core/money/plain_rupees.h"
#include "data/export/sheet_writer.h"
#include "domain/units/quantity.h"
#include "features/sharing/documents/shop_text.h"

namespace morvane {

namespace {

constexpr const char* kMinusSign = "\u2212";

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Subtracts in unsigned arithmetic, because negating the smallest int64 directly would overflow.
// For -5 it gives 5.
std::uint64_t magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Twelve or more characters, all of them digits: such a code would be taken for a number by a
// spreadsheet and shown shortened.
bool longDigits(const std::string& text) {
  return text.size() >= 12 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string PercentCell::format(std::int64_t basisPoints) {
  // Tenths of a percent, half away from zero.
  const std::uint64_t tenths = (magnitude(basisPoints) + 5) / 10;
  return std::string(basisPoints < 0 ? kMinusSign : "") + std::to_string(tenths / 10) + "." +
         std::to_string(tenths % 10) + "%";
}

std::string Cell::display() const {
  return std::visit(Overloaded{
                        [](const TextCell& c) { return c.value; },
                        [](const CodeCell& c) { return c.value; },
                        [](const DateCell& c) { return ShopText::date(c.value); },
                        [](const NumberCell& c) { return std::to_string(c.value); },
                        [](const QtyCell& c) { return Quantity::format(c.value); },
                        [](const MoneyCell& c) {
                          if (c.value >= 0) return Money(c.value).format();
                          return std::string(kMinusSign) +
                                 Money(static_cast<std::int64_t>(magnitude(c.value))).format();
                        },
                        [](const PercentCell& c) {
                          return c.value ? PercentCell::format(*c.value) : std::string();
                        },
                    },
                    kind_);
}

// Codes, money and percentages differ from display(); the generic lambda takes the rest. The tab
// before a long code makes a spreadsheet keep it as text. Basis points are hundredths of a percent
// as paise are hundredths of a rupee, so plainRupees() writes both.
std::string Cell::csv() const {
  return std::visit(
      Overloaded{
          [](const CodeCell& c) { return longDigits(c.value) ? "\t" + c.value : c.value; },
          [](const MoneyCell& c) { return plainRupees(c.value); },
          [](const PercentCell& c) { return c.value ? plainRupees(*c.value) : std::string(); },
          [this](const auto&) { return display(); },
      },
      kind_);
}

// A text goes out directly, without the copy that csv() would make. The packed rows have their own
// short paths for text, date and money cells, so a change to how those are written must be made
// there too.
void Cell::appendCsv(std::string& out) const {
  if (const auto* text = std::get_if<TextCell>(&kind_))
    return SheetWriter::appendGuardedField(out, text->value);
  SheetWriter::appendGuardedField(out, csv());
}

// Goes by the kind and not the content: a percent without a value still counts as numeric, and a
// code made of digits does not.
bool Cell::numeric() const {
  return std::holds_alternative<NumberCell>(kind_) || std::holds_alternative<QtyCell>(kind_) ||
         std::holds_alternative<MoneyCell>(kind_) || std::holds_alternative<PercentCell>(kind_);
}

}  // namespace morvane
