// The rules of the roles dialog: every role definition but "staff", in the server's
// order, the first chosen at the start; the chosen role's grid and scope as edited, and
// choosing another role starts again from that role's stored ones. Saving sends the
// chosen role only.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/remote/api_client.h"
#include "domain/users/user_grid.h"
#include "features/settings/team_overview.h"

namespace morvane {

class RolesDialogModel {
 public:
  explicit RolesDialogModel(const TeamOverview& overview);

  const std::vector<nlohmann::ordered_json>& definitions() const { return definitions_; }
  std::string roleAt(std::size_t index) const;
  bool empty() const { return definitions_.empty(); }
  std::size_t chosen() const { return chosen_; }
  void choose(std::size_t index);
  const nlohmann::ordered_json& definition() const { return definitions_.at(chosen_); }
  const GridPermissions& grid() const { return grid_; }
  const std::string& scope() const { return scope_; }
  void applyEdit(const GridPermissions& grid, const std::string& scope);

  void save(ApiClient& api, const ApiTenant& tenant) const;

 private:
  std::vector<nlohmann::ordered_json> definitions_;
  std::size_t chosen_ = 0;
  GridPermissions grid_;
  std::string scope_ = "all";
};

}  // namespace morvane
