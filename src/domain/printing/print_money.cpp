// Printed money on magnitudes, so negative amounts round away from zero.
#include "domain/printing/print_money.h"

#include "core/money/money.h"

namespace morvane {
namespace {

std::uint64_t magnitude(std::int64_t paise) {
  return paise < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(paise)
                   : static_cast<std::uint64_t>(paise);
}

}  // namespace

std::uint64_t PrintMoney::rupeesShown(std::uint64_t magnitude) const {
  return decimals ? magnitude / 100 : (magnitude + 50) / 100;
}

// An amount that prints as nothing at all carries no sign: "-0" would read as a debt.
bool PrintMoney::showsSomething(std::uint64_t magnitude) const {
  return rupeesShown(magnitude) != 0 || (decimals && magnitude % 100 != 0);
}

std::string PrintMoney::plain(std::int64_t paise) const {
  const std::uint64_t m = magnitude(paise);
  const std::uint64_t rupees = rupeesShown(m);
  std::string text = grouping ? groupIndian(rupees) : std::to_string(rupees);
  if (paise < 0 && showsSomething(m)) text = "-" + text;
  if (decimals) {
    const unsigned cents = static_cast<unsigned>(m % 100);
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

std::string PrintMoney::call(std::int64_t paise) const {
  const std::uint64_t m = magnitude(paise);
  // The magnitude of the most negative amount does not fit back; it is far outside money.
  const std::int64_t positive =
      m > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(m);
  return (paise < 0 && showsSomething(m) ? "-" : "") + symbol + plain(positive);
}

}  // namespace morvane
