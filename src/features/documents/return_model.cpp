/*
 * Keeps the chosen quantities and serial numbers by line id and works out the preview, the check
 * and the request from them when asked, so no stored total can go stale. Quantities change through
 * set(), which holds them between 0 and left(). A line without an entry counts as 0.
 */
#include "features/documents/return_model.h"

#include <algorithm>
#include <utility>

#include "core/money/int_math.h"
#include "data/local/values/json_text.h"
#include "domain/tax/gst_mode.h"
#include "domain/tax/place_of_supply.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

namespace {

// serials() returns this by reference for a line without a choice, so it has to outlive the call.
const std::vector<std::string> kNoSerials;

std::optional<std::string_view> view(const std::optional<std::string>& v) {
  return v ? std::optional<std::string_view>(*v) : std::nullopt;
}

}  // namespace

// Reads by position, so the date must begin year-month. Text that is too short or has no digits
// there throws, which late() catches.
std::string creditNoteDeadline(const std::string& billDate) {
  const int year = std::stoi(billDate.substr(0, 4));
  const int month = std::stoi(billDate.substr(5, 2));
  return std::to_string(month <= 3 ? year : year + 1) + "-11-30";
}

ReturnModel::ReturnModel(BillDetail bill, std::map<std::string, Returnable> returnable)
    : bill_(std::move(bill)), returnable_(std::move(returnable)) {}

bool ReturnModel::late(const std::string& today) const {
  try {
    // Comparing text gives date order because both sides are zero-padded year-month-day. The
    // deadline day itself is not late.
    return today > creditNoteDeadline(bill_.summary.invoice.invoiceDate);
  } catch (const std::exception&) {
    return false;  // a stored date that does not read warns of nothing
  }
}

std::int64_t ReturnModel::left(const InvoiceLine& line) const {
  const auto it = returnable_.find(line.id);
  if (it == returnable_.end()) return 0;
  return std::max<std::int64_t>(0, it->second.soldMilli - it->second.returnedMilli);
}

bool ReturnModel::nothingLeft() const {
  return std::all_of(bill_.lines.begin(), bill_.lines.end(),
                     [&](const InvoiceLine& l) { return left(l) <= 0; });
}

std::int64_t ReturnModel::quantity(const InvoiceLine& line) const {
  const auto it = quantities_.find(line.id);
  return it == quantities_.end() ? 0 : it->second;
}

void ReturnModel::set(const InvoiceLine& line, std::int64_t quantity) {
  // left() is at least 0, which keeps the bounds of the clamp in order.
  quantities_[line.id] = std::clamp<std::int64_t>(quantity, 0, left(line));
}

void ReturnModel::more(const InvoiceLine& line) { set(line, quantity(line) + 1000); }

void ReturnModel::less(const InvoiceLine& line) {
  // Drops to the whole unit below first: 2500 goes to 2000, then 1000. From 0 the step gives
  // -1000, which set() turns into 0.
  const std::int64_t q = quantity(line);
  set(line, q % 1000 != 0 ? q - q % 1000 : q - 1000);
}

void ReturnModel::all(const InvoiceLine& line) { set(line, left(line)); }

void ReturnModel::pickSerials(const InvoiceLine& line, std::vector<std::string> serials) {
  const std::int64_t count = static_cast<std::int64_t>(serials.size());
  serials_[line.id] = std::move(serials);
  if (line.unitSizeMilli < 1) return;
  // Pieces times 1000000, so that dividing by thousandths of a piece per unit leaves thousandths
  // of the unit. With a unit size of 12000, 24 numbers give 2000 (two units); 5 numbers do not
  // divide evenly and leave the quantity alone.
  const std::int64_t pieces = count * 1000000;
  if (pieces % line.unitSizeMilli == 0) set(line, pieces / line.unitSizeMilli);
}

const std::vector<std::string>& ReturnModel::serials(const InvoiceLine& line) const {
  const auto it = serials_.find(line.id);
  return it == serials_.end() ? kNoSerials : it->second;
}

std::optional<InvoiceResult> ReturnModel::preview() const {
  std::vector<LineInput> inputs;
  for (const InvoiceLine& line : bill_.lines) {
    const std::int64_t q = quantity(line);
    if (q < 1) continue;
    LineInput in;
    in.qtyMilli = q;
    in.unitPricePaise = line.unitPricePaise;
    in.taxRateBp = line.taxRateBp;
    in.priceIncludesTax = line.priceIncludesTax;
    // The discount comes back in proportion: 500 paise on 10000 sold, with 3000 returned, gives
    // 150.
    in.discountPaise =
        line.qtyMilli < 1 || line.discountPaise < 1
            ? 0
            : IntMath::divHalfUpBig(IntMath::product(line.discountPaise, q), line.qtyMilli);
    inputs.push_back(in);
  }
  if (inputs.empty()) return std::nullopt;
  const Invoice& inv = bill_.summary.invoice;
  GstMode mode = GstMode::none;
  // Tax charged on the bill decides first; the shop's mode counts only for a bill without tax.
  if (inv.cgstPaise + inv.sgstPaise + inv.igstPaise >= 1) {
    mode = GstMode::regular;
  } else {
    try {
      mode = GstMode::from(bill_.shop.gstMode);
    } catch (const UnknownGstMode&) {
      mode = GstMode::none;
    }
  }
  const bool interState =
      PlaceOfSupply::isInterState(view(inv.placeOfSupply), view(bill_.shop.stateCode));
  return TaxCalculator::calculate(mode, interState, inputs);
}

std::int64_t ReturnModel::total() const {
  const auto result = preview();
  return result ? result->totalPaise : 0;
}

std::optional<std::string> ReturnModel::problem(const AppLocalizations& t) const {
  for (const InvoiceLine& line : bill_.lines) {
    const std::int64_t q = quantity(line);
    if (q <= 0 || BillingRepository::serialsOfLine(line).empty()) continue;
    // Turns the line's units back into pieces, the reverse of pickSerials(), to compare with the
    // numbers picked.
    const std::int64_t pieces = UnitConversion::stockQty(q, line.unitSizeMilli) / 1000;
    if (pieces != static_cast<std::int64_t>(serials(line).size()))
      return t.serialsCountMismatch(line.name, pieces);
  }
  return std::nullopt;
}

ReturnRequest ReturnModel::request(const std::string& reason, bool moneyBackNow,
                                   const std::string& mode,
                                   const std::optional<std::string>& accountId) const {
  ReturnRequest r;
  r.billId = bill_.summary.invoice.id;
  for (const InvoiceLine& line : bill_.lines) {
    const std::int64_t q = quantity(line);
    if (q <= 0) continue;
    r.quantities[line.id] = q;
    if (q >= 1 && !serials(line).empty()) r.serials[line.id] = serials(line);
  }
  std::string notes = json_text::trimmed(reason);
  if (!notes.empty()) r.notes = std::move(notes);
  if (!hasParty() || moneyBackNow) {
    r.accountId = accountId;
    r.mode = mode;
  }
  return r;
}

}  // namespace morvane
