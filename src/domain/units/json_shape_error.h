// The failure of reading a stored JSON value whose shape is not the one written: a list
// where an object is needed, a missing required key, text where an integer belongs.
// Readers throw it before making any value, so nothing half-read is ever used.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class JsonShapeError : public MorvaneError {
 public:
  explicit JsonShapeError(const std::string& message) : MorvaneError("json_shape", message) {}
};

}  // namespace morvane
