// ASCII-only lower-casing, independent of the computer's locale.
#include "domain/ids/id_text.h"

namespace morvane {

std::string lowerId(std::string_view id) {
  std::string out(id);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace morvane
