// HomeShell: the page around the router's six branches. On a narrow window it is the
// whole phone frame: an app bar (business, firm choice, refresh, sync badge, reminders,
// settings), the five-tab bar and the floating new-document button; on a wide window the
// desktop frame draws the rest and the shell adds only the floating button. It keeps no
// state: what it shows is rebuilt from the router's branch and the providers.
// showNewMenu is the new-document sheet, also opened from the home page.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "app/state/container.h"
#include "features/home/home_shell_model.h"

class QVBoxLayout;

namespace morvane {

class Router;

class HomeShell : public QWidget {
  Q_OBJECT

 public:
  // branches holds the branch stacks; the shell becomes its parent.
  HomeShell(ProviderContainer& container, Router& router, QWidget* branches,
            QWidget* parent = nullptr);
  void rebuild();
  // As a tap on the tab does.
  void tapTab(int tab);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* makeAppBar();
  QWidget* makeTabBar();
  void makeFloatingButton();

  ProviderContainer& container_;
  Router& router_;
  QWidget* branches_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> appBar_;
  QPointer<QWidget> tabBar_;
  QPointer<QWidget> fab_;
  bool wide_ = false;
  std::vector<Subscription> watches_;
};

// The firm choice of the phone app bar: the current view's label; a tap opens a sheet
// of all firms and the user's firms.
class FirmChoice : public QWidget {
  Q_OBJECT

 public:
  FirmChoice(ProviderContainer& container, QWidget* parent);
  void openSheet();

 private:
  ProviderContainer& container_;
};

// The new-document sheet for the user's edit rights; nothing when none is allowed.
// A row with a path pushes it; the expense row opens the add-expense sheet.
void showNewMenu(QWidget* context, ProviderContainer& container, Router& router);

}  // namespace morvane
