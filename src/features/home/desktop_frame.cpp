// The frame is made once by the router and follows the location, the window width, the
// write permission and the edit rights. Shrinking the window below 900 points deletes
// the side menu with its state; widening makes a new one, which reads the open groups
// from the preferences again.
#include "features/home/desktop_frame.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/flow_providers.h"
#include "app/router/leave_page.h"
#include "app/router/router.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/look_provider.h"
#include "core/ui/brand/brand_mark.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/elided_label.h"
#include "core/ui/widgets/elided_button.h"
#include "core/ui/widgets/new_bill_request.h"
#include "core/ui/widgets/retire_later.h"
#include "core/ui/widgets/standard_icons.h"
#include "features/business/business_chooser.h"
#include "features/home/frame_facts.h"
#include "features/home/global_search.h"
#include "features/home/nav_icons.h"
#include "features/home/sync_badge.h"
#include "features/home/version_notice_views.h"
#include "features/parties/payment_providers.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QFrame* divider(QFrame::Shape shape, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(shape);
  return line;
}

// Read once and not listened to: only the side menu's constructor asks, so a menu already standing
// keeps its logo's colours until it is made again.
bool sidebarThemed(ProviderContainer& c) {
  const LookSettings look = lookOrDefault(c.read(lookProvider));
  return AppTheme::light(look.look).sidebar.has_value();
}

}  // namespace

// ---- side menu

SideMenu::SideMenu(ProviderContainer& container, Router& router, bool canBill, QWidget* parent)
    : QWidget(parent), container_(container), router_(router), canBill_(canBill) {
  setObjectName(QStringLiteral("side-menu"));
  // A plain QWidget subclass does not paint a style sheet's background without this attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedWidth(kWidth);
  const auto& texts = TextScope::of(parent ? parent : this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 16, 12, 12);
  layout->setSpacing(8);
  auto* logo = new BrandLogo(46, true, this);
  logo->setObjectName(QStringLiteral("side-logo"));
  // A look without side-menu colours paints the menu as a page.
  if (!sidebarThemed(container_)) logo->followPage();
  layout->addWidget(logo);

  // Holds one item at a time, the New bill button or the spacer in its place; rebuild() swaps
  // them.
  top_ = new QVBoxLayout;
  layout->addLayout(top_);

  auto* search = new QHBoxLayout;
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("menu-search"));
  filter_->setPlaceholderText(q(texts.findMenu()));
  filter_->addAction(navIcon(this, "search"), QLineEdit::LeadingPosition);
  // The filter on this field is what lets eventFilter() take Esc before the window does.
  filter_->installEventFilter(this);
  clear_ = new QToolButton(this);
  clear_->setObjectName(QStringLiteral("menu-search-clear"));
  clear_->setIcon(navIcon(this, "close"));
  clear_->setAutoRaise(true);
  clear_->hide();
  search->addWidget(filter_, 1);
  search->addWidget(clear_);
  layout->addLayout(search);
  // The single path for each edit of the text, the clear button and Esc included, since both call
  // clear() on the field. open() is the exception: it blocks this signal and does the same work by
  // hand.
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setFilter(text.toStdString());
    clear_->setVisible(!text.isEmpty());
    rebuildList();
  });
  connect(clear_, &QToolButton::clicked, filter_, &QLineEdit::clear);
  connect(filter_, &QLineEdit::returnPressed, this, [this] {
    if (const auto target = model_.enterTarget()) open(*target);
  });

  // Only the list scrolls. The logo, New bill, the search field and the Settings row lie outside
  // the scroll area and stay in view in a low window.
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget(scroll);
  list_->setObjectName(QStringLiteral("side-menu-list"));
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(2);
  scroll->setWidget(list_);
  layout->addWidget(scroll, 1);
  layout->addWidget(divider(QFrame::HLine, this));
  bottom_ = new QVBoxLayout;
  layout->addLayout(bottom_);

  // The watches start once the layouts exist, because rebuild() fills top_, rows_ and bottom_.
  rightsWatch_ = container_.listen(rightsProvider, [this] { rebuild(); });
  businessWatch_ = container_.listen(businessProvider, [this] { rebuild(); });
  rebuild();
  // Comes after the first rebuild(), so the menu is drawn at once and the saved open groups are
  // added when the background read returns.
  loadOpenGroups();
}

