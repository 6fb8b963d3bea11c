// What an edit form sends: the columns whose new value is neither the stored value nor
// the value the form gives for the stored row when nothing is touched. A form that shows
// a stored value in another form (0 as an empty box, a size rounded to a shown rate, a
// ten-digit phone given "+91") thus records nothing for an edit that changes nothing.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

// The entries of `now` (an object of column values) that differ both from the same key of
// `stored` and from the same key of `untouched`; a key missing from either counts as
// differing from it. The keys of a group in `together` are sent all or none: when one of
// them differs, every one that `now` holds is sent. Keys keep the order of `now`.
nlohmann::ordered_json editChanges(const nlohmann::ordered_json& now,
                                   const nlohmann::ordered_json& stored,
                                   const nlohmann::ordered_json& untouched,
                                   const std::vector<std::vector<std::string>>& together = {});

}  // namespace morvane
