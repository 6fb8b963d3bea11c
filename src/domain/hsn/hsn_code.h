// One code of the HSN/SAC list and one search result over it. HsnIndex makes these from
// the shipped asset; the product form, the code search dialog and the product import
// show them. Both are immutable values.
#pragma once

#include <string>

namespace morvane {

struct HsnCode {
  std::string hsnSac;       // the code text, digits as listed ("10063020")
  std::string description;  // the official description
  std::string keywords;     // further search words, or empty
  bool isService = false;   // a SAC code (kind "S") rather than an HSN code

  bool operator==(const HsnCode&) const = default;
};

struct HsnMatch {
  HsnCode code;
  bool fromShop = false;  // a product of the shop with a similar name has this code
  bool usual = false;     // suggested by the everyday-word table

  bool operator==(const HsnMatch&) const = default;
};

// The code grouped for reading: the first four digits, then pairs, one blank between
// groups ("1006 30 10"); four digits or fewer stay whole; an odd last digit stands alone.
std::string spaced(const HsnCode& code);

}  // namespace morvane
