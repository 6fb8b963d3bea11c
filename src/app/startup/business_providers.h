// The providers of the open business that the bootstrap gate needs: its database (with
// its worker; closed when another business opens), its change clock (one per business
// and series code, seeded past every stamp this computer kept), the bootstrap steps, and
// bootstrapProvider, which makes the business ready once per opening.
#pragma once

#include <memory>

#include "app/startup/business_bootstrap.h"
#include "app/startup/database_closings.h"
#include "app/state/providers.h"
#include "core/clock/hlc.h"
#include "core/errors/morvane_error.h"
#include "data/local/app_database.h"
#include "data/store/stored_stamps.h"

namespace morvane {

// The closes of business databases under way, for the run.
extern const Provider<std::shared_ptr<DatabaseClosings>> databaseClosingsProvider;
// Fails with "No business is open." while none is. Its clean-up hands the close to a
// background thread; the business's bootstrap waits for it before its first statement.
extern const Provider<std::shared_ptr<AppDatabase>> databaseProvider;
extern const Provider<std::shared_ptr<Hlc>> hlcProvider;
extern const Provider<std::shared_ptr<BusinessBootstrap>> businessBootstrapProvider;
// Completes with the open business's id when it is ready; fails with the failing step's
// error.
extern const FutureProvider<std::string> bootstrapProvider;
// The business whose bootstrap has completed, if any. It names the business so that a
// job being made for a newly opened business never takes the previous one's completed
// run for its own, whatever order the change reaches the providers in.
extern const Provider<std::optional<std::string>> businessReadyProvider;
// Watches businessReadyProvider: whether the bootstrap of that business has completed.
// The background jobs of a business (sync, repeat bills, automatic backup) start only then.
bool isBusinessReady(Ref& ref, const std::string& businessId);

// Reading a job of a business whose bootstrap has not completed.
class BusinessNotReady : public MorvaneError {
 public:
  BusinessNotReady() : MorvaneError("business_not_ready", "The business is not ready yet.") {}
};

// The preference that keeps the business's latest clock stamp: "hlc." and the id.
std::string clockPreferenceKey(const std::string& businessId);

}  // namespace morvane
