// The failure of a pure rule that was handed an argument it cannot take (a unit size out of
// range, a quantity too large for its unit, an in-store number of more than nine digits).
// These are programming or data errors; the screens check their input before calling.
#pragma once

#include <cstdint>
#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class RuleArgumentError : public MorvaneError {
 public:
  RuleArgumentError(std::string argumentName, std::string reason, std::int64_t value)
      : MorvaneError(
            "argument_error",
            "Invalid argument(s) (" + argumentName + "): " + reason + ": " + std::to_string(value),
            {{"name", argumentName}, {"value", std::to_string(value)}}),
        argumentName_(std::move(argumentName)),
        reason_(std::move(reason)),
        value_(value) {}

  const std::string& argumentName() const { return argumentName_; }
  const std::string& reason() const { return reason_; }
  std::int64_t value() const { return value_; }

 private:
  std::string argumentName_;
  std::string reason_;
  std::int64_t value_;
};

}  // namespace morvane
