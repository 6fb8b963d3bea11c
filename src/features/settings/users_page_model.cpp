/*
 * Decides what the team page offers for each person and makes its server requests. The requests go
 * straight to the shared client and return or throw on the calling thread. Only the card rules and
 * the rename check depend on who is signed in, through selfId_ and viewRights_.
 */
#include "features/settings/users_page_model.h"

#include <algorithm>

#include "app/router/location.h"
#include "features/settings/team_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {

UsersPageModel::UsersPageModel(std::shared_ptr<ApiClient> api, ApiTenant tenant, std::string selfId,
                               std::vector<std::string> viewRights)
    : api_(std::move(api)),
      tenant_(std::move(tenant)),
      selfId_(std::move(selfId)),
      viewRights_(std::move(viewRights)) {}

TeamOverview UsersPageModel::load() const { return TeamOverview::of(api_->usersOverview(tenant_)); }

void UsersPageModel::remove(const TeamMember& person) const {
  api_->removeUser(tenant_, person.id);
}

// A missing present name counts as different, so the new one is sent. The comparison is exact: a
// change of case alone is sent too.
bool UsersPageModel::rename(const std::optional<std::string>& present,
                            const std::string& next) const {
  if (present && *present == next) return false;
  api_->renameMe(tenant_, selfId_, next);
  return true;
}

bool UsersPageModel::showsActivity() const {
  return std::find(viewRights_.begin(), viewRights_.end(), "admin") != viewRights_.end();
}

bool UsersPageModel::showsRoles(const TeamOverview& overview) {
  return std::any_of(overview.roles.begin(), overview.roles.end(),
                     [](const auto& definition) { return definitionRole(definition) != "staff"; });
}

// Three cases: a person who is not the owner can be edited and removed; the owner's own card
// offers renaming by button and by tap; the owner's card seen by somebody else does nothing on a
// tap.
PersonCard UsersPageModel::card(const AppLocalizations& t, const TeamMember& person) const {
  PersonCard card;
  card.title = person.shownName();
  card.subtitle = person.phone + " · " + roleLabel(t, person.role);
  card.owner = person.role == "owner";
  card.activity = showsActivity();
  card.remove = !card.owner;
  card.rename = card.owner && person.id == selfId_;
  card.tap = !card.owner   ? PersonCard::Tap::Edit
             : card.rename ? PersonCard::Tap::Rename
                           : PersonCard::Tap::Nothing;
  return card;
}

// A null person gives the bare path, without a query.
std::string UsersPageModel::activityLocation(const TeamMember* person) {
  const std::string path = "/reports/activity";
  if (person == nullptr) return path;
  return withQuery(path, {{"user", person->id}, {"name", person->shownName()}});
}

std::string UsersPageModel::removeConfirmText(const AppLocalizations& t, const TeamMember& person) {
  return t.removeUserConfirm(person.shownName());
}

}  // namespace morvane
