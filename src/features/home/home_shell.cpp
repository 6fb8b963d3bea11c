// Rebuilding replaces the bars and the button; the old ones are deleted later, as the
// tap that caused the rebuild may still be running in one of them.
#include "features/home/home_shell.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/flow_providers.h"
#include "app/router/router.h"
#include "app/session/session_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/bottom_sheet.h"
#include "core/ui/widgets/floating_button.h"
#include "core/ui/widgets/retire_later.h"
#include "features/business/business_chooser.h"
#include "features/home/frame_facts.h"
#include "features/home/nav_icons.h"
#include "features/home/sync_badge.h"

namespace morvane {
namespace {

// A text button on one line whose text is cut with an ellipsis to the width the bar gives
// it, so that a long business name never widens the window; it is announced in full.
class ElidedButton : public QPushButton {
 public:
  // The parameter is moved from in the initialiser list, so the body has to use full_.
  ElidedButton(QString full, QWidget* parent) : QPushButton(parent), full_(std::move(full)) {
    // With the Ignored policy the layout may make the button narrower than its text; another
    // policy would let a long name hold the bar open.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(full_);
    setText(full_);
  }
  // Measured on the full text, because the base class would measure the shown one, and a name once
  // cut would then ask for the cut width only.
  QSize sizeHint() const override {
    return {chrome() + fontMetrics().horizontalAdvance(full_), QPushButton::sizeHint().height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    elide();
  }
  void changeEvent(QEvent* event) override {
    QPushButton::changeEvent(event);
    // Both the width of the text and the padding depend on the font and the style, so the cut is
    // worked out again although the size may be unchanged.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
  }

 private:
  // The button's width around its text: padding and frame.
  int chrome() const {
    // The style is asked for the size of a button with no text, no icon and a content width of 0;
    // what remains is the width it adds around the content.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    return style()
        ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, fontMetrics().height()), this)
        .width();
  }
  // Always cuts from full_, never from the shown text, so the name grows back when there is room.
  // With a width of 200 and 24 around the text, 176 are left for it; a button narrower than its
  // padding gives 0, not a negative width.
  void elide() {
    const QString shown =
        fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width() - chrome()));
    // Setting a text makes the layout look at the button again, which can end in another resize;
    // skipping equal texts stops that from going round.
    if (shown != text()) setText(shown);
  }

  QString full_;
};

QString q(const std::string& s) { return QString::fromStdString(s); }

// The pointer is cleared at once, because the widget lives on for a while and the QPointer would
// still hold it. On a wide window no new bar takes its place, and the next rebuild would otherwise
// retire the same bar again.
void dropLater(QPointer<QWidget>& w) {
  retireLater(w);
  w = nullptr;
}

// One matching right is enough; a user without rights gets false.
bool seesAny(const std::vector<std::string>& rights, std::initializer_list<const char*> any) {
  return std::any_of(any.begin(), any.end(), [&](const char* r) {
    return std::find(rights.begin(), rights.end(), r) != rights.end();
  });
}

// The sheet of options; a tap closes it, then opens the option.
void showOptions(QWidget* context, const std::vector<NewOption>& options,
                 std::function<void(const std::string&)> opener) {
  auto* sheet = new BottomSheet(context);  // below the frame, whose look it takes
  for (const auto& o : options) {
    // Each row holds its own copy of the path and the opener, as the tap may come after this
    // function and the caller's list are gone.
    const std::string path = o.path;
    sheet->addRow(navIcon(context, o.icon), q(o.label), q(o.key), [opener, path] { opener(path); });
  }
  sheet->open();
}

// An option with a path is pushed on the router; one with an empty path stands for the expense
// form, which needs a widget to open over. That widget may be gone by the time of the tap, so it
// is held by a QPointer and checked. The container and the router are held as plain pointers and
// must outlive the returned function.
std::function<void(const std::string&)> openerFor(QWidget* context, ProviderContainer& container,
                                                  Router& router) {
  QPointer<QWidget> guard = context;
  ProviderContainer* c = &container;
  Router* r = &router;
  return [guard, c, r](const std::string& path) {
    if (!path.empty()) {
      r->push(path);
    } else if (guard) {
      c->read(showAddExpenseProvider)(*c, guard);
    }
  };
}

}  // namespace

