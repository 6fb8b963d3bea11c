// The paper that bills print on at this computer, its stored text id, and the page that
// the print service lays a bill out on. The settings, the bill printing and the bill
// preview all choose the paper through formatFor, so a roll is only ever used for sales.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "features/sharing/pdf/page_format.h"

namespace morvane {

enum class BillFormat { a4, a5, roll80, roll58 };

// The stored text of a format: "a4", "a5", "roll80", "roll58".
std::string_view billFormatId(BillFormat format);
// The format whose id is the text; a4 for any other text or none.
BillFormat billFormatFrom(std::optional<std::string_view> id);

bool isRoll(BillFormat format);

// The paper a bill of this kind prints on: the rolls are for sale bills only, every
// other kind falls back to A4; A4 and A5 stay as they are.
BillFormat formatFor(std::string_view billKind, BillFormat format);

// The page handed to the print service: A4 or A5, or a roll 72 mm (80 mm roll) or 48 mm
// (58 mm roll) wide of unbounded height; no margins.
PageFormat billPageFormat(BillFormat format);

}  // namespace morvane
