// DesktopFrame: the frame around every page of the router's shell. It binds the
// application's keyboard shortcuts to the page area on every window; on a wide window
// (900 points or more) it adds the side menu on the left and the top bar above the page.
// The side menu and the top bar sit outside the page area, so the shortcuts stay silent
// while the focus is in the menu filter or on a top-bar control. The rules live in
// SideMenuModel and ShortcutTable; the frame shows them and forwards input.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "app/state/container.h"
#include "features/home/shortcut_table.h"
#include "features/home/side_menu_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class ElidedLabel;
class Router;

class SideMenu : public QWidget {
  Q_OBJECT

 public:
  // The menu's width beside the pages.
  static constexpr int kWidth = 240;

  SideMenu(ProviderContainer& container, Router& router, bool canBill, QWidget* parent = nullptr);
  const SideMenuModel& model() const { return model_; }
  QLineEdit* filterField() const { return filter_; }
  void setPath(const std::string& path);
  void setCanBill(bool canBill);
  // Opens an entry as a tap or Enter does.
  void open(const Destination& d);
  void toggle(const std::string& groupId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadOpenGroups();
  void rebuild();
  void rebuildList();
  // Marks the selected entry and heading on the rows shown; false when the rows to show
  // are others (a group opened or a filter typed), which needs the list made again.
  bool showSelection();
  QPushButton* entryRow(const Destination& d, bool indented, QWidget* parent);

  ProviderContainer& container_;
  Router& router_;
  SideMenuModel model_;
  std::string path_ = "/";
  bool canBill_ = false;
  QVBoxLayout* top_ = nullptr;
  QWidget* newBill_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QToolButton* clear_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QWidget* settingsRow_ = nullptr;
  QVBoxLayout* bottom_ = nullptr;
  // The rows of the list as made, for a change of place that only moves the selection.
  struct ShownEntry {
    Destination destination;
    QPushButton* row;
  };
  struct ShownHeading {
    NavGroup group;
    bool open;
    QPushButton* row;
  };
  std::vector<ShownEntry> shownEntries_;
  std::vector<ShownHeading> shownHeadings_;
  Subscription rightsWatch_, businessWatch_;
};

class TopBar : public QWidget {
  Q_OBJECT

 public:
  TopBar(ProviderContainer& container, QWidget* parent = nullptr);
  void refresh();

 private:
  ProviderContainer& container_;
  ElidedLabel* name_ = nullptr;
  QToolButton* firm_ = nullptr;
  QToolButton* lock_ = nullptr;
  std::vector<Subscription> watches_;
};

class DesktopFrame : public QWidget {
  Q_OBJECT

 public:
  // content holds the router's pages; the frame becomes its parent.
  DesktopFrame(ProviderContainer& container, Router& router, QWidget* content,
               QWidget* parent = nullptr);

  ShortcutFlags flags() const { return flags_; }
  SideMenu* sideMenu() const { return side_; }
  TopBar* topBar() const { return top_; }
  QWidget* pageArea() const { return pageArea_; }
  // Rebuilds for the window as it is now (also called on every resize).
  void rebuild();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void bindShortcuts();
  void perform(ShortcutAction action);
  // On a narrow window, over a page outside the phone shell's tabs: a bar with the way
  // back (while a page can close) and the menu, which the side menu and top bar leave.
  void showNarrowBar(bool wide);

  ProviderContainer& container_;
  Router& router_;
  ShortcutFlags flags_;
  bool bound_ = false;
  bool focused_ = false;
  QWidget* pageArea_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QPointer<SideMenu> side_;
  QPointer<QWidget> sideDivider_;
  QPointer<TopBar> top_;
  QPointer<QWidget> topDivider_;
  QWidget* narrowBar_ = nullptr;
  QToolButton* narrowBack_ = nullptr;
  QToolButton* narrowMenu_ = nullptr;
  std::vector<QShortcut*> shortcuts_;
  Subscription canWriteWatch_, editRightsWatch_;
};

// The shortcut sheet for the flags, opened over context's window (open(), deleted on
// close).
QDialog* showShortcuts(QWidget* context, ShortcutFlags flags);

}  // namespace morvane
