// Who made a change, as the value sets of the document tables record it: the user id
// of the operation (`created_by`, `edited_by`, `binned_by`, `replaced_by`) and the name
// it carried as "made_by_name" (the matching `..._name` column). Either may be none.
#pragma once

#include <optional>
#include <string>

namespace morvane {

struct ActingUser {
  std::optional<std::string> id{};
  std::optional<std::string> name{};
};

}  // namespace morvane
