// The failure of reading a stored ledger or payment code that names no member. Stored rows
// only ever hold the system's own codes, so this marks a corrupt row or a programming slip;
// readers never fall back to a default member.
#pragma once

#include "core/errors/morvane_error.h"

namespace morvane {

class UnknownPostingCode : public MorvaneError {
 public:
  UnknownPostingCode() : MorvaneError("no_element", "No element") {}
};

}  // namespace morvane
