// Reading a business's custom bill field definitions (slots "1" to "6") and one bill's values,
// and turning them into the lines the bill page, the saved-bill view and the renderers show.
// Pure; malformed JSON text fails with the decoder's error, entries that do not fit are
// skipped, and showing a value never fails.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/billing/bill_field.h"

namespace morvane {

using BillFieldMap = std::map<std::string, BillField>;  // slot "1".."6" to field
using BillFieldValues = std::map<std::string, std::string>;
using LabelledLine = std::pair<std::string, std::string>;

class BillFields {
 public:
  static const std::vector<std::string>& slotNames();

  static BillFieldMap parse(std::optional<std::string_view> billFieldsText);
  // Every entry whose value is text that is not blank (kept untrimmed).
  static BillFieldValues values(std::optional<std::string_view> customFieldsText);
  // The value as shown: dates as 25/03/2025, amounts in the money format, numbers without a
  // trailing "."; anything that does not read as its type is shown unchanged.
  static std::string display(const BillField* field, std::string_view value);
  // (name, shown value) of the defined, printed slots with a value.
  static std::vector<LabelledLine> printed(const BillFieldMap& fields,
                                           const BillFieldValues& values);
  // (name or "#" and the slot, shown value) of every slot with a value.
  static std::vector<LabelledLine> shown(const BillFieldMap& fields, const BillFieldValues& values);
  static BillFieldMap forKind(const BillFieldMap& fields, std::string_view kind);
  // The pattern typed text must keep matching.
  static std::string typing(BillFieldType type);
};

}  // namespace morvane
