// One importable field of a product or party sheet: the key under which the row checks
// find its cell and the normalised heading words that name it. The two field lists are
// constants of the import rules; their order is the order headings are tried in.
#pragma once

#include <string_view>
#include <vector>

namespace morvane {

struct ImportField {
  std::string_view key;
  std::vector<std::string_view> headers;  // already normalised: lower case, no punctuation
  bool required = false;                  // true only for "name"
  bool operator==(const ImportField&) const = default;
};

}  // namespace morvane
