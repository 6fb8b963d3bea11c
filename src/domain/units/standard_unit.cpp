// The standard unit list as data.
#include "domain/units/standard_unit.h"

namespace morvane {

// Holds the fixed unit list as one shared table that callers read by reference. Row order is the
// order of the picker, so moving a row changes what people see.
const std::vector<StandardUnit>& standardUnits() {
  // Built on the first call and kept until the program ends. Codes are not unique: day, hour and
  // service share "OTH", so a code cannot be turned back into one unit.
  static const std::vector<StandardUnit> units = {
      {"bag", "Bags", "BAG"},         {"btl", "Bottles", "BTL"},       {"box", "Box", "BOX"},
      {"bdl", "Bundles", "BDL"},      {"can", "Cans", "CAN"},          {"ctn", "Cartons", "CTN"},
      {"mtq", "Cubic metres", "CBM"}, {"day", "Days", "OTH"},          {"dozen", "Dozens", "DOZ"},
      {"g", "Grams", "GMS"},          {"hour", "Hours", "OTH"},        {"kg", "Kilograms", "KGS"},
      {"km", "Kilometres", "KME"},    {"l", "Litres", "LTR"},          {"m", "Metres", "MTR"},
      {"ml", "Millilitres", "MLT"},   {"nos", "Numbers", "NOS"},       {"pack", "Packs", "PAC"},
      {"pair", "Pairs", "PRS"},       {"pcs", "Pieces", "PCS"},        {"qtl", "Quintal", "QTL"},
      {"roll", "Rolls", "ROL"},       {"service", "Service", "OTH"},   {"set", "Sets", "SET"},
      {"sqft", "Square feet", "SQF"}, {"sqm", "Square metres", "SQM"}, {"tab", "Tablets", "TBS"},
      {"ton", "Tonnes", "TON"},       {"unit", "Units", "UNT"},
  };
  return units;
}

}  // namespace morvane
