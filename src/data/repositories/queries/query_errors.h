// The failures of the query layer's own checks: a place scope that is not a firm where
// one is needed, or an argument of a kind a statement cannot bind. Database failures
// reach callers as the database layer's own errors.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class QueryArgumentError : public MorvaneError {
 public:
  explicit QueryArgumentError(const std::string& message)
      : MorvaneError("argument_error", message) {}
};

}  // namespace morvane
