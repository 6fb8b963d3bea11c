// Lower-casing of row ids embedded in derived-id keys and in stored source ids. Only ASCII
// letters change: ids are UUID texts, and other bytes (UTF-8 of Indic text) pass unchanged, so
// every computer builds byte-identical keys.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

std::string lowerId(std::string_view id);

}  // namespace morvane
