// The one sentence the change log shows for an entry: the verb of the operation and the
// parts that name what changed (a document's label and number, a party, an amount, the
// fields of an edit with their old values), joined by " · ". Names come from the
// lookups; an entity or operation this does not know is shown as its own text.
#pragma once

#include <string>

#include "features/reports/activity_entry.h"

namespace morvane {

class AppLocalizations;

std::string activityText(const AppLocalizations& texts, const ActivityEntry& entry,
                         const ActivityLookups& lookups);

}  // namespace morvane
