// Who may do what in the open business, from the published session: the rights the
// active person may see and change, their permission grid (whole and narrowed to the
// current firm) and this computer's write permission. Each follows only its own part of
// the session, so a session change elsewhere leaves them (and the repository) alone.
#pragma once

#include <string>
#include <vector>

#include "app/state/providers.h"
#include "domain/users/user_grid.h"

namespace morvane {

// Change rights followed by view rights; empty without a business or person.
extern const Provider<std::vector<std::string>> rightsProvider;
extern const Provider<std::vector<std::string>> editRightsProvider;
// The default grid (everything allowed, scope "all") without one.
extern const Provider<UserGrid> baseGridProvider;
extern const Provider<UserGrid> gridProvider;
extern const Provider<bool> canWriteProvider;

}  // namespace morvane
