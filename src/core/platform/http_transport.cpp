// Header lookup on responses; HTTP header names are case-insensitive.
#include "core/platform/http_transport.h"

#include <algorithm>
#include <cctype>

namespace morvane {

std::optional<std::string> HttpResponse::header(const std::string& name) const {
  const auto sameName = [&name](const HttpHeader& h) {
    // Comparing with both ends given makes names of different length unequal, so "Content" does
    // not match "Content-Type". The unsigned parameters matter because std::tolower is undefined
    // for negative values other than EOF.
    return std::equal(
        h.name.begin(), h.name.end(), name.begin(), name.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
  };
  const auto found = std::find_if(headers.begin(), headers.end(), sameName);
  if (found == headers.end()) return std::nullopt;
  return found->value;
}

}  // namespace morvane
