// The documents made from a saved one that hold it as it stands: the final returns of a
// bill, or the bill made from a delivery slip. Cancelling, the bin and an edit of a
// document check them before they touch it.
#pragma once

#include <optional>
#include <string>

#include "data/local/app_database.h"

namespace morvane {

// The follow-up kind whose final documents made from a document of this kind block
// cancelling, editing or the bin; a delivery challan's sale bill blocks only the bin.
std::optional<std::string> blockingKind(const std::string& kind, bool forBin);

// Whether a final document of that kind was made from the document.
bool hasFollowUp(AppDatabase& db, const std::string& id, const std::string& kind);

}  // namespace morvane
