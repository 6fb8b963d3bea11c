// The failure of a server request: the answer's status (0 when the server could not be
// reached or did not answer in time), the server's message or the client's own text, and
// the server's messages per field in the server's order. The screens read it by its code
// "api_exception" and its details "status" and "field_errors", so those stay in step.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/errors/morvane_error.h"

namespace morvane {

// Field name to its messages, in the order the server sent the fields.
using FieldErrors = std::vector<std::pair<std::string, std::vector<std::string>>>;

class ApiException : public MorvaneError {
 public:
  static constexpr const char* kNoConnectionMessage = "No internet connection.";

  ApiException(int statusCode, std::string message, FieldErrors errors = {});

  // Status 0, "No internet connection.", no field errors.
  static ApiException noConnection();

  int statusCode() const { return statusCode_; }
  const std::string& message() const { return message_; }
  const FieldErrors& errors() const { return errors_; }

  // "ApiException(<status>, <message>)".
  std::string toString() const;

 private:
  int statusCode_;
  std::string message_;
  FieldErrors errors_;
};

// An answer whose shape the client cannot read: a non-2xx answer whose "message" is not
// text or whose "errors" is not an object of lists, or a successful answer that lacks a
// key the caller needs. Not a server failure: it points at a mismatch of versions.
class ApiTypeError : public MorvaneError {
 public:
  explicit ApiTypeError(const std::string& message) : MorvaneError("type_error", message) {}
};

}  // namespace morvane
