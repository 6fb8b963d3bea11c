// Builds the failure's details the way the screens read them: "status" in decimal and
// "field_errors" as a JSON object of lists, left out when there are none.
#include "data/remote/api_exception.h"

#include <map>

#include <nlohmann/json.hpp>

namespace morvane {
namespace {

std::map<std::string, std::string> detailsOf(int statusCode, const FieldErrors& errors) {
  std::map<std::string, std::string> details{{"status", std::to_string(statusCode)}};
  if (!errors.empty()) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& [field, messages] : errors) fields[field] = messages;
    details["field_errors"] = fields.dump();
  }
  return details;
}

}  // namespace

ApiException::ApiException(int statusCode, std::string message, FieldErrors errors)
    : MorvaneError("api_exception", message, detailsOf(statusCode, errors)),
      statusCode_(statusCode),
      message_(std::move(message)),
      errors_(std::move(errors)) {}

ApiException ApiException::noConnection() { return ApiException(0, kNoConnectionMessage); }

std::string ApiException::toString() const {
  return "ApiException(" + std::to_string(statusCode_) + ", " + message_ + ")";
}

}  // namespace morvane
