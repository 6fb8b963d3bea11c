// The one test the party pages make of a list of right names: does it hold any of the
// names asked for. Visible rights decide what is listed, edit rights what may change.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace morvane {

inline bool holdsAnyRight(const std::vector<std::string>& rights,
                          std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) {
    return std::find(rights.begin(), rights.end(), name) != rights.end();
  });
}

}  // namespace morvane
