// Format ids and the paper of each format; the printable widths of the rolls are those
// of the thermal printers (72 mm of an 80 mm roll, 48 mm of a 58 mm roll).
#include "features/sharing/print/bill_format.h"

#include <array>
#include <utility>

namespace morvane {

namespace {
constexpr std::array<std::pair<BillFormat, std::string_view>, 4> kIds{{
    {BillFormat::a4, "a4"},
    {BillFormat::a5, "a5"},
    {BillFormat::roll80, "roll80"},
    {BillFormat::roll58, "roll58"},
}};
}  // namespace

std::string_view billFormatId(BillFormat format) {
  for (const auto& [value, id] : kIds) {
    if (value == format) return id;
  }
  return "a4";
}

BillFormat billFormatFrom(std::optional<std::string_view> id) {
  if (!id) return BillFormat::a4;
  for (const auto& [value, text] : kIds) {
    if (text == *id) return value;
  }
  return BillFormat::a4;
}

bool isRoll(BillFormat format) {
  return format == BillFormat::roll80 || format == BillFormat::roll58;
}

BillFormat formatFor(std::string_view billKind, BillFormat format) {
  if (isRoll(format) && billKind != "sale") return BillFormat::a4;
  return format;
}

PageFormat billPageFormat(BillFormat format) {
  switch (format) {
    case BillFormat::a4:
      return PageFormat::a4();
    case BillFormat::a5:
      return PageFormat::a5();
    case BillFormat::roll80:
      return PageFormat::rollMm(72);
    case BillFormat::roll58:
      return PageFormat::rollMm(48);
  }
  return PageFormat::a4();
}

}  // namespace morvane
