// How printed documents read the settings stored in the business row (document names,
// print setup, loyalty, transport): text that cannot be read prints as if it were unset,
// so one bad setting never stops a bill, a receipt or a statement from printing.
#pragma once

#include <exception>
#include <utility>

namespace morvane {

// What read gives, or the fallback when it throws.
template <typename F, typename T>
T readStoredOr(F&& read, T fallback) {
  try {
    return std::forward<F>(read)();
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace morvane
