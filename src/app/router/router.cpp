// How the router turns navigations into page stacks. A redirected navigation always
// replaces the location, so a locked computer never keeps a page stacked under the lock
// page. Pages leaving a stack are deleted later, never inside their own event handler.
// The result handler of a page that leaves is called after the navigation is complete,
// so a handler may navigate again. A page under construction finds the texts of the
// scope the router's view sits under; one that throws is recorded and stands as the error
// box with Try again. A page that another page covered gets the focus back where it was
// when it shows again, so the keys go on where they were.
#include "app/router/router.h"

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "app/router/router_pages.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/l10n/lent_text_scope.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/retire_later.h"

namespace morvane {
namespace {

// Enough for any sane rule set; a loop past it stops where it is.
constexpr int kMaxRedirects = 8;

QWidget* standInFrame(QWidget* content, const char* name) {
  auto* frame = new QWidget;
  frame->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  return frame;
}

}  // namespace

Router::Router(std::vector<Route> routes, Redirect redirect, Shells shells,
               const std::string& initialLocation)
    : routes_(std::move(routes)), redirect_(std::move(redirect)), shells_(std::move(shells)) {
  root_ = new QStackedWidget;
  root_->setObjectName(QStringLiteral("router-view"));
  go(initialLocation);
}

Router::~Router() { delete root_.data(); }

QWidget* Router::view() const { return root_; }

std::string Router::redirected(std::string uri) const {
  for (int i = 0; i < kMaxRedirects; ++i) {
    const std::string path = pathOf(uri);
    const auto target = redirect_ ? redirect_(path) : std::nullopt;
    if (!target || pathOf(*target) == path) break;
    uri = *target;
  }
  return uri;
}

Router::Built Router::build(const std::string& uri) {
  const std::string path = pathOf(uri);
  for (const auto& route : routes_) {
    auto params = matchPattern(route.pattern, path);
    if (!params) continue;
    const RouteState state{uri, path, std::move(*params), queryOf(uri)};
    Built built{route.frame, route.branch, nullptr};
    // Builders make their pages without parent; the scope the view sits under answers
    // the texts their constructors ask for until the page takes its place.
    const LentTextScope texts(TextScope::find(root_));
    if (!mayOpen(route.pattern, state)) {
      built.page = makeNotAllowedPage();
      return built;
    }
    // A page that throws while it is built is recorded and stands as the error box, whose
    // Try again builds it again inside the page the router keeps.
    built.page = buildRebuildablePage(
        nullptr, [build = route.build, state, view = QPointer<QWidget>(root_)]() -> QWidget* {
          const LentTextScope again(view ? TextScope::find(view) : nullptr);
          return build(state);
        });
    if (!built.page) built.page = makePageFailedPage(QString::fromStdString(path));
    return built;
  }
  return Built{RouteFrame::none, -1, makeNotFoundPage(QString::fromStdString(path), *this)};
}

bool Router::mayOpen(const std::string& pattern, const RouteState& state) const {
  if (!access_) return true;
  try {
    return access_(pattern, state);
  } catch (const std::exception&) {
    return false;  // what cannot be checked is not shown
  }
}

void Router::ensureFrame() {
  if (frame_) return;
  content_ = new QStackedWidget;
  content_->setObjectName(QStringLiteral("frame-content"));
  frame_ = shells_.desktopFrame ? shells_.desktopFrame(*this, content_)
                                : standInFrame(content_, "desktop-frame");
  if (shells_.frameMade) shells_.frameMade(*frame_);
  root_->addWidget(frame_);
}

void Router::ensureTabs() {
  ensureFrame();
  if (homeShell_) return;
  branchStacks_ = new QStackedWidget;
  branchStacks_->setObjectName(QStringLiteral("shell-branches"));
  for (int i = 0; i < kBranchCount; ++i) {
    branchViews_[i] = new QStackedWidget(branchStacks_);
    branchViews_[i]->setObjectName(QStringLiteral("branch-%1").arg(i));
    branchStacks_->addWidget(branchViews_[i]);
  }
  homeShell_ = shells_.homeShell ? shells_.homeShell(*this, branchStacks_)
                                 : standInFrame(branchStacks_, "home-shell");
  content_->addWidget(homeShell_);
}

void Router::clear(std::vector<Entry>& entries) {
  while (!entries.empty()) removeTop(entries);
}

void Router::add(QStackedWidget& stack, std::vector<Entry>& entries, std::string uri,
                 QWidget* page) {
  stack.addWidget(page);
  entries.push_back({std::move(uri), page, std::nullopt, {}});
}

void Router::removeTop(std::vector<Entry>& entries, std::any value) {
  if (entries.empty()) return;
  retireLater(entries.back().page);
  if (auto& result = entries.back().result) due_.push_back({std::move(*result), std::move(value)});
  entries.pop_back();
}

void Router::deliverResults() {
  while (!due_.empty()) {
    std::vector<Delivery> now;
    now.swap(due_);
    for (auto& delivery : now) {
      if (delivery.result.guarded && !delivery.result.receiver) continue;
      delivery.result.handler(delivery.value);
    }
  }
}

Router::Entry* Router::topEntry() {
  if (!entries_.empty()) return &entries_.back();
  if (!frameShown_) return nullptr;
  auto& stack = tabsShown_ ? branches_[branch_] : framePages_;
  return stack.empty() ? nullptr : &stack.back();
}

std::string Router::branchRoot(int index) const {
  for (const auto& route : routes_)
    if (route.frame == RouteFrame::tab && route.branch == index) return route.pattern;
  return "/";
}

void Router::go(const std::string& asked) {
  const std::string uri = redirected(asked);
  if (!shownPath_.empty() && uri == currentLocation()) return;
  Built built = build(uri);
  clear(entries_);
  if (built.frame == RouteFrame::none) {
    frameShown_ = false;
    add(*root_, entries_, uri, built.page);
  } else if (built.frame == RouteFrame::desktop) {
    ensureFrame();
    frameShown_ = true;
    tabsShown_ = false;
    clear(framePages_);
    add(*content_, framePages_, uri, built.page);
  } else {
    ensureTabs();
    frameShown_ = true;
    tabsShown_ = true;
    clear(framePages_);
    branch_ = built.branch;
    auto& stack = branches_[branch_];
    if (stack.size() == 1 && stack.front().uri == uri) {
      delete built.page;  // the branch already shows this page; keep its state
    } else {
      clear(stack);
      add(*branchViews_[branch_], stack, uri, built.page);
    }
  }
  show();
  deliverResults();
}

void Router::push(const std::string& asked) {
  const std::string uri = redirected(asked);
  if (uri != asked) {
    go(uri);
    return;
  }
  if (uri == currentLocation()) return;  // a second tap on what opened it: already on top
  // A framed page over an entry page (or with no frame yet) starts the frame afresh.
  Built built = build(uri);
  if (built.frame == RouteFrame::none) {
    add(*root_, entries_, uri, built.page);
  } else if (!entries_.empty() || !frameShown_) {
    delete built.page;
    go(uri);
    return;
  } else if (tabsShown_) {
    add(*branchViews_[branch_], branches_[branch_], uri, built.page);
  } else {
    add(*content_, framePages_, uri, built.page);
  }
  show();
  deliverResults();
}

void Router::pushWithResult(const std::string& uri, ResultHandler handler, QObject* receiver) {
  Result result{std::move(handler), receiver != nullptr, receiver};
  const QWidget* before = currentPage();
  push(uri);
  Entry* top = topEntry();
  if (top && top->page && top->page != before && top->uri == uri) {
    top->result = std::move(result);
    return;
  }
  due_.push_back({std::move(result), {}});  // redirected or already shown: nothing comes back
  deliverResults();
}

bool Router::canPop() const {
  if (entries_.size() > 1 || (!entries_.empty() && frameShown_)) return true;
  if (!entries_.empty() || !frameShown_) return false;
  return tabsShown_ ? branches_[branch_].size() > 1 : framePages_.size() > 1;
}

bool Router::pop(std::any result) {
  if (!canPop()) return false;
  if (!entries_.empty()) {
    removeTop(entries_, std::move(result));
  } else {
    removeTop(tabsShown_ ? branches_[branch_] : framePages_, std::move(result));
  }
  show();
  deliverResults();
  return true;
}

void Router::refresh() {
  ++refreshCount_;
  const std::string path = currentPath();
  const auto target = redirect_ ? redirect_(path) : std::nullopt;
  if (target && pathOf(*target) != path) go(*target);
}

void Router::goBranch(int index, bool initialLocation) {
  if (index < 0 || index >= kBranchCount) return;
  if (branches_[index].empty() || initialLocation) {
    go(branchRoot(index));
    return;
  }
  const std::string top = branches_[index].back().uri;
  if (redirected(top) != top) {
    go(top);
    return;
  }
  clear(entries_);
  frameShown_ = true;
  tabsShown_ = true;
  clear(framePages_);
  branch_ = index;
  show();
  deliverResults();
}

int Router::branchDepth(int index) const {
  if (index < 0 || index >= kBranchCount) return 0;
  return static_cast<int>(branches_[index].size());
}

bool Router::isTabShellShown() const { return entries_.empty() && frameShown_ && tabsShown_; }

std::string Router::currentLocation() const {
  if (!entries_.empty()) return entries_.back().uri;
  if (!frameShown_) return {};
  if (tabsShown_) return branches_[branch_].empty() ? std::string() : branches_[branch_].back().uri;
  return framePages_.empty() ? std::string() : framePages_.back().uri;
}

std::string Router::currentPath() const { return pathOf(currentLocation()); }

QWidget* Router::currentPage() const {
  if (!entries_.empty()) return entries_.back().page;
  if (!frameShown_) return nullptr;
  if (tabsShown_) return branches_[branch_].empty() ? nullptr : branches_[branch_].back().page;
  return framePages_.empty() ? nullptr : framePages_.back().page.data();
}

Router::Entry* Router::entryOf(const QWidget* page) {
  if (!page) return nullptr;
  const auto in = [page](std::vector<Entry>& entries) -> Entry* {
    for (auto& entry : entries)
      if (entry.page == page) return &entry;
    return nullptr;
  };
  if (Entry* found = in(entries_)) return found;
  if (Entry* found = in(framePages_)) return found;
  for (auto& branch : branches_)
    if (Entry* found = in(branch)) return found;
  return nullptr;
}

void Router::show() {
  QWidget* const focus = QApplication::focusWidget();
  if (Entry* covered = entryOf(shownPage_); covered && focus && shownPage_->isAncestorOf(focus))
    covered->focus = focus;
  if (!entries_.empty()) {
    root_->setCurrentWidget(entries_.back().page);
  } else if (frameShown_) {
    root_->setCurrentWidget(frame_);
    if (tabsShown_) {
      content_->setCurrentWidget(homeShell_);
      branchStacks_->setCurrentIndex(branch_);
      for (int i = 0; i < kBranchCount; ++i)
        if (!branches_[i].empty()) branchViews_[i]->setCurrentWidget(branches_[i].back().page);
    } else if (!framePages_.empty()) {
      content_->setCurrentWidget(framePages_.back().page);
    }
  }
  QWidget* const page = currentPage();
  if (page != shownPage_) {
    shownPage_ = page;
    Entry* shown = entryOf(page);
    QWidget* const now = QApplication::focusWidget();
    if (shown && shown->focus && !(now && page->isAncestorOf(now)) &&
        shown->focus->isVisibleTo(page) && shown->focus->isEnabled())
      shown->focus->setFocus(Qt::OtherFocusReason);
    if (shown) shown->focus = nullptr;
  }
  const std::string path = currentPath();
  if (path == shownPath_) return;
  shownPath_ = path;
  emit locationChanged(QString::fromStdString(path));
}

}  // namespace morvane
