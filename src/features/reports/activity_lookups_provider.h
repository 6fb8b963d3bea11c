// The names the change log's sentences use, read once per open business database off the
// UI thread; until they are there (or when they fail) the page uses empty lookups.
#pragma once

#include "app/state/providers.h"
#include "features/reports/activity_entry.h"

namespace morvane {

extern const FutureProvider<ActivityLookups> activityLookupsProvider;

}  // namespace morvane
