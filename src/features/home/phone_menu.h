// PhoneMenu: the page "/menu" behind the phone shell's Menu tab. It offers every screen
// of the side menu (the same navigation groups, the home entry left out as it is a tab
// of its own) in cards under a business header, then settings, backup, sync and the
// lock. A branch root switches the tab; any other entry is pushed over the menu.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/home/nav_groups.h"

class QVBoxLayout;

namespace morvane {

class Router;

struct MenuSection {
  std::string title;
  std::vector<Destination> entries;
};

// The groups without an id make the first section ("My business"), then one section per
// group with an id; the home entry is left out and empty sections are dropped.
std::vector<MenuSection> phoneMenuSections(const AppLocalizations& texts,
                                           const std::vector<NavGroup>& groups);
// The branch of a root path ("/", "/parties", "/items", "/reports", "/dashboard"), else -1.
int branchOfRoot(const std::string& path);

class PhoneMenu : public QWidget {
  Q_OBJECT

 public:
  // The router is read when an entry is opened: the page may be built while the router
  // itself is being made.
  explicit PhoneMenu(ProviderContainer& container, QWidget* parent = nullptr);
  void rebuild();
  void open(const Destination& d);

 protected:
  bool event(QEvent* event) override;

 private:
  Router& router();

  ProviderContainer& container_;
  QWidget* list_ = nullptr;
  std::vector<std::string> shown_;  // what the cards were made for
  std::vector<Subscription> watches_;
};

}  // namespace morvane