// ---- shell

HomeShell::HomeShell(ProviderContainer& container, Router& router, QWidget* branches,
                     QWidget* parent)
    : QWidget(parent), container_(container), router_(router), branches_(branches) {
  setObjectName(QStringLiteral("home-shell"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The pages take all height the bars leave. Adding them here also makes them children of the
  // shell.
  column_->addWidget(branches_, 1);

  connect(&router_, &Router::locationChanged, this, [this] { rebuild(); });
  // Whatever decides the title, the firm line, the bell or the floating button is watched here. A
  // new condition in one of the make methods needs its provider added to this list, or the bars
  // keep showing the old state.
  auto again = [this] { rebuild(); };
  watches_.push_back(container_.listen(activeBusinessProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  for (auto& w : watchFirmChoice(container_, again)) watches_.push_back(std::move(w));
  // If the shell is not under a text scope yet, this makes nothing and event() calls again later.
  rebuild();
}

void HomeShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // wide_ is the layout of the last rebuild, so bars are replaced only when the window crosses the
  // limit, not on each step of a resize.
  if (isWideLayout(this) != wide_) rebuild();
}

bool HomeShell::event(QEvent* event) {
  // Made before it sits under the window's text scope: the bars come once it does.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::Show)
    rebuild();
  return QWidget::event(event);
}

// Throws away both bars and the floating button and makes them from the current state. Nothing in
// them is updated in place, so any state that must last belongs in a provider or the router, not
// in these widgets.
void HomeShell::rebuild() {
  wide_ = isWideLayout(this);
  dropLater(appBar_);
  dropLater(tabBar_);
  dropLater(fab_);
  // Checked after the old widgets are dropped, because the make methods look up texts; without a
  // scope the shell is left with its pages alone.
  if (!TextScope::find(this)) return;
  if (!wide_) {
    appBar_ = makeAppBar();
    // Position 0 puts the app bar above the pages, while the tab bar is added at the end, below
    // them.
    column_->insertWidget(0, appBar_);
    tabBar_ = makeTabBar();
    column_->addWidget(tabBar_);
  }
  // Called for both layouts; the model is told which one it is and decides whether a button is
  // shown.
  makeFloatingButton();
}

// Tabs and branches are numbered separately, so the index is converted first. The second argument
// is true only for a tap on the tab of the current branch while the tab shell is shown; tapping
// another tab passes false.
void HomeShell::tapTab(int tab) {
  const int branch = HomeShellModel::branchOfTab(tab);
  router_.goBranch(branch, branch == router_.currentBranch() && router_.isTabShellShown());
}

QWidget* HomeShell::makeAppBar() {
  const auto& texts = TextScope::of(this);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("phone-app-bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(4);

  auto* avatar = new QToolButton(bar);
  avatar->setObjectName(QStringLiteral("phone-switch-business"));
  avatar->setIcon(navIcon(this, "store"));
  avatar->setToolTip(q(texts.switchBusiness()));
  avatar->setAutoRaise(true);
  connect(avatar, &QToolButton::clicked, this, [this] { showSwitchBusiness(container_, this); });
  row->addWidget(avatar);

  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  const auto business = container_.read(activeBusinessProvider);
  // Without an active business the model gets an empty name and supplies the text, marking whether
  // it is to be shown muted.
  const auto title = HomeShellModel::title(texts, business ? business->name : std::string());
  auto* name = new ElidedButton(q(title.text), bar);
  name->setObjectName(QStringLiteral("phone-business-name"));
  name->setProperty("variant", QStringLiteral("text"));
  name->setProperty("muted", title.muted);
  name->setStyleSheet(title.muted ? QStringLiteral("text-align: left; color: palette(dark);")
                                  : QStringLiteral("text-align: left;"));
  // The texts are looked up at the tap, not captured, as the reference taken above is only meant
  // for building the bar.
  connect(name, &QPushButton::clicked, this,
          [this] { router_.push(HomeShellModel::profileSearch(TextScope::of(this))); });
  titles->addWidget(name);
  if (firmChoiceShown(container_)) titles->addWidget(new FirmChoice(container_, bar));
  // The titles are the only stretching part of the row: the icons keep their size, and the name is
  // cut to what is left.
  row->addLayout(titles, 1);

  row->addWidget(new RefreshButton(container_, bar));
  row->addWidget(new SyncBadge(container_, bar));
  // The bell needs one of these three rights. They are read while building; a change of rights
  // rebuilds the bar and so adds or removes it.
  if (seesAny(container_.read(rightsProvider), {"billing", "collection", "reports"})) {
    auto* bell = new QToolButton(bar);
    bell->setObjectName(QStringLiteral("phone-reminders"));
    bell->setIcon(navIcon(this, "bell"));
    bell->setToolTip(q(texts.paymentReminders()));
    bell->setAutoRaise(true);
    connect(bell, &QToolButton::clicked, this, [this] { router_.push("/reminders"); });
    row->addWidget(bell);
  }
  auto* gear = new QToolButton(bar);
  gear->setObjectName(QStringLiteral("phone-settings"));
  gear->setIcon(navIcon(this, "settings"));
  gear->setToolTip(q(texts.settings()));
  gear->setAutoRaise(true);
  connect(gear, &QToolButton::clicked, this, [this] { router_.push("/settings"); });
  row->addWidget(gear);
  return bar;
}

QWidget* HomeShell::makeTabBar() {
  const auto& texts = TextScope::of(this);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("tab-bar"));
  bar->setAttribute(Qt::WA_StyledBackground, true);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 4, 4, 4);
  // A branch whose tab number matches no index in the loop leaves every tab unchecked.
  const int selected = HomeShellModel::tabOfBranch(router_.currentBranch());
  const auto tabs = HomeShellModel::tabs(texts);
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    auto* tab = new QToolButton(bar);
    tab->setObjectName(QStringLiteral("tab-%1").arg(i));
    tab->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tab->setCheckable(true);
    tab->setChecked(i == selected);
    tab->setAutoRaise(true);
    tab->setText(q(tabs[i].label));
    tab->setAccessibleName(q(tabs[i].label));
    tab->setIcon(navIcon(this, i == selected ? tabs[i].selectedIcon : tabs[i].icon));
    // The third tab stands out with a larger icon and bold text whether selected or not. This goes
    // by position, so changing the order of the model's tabs gives the emphasis to another one.
    tab->setIconSize(i == 2 ? QSize(32, 32) : QSize(24, 24));
    QFont font = tab->font();
    font.setBold(i == selected || i == 2);
    tab->setFont(font);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(tab, &QToolButton::clicked, this, [this, i] { tapTab(i); });
    row->addWidget(tab, 1);
  }
  return bar;
}

// Expects fab_ to be empty, as rebuild() leaves it; when the model answers none, it stays so.
void HomeShell::makeFloatingButton() {
  const auto rights = container_.read(editRightsProvider);
  const int branch = router_.currentBranch();
  // The depth of the branch counts only while the tab shell is shown; otherwise 0 is passed.
  const int depth = router_.isTabShellShown() ? router_.branchDepth(branch) : 0;
  const ShellFab kind = HomeShellModel::floatingButton(wide_, container_.read(canWriteProvider),
                                                       branch, depth, rights);
  if (kind == ShellFab::none) return;
  const auto& texts = TextScope::of(this);
  FloatingButton* button = nullptr;
  if (kind == ShellFab::newSale) {
    // The parent is the area of the pages, not the shell, so the button floats over the pages and
    // keeps clear of both bars.
    button = new FloatingButton(navIcon(this, "rupee"), q(texts.newSale()), branches_);
    button->setObjectName(QStringLiteral("new-sale"));
    button->setPlace(FloatingButton::Place::bottomCentre);
    QFont font = button->font();
    font.setPixelSize(17);
    font.setWeight(QFont::DemiBold);
    button->setFont(font);
    connect(button, &QPushButton::clicked, this, [this] { router_.push("/bill/new"); });
  } else {
    const auto options = HomeShellModel::newOptions(texts, rights);
    // With a single option the button carries its name and opens it directly; with two, for
    // example, it gets the general label and a tap brings up the sheet.
    const QString label = q(options.size() == 1 ? options.front().label : texts.newEntry());
    button = new FloatingButton(navIcon(this, "add"), label, branches_);
    button->setObjectName(QStringLiteral("new-bill"));
    auto opener = openerFor(this, container_, router_);
    if (options.size() == 1) {
      const std::string path = options.front().path;
      connect(button, &QPushButton::clicked, this, [opener, path] { opener(path); });
    } else {
      // The list and the opener are copied into the handler, since the local ones end with this
      // method long before the tap.
      connect(button, &QPushButton::clicked, this,
              [this, options, opener] { showOptions(this, options, opener); });
    }
  }
  // A child made after its parent is already visible stays hidden until shown, and no layout here
  // does it for the button.
  button->show();
  fab_ = button;
}

// ---- firm choice

FirmChoice::FirmChoice(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const auto& texts = TextScope::of(parent);
  const auto view = firmView(container_);
  std::string label = texts.allFirms();
  // The label stays "all firms" when no view is set, when the view is empty, or when its id is not
  // among the user's firms.
  for (const auto& firm : container_.read(myFirmsProvider))
    if (view && !view->empty() && *view == firm.id) label = firm.name;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* button = new QPushButton(q(label), this);
  button->setObjectName(QStringLiteral("phone-firm"));
  button->setProperty("variant", QStringLiteral("text"));
  button->setIcon(navIcon(this, "expand-more"));
  // Reversing the direction moves the arrow icon from before the name to behind it.
  button->setLayoutDirection(Qt::RightToLeft);
  QFont font = button->font();
  font.setWeight(QFont::DemiBold);
  button->setFont(font);
  connect(button, &QPushButton::clicked, this, &FirmChoice::openSheet);
  row->addWidget(button);
  row->addStretch();
}

void FirmChoice::openSheet() {
  const auto& texts = TextScope::of(this);
  const auto view = firmView(container_);
  auto* sheet = new BottomSheet(this);
  // The row handlers use the container and not this widget: choosing a firm can make the shell
  // rebuild its app bar, which retires this FirmChoice.
  ProviderContainer* c = &container_;
  sheet->addRow(
      navIcon(this, "apartment"), q(texts.allFirms()), QStringLiteral("phone-firm-all"),
      [c] { chooseFirmView(*c, ""); }, view && view->empty());
  // The firms are read when the sheet opens, so it lists the current ones. At most the matching
  // row is marked; with no view set, the comparison is false for every firm and the "all firms"
  // row is unmarked too.
  for (const auto& firm : container_.read(myFirmsProvider)) {
    const std::string id = firm.id;
    sheet->addRow(
        navIcon(this, "store"), q(firm.name), q("phone-firm-" + id),
        [c, id] { chooseFirmView(*c, id); }, view == id);
  }
  sheet->open();
}

// ---- new menu

void showNewMenu(QWidget* context, ProviderContainer& container, Router& router) {
  const auto options =
      HomeShellModel::newOptions(TextScope::of(context), container.read(editRightsProvider));
  // A user who may create nothing gets no sheet rather than an empty one. A single option is still
  // shown as a sheet here, unlike the floating button, which opens it directly.
  if (options.empty()) return;
  showOptions(context, options, openerFor(context, container, router));
}

}  // namespace morvane
