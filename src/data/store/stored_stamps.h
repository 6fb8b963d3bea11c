// The clock stamps a business's database keeps, so that a computer's change clock starts
// past every stamp it made or applied, even after it was killed before anything else
// kept its clock: the stamps of replicated rows and of the outbox, and the largest stamp
// of every operation recorded or applied, kept with those operations.
#pragma once

#include <optional>
#include <string>

#include "data/local/app_database.h"

namespace morvane {

// Raises the kept largest stamp to `stamp` (inside the caller's transaction).
void keepAppliedStamp(AppDatabase& database, const std::string& stamp);

// The largest stamp stored in the business's database.
std::optional<std::string> largestStoredStamp(AppDatabase& database);

}  // namespace morvane
