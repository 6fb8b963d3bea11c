/*
 * Copies the role definitions once, then edits only a buffer of grid and scope: choose() refills
 * it from a definition, applyEdit() overwrites it and save() sends it.
 */
#include "features/settings/roles_dialog_model.h"

#include "features/settings/team_labels.h"

namespace morvane {

RolesDialogModel::RolesDialogModel(const TeamOverview& overview) {
  for (const auto& definition : overview.roles) {
    if (definitionRole(definition) != "staff") definitions_.push_back(definition);
  }
  if (!definitions_.empty()) choose(0);
}

std::string RolesDialogModel::roleAt(std::size_t index) const {
  return definitionRole(definitions_.at(index));
}

void RolesDialogModel::choose(std::size_t index) {
  chosen_ = index;
  grid_ = definitionGrid(definitions_.at(index));
  scope_ = definitionScope(definitions_.at(index));
}

// The definitions stay as loaded, so choosing the same role again drops these edits.
void RolesDialogModel::applyEdit(const GridPermissions& grid, const std::string& scope) {
  grid_ = grid;
  scope_ = scope;
}

// With no definitions roleAt() throws std::out_of_range before any request is made.
void RolesDialogModel::save(ApiClient& api, const ApiTenant& tenant) const {
  api.saveRole(tenant, roleAt(chosen_), gridJson(grid_), scope_);
}

}  // namespace morvane
