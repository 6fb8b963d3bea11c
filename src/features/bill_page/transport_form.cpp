/*
 * Turns a saved transport into editable texts and back. The constructor fills the texts, with
 * empty text for a missing value, and done() checks the vehicle and the distance before building a
 * new Transport from them. Blank texts become missing values again, so clearing a box removes what
 * was saved.
 */
#include "features/bill_page/transport_form.h"

#include <algorithm>
#include <cctype>

#include "data/repositories/billing/trimmed.h"
#include "domain/billing/calendar_day.h"

namespace morvane {

namespace {

std::optional<std::string> unlessBlank(const std::string& text) {
  auto value = trimmed(text);
  if (value.empty()) return std::nullopt;
  return value;
}

// A whole number of km from 0 to the limit, digits only.
std::optional<std::int64_t> readKm(const std::string& text) {
  // The length check comes first and keeps stoll within range. "04000" reads as 4000, while "4001"
  // is over the limit and "12.5" fails on the point.
  if (text.empty() || text.size() > 5) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  const auto km = std::stoll(text);
  if (km > TransportForm::kMaxKm) return std::nullopt;
  return km;
}

}  // namespace

TransportForm::TransportForm(const Transport& current)
    : transporter(current.transporter.value_or("")),
      vehicle(current.vehicleNo.value_or("")),
      lrNo(current.lrNo.value_or("")),
      lrDate(current.lrDate),
      mode(current.mode),
      km(current.distanceKm ? std::to_string(*current.distanceKm) : "") {}

// Old messages are dropped first and both checks run before the return, so two bad boxes are
// reported together.
std::optional<Transport> TransportForm::done(const AppLocalizations& texts) {
  vehicleError.reset();
  kmError.reset();
  if (!Transport::validVehicle(vehicle)) vehicleError = texts.vehicleNoInvalid();
  const std::string kmText = trimmed(km);
  const auto distance = readKm(kmText);
  // An empty distance is allowed; readKm gives nothing for it as well, so the text itself tells
  // blank from unreadable.
  if (!kmText.empty() && !distance) kmError = texts.distanceInvalid();
  if (vehicleError || kmError) return std::nullopt;

  Transport result;
  result.transporter = unlessBlank(transporter);
  result.vehicleNo = unlessBlank(vehicle);
  // "mh12 ab 1234" is kept as "MH12 AB 1234"; inner spaces stay.
  if (result.vehicleNo) {
    std::transform(result.vehicleNo->begin(), result.vehicleNo->end(), result.vehicleNo->begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  result.lrNo = unlessBlank(lrNo);
  result.lrDate = lrDate;
  result.mode = mode;
  result.distanceKm = distance;
  return result;
}

std::string TransportForm::lrDateText(const AppLocalizations& texts) const {
  return lrDate ? CalendarDay::dayMonthYear(*lrDate) : texts.lrDate();
}

std::string TransportForm::summary(const AppLocalizations& texts, const Transport& transport) {
  if (transport.isEmpty()) return texts.transportAdd();
  std::string line;
  for (const auto& [label, text] : transport.printed()) {
    if (!line.empty()) line += " · ";
    line += text;
  }
  return line;
}

}  // namespace morvane
