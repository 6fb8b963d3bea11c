// The team page at "/settings/users": the people of the business as the server lists
// them, each on a card, with the buttons to add, change or remove a person, to edit the
// roles' rights, to rename oneself and to open the change log. Every request runs off
// the UI thread; the list is read again after each change. Without a server client or an
// open business the page shows the failure state.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "app/state/container.h"
#include "features/settings/user_dialog_model.h"
#include "features/settings/users_page_model.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

class UsersScreen : public QWidget {
 public:
  explicit UsersScreen(ProviderContainer& container, QWidget* parent = nullptr);

  void reload();
  const std::optional<TeamOverview>& overview() const { return overview_; }
  void openPerson(const std::optional<TeamMember>& person);
  void openRoles();
  void startRemoval(const TeamMember& person);
  void startRenaming(const TeamMember& person);

 private:
  enum class Load { Loading, Failed, Loaded };
  void rebuild();
  QWidget* makeList(QWidget* parent);
  QWidget* makeCard(const TeamMember& person, QWidget* parent);
  std::vector<UserDialogModel::FirmChoice> firmChoices() const;

  ProviderContainer& container_;
  std::optional<UsersPageModel> model_;
  Load load_ = Load::Loading;
  std::exception_ptr error_;
  std::optional<TeamOverview> overview_;
  int generation_ = 0;
  QVBoxLayout* slot_ = nullptr;
  QWidget* body_ = nullptr;
  QPushButton* roles_ = nullptr;
  QPushButton* add_ = nullptr;
};

}  // namespace morvane
