// Everyday conversions come from EverydayUnits by the standard name of each unit; a name
// is offered once, so a product with its own "doz" unit is not offered "dozen" again.
#include "features/bill_page/unit_choices.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/money/int_math.h"
#include "data/repositories/queries/product_line.h"
#include "domain/units/everyday_units.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"

namespace morvane {

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The one place that spells ids, so a row's unit and the choice it came from compare equal as
// text. Size 12000 with unit "dozen" gives "u:12000:dozen", and a product's own unit of size 1000
// gives "u:1000:".
std::string idOf(std::int64_t sizeMilli, const std::optional<std::string>& unit,
                 std::optional<std::int64_t> per, const std::optional<std::string>& shown) {
  if (per)
    return "s:" + std::to_string(sizeMilli) + ":" + std::to_string(*per) + ":" + shown.value_or("");
  return "u:" + std::to_string(sizeMilli) + ":" + unit.value_or("");
}

}  // namespace

std::string UnitChoice::id() const { return idOf(sizeMilli, unit, per, label); }

std::vector<UnitChoice> UnitChoices::of(const Item& item) {
  const auto units = ProductLine(item).units();
  std::vector<UnitChoice> out;
  std::set<std::string> taken;
  // All own names must be taken before the second loop starts, or an everyday offer from the first
  // unit could repeat the name of a later own unit.
  for (const auto& u : units) {
    out.push_back(UnitChoice{u.name, u.sizeMilli});
    taken.insert(EverydayUnits::standard(u.name).value_or(lower(u.name)));
  }
  for (const auto& u : units) {
    const auto standard = EverydayUnits::standard(u.name);
    if (!standard) continue;
    for (const auto& offer : EverydayUnits::offersFor(*standard)) {
      // The insert both tests and claims the name, so when two units offer the same one the
      // earlier unit's conversion stays.
      if (!taken.insert(offer.unit).second) continue;
      // A multiple grows the size: 1000 times 12 is 12000. A fraction keeps the unit's size and
      // records in `per` how many make one.
      if (offer.times) {
        out.push_back(UnitChoice{offer.unit, IntMath::mul(u.sizeMilli, *offer.times), offer.unit});
      } else if (offer.per) {
        out.push_back(UnitChoice{offer.unit, u.sizeMilli, std::nullopt, *offer.per});
      }
    }
  }
  return out;
}

std::string UnitChoices::unitId(const BillRow& row) {
  return idOf(row.unitSizeMilli, row.unit, row.shownPer, row.shownUnit);
}

bool UnitChoices::pick(BillRow& row, const std::vector<UnitChoice>& choices, const std::string& id,
                       const RowContext& context) {
  const auto it = std::find_if(choices.begin(), choices.end(),
                               [&](const UnitChoice& c) { return c.id() == id; });
  if (it == choices.end()) return false;
  std::int64_t qty = Quantity::parseMilli(row.qtyCell).value_or(row.qtyMilli);
  row.unitSizeMilli = it->sizeMilli;
  row.unit = it->unit;
  row.shownUnit = it->per ? std::optional<std::string>(it->label) : std::nullopt;
  row.shownPer = it->per;
  // The box counts fractions here, while qtyMilli counts the unit they are parts of.
  if (it->per) qty = EverydayUnits::lineQty(qty, *it->per);
  row.qtyMilli = qty;
  // Comes last so that the row is refreshed with its new unit and quantity.
  RowRules::refresh(row, context);
  return true;
}

std::int64_t UnitChoices::perRowUnit(const RecentPrice& line, const BillRow& row) {
  // A size below 1 cannot be divided by, so the price is passed on unchanged. Otherwise 1200 paise
  // for a size of 12000 becomes 1200 x 1000 / 12000 = 100 for a row unit of 1000.
  if (line.unitSizeMilli < 1) return line.pricePaise;
  return mulDivRoundAway(line.pricePaise, row.unitSizeMilli, line.unitSizeMilli);
}

std::int64_t UnitChoices::ownPrice(const BillRow& row) {
  std::int64_t base = 1000;
  if (row.item && row.item->item.baseUnit && row.item->item.baseSizeMilli.value_or(0) >= 1)
    base = *row.item->item.baseSizeMilli;
  // Equal sizes need no conversion, and a row size below 1 cannot be divided by. With base 1000,
  // 12006 paise for a size of 12000 is 1000.5, kept as 1001.
  if (base == row.unitSizeMilli || row.unitSizeMilli < 1) return row.pricePaise;
  return IntMath::divHalfUpBig(IntMath::product(base, row.pricePaise), row.unitSizeMilli);
}

}  // namespace morvane
