// The names the team pages give to roles and to the rows, groups and actions of a rights
// grid, and the grid's JSON form. Row and group keys come from the server's role
// definitions: a key outside the known ones is shown as the key itself (rows) or falls
// into "Running the business" (groups); an unknown action reads as "Delete".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/users/user_grid.h"

namespace morvane {

class AppLocalizations;

// The roles a person can be given, in the order offered; "owner" never is.
const std::vector<std::string>& assignableRoles();

std::string roleLabel(const AppLocalizations& texts, std::string_view role);
std::string gridRowLabel(const AppLocalizations& texts, std::string_view row);
std::string gridGroupLabel(const AppLocalizations& texts, std::string_view group);
std::string gridActionLabel(const AppLocalizations& texts, std::string_view action);

// A JSON object as a grid (each key a row, each value its list of texts); anything else
// is the empty grid. Values that are not lists, and entries that are not texts, are
// left out.
GridPermissions gridOf(const nlohmann::ordered_json& json);
// The grid as a JSON object; the empty grid is {}.
nlohmann::ordered_json gridJson(const GridPermissions& grid);

}  // namespace morvane
