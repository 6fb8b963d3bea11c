// The clock by which the live queries of one database wait out a burst of commits before
// they re-run (see live_query.cpp). Without one a query re-runs right after each commit,
// as an engine run or a benchmark without a scheduler wants. The opener of a business
// database sets it before anything listens and clears it (null) when it closes the
// database; listeners keep the clock they began with.
#pragma once

#include <memory>

namespace morvane {

class AppDatabase;
class Scheduler;

void setLiveClock(const AppDatabase& db, std::shared_ptr<Scheduler> clock);
std::shared_ptr<Scheduler> liveClockOf(const AppDatabase& db);

}  // namespace morvane
