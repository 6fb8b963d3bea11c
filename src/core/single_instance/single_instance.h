// Makes sure only one copy of the application runs on a computer: an exclusive,
// non-blocking lock on "billing.lock" in the application-support folder, held until
// the process ends. The system frees it when the process dies, even by a crash.
// Called once by the entry point, after the error hooks are installed.
#pragma once

#include <filesystem>

#include "core/errors/morvane_error.h"

namespace morvane {

// The folder could not be made or the lock file could not be opened.
class SingleInstanceError : public MorvaneError {
 public:
  explicit SingleInstanceError(const std::string& what)
      : MorvaneError("single_instance_failed", what) {}
};

class SingleInstance {
 public:
  static constexpr const char* kLockFileName = "billing.lock";

  // True when this process holds the lock (also when it took it before), false when
  // another process does. Throws SingleInstanceError for any other failure.
  static bool acquire(const std::filesystem::path& folder);
};

}  // namespace morvane
