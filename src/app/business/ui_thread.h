// Hands work from a database worker, a scheduler thread or the sync engine's thread to
// the UI thread, where every provider lives. Called on the UI thread itself, the work
// runs at once; elsewhere it is queued in order of arrival. Without a running
// application the work is dropped, since nothing could show its result.
#pragma once

#include <functional>

namespace morvane {

void postToUiThread(std::function<void()> work);

}  // namespace morvane
