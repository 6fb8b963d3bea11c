// The failure of an import cell parser that cannot read its cell. The row checks catch
// exactly this type and turn it into the row's "not a number" problem; every other
// failure passes through them.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class ImportFormatError : public MorvaneError {
 public:
  explicit ImportFormatError(const std::string& message) : MorvaneError("import_format", message) {}
};

}  // namespace morvane