// Reads the saved open groups off the main path. The work captures the store and not the menu; the
// answer goes through a guarded pointer, as narrowing the window may delete the menu before the
// read is done.
void SideMenu::loadOpenGroups() {
  auto store = container_.read(preferencesStoreProvider);
  QPointer<SideMenu> self = this;
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [store] {
            // A stored list counts even when it is empty, so a user who closed every group does
            // not get the defaults back. Only with no list at all is the default set worked out
            // from the flag under kProductsOpenKey.
            if (auto ids = store->getStringList(SideMenuModel::kOpenGroupsKey)) return *ids;
            return SideMenuModel::defaultOpenGroups(
                store->getBool(SideMenuModel::kProductsOpenKey));
          },
          [self](BackgroundResult<std::vector<std::string>>& result) {
            if (!self) return;
            self->model_.addOpen(result.value());
            self->rebuildList();
          },
          this);
}

void SideMenu::setPath(const std::string& path) {
  // Kept beside the model's own copy because rebuild() hands it over again after it has set new
  // groups.
  path_ = path;
  model_.setPath(path);
  // Going from page to page changes only which row is selected: the rows stay, since
  // making them again styles every one of them anew on each step.
  if (!showSelection()) rebuildList();
}

// Tries to show the new path on the rows already there. It answers false, before touching any row,
// when the list itself would have to differ: while a filter is typed, or when a group is now open
// that was drawn closed, or the reverse. setPath() then builds the list anew.
bool SideMenu::showSelection() {
  if (!model_.query().empty()) return false;
  // The id can be read without a test, as rebuildList() records a heading only for a group that
  // has one.
  for (const auto& shown : shownHeadings_)
    if (model_.isOpen(*shown.group.id) != shown.open) return false;
  for (const auto& shown : shownEntries_) {
    const bool selected = model_.isSelected(shown.destination);
    if (shown.row->isChecked() == selected) continue;
    shown.row->setChecked(selected);
    QFont font = shown.row->font();
    font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    shown.row->setFont(font);
  }
  for (const auto& shown : shownHeadings_)
    shown.row->setChecked(model_.headingSelected(shown.group));
  return true;
}

void SideMenu::setCanBill(bool canBill) {
  // The frame calls this from its rebuild(), which runs on each resize step; without the early
  // return, dragging the window edge would make the whole menu again at each step.
  if (canBill == canBill_) return;
  canBill_ = canBill;
  rebuild();
}

// Makes the New bill row again, loads the groups, settings and path into the model, then draws the
// list. It runs for a change of rights, business or billing permission, and once from the
// constructor.
void SideMenu::rebuild() {
  const auto& texts = TextScope::of(this);
  // Deleting a widget also takes it out of its layout, so top_ never collects old buttons.
  delete newBill_;
  newBill_ = nullptr;
  if (canBill_) {
    auto* button =
        new QPushButton(navIcon(this, "add"), q(texts.newBill() + "  " + shortcutLabel("N")), this);
    button->setObjectName(QStringLiteral("side-new-bill"));
    button->setProperty("sideNewBill", true);
    button->setMinimumHeight(48);
    connect(button, &QPushButton::clicked, this, [this] {
      // The page in front gets the first chance to take the request; the bill route is pushed only
      // when it does not. The newBill shortcut in DesktopFrame::perform() follows the same rule,
      // so keep the two alike.
      if (!askPageForNewBill(router_.currentPage())) router_.push("/bill/new");
    });
    newBill_ = button;
  } else {
    // Without the right to bill, a bare strip 16 points high keeps the search field from moving up
    // against the logo.
    newBill_ = new QWidget(this);
    newBill_->setFixedHeight(16);
  }
  top_->addWidget(newBill_);

  const NavFacts facts = navFactsOf(container_);
  model_.setGroups(navGroups(texts, facts), SideMenuModel::settingsEntry(texts.settings()));
  model_.setSettingsList(settingsDestinations(texts, facts));
  // Given again after the groups, so that the model places the current page among the new entries
  // before the list is drawn.
  model_.setPath(path_);
  rebuildList();
}

