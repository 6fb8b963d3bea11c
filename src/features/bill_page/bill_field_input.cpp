/*
 * Holds the text rules behind the custom field boxes, free of any widget and of any state between
 * calls. An empty string stands for no value throughout, and text is compared through QString so
 * that ignoring case also works beyond ASCII.
 */
#include "features/bill_page/bill_field_input.h"

#include <algorithm>

#include <QString>

#include "core/text/text_scanner.h"
#include "domain/billing/bill_fields.h"

namespace morvane {

bool BillFieldInput::accepts(BillFieldType type, const std::string& text) {
  if (type != BillFieldType::number && type != BillFieldType::amount) return true;
  // The shape BillFields::typing gives: up to twelve digits, then a point and up to two
  // decimals for an amount or three for a number.
  const std::size_t decimals = type == BillFieldType::amount ? 2 : 3;
  TextScanner scan(text);
  // The whole run of digits is taken first and then measured, so a thirteenth digit is refused.
  // Nothing requires a digit, so an empty box, "." and ".5" pass and a value can be typed in any
  // order.
  if (scan.take(TextScanner::isDigit).size() > 12) return false;
  if (scan.eat('.') && scan.take(TextScanner::isDigit).size() > decimals) return false;
  return scan.atEnd();
}

std::string BillFieldInput::dateText(const std::string& value) {
  if (value.empty()) return {};
  // BillFields::display goes by a field's type, so a bare field with just the type set is enough.
  BillField field;
  field.type = BillFieldType::date;
  return BillFields::display(&field, value);
}

BillFieldInput::Choices BillFieldInput::choices(const BillField& field, const std::string& value) {
  Choices result;
  result.values.emplace_back();
  result.values.insert(result.values.end(), field.options.begin(), field.options.end());
  if (value.empty()) return result;
  const auto found = std::find(field.options.begin(), field.options.end(), value);
  if (found == field.options.end()) {
    result.values.push_back(value);
    result.selected = result.values.size() - 1;
  } else {
    // One is added for the blank entry at the front: the second option has offset 1 and is
    // selected at index 2.
    result.selected = static_cast<std::size_t>(found - field.options.begin()) + 1;
  }
  return result;
}

std::vector<std::string> BillFieldInput::suggestions(const std::vector<std::string>& past,
                                                     const std::string& typed) {
  const QString wanted = QString::fromStdString(typed).trimmed().toLower();
  std::vector<std::string> result;
  for (const auto& value : past) {
    if (result.size() == kMaxSuggestions) break;
    const QString lower = QString::fromStdString(value).toLower();
    // A past value equal to what is typed would add nothing. Typing "red" skips "Red" but still
    // offers "Dark red".
    if (lower == wanted) continue;
    if (!wanted.isEmpty() && !lower.contains(wanted)) continue;
    result.push_back(value);
  }
  return result;
}

}  // namespace morvane
