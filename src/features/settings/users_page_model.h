// The rules of the team page: the people's cards with their buttons and what a tap does,
// the change-log links, and the requests of the page (the overview, removing a person,
// renaming oneself), each one call of the server client for the open business. The
// calls block: the page runs them off the UI thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/remote/api_client.h"
#include "features/settings/team_overview.h"

namespace morvane {

class AppLocalizations;

struct PersonCard {
  enum class Tap { Edit, Rename, Nothing };
  std::string title;
  std::string subtitle;  // phone · role
  bool owner = false;    // a star badge instead of a person outline
  bool activity = false;
  bool remove = false;
  bool rename = false;
  Tap tap = Tap::Nothing;
};

class UsersPageModel {
 public:
  UsersPageModel(std::shared_ptr<ApiClient> api, ApiTenant tenant, std::string selfId,
                 std::vector<std::string> viewRights);

  TeamOverview load() const;
  void remove(const TeamMember& person) const;
  // Sends the new name when it differs from the present one; true when it was sent.
  bool rename(const std::optional<std::string>& present, const std::string& next) const;

  bool showsActivity() const;
  // The Roles button: only when some definition other than "staff" can be edited.
  static bool showsRoles(const TeamOverview& overview);
  PersonCard card(const AppLocalizations& texts, const TeamMember& person) const;
  // "/reports/activity", for everybody or (with a person) for that person.
  static std::string activityLocation(const TeamMember* person);
  static std::string removeConfirmText(const AppLocalizations& texts, const TeamMember& person);

  const ApiTenant& tenant() const { return tenant_; }
  const std::shared_ptr<ApiClient>& api() const { return api_; }

 private:
  std::shared_ptr<ApiClient> api_;
  ApiTenant tenant_;
  std::string selfId_;
  std::vector<std::string> viewRights_;
};

}  // namespace morvane
