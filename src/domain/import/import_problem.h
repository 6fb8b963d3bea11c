// Why a checked sheet row cannot be imported (problems) and what the user should look at
// although it can (notes), each with the key of the text the import screen shows. The
// enumeration order is fixed: screens and stored results refer to it.
#pragma once

#include <string_view>

namespace morvane {

enum class ImportProblem {
  noName,
  nameTwice,
  badNumber,
  badGstin,
  gstinState,
  unknownGst,
  barcodeTwice,
  barcodeTaken,
  badPhone,
  badPincode,
  unknownState,
  badRate,
  unitWithoutRate,
  badExpiry,
  serialTwice,
  stockAndSerials,
  batchesAndSerials,
};

enum class ImportNote { badImei, existingStockLeftOut, hsnFilled };

// The localization key of the text shown for a problem ("ipNoName") or a note
// ("inBadImei"; the screen appends the row's numbers or the filled-in code).
std::string_view textKey(ImportProblem problem);
std::string_view textKey(ImportNote note);

}  // namespace morvane