QPushButton* SideMenu::entryRow(const Destination& d, bool indented, QWidget* parent) {
  // An entry too long for the menu ends in "…" with its whole text on a hover.
  auto* row = new ElidedButton(q(d.label), parent);
  row->setObjectName(q(destinationKey(d)));
  row->setProperty("navEntry", true);
  row->setFlat(true);
  // A push button centres its text by default; menu entries have to line up at the left.
  row->setStyleSheet(QStringLiteral("text-align: left;"));
  const bool selected = model_.isSelected(d);
  row->setCheckable(true);
  row->setChecked(selected);
  QFont font = row->font();
  font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
  row->setFont(font);
  if (indented) {
    // An entry under a heading has no icon of its own. A transparent one takes the same room, so
    // its label starts where the labels of rows with icons start.
    QPixmap blank(24, 24);
    blank.fill(Qt::transparent);
    row->setIcon(QIcon(blank));
  } else {
    row->setIcon(navIcon(this, d.icon));
  }
  row->setIconSize(QSize(20, 20));
  // Recorded for showSelection(), which later restyles this very widget. The caller still has to
  // put the row into a layout.
  shownEntries_.push_back({d, row});
  // Clicked, not toggled: a tap on a selected entry opens it again instead of unselecting.
  connect(row, &QPushButton::clicked, this, [this, d] { open(d); });
  return row;
}

void SideMenu::rebuildList() {
  // Deleted later, as the tap that rebuilds the list may come from one of its rows.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    // The stretch at the end of the list is an item without a widget, so this passes null for it.
    retireLater(item->widget());
    // takeAt() hands the layout item to the caller, and deleting the item does not delete its
    // widget; that is why the two are dealt with separately.
    delete item;
  }
  // This row stands in bottom_, outside the list, so the loop above does not reach it.
  retireLater(settingsRow_);
  settingsRow_ = nullptr;
  // Both records are emptied along with the rows, so showSelection() never touches a widget that
  // is on its way out.
  shownEntries_.clear();
  shownHeadings_.clear();
  const auto& texts = TextScope::of(this);

  if (model_.query().empty()) {
    for (const auto& g : model_.groups()) {
      // A heading is worth its line only above several entries. A group with no id, or with one
      // entry, shows its entries as plain rows; a group with an id and three entries gets a
      // heading, and the three indented rows follow only while it is open.
      if (!g.id || g.entries.size() == 1) {
        for (const auto& e : g.entries) rows_->addWidget(entryRow(e, false, list_));
        continue;
      }
      // A group that has an id but no entries shows nothing, not even its heading.
      if (g.entries.empty()) continue;
      const bool open = model_.isOpen(*g.id);
      auto* heading = new ElidedButton(navIcon(this, g.icon), q(g.label.value_or("")), list_);
      heading->setObjectName(q("nav-group-" + *g.id));
      heading->setProperty("navEntry", true);
      heading->setFlat(true);
      heading->setStyleSheet(QStringLiteral("text-align: left;"));
      heading->setCheckable(true);
      heading->setChecked(model_.headingSelected(g));
      // The arrow is only a picture, so a screen reader learns from this text what a press will
      // do: show less for an open group, more for a closed one.
      heading->setAccessibleDescription(q(open ? texts.menuShowLess() : texts.menuShowMore()));
      QFont font = heading->font();
      font.setWeight(QFont::DemiBold);
      heading->setFont(font);
      auto* arrow = new QLabel(heading);
      arrow->setPixmap(navIcon(this, open ? "expand-less" : "expand-more").pixmap(16, 16));
      auto* inner = new QHBoxLayout(heading);
      inner->setContentsMargins(0, 0, 8, 0);
      // Room the heading's text must leave at its right: the layout margin of 8, the arrow of 16
      // and a gap of 4, 28 in all. A long label then ends before the arrow. Change it together
      // with the margin and the pixmap size.
      heading->setKeptRight(8 + 16 + 4);
      inner->addStretch();
      inner->addWidget(arrow);
      // Copied for the click, as the reference into the model's groups does not outlast the loop.
      const std::string id = *g.id;
      connect(heading, &QPushButton::clicked, this, [this, id] { toggle(id); });
      // The open state is stored as drawn, so showSelection() can tell when the model has moved on
      // from it.
      shownHeadings_.push_back({g, open, heading});
      rows_->addWidget(heading);
      if (open)
        for (const auto& e : g.entries) rows_->addWidget(entryRow(e, true, list_));
    }
  } else {
    // Matches are listed flat, without group headings or indents, whether or not their group is
    // open. Settings pages follow under a small title of their own.
    const auto m = model_.matches();
    for (const auto& e : m.main) rows_->addWidget(entryRow(e, false, list_));
    if (!m.settings.empty()) {
      auto* heading = new QLabel(q(texts.settings()), list_);
      heading->setProperty("textStyle", QStringLiteral("labelSmall"));
      rows_->addWidget(heading);
      for (const auto& e : m.settings) rows_->addWidget(entryRow(e, false, list_));
    }
    if (m.empty()) {
      auto* none = new QLabel(q(texts.noResults()), list_);
      none->setObjectName(QStringLiteral("menu-search-none"));
      rows_->addWidget(none);
    }
  }
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  rows_->addStretch();

  // While filtering, the Settings entry is listed among the matches instead.
  if (model_.query().empty()) {
    settingsRow_ = entryRow(model_.settings(), false, this);
    bottom_->addWidget(settingsRow_);
  }
}

