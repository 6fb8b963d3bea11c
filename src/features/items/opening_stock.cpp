/*
 * Turns the typed opening stock into the values to be saved, in thousandths of the stock unit. The
 * texts stay as typed and are parsed on each call, for the notes and errors as well as for values.
 * wayOf picks which texts count, and values reads those alone, so text left in the fields of
 * another way is ignored. The checks should pass before values is called, since it drops or zeroes
 * much of what it cannot read.
 */
#include "features/items/opening_stock.h"

#include "domain/batches/batch_rules.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"
#include "features/invoices/serial_picker_model.h"

namespace morvane {

namespace {
SerialPickerModel serialsOf(const std::string& text) {
  SerialPickerModel model({}, SerialFlow::into);
  model.setText(text);
  return model;
}

// A quantity per base unit in stock thousandths; none for empty or unreadable text.
std::optional<std::int64_t> stockMilliOf(const std::string& text, const ProductUnits& units) {
  const auto qty = Quantity::parseMilli(text);
  if (!qty) return std::nullopt;
  // For a base unit of 12 pieces, size 12000, the text "2" parses to 2000 and becomes 24000.
  return UnitConversion::stockQty(*qty, units.baseSizeMilli());
}
}  // namespace

OpeningWay OpeningStock::wayOf(bool trackBatches, bool trackSerials, bool isProduct) {
  if (trackBatches) return OpeningWay::batches;
  if (trackSerials && isProduct) return OpeningWay::serials;
  return OpeningWay::quantity;
}

std::vector<CountLevel> OpeningStock::countLevelsFor(const ProductUnits& units,
                                                     const ProductSettings& settings) {
  std::vector<CountLevel> own;
  const int n = units.levels();
  // Largest unit first, as MixedQty fills greedily from the front. Three levels imply that the
  // secondary unit and its rate are set, as both are dereferenced unchecked.
  if (n >= 2) own.push_back({units.base, units.baseSizeMilli()});
  if (n == 3) own.push_back({*units.secondary, *units.secondaryRateMilli});
  own.push_back({units.stockUnit(), 1000});
  auto levels = countLevelsOf(own, units.stockUnit(), settings.conversions(), settings.units());
  if (levels.size() < 2) return {};
  return levels;
}

MixedQty* OpeningStock::mixedFor(const std::vector<CountLevel>& levels) {
  if (levels.size() < 2) {
    mixed_.reset();
    mixedLevels_.clear();
    return nullptr;
  }
  if (!mixed_ || levels != mixedLevels_) {
    // This destroys the old entry, so a row still bound to it must be dropped by then.
    mixed_ = std::make_unique<MixedQty>(levels);
    mixedLevels_ = levels;
  }
  return mixed_.get();
}

std::string OpeningStock::serialsNote(const AppLocalizations& texts) const {
  const auto model = serialsOf(serialsText);
  std::string note = model.counter(texts);
  for (const auto& warning : serialWarnings(texts, model.typed(), {}, SerialFlow::into))
    note += " · " + warning;
  return note;
}

std::optional<std::string> OpeningStock::serialsError(const AppLocalizations& texts) const {
  return serialsOf(serialsText).error(texts);
}

std::vector<std::string> OpeningStock::serials() const { return serialsOf(serialsText).typed(); }

std::optional<std::string> OpeningStock::qtyError(const AppLocalizations& texts,
                                                  const std::string& text) {
  // Tests whether a quantity was parsed, not its value, so "0" passes.
  if (text::trim(text).empty() || Quantity::parseMilli(text)) return std::nullopt;
  return texts.invalidQuantity();
}

std::optional<std::string> OpeningStock::expiryError(const AppLocalizations& texts,
                                                     const std::string& text) {
  if (text::trim(text).empty() || BatchRules::expiryFromMonth(text)) return std::nullopt;
  return texts.invalidExpiry();
}

std::optional<OpeningValues> OpeningStock::values(OpeningWay way, const ProductUnits& units,
                                                  const ProductSettings& settings) const {
  OpeningValues out;
  switch (way) {
    case OpeningWay::batches:
      for (const auto& row : batchRows) {
        const std::string number = text::trim(row.number);
        const auto qty = stockMilliOf(row.qty, units);
        // A row without a number or with no quantity above zero is left out without an error, so a
        // blank row does not block the save.
        if (number.empty() || !qty || *qty == 0) continue;
        out.batches.push_back({number, BatchRules::expiryFromMonth(row.expiry), *qty});
      }
      return out;
    case OpeningWay::serials:
      out.serials = serials();
      // Each serial is one whole piece: three serials make 3000.
      out.stockMilli = static_cast<std::int64_t>(out.serials.size()) * 1000;
      return out;
    case OpeningWay::quantity:
      if (const auto levels = countLevelsFor(units, settings); !levels.empty()) {
        // Counts typed for other levels are not this product's.
        if (!mixed_ || levels != mixedLevels_) return out;
        const auto milli = mixed_->stockMilli();
        // Unreadable counts stop the save here, while the single field below falls back to 0.
        if (!milli) return std::nullopt;
        out.stockMilli = *milli;
      } else {
        out.stockMilli = stockMilliOf(qtyText, units).value_or(0);
      }
      return out;
  }
  return out;
}

}  // namespace morvane
