// The one queue of this computer's preference writes, kept for the whole run: a screen
// that remembers a choice hands the write here instead of making it on the UI thread.
#pragma once

#include <memory>

#include "app/background/serial_work.h"
#include "app/state/providers.h"

namespace morvane {

extern const Provider<std::shared_ptr<SerialWork>> preferenceWritesProvider;

}  // namespace morvane
