// The base of every failure the system raises. Each carries the system's error code
// (for example "integer_overflow" or "period_closed"), by which the screens choose the
// text they show; the message is for the error log and developers only.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace morvane {

class MorvaneError : public std::runtime_error {
 public:
  MorvaneError(std::string code, const std::string& message,
               std::map<std::string, std::string> details = {})
      : std::runtime_error(message), code_(std::move(code)), details_(std::move(details)) {}

  const std::string& code() const { return code_; }
  // Named values that a screen may put into its text (a date, a list of names).
  const std::map<std::string, std::string>& details() const { return details_; }

 private:
  std::string code_;
  std::map<std::string, std::string> details_;
};

// Input that breaks a rule the user can mend; messageKey names the text to show.
class ValidationError : public MorvaneError {
 public:
  explicit ValidationError(std::string messageKey, const std::string& message = {})
      : MorvaneError("validation", message.empty() ? messageKey : message,
                     {{"message_key", messageKey}}),
        messageKey_(std::move(messageKey)) {}
  const std::string& messageKey() const { return messageKey_; }

 private:
  std::string messageKey_;
};

// An integer result of money or quantity arithmetic left +-(2^53 - 1).
class IntegerOverflow : public MorvaneError {
 public:
  explicit IntegerOverflow(const std::string& what = "integer_overflow")
      : MorvaneError("integer_overflow", what) {}
};

}  // namespace morvane
