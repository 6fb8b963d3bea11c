// The dated operations and the payload key that holds each one's date. Year-month-day texts
// order as dates, so the test is a plain text comparison.
#include "domain/period/closed_period.h"

#include "core/time/business_date.h"
#include "core/time/date_time.h"

namespace morvane {

namespace {

std::optional<std::string_view> dateKey(std::string_view entity, std::string_view opType) {
  if (entity == "invoice") {
    if (opType == "finalize" || opType == "edit") return "invoice_date";
    return std::nullopt;
  }
  if (opType != "create") return std::nullopt;
  if (entity == "payment" || entity == "expense" || entity == "staff_payment") return "paid_on";
  if (entity == "money_movement") return "moved_on";
  if (entity == "stock_transfer") return "transfer_date";
  if (entity == "container_return") return "returned_on";
  if (entity == "stock_adjustment") return "occurred_at";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ClosedPeriod::dateOf(std::string_view entity, std::string_view opType,
                                                const nlohmann::ordered_json& payload) {
  const std::optional<std::string_view> key = dateKey(entity, opType);
  if (!key || !payload.is_object()) return std::nullopt;
  const auto it = payload.find(std::string(*key));
  if (it == payload.end() || !it->is_string()) return std::nullopt;
  const std::string& value = it->get_ref<const std::string&>();
  if (value.empty()) return std::nullopt;
  if (*key == "occurred_at") {
    // A timestamp files under its day in India. One that does not read as a moment is judged
    // by its leading date rather than let through.
    if (const std::optional<DateTime> at = DateTime::parseIso(value)) {
      return BusinessDate::of(*at);
    }
  }
  return value.substr(0, 10);
}

bool ClosedPeriod::refuses(std::string_view entity, std::string_view opType,
                           const nlohmann::ordered_json& payload,
                           const std::optional<std::string>& closedUntil) {
  if (!closedUntil) return false;
  const std::optional<std::string> date = dateOf(entity, opType, payload);
  return date && *date <= *closedUntil;
}

}  // namespace morvane
