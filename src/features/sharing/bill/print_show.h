// Whether an optional part of a printed bill prints: the print setup's show switch for the
// key, the rules that a GST-registered shop cannot switch off, and the defaults of each
// design for a key never set. Read by the bill facts of every bill renderer and by the
// print-layout settings screen, so both agree on what a bill shows.
#pragma once

#include <string_view>

#include "domain/printing/print_setup.h"
#include "domain/printing/show_switches.h"

namespace morvane {

class PrintShow {
 public:
  // show is the thermal map on a thermal roll, else the regular one. A switch stored with a
  // value that is not a boolean counts as never set.
  static bool on(std::string_view key, const ShowSwitches& show, RegularDesign regular,
                 bool gstShop, ThermalDesign thermalDesign, bool thermal);
  static bool defaultFor(std::string_view key, RegularDesign regular, ThermalDesign thermalDesign,
                         bool thermal);
};

}  // namespace morvane
