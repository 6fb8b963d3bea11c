// What a custom bill field's box accepts and shows: the edits a number or amount box
// takes, a date value as day/month/year, the entries of a choice box with the one that
// is selected, and the past values a text box suggests while typing.
#pragma once

#include <string>
#include <vector>

#include "domain/billing/bill_field.h"

namespace morvane {

class BillFieldInput {
 public:
  static constexpr std::size_t kMaxSuggestions = 8;
  static constexpr int kMaxTextLength = 100;

  // Whether the whole new text of a number or amount box may stand; other types take any.
  static bool accepts(BillFieldType type, const std::string& text);
  // A stored date as day/month/year; nothing for no value.
  static std::string dateText(const std::string& value);

  struct Choices {
    std::vector<std::string> values;  // "" first, meaning no value
    std::size_t selected = 0;
  };
  // No value, the options, then a stored value no longer offered; the current one selected.
  static Choices choices(const BillField& field, const std::string& value);

  // The past values that contain the typed text ignoring case but are not equal to it; all
  // of them while nothing is typed; at most eight.
  static std::vector<std::string> suggestions(const std::vector<std::string>& past,
                                              const std::string& typed);
};

}  // namespace morvane
