// Numbers are compared in their stored form (no white space, upper case), so "abc1" and
// "ABC1" are the same number. Lengths count characters, not bytes.
#include "features/invoices/serial_picker_model.h"

#include <algorithm>
#include <set>

#include "domain/serials/serials.h"
#include "domain/units/unicode_text.h"

namespace morvane {

namespace {

// An exact comparison, so both sides have to be in the stored form already.
bool holds(const std::vector<std::string>& list, const std::string& number) {
  return std::find(list.begin(), list.end(), number) != list.end();
}

// The first number that is too long or typed a second time.
struct Fault {
  // False means that the number is a repeat.
  bool tooLong = false;
  std::string number;
};
// Goes through the list in order and tests the length before the repeat. {"A", "B", "A"} stops at
// the third entry with a repeat of "A"; a number of 40 characters passes and one of 41 is too
// long.
std::optional<Fault> firstFault(const std::vector<std::string>& numbers) {
  std::set<std::string> seen;
  for (const auto& number : numbers) {
    if (text::decodeUtf8(number).size() > SerialPickerModel::kMaxLength) return Fault{true, number};
    if (!seen.insert(number).second) return Fault{false, number};
  }
  return std::nullopt;
}

std::string joined(const std::vector<std::string>& parts, const std::string& by) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? by : "") + parts[i];
  return out;
}

}  // namespace

// all_of is true for an empty list, which would then get the IMEI label; this is why callers must
// pass at least one number, as serialsButtonText() makes sure.
std::string serialsText(const AppLocalizations& texts, const std::vector<std::string>& numbers) {
  const std::string list = joined(numbers, ", ");
  const bool allImei = std::all_of(numbers.begin(), numbers.end(),
                                   [](const std::string& n) { return Serials::isImei(n); });
  return allImei ? texts.imeiLabel(list) : texts.serialLabel(list);
}

std::string serialsButtonText(const AppLocalizations& texts,
                              const std::vector<std::string>& numbers) {
  if (numbers.empty()) return texts.colSerial() + ": " + texts.serialsAddLater();
  return serialsText(texts, numbers);
}

// A number can give two warnings, one for the stock and one for the IMEI, but the two stock
// warnings exclude each other through the flow.
std::vector<std::string> serialWarnings(const AppLocalizations& texts,
                                        const std::vector<std::string>& numbers,
                                        const std::vector<std::string>& inStock, SerialFlow flow) {
  std::vector<std::string> warnings;
  for (const auto& number : numbers) {
    const bool stocked = holds(inStock, number);
    if (flow == SerialFlow::out && !stocked) warnings.push_back(texts.serialNotInStock(number));
    if (flow == SerialFlow::into && stocked) warnings.push_back(texts.serialAlreadyIn(number));
    if (Serials::badImei(number)) warnings.push_back(texts.badImei(number));
  }
  return warnings;
}

// Parsing the initial text here makes typed_ valid from the start, so counter() and done() work
// before setText() is called from outside.
SerialPickerModel::SerialPickerModel(std::vector<std::string> current, SerialFlow flow,
                                     std::optional<std::vector<std::string>> choices,
                                     std::optional<std::int64_t> pieces)
    : current_(std::move(current)), flow_(flow), choices_(std::move(choices)), pieces_(pieces) {
  setText(initialText());
}

std::string SerialPickerModel::initialText() const { return joined(current_, "\n"); }

void SerialPickerModel::setText(std::string text) {
  text_ = std::move(text);
  typed_ = Serials::parse(text_);
}

// Repeats are counted too: "A", "A" with three pieces reads "2 / 3" while error() reports the
// repeat.
std::string SerialPickerModel::counter(const AppLocalizations& texts) const {
  const auto count = static_cast<std::int64_t>(typed_.size());
  if (pieces_) return std::to_string(count) + " / " + std::to_string(*pieces_);
  return texts.serialCount(count);
}

std::optional<std::string> SerialPickerModel::error(const AppLocalizations& texts) const {
  const auto fault = firstFault(typed_);
  if (!fault) return std::nullopt;
  return fault->tooLong ? texts.serialTooLong() : texts.serialTwice(fault->number);
}

// With choices given, membership in them is the only test; the flow, the stock and the IMEI digits
// are not looked at.
std::vector<std::string> SerialPickerModel::warnings(const AppLocalizations& texts) const {
  if (!choices_) return serialWarnings(texts, typed_, inStock_, flow_);
  std::vector<std::string> warnings;
  for (const auto& number : typed_)
    if (!holds(*choices_, number)) warnings.push_back(texts.serialNotInStock(number));
  return warnings;
}

bool SerialPickerModel::offersChips() const {
  return choices_.has_value() || flow_ == SerialFlow::out;
}

// Choices that are present but empty still win over the stock. The reference points into a member,
// so it must not be kept across setInStock() when there are no choices.
const std::vector<std::string>& SerialPickerModel::candidates() const {
  return choices_ ? *choices_ : inStock_;
}

std::string SerialPickerModel::chipsHeading(const AppLocalizations& texts) const {
  // A typed number keeps the tap heading even when every candidate is typed already.
  return candidates().empty() && typed_.empty() ? texts.serialsNoneInStock()
                                                : texts.serialsInStockTap();
}

// The limit counts the chips and not the candidates looked at: of 250 candidates with the first
// 100 typed, the other 150 are all offered.
std::vector<std::string> SerialPickerModel::chips() const {
  std::vector<std::string> chips;
  for (const auto& number : candidates()) {
    if (chips.size() == kMaxChips) break;
    if (!holds(typed_, number)) chips.push_back(number);
  }
  return chips;
}

// White space at the end is cut before the number goes on its own line: "A1\n\n" and "B2" give
// "A1\nB2". A blank text becomes just the number.
std::string SerialPickerModel::textWith(const std::string& number) const {
  const auto end = text_.find_last_not_of(" \t\r\n\f\v");
  if (end == std::string::npos) return number;
  return text_.substr(0, end + 1) + "\n" + number;
}

// Only a number that is too long or repeated holds the list back; warnings do not, and neither
// does a count that differs from the pieces.
std::optional<std::vector<std::string>> SerialPickerModel::done() const {
  if (firstFault(typed_)) return std::nullopt;
  return typed_;
}

}  // namespace morvane
