// The value of the stock held on a day, as the home page's stock tile shows it: the stock
// report's values summed, for a place or the whole business. A live query, so a burst of
// saves costs one reading, one reading runs at a time, and a reading under way stops when
// nobody listens any more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/local/app_database.h"
#include "data/repositories/queries/live_query.h"

namespace morvane {

LiveQuery<std::int64_t> stockValueQuery(AppDatabase& db, const std::string& day,
                                        const std::optional<std::string>& place);

}  // namespace morvane
