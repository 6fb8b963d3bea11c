// The one line a background job writes to the debug log when a run fails.
#pragma once

#include <exception>
#include <string>

namespace morvane {

inline std::string describeFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace morvane
