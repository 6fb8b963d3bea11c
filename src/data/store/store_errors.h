// The failures that applying an operation raises on its own account: a payload value
// of the wrong JSON type, a date-time text that does not read, and a row an operation
// requires but does not find. Each rolls back the whole recording or pulled page.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

// A required payload key missing or null, or any key of another JSON type than asked.
class PayloadTypeError : public MorvaneError {
 public:
  explicit PayloadTypeError(const std::string& message) : MorvaneError("type_error", message) {}
};

// A text that must be an ISO 8601 date-time and is not.
class PayloadFormatError : public MorvaneError {
 public:
  explicit PayloadFormatError(const std::string& message) : MorvaneError("format_error", message) {}
};

// A stored row that the operation needs (a bill to read back, a payment to cancel).
class MissingRowError : public MorvaneError {
 public:
  explicit MissingRowError(const std::string& message) : MorvaneError("no_row", message) {}
};

}  // namespace morvane
