// The read side of the open business: its queries over the database, the business row
// and its firms as live streams. Each follows only the database, so all of them are
// replaced together when another business opens; without one they fail as the
// database does ("No business is open.").
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

// The queries keep their database open for as long as anyone holds them.
extern const Provider<std::shared_ptr<const Queries>> queriesProvider;
extern const StreamProvider<std::optional<BusinessData>> businessProvider;
// Active firms by name, and all firms including inactive ones.
extern const StreamProvider<std::vector<Firm>> firmsProvider;
extern const StreamProvider<std::vector<Firm>> allFirmsProvider;

}  // namespace morvane
