// Text keys of the import problems and notes.
#include "domain/import/import_problem.h"

namespace morvane {

// Translates each problem and each note into the fixed text key under which its message is looked
// up. Both switches list the enumerators without a default, so a compiler that warns about
// unhandled enumerators can point at a newly added one.
std::string_view textKey(ImportProblem problem) {
  switch (problem) {
    case ImportProblem::noName:
      return "ipNoName";
    case ImportProblem::nameTwice:
      return "ipNameTwice";
    case ImportProblem::badNumber:
      return "ipBadNumber";
    case ImportProblem::badGstin:
      return "ipBadGstin";
    case ImportProblem::gstinState:
      return "ipGstinState";
    case ImportProblem::unknownGst:
      return "ipUnknownGst";
    case ImportProblem::barcodeTwice:
      return "ipBarcodeTwice";
    case ImportProblem::barcodeTaken:
      return "ipBarcodeTaken";
    case ImportProblem::badPhone:
      return "ipBadPhone";
    case ImportProblem::badPincode:
      return "ipBadPincode";
    case ImportProblem::unknownState:
      return "ipUnknownState";
    case ImportProblem::badRate:
      return "ipBadRate";
    case ImportProblem::unitWithoutRate:
      return "ipUnitWithoutRate";
    case ImportProblem::badExpiry:
      return "ipBadExpiry";
    case ImportProblem::serialTwice:
      return "ipSerialTwice";
    case ImportProblem::stockAndSerials:
      return "ipStockAndSerials";
    case ImportProblem::batchesAndSerials:
      return "ipBatchesAndSerials";
  }
  // Reached only by a value outside the enumerators; it still gives a key that exists, so the
  // caller gets no empty view.
  return "ipBadNumber";
}

std::string_view textKey(ImportNote note) {
  switch (note) {
    case ImportNote::badImei:
      return "inBadImei";
    case ImportNote::existingStockLeftOut:
      return "inExistingStock";
    case ImportNote::hsnFilled:
      return "inHsnFilled";
  }
  // As with problems, a value outside the enumerators falls back to the key of an existing note.
  return "inBadImei";
}

}  // namespace morvane
