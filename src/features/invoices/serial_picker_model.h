// What the serial picker decides: the typed list of numbers (split and normalised as the
// serial rules store them), its checks, the counter line, the warnings about numbers in
// or out of stock and bad IMEI check digits, and the in-stock numbers offered as chips.
// serialsText and serialWarnings also serve the bill rows and the checks before saving.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"

namespace morvane {

// The direction of the pieces on a line: into stock (purchases, returns from customers,
// stock added) or out of it (sales, stock removed).
enum class SerialFlow { into, out };

// "IMEI a, b" when every number is a valid IMEI, else "S/N a, b"; numbers is not empty.
std::string serialsText(const AppLocalizations& texts, const std::vector<std::string>& numbers);
// The text of a line's serial-number button: serialsText of the numbers, or
// "Serial / IMEI: Numbers not entered" without any.
std::string serialsButtonText(const AppLocalizations& texts,
                              const std::vector<std::string>& numbers);
// Per number in list order: the stock warning for the flow, then a bad IMEI check digit.
std::vector<std::string> serialWarnings(const AppLocalizations& texts,
                                        const std::vector<std::string>& numbers,
                                        const std::vector<std::string>& inStock, SerialFlow flow);

class SerialPickerModel {
 public:
  static constexpr std::size_t kMaxLength = 40;  // characters of one number
  static constexpr std::size_t kMaxChips = 200;

  SerialPickerModel(std::vector<std::string> current, SerialFlow flow,
                    std::optional<std::vector<std::string>> choices = std::nullopt,
                    std::optional<std::int64_t> pieces = std::nullopt);

  // The field's first text: the current numbers, one per line.
  std::string initialText() const;
  void setText(std::string text);
  const std::string& text() const { return text_; }
  // The numbers of the field, split and normalised, order and repeats kept.
  const std::vector<std::string>& typed() const { return typed_; }
  // The item's numbers in stock; empty while they load or when they fail.
  void setInStock(std::vector<std::string> numbers) { inStock_ = std::move(numbers); }

  // "2 numbers", or "2 / 3" with pieces.
  std::string counter(const AppLocalizations& texts) const;
  // The message of the first number that is too long or typed twice; none when all pass.
  std::optional<std::string> error(const AppLocalizations& texts) const;
  std::vector<std::string> warnings(const AppLocalizations& texts) const;

  // Whether numbers can be tapped in: with choices, or for pieces leaving stock.
  bool offersChips() const;
  std::string chipsHeading(const AppLocalizations& texts) const;
  // The first 200 candidates not typed yet, in the candidates' order.
  std::vector<std::string> chips() const;
  // The field's text after tapping the number in.
  std::string textWith(const std::string& number) const;

  // The typed list when the field passes its checks, else none.
  std::optional<std::vector<std::string>> done() const;

 private:
  const std::vector<std::string>& candidates() const;

  std::vector<std::string> current_;
  SerialFlow flow_;
  std::optional<std::vector<std::string>> choices_;
  std::optional<std::int64_t> pieces_;
  std::string text_;
  std::vector<std::string> typed_;
  std::vector<std::string> inStock_;
};

}  // namespace morvane