void SideMenu::open(const Destination& d) {
  // Noted before the model and the field change, since the callback below needs to know whether
  // the list on screen was a filtered one.
  const bool filtering = !model_.filter().empty();
  const auto opening = model_.open(d);
  if (filtering) {
    // With the signal blocked, clearing the field does not run the textChanged slot and rebuild
    // the list in the middle of the click. The clear button, which that slot would have hidden, is
    // hidden by hand.
    const QSignalBlocker block(filter_);
    filter_->clear();
    clear_->hide();
  }
  QPointer<SideMenu> self = this;
  // The move happens only when the current page may be left. The menu and the router are held by
  // guarded pointers, as either may be gone when the callback runs.
  leaveCurrentPageThen(router_, [self, router = QPointer<Router>(&router_), opening, filtering] {
    if (!router) return;
    router->go(opening.go);
    // Some entries need two steps: go to a base location first, then push the page on top, so that
    // going back lands on the base.
    if (opening.push) router->push(*opening.push);
    // The menu pointer is tested after the navigation, not before it, as the move itself could
    // have removed the menu.
    if (filtering && self) self->rebuildList();
  });
}

void SideMenu::toggle(const std::string& groupId) {
  // The model flips the group and returns the list to store, so what is drawn and what is saved
  // come from the same change.
  const auto toSave = model_.toggle(groupId);
  rebuildList();
  auto store = container_.read(preferencesStoreProvider);
  // Not waited for: a failed write reaches the error log, the open set stays as changed.
  container_.read(backgroundRunnerProvider)->runInBackground([store, toSave] {
    store->setStringList(SideMenuModel::kOpenGroupsKey, toSave);
  });
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
  // Esc in a filter that holds text empties it, before the window's Esc could go back.
  const bool esc =
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  if (watched == filter_ && esc && !filter_->text().isEmpty()) {
    // Qt first sends a ShortcutOverride; accepting it makes Esc arrive as a normal key press
    // instead of firing a shortcut. The text is cleared only on that key press. With text in the
    // field the first Esc empties it, and a second one finds it empty and passes on to the window.
    event->accept();
    if (event->type() == QEvent::KeyPress) filter_->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- top bar

TopBar::TopBar(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("top-bar"));
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(64);
  const auto& texts = TextScope::of(parent ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 12, 8);
  row->setSpacing(8);

  name_ = new ElidedLabel(this);
  name_->setObjectName(QStringLiteral("top-business-name"));
  name_->setMaximumWidth(340);
  row->addWidget(name_);

  auto* switchBusiness = new QPushButton(navIcon(this, "swap"), q(texts.switchBusiness()), this);
  switchBusiness->setObjectName(QStringLiteral("top-switch-business"));
  switchBusiness->setProperty("variant", QStringLiteral("outlined"));
  connect(switchBusiness, &QPushButton::clicked, this,
          [this] { showSwitchBusiness(container_, this); });
  row->addWidget(switchBusiness);

  // A button made to look like a search field: nothing is typed here, a click opens the search.
  // The icon, hint and key label are laid out inside it.
  auto* search = new QPushButton(this);
  search->setObjectName(QStringLiteral("open-search"));
  search->setProperty("variant", QStringLiteral("outlined"));
  search->setMaximumWidth(380);
  search->setMinimumHeight(44);
  auto* inner = new QHBoxLayout(search);
  inner->setContentsMargins(12, 0, 12, 0);
  auto* glass = new QLabel(search);
  glass->setPixmap(navIcon(this, "search").pixmap(18, 18));
  // Without this on each of the three labels, a click that lands on one would not reach the button
  // around it.
  glass->setAttribute(Qt::WA_TransparentForMouseEvents);
  inner->addWidget(glass);
  auto* hint = new QLabel(q(texts.searchAnything()), search);
  hint->setMinimumWidth(0);
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* keys = new QLabel(q(shortcutLabel("K")), search);
  keys->setProperty("textStyle", QStringLiteral("labelSmall"));
  keys->setAttribute(Qt::WA_TransparentForMouseEvents);
  inner->addWidget(hint, 1);
  inner->addWidget(keys);
  connect(search, &QPushButton::clicked, this, [this] { openSearch(this, container_); });
  // Takes four parts of the spare width against one for the stretch further on, until it reaches
  // its maximum of 380.
  row->addWidget(search, 4);

  firm_ = new QToolButton(this);
  firm_->setObjectName(QStringLiteral("top-firm"));
  firm_->setPopupMode(QToolButton::InstantPopup);
  firm_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The tool button does not take ownership in setMenu(), so the menu is given the button as its
  // parent. It stays empty until refresh() fills it.
  firm_->setMenu(new QMenu(firm_));
  row->addWidget(firm_);

  row->addStretch(1);
  row->addWidget(new VersionAlertIcon(container_, this));
  row->addWidget(new RefreshButton(container_, this));
  row->addWidget(new SyncBadge(container_, this));

  lock_ = new QToolButton(this);
  lock_->setObjectName(QStringLiteral("lock"));
  lock_->setIcon(navIcon(this, "lock"));
  lock_->setAutoRaise(true);
  connect(lock_, &QToolButton::clicked, this, [this] { lockSession(container_, this); });
  row->addWidget(lock_);

  auto* keyboard = new QToolButton(this);
  keyboard->setObjectName(QStringLiteral("top-shortcuts"));
  keyboard->setIcon(navIcon(this, "keyboard"));
  keyboard->setAutoRaise(true);
  keyboard->setToolTip(q(texts.keyboardShortcuts()));
  connect(keyboard, &QToolButton::clicked, this,
          [this] { showShortcuts(this, shortcutFlagsOf(container_)); });
  row->addWidget(keyboard);

  // Each watch runs the same full refresh, so the name, the lock's hint and the firm menu cannot
  // get out of step with one another.
  auto again = [this] { refresh(); };
  watches_.push_back(container_.listen(activeBusinessProvider, again));
  watches_.push_back(container_.listen(sessionProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  for (auto& w : watchFirmChoice(container_, again)) watches_.push_back(std::move(w));
  refresh();
}

void TopBar::refresh() {
  const auto& texts = TextScope::of(this);
  const auto business = container_.read(activeBusinessProvider);
  // With no active business the app's own name stands in its place.
  const QString name = q(business ? business->name : texts.appName());
  // A name of 18 characters still gets the large style; one of 19 gets the medium one, to fit more
  // of it before it is cut.
  name_->setProperty("textStyle", name.size() <= 18 ? QStringLiteral("titleLarge")
                                                    : QStringLiteral("titleMedium"));
  // Qt does not apply style sheet rules again when a property changes, so the new textStyle shows
  // only after this unpolish and polish.
  name_->style()->unpolish(name_);
  name_->style()->polish(name_);
  name_->setFullText(name);
  lock_->setToolTip(q(texts.switchUser(signedInName(container_))));

  const bool shown = firmChoiceShown(container_);
  firm_->setVisible(shown);
  QMenu* menu = firm_->menu();
  // Clearing deletes the actions the menu owns, along with their connections, so repeated
  // refreshes do not pile up entries.
  menu->clear();
  if (!shown) return;
  const auto view = firmView(container_);
  QString label = q(texts.allFirms());
  auto* all = menu->addAction(q(texts.allFirms()));
  all->setObjectName(QStringLiteral("top-firm-all"));
  all->setCheckable(true);
  // The view has three states: an empty text means all firms, an id means that firm, and no value
  // ticks nothing. In the last case, or when the id is not among the user's firms, the button
  // still reads as all firms.
  all->setChecked(view && view->empty());
  connect(all, &QAction::triggered, this, [this] { chooseFirmView(container_, ""); });
  for (const auto& firm : container_.read(myFirmsProvider)) {
    auto* item = menu->addAction(q(firm.name));
    item->setObjectName(q("top-firm-" + firm.id));
    item->setCheckable(true);
    item->setChecked(view == firm.id);
    if (view == firm.id) label = q(firm.name);
    const std::string id = firm.id;
    connect(item, &QAction::triggered, this, [this, id] { chooseFirmView(container_, id); });
  }
  // The text is cut to 200 pixels in the button's own font, so a long firm name cannot push the
  // other buttons out of the bar.
  firm_->setText(QFontMetrics(firm_->font()).elidedText(label, Qt::ElideRight, 200));
}

// ---- frame

DesktopFrame::DesktopFrame(ProviderContainer& container, Router& router, QWidget* content,
                           QWidget* parent)
    : QWidget(parent), container_(container), router_(router) {
  setObjectName(QStringLiteral("desktop-frame"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* right = new QWidget(this);
  column_ = new QVBoxLayout(right);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  narrowBar_ = new QWidget(right);
  narrowBar_->setObjectName(QStringLiteral("narrow-bar"));
  auto* bar = new QHBoxLayout(narrowBar_);
  bar->setContentsMargins(4, 4, 4, 4);
  narrowBack_ = new QToolButton(narrowBar_);
  narrowBack_->setObjectName(QStringLiteral("narrow-back"));
  narrowBack_->setIcon(backArrowIcon(*narrowBack_));
  narrowBack_->setAutoRaise(true);
  connect(narrowBack_, &QToolButton::clicked, this, [this] { goBackAsking(router_); });
  narrowMenu_ = new QToolButton(narrowBar_);
  narrowMenu_->setObjectName(QStringLiteral("narrow-menu"));
  narrowMenu_->setAutoRaise(true);
  narrowMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(narrowMenu_, &QToolButton::clicked, this, [this] {
    leaveCurrentPageThen(router_, [router = QPointer<Router>(&router_)] {
      if (router) router->go("/menu");
    });
  });
  bar->addWidget(narrowBack_);
  bar->addWidget(narrowMenu_);
  bar->addStretch(1);
  // Hidden until showNarrowBar() has found a page that needs it.
  narrowBar_->hide();
  column_->addWidget(narrowBar_);
  pageArea_ = new QWidget(right);
  pageArea_->setObjectName(QStringLiteral("page-area"));
  pageArea_->setFocusPolicy(Qt::StrongFocus);
  auto* pageLayout = new QVBoxLayout(pageArea_);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(content);
  column_->addWidget(pageArea_, 1);
  row->addWidget(right, 1);

  // Each move updates the selected row and decides anew about the narrow bar, since whether it
  // shows depends on the page in front as well as on the width.
  connect(&router_, &Router::locationChanged, this, [this](const QString& path) {
    if (side_) side_->setPath(path.toStdString());
    showNarrowBar(side_ != nullptr);
  });
  canWriteWatch_ = container_.listen(canWriteProvider, [this] { rebuild(); });
  editRightsWatch_ = container_.listen(editRightsProvider, [this] { rebuild(); });
  rebuild();
}

// Brings shortcuts, side menu, top bar and narrow bar in line with the present flags and width. It
// runs on every resize and show, so each step does its work only when something differs from what
// stands.
void DesktopFrame::rebuild() {
  const ShortcutFlags flags = shortcutFlagsOf(container_);
  // bound_ covers the first run: the flags read then may equal the initial flags_, and by
  // comparison alone no shortcut would ever be made.
  if (!bound_ || !(flags == flags_)) {
    flags_ = flags;
    bindShortcuts();
  }
  auto* row = static_cast<QHBoxLayout*>(layout());
  // The menu and the bar carry texts: they wait until the frame sits under the window's
  // text scope.
  const bool wide = isWideLayout(this) && TextScope::find(this);
  // The menu, the top bar and their two dividers are made and deleted as one set, so testing side_
  // answers for all four.
  if (wide && !side_) {
    side_ = new SideMenu(container_, router_, flags_.mayBill, this);
    // locationChanged reports only later moves, so a new menu has to be told where the router
    // already is.
    side_->setPath(router_.currentPath());
    sideDivider_ = divider(QFrame::VLine, this);
    row->insertWidget(0, side_);
    row->insertWidget(1, sideDivider_);
    top_ = new TopBar(container_, this);
    topDivider_ = divider(QFrame::HLine, this);
    // Inserted at the front of the column, above the narrow bar and the page area that have been
    // there since the constructor.
    column_->insertWidget(0, top_);
    column_->insertWidget(1, topDivider_);
  } else if (!wide && side_) {
    // Deleting through the guarded pointers leaves them null, which the test of side_ below and
    // the next rebuild() rely on.
    delete side_.data();
    delete sideDivider_.data();
    delete top_.data();
    delete topDivider_.data();
  }
  // Matters for a menu that was already there; one just made has the same value from its
  // constructor and returns at once.
  if (side_) side_->setCanBill(flags_.mayBill);
  showNarrowBar(wide);
}

void DesktopFrame::showNarrowBar(bool wide) {
  QWidget* page = router_.currentPage();
  // The bar is a way back for pages that have none. It stays away in the wide layout, on the tab
  // shell, on a page with its own way back, and while the page is not yet inside this frame or no
  // texts can be found.
  const bool shown = !wide && page && !router_.isTabShellShown() && !hasOwnWayBack(page) &&
                     TextScope::find(this) && isAncestorOf(page);
  narrowBar_->setVisible(shown);
  if (!shown) return;
  const auto& texts = TextScope::of(this);
  // With nothing to go back to, only the menu button is left in the bar.
  narrowBack_->setVisible(router_.canPop());
  narrowBack_->setToolTip(q(texts.backOrClose()));
  narrowMenu_->setText(q(texts.navMenu()));
  narrowMenu_->setIcon(navIcon(this, "menu"));
}

void DesktopFrame::bindShortcuts() {
  bound_ = true;
  // The old shortcuts must go before new ones are made: when two in one window share the same
  // keys, Qt treats the press as ambiguous and does not emit activated.
  for (auto* s : shortcuts_) delete s;
  shortcuts_.clear();
  const ShortcutTable table(flags_);
  for (const auto& binding : table.bindings()) {
    for (const auto& keys : binding.keys) {
      // Window-wide: they work whatever holds the focus, the side menu, the top bar or
      // nothing at all after a dialog or popup closed.
      auto* shortcut = new QShortcut(keys, pageArea_);
      shortcut->setContext(Qt::WindowShortcut);
      // Copied, because the table is local to this call while the shortcut lives on.
      const ShortcutAction action = binding.action;
      connect(shortcut, &QShortcut::activated, this, [this, action] { perform(action); });
      shortcuts_.push_back(shortcut);
    }
  }
}

void DesktopFrame::perform(ShortcutAction action) {
  // Runs from a signal, and an exception must not escape into Qt's event loop; it is shown to the
  // user over the page instead.
  try {
    switch (action) {
      case ShortcutAction::newBill:
        if (!askPageForNewBill(router_.currentPage())) router_.push("/bill/new");
        return;
      case ShortcutAction::quickCounter:
        // go() leaves the present page, so that page is asked first. A new bill is pushed on top
        // of it and needs no such question.
        leaveCurrentPageThen(router_, [router = QPointer<Router>(&router_)] {
          if (router) router->go("/counter");
        });
        return;
      case ShortcutAction::search:
        openSearch(pageArea_, container_);
        return;
      case ShortcutAction::moneyIn:
      case ShortcutAction::moneyOut:
        // Both payment shortcuts share this call: the flag is true for moneyIn and false for
        // moneyOut, and the two optional arguments are left empty.
        container_.read(recordPaymentProvider)(
            container_, pageArea_, action == ShortcutAction::moneyIn, std::nullopt, std::nullopt);
        return;
      case ShortcutAction::sheet:
        showShortcuts(pageArea_, flags_);
        return;
      case ShortcutAction::back:
        goBackAsking(router_);
        return;
      case ShortcutAction::textBigger:
        container_.read(stepTextProvider)(+1);
        return;
      case ShortcutAction::textSmaller:
        container_.read(stepTextProvider)(-1);
        return;
      case ShortcutAction::textNormal:
        // Sets the scale outright, while the two cases above move it one step up or down from
        // where it is.
        container_.notifier(lookProvider).setTextScale(1.0);
        return;
    }
  } catch (const std::exception& e) {
    showError(pageArea_, e);
  }
}

void DesktopFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Without a side menu there is nothing of the wide set to translate; the next one made reads its
  // texts in the new language anyway.
  if (event->type() != QEvent::LanguageChange || !side_) return;
  // Made again in the new language.
  delete side_.data();
  delete sideDivider_.data();
  delete top_.data();
  delete topDivider_.data();
  rebuild();
}

void DesktopFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild();
}

void DesktopFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The constructor's rebuild() may have run before the frame was under a text scope; by the time
  // it is shown, the menu and bar can be made.
  rebuild();
  // The page asks for the focus when first shown, so the shortcuts work at once.
  if (!focused_) {
    focused_ = true;
    // Done at the first show only, and not when a widget in the window already holds the focus,
    // such as a field the page chose itself.
    if (!window()->focusWidget()) pageArea_->setFocus();
  }
}

// ---- shortcut sheet

QDialog* showShortcuts(QWidget* context, ShortcutFlags flags) {
  // Below the frame, whose texts and look it takes; the main window sits above both.
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("shortcut-sheet"));
  // The dialog frees itself on closing, so a caller must not use the returned pointer after that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const auto& texts = TextScope::of(context);
  dialog->setWindowTitle(q(texts.keyboardShortcuts()));
  dialog->setFixedWidth(360);
  auto* column = new QVBoxLayout(dialog);
  auto* title = new QLabel(q(texts.keyboardShortcuts()), dialog);
  title->setProperty("textStyle", QStringLiteral("titleMedium"));
  column->addWidget(title);
  auto* grid = new QGridLayout;
  grid->setColumnMinimumWidth(0, 110);
  int line = 0;
  // The rows come from the same table and flags that bindShortcuts() uses, so the sheet follows
  // what the user is allowed to do.
  for (const auto& r : ShortcutTable(flags).sheetRows(texts)) {
    auto* keys = new QLabel(q(r.keys), dialog);
    keys->setObjectName(QStringLiteral("shortcut-row"));
    QFont bold = keys->font();
    bold.setBold(true);
    keys->setFont(bold);
    grid->addWidget(keys, line, 0);
    grid->addWidget(new QLabel(q(r.text), dialog), line, 1);
    ++line;
  }
  column->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // The Close button has the reject role, so its click arrives as rejected and not as accepted.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  column->addWidget(buttons);
  // open() returns at once and leaves the dialog on screen, which is why it is made on the heap
  // and not as a local.
  dialog->open();
  return dialog;
}

}  // namespace morvane
