// The write side of the open business for the active person on this computer. A new
// repository is made for the next reader whenever the open business, the active
// person's record, the database, the closed-books date, the change rights, the base
// grid, the current firm or the clock changes, and on nothing else. Every repository of
// one business shares its numbering lock, its database and its clock with the sync engine.
#pragma once

#include <memory>

#include "app/state/providers.h"
#include "data/repositories/billing_repository.h"

namespace morvane {

// One per open business, handed to each repository made for it.
extern const Provider<std::shared_ptr<NumberingLock>> numberingLockProvider;
// Fails with "No business is open." while none is.
extern const Provider<std::shared_ptr<BillingRepository>> repositoryProvider;

}  // namespace morvane
