// The rules of the dialog that adds a person to the team or changes one: the fields and
// their checks, the role (choosing one takes that role's grid and scope and drops every
// firm's own ticks), the firms the person may use, whose ticks are being edited, and the
// body of the request that saves it. Nothing is sent while a field fails or the firm
// list is empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/remote/api_client.h"
#include "features/settings/team_overview.h"

namespace morvane {

class AppLocalizations;

class UserDialogModel {
 public:
  struct FirmChoice {
    std::string id;
    std::string name;
  };
  struct FieldErrors {
    std::optional<std::string> name;
    std::optional<std::string> phone;
    std::optional<std::string> role;
    bool ok() const { return !name && !phone && !role; }
  };

  UserDialogModel(TeamOverview overview, std::optional<TeamMember> editing,
                  std::vector<FirmChoice> activeFirms);

  bool editing() const { return editing_.has_value(); }
  std::string name;
  std::string phone;  // the ten digits, without "+91"
  const std::optional<std::string>& role() const { return role_; }
  void chooseRole(const std::string& role);

  // ---- firms (shown with two or more active firms)
  bool showsFirms() const { return firms_.size() > 1; }
  const std::vector<FirmChoice>& activeFirms() const { return firms_; }
  bool allFirms() const { return !firmList_; }
  void setAllFirms(bool all);
  bool firmTicked(const std::string& firmId) const;
  void setFirm(const std::string& firmId, bool ticked);
  const std::optional<std::vector<std::string>>& firmList() const { return firmList_; }

  // ---- ticks
  // The role's definition in the overview, or null (then no rights are shown).
  const nlohmann::ordered_json* definition() const;
  // The firms offered as "Ticks for" chips after "All firms".
  std::vector<FirmChoice> ticksChips() const;
  const std::optional<std::string>& ticksFor() const { return ticksFor_; }
  void chooseTicksFor(const std::optional<std::string>& firmId);
  bool firmHasOwnTicks(const std::string& firmId) const;
  // On: the chosen firm gets a copy of the main grid of this moment; off: drops it.
  void setOwnTicks(bool own);
  // The grid the editor edits: the main one, the chosen firm's own, or none.
  std::optional<GridPermissions> editedGrid() const;
  void applyEdit(const GridPermissions& grid, const std::string& scope);
  const GridPermissions& mainGrid() const { return main_; }
  const std::string& scope() const { return scope_; }
  const std::vector<std::pair<std::string, GridPermissions>>& firmGrids() const { return perFirm_; }

  // ---- saving
  FieldErrors check(const AppLocalizations& texts) const;
  // True when the list names firms but none is ticked.
  bool noFirmChosen() const { return firmList_ && firmList_->empty(); }
  // Adds or changes the person; the caller checked first.
  void save(ApiClient& api, const ApiTenant& tenant) const;

 private:
  TeamOverview overview_;
  std::optional<TeamMember> editing_;
  std::vector<FirmChoice> firms_;
  std::optional<std::string> role_;
  GridPermissions main_;
  std::string scope_ = "all";
  std::optional<std::vector<std::string>> firmList_;
  std::vector<std::pair<std::string, GridPermissions>> perFirm_;
  std::optional<std::string> ticksFor_;
};

}  // namespace morvane
