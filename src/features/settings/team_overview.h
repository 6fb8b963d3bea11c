// The server's overview of the people of a business and the role definitions, as the
// team pages read it: people already removed are left out, a missing scope is "all" and
// a missing or null firm list means every firm.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/users/user_grid.h"

namespace morvane {

struct TeamMember {
  std::string id;
  std::string phone;
  std::optional<std::string> name;
  std::string role;
  GridPermissions permissions;
  std::string scope = "all";
  std::optional<std::vector<std::string>> firmIds;
  std::vector<std::pair<std::string, GridPermissions>> firmPermissions;

  // The name, or the phone where there is none.
  std::string shownName() const;
};

struct TeamOverview {
  std::vector<TeamMember> people;
  std::vector<nlohmann::ordered_json> roles;  // the definitions, in the server's order

  static TeamOverview of(const nlohmann::ordered_json& overview);
  // The definition of the role, or null.
  const nlohmann::ordered_json* definitionOf(const std::string& role) const;
};

// A definition's "role" (empty when it is not a text), its "permissions" and its "scope"
// ("all" when absent).
std::string definitionRole(const nlohmann::ordered_json& definition);
GridPermissions definitionGrid(const nlohmann::ordered_json& definition);
std::string definitionScope(const nlohmann::ordered_json& definition);

}  // namespace morvane
