// The application's URL router: matches locations against the route table in order,
// runs the redirect before every navigation and on refresh, and keeps the page stacks:
// entry pages alone in the window, the desktop frame with its own stack, and inside it
// the phone tab shell whose six branches each keep their own stack across tab changes.
// Lives on the UI thread; the router owns every page widget it shows.
#pragma once

#include <QObject>
#include <QPointer>

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/router/route.h"

class QStackedWidget;
class QWidget;

namespace morvane {

class Router : public QObject {
  Q_OBJECT

 public:
  static constexpr int kBranchCount = 6;

  // Gives the location to show instead of the path asked for, or nothing to stay.
  using Redirect = std::function<std::optional<std::string>(std::string_view path)>;
  // The frames around the pages. Each builder must make the given widget a child of the
  // frame it returns. Left empty, plain stand-in frames are used. frameMade is called
  // once with the desktop frame (whichever builder made it) before it joins the view,
  // for what must live as long as the frame.
  struct Shells {
    std::function<QWidget*(Router&, QWidget* content)> desktopFrame;
    std::function<QWidget*(Router&, QWidget* branches)> homeShell;
    std::function<void(QWidget& frame)> frameMade;
  };

  // Whether the person may open the page a route would build for the state; a route
  // refused shows the refusal page in its place.
  using Access = std::function<bool(const std::string& pattern, const RouteState& state)>;

  Router(std::vector<Route> routes, Redirect redirect, Shells shells = {},
         const std::string& initialLocation = "/");
  ~Router() override;

  // Asked before every page is built from then on; without it every page may be opened.
  void setAccess(Access access) { access_ = std::move(access); }

  // The widget that shows the router's pages; the window may take it over.
  QWidget* view() const;

  // Replaces the location; the tab shell keeps its other branches.
  void go(const std::string& uri);
  // Opens the page on top of the current one, inside the frame or branch in view.
  void push(const std::string& uri);
  // The same, and onResult is called once, after the page has left: with the value the
  // page gave back with pop, or with nothing when it was left another way (a pop without
  // a value or with one of another type, a go, a redirect, a page never shown). Not
  // called once receiver (when given) is gone, nor when the router itself ends.
  template <class T>
  void push(const std::string& uri, std::function<void(std::optional<T>)> onResult,
            QObject* receiver = nullptr) {
    pushWithResult(
        uri,
        [onResult = std::move(onResult)](const std::any& value) {
          if (const T* given = std::any_cast<T>(&value)) {
            onResult(*given);
          } else {
            onResult(std::nullopt);
          }
        },
        receiver);
  }
  // Returns to the page below, handing result to the one that pushed the page with a
  // result handler; false when there is no page below.
  bool pop(std::any result = {});
  // Whether there is a page below to return to.
  bool canPop() const;
  // Runs the redirect again for the current location (the session changed).
  void refresh();
  int refreshCount() const { return refreshCount_; }

  // The branch shell's state, for the tab shell.
  int currentBranch() const { return branch_; }
  // Shows the branch with its page stack, or from its first page when asked (or when
  // it has never been shown).
  void goBranch(int index, bool initialLocation = false);
  int branchDepth(int index) const;
  bool isTabShellShown() const;

  // The current location with its query, and its path alone (for the error log).
  std::string currentLocation() const;
  std::string currentPath() const;
  QWidget* currentPage() const;

 signals:
  void locationChanged(const QString& path);

 private:
  using ResultHandler = std::function<void(const std::any&)>;
  struct Result {
    ResultHandler handler;
    bool guarded = false;
    QPointer<QObject> receiver;
  };
  struct Entry {
    std::string uri;
    QPointer<QWidget> page;
    std::optional<Result> result;
    // What held the focus on the page when another page came over it.
    QPointer<QWidget> focus = {};
  };
  struct Delivery {
    Result result;
    std::any value;
  };
  struct Built {
    RouteFrame frame = RouteFrame::none;
    int branch = -1;
    QWidget* page = nullptr;
  };

  std::string redirected(std::string uri) const;
  Built build(const std::string& uri);
  bool mayOpen(const std::string& pattern, const RouteState& state) const;
  void ensureFrame();
  void ensureTabs();
  void pushWithResult(const std::string& uri, ResultHandler handler, QObject* receiver);
  void clear(std::vector<Entry>& entries);
  static void add(QStackedWidget& stack, std::vector<Entry>& entries, std::string uri,
                  QWidget* page);
  // Takes the top page off; its result handler is due with value.
  void removeTop(std::vector<Entry>& entries, std::any value = {});
  Entry* topEntry();
  // Calls the handlers of the pages that left, once the navigation is complete.
  void deliverResults();
  std::string branchRoot(int index) const;
  void show();
  Entry* entryOf(const QWidget* page);

  std::vector<Route> routes_;
  Redirect redirect_;
  Access access_;
  Shells shells_;
  QPointer<QStackedWidget> root_;
  QPointer<QWidget> frame_;
  QStackedWidget* content_ = nullptr;
  QWidget* homeShell_ = nullptr;
  QStackedWidget* branchStacks_ = nullptr;
  std::array<QStackedWidget*, kBranchCount> branchViews_{};

  std::vector<Entry> entries_;  // entry pages alone in the window, above the frame if shown
  bool frameShown_ = false;
  bool tabsShown_ = false;  // the frame shows the tab shell rather than its own pages
  std::vector<Entry> framePages_;
  int branch_ = 0;
  std::array<std::vector<Entry>, kBranchCount> branches_;
  int refreshCount_ = 0;
  std::string shownPath_;
  QPointer<QWidget> shownPage_;
  std::vector<Delivery> due_;
};

}  // namespace morvane
