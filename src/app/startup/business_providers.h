// The providers of the open business that the bootstrap gate needs: its database (with
// its worker; closed when another business opens), its change clock (one per business
// and series code, seeded past every stamp this computer kept), the bootstrap steps, and
// bootstrapProvider, which makes the business ready once per opening.
#pragma once

#include <memory>

#include "app/startup/business_bootstrap.h"
#include "app/state/providers.h"
#include "core/clock/hlc.h"
#include "data/local/app_database.h"

namespace morvane {

// Fails with "No business is open." while none is.
extern const Provider<std::shared_ptr<AppDatabase>> databaseProvider;
extern const Provider<std::shared_ptr<Hlc>> hlcProvider;
extern const Provider<std::shared_ptr<BusinessBootstrap>> businessBootstrapProvider;
// Completes (true) when the open business is ready; fails with the failing step's error.
extern const FutureProvider<bool> bootstrapProvider;

// The preference that keeps the business's latest clock stamp: "hlc." and the id.
std::string clockPreferenceKey(const std::string& businessId);
// The largest stamp stored in the business's database (outbox and replicated rows).
std::optional<std::string> largestStoredStamp(AppDatabase& database);

}  // namespace morvane
