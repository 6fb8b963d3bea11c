// Before any Qt header: Qt's "emit" keyword would clash with the engine's names.
#include "data/sync/sync_engine.h"

#include "features/home/phone_menu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/business/sync_providers.h"
#include "app/router/leave_page.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/retire_later.h"
#include "domain/units/unicode_text.h"
#include "features/business/business_chooser.h"
#include "features/home/frame_facts.h"
#include "features/home/nav_icons.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The button draws its own icon and label; the inner layout serves only to push the chevron to the
// right edge, 8 pixels in. The key becomes the object name.
QPushButton* menuRow(QWidget* parent, const QIcon& icon, const QString& label, const QString& key) {
  auto* row = new QPushButton(icon, label, parent);
  row->setObjectName(key);
  row->setProperty("variant", QStringLiteral("text"));
  row->setStyleSheet(QStringLiteral("text-align: left;"));
  auto* chevron = new QLabel(row);
  chevron->setPixmap(navIcon(parent, "chevron").pixmap(16, 16));
  auto* inner = new QHBoxLayout(row);
  inner->setContentsMargins(0, 0, 8, 0);
  inner->addStretch();
  inner->addWidget(chevron);
  return row;
}

QLabel* cardTitle(QWidget* parent, const std::string& text) {
  auto* title = new QLabel(q(text), parent);
  title->setProperty("textStyle", QStringLiteral("titleSmall"));
  title->setStyleSheet(QStringLiteral("color: palette(highlight);"));
  return title;
}

}  // namespace

std::vector<MenuSection> phoneMenuSections(const AppLocalizations& texts,
                                           const std::vector<NavGroup>& groups) {
  // The first section exists before the loop, so groups without an id land in it wherever they
  // stand in the list, even after groups that have one.
  std::vector<MenuSection> sections{{texts.navMyBusiness(), {}}};
  for (const auto& g : groups) {
    MenuSection* into = &sections.front();
    if (g.id) {
      sections.push_back({g.label.value_or(""), {}});
      // Taken after the push_back, which may move the sections in memory, and chosen afresh for
      // each group, so the pointer never outlives a reallocation.
      into = &sections.back();
    }
    for (const auto& e : g.entries)
      if (e.path != "/") into->entries.push_back(e);
  }
  // Dropped only at the end, because the loop relies on front() being the section for groups
  // without an id. If the home entry was all they held, that section goes too.
  std::erase_if(sections, [](const MenuSection& s) { return s.entries.empty(); });
  return sections;
}

// The result is the position in kRoots, so reordering the array changes the numbers callers get.
// The match is on the whole path: "/reports" gives 3, while "/reports/sales" gives -1.
int branchOfRoot(const std::string& path) {
  static constexpr std::array<const char*, 5> kRoots{"/", "/parties", "/items", "/reports",
                                                     "/dashboard"};
  for (int i = 0; i < static_cast<int>(kRoots.size()); ++i)
    if (path == kRoots[i]) return i;
  return -1;
}

PhoneMenu::PhoneMenu(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("phone-menu"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget(scroll);
  new QVBoxLayout(list_);
  scroll->setWidget(list_);
  layout->addWidget(scroll);

  // Rights, active business, session and business row all feed the cards, so a change in any of
  // them runs the same rebuild, which itself decides whether there is anything to redraw.
  auto again = [this] { rebuild(); };
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(activeBusinessProvider, again));
  watches_.push_back(container_.listen(sessionProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  rebuild();
}

bool PhoneMenu::event(QEvent* event) {
  // Made before it sits under the window's text scope: the cards come once it does.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) rebuild();
  return QWidget::event(event);
}

// Gathers what the cards would say, compares that with what they were last made for, and replaces
// the whole column only on a difference. It can be called at any time, also before the menu has
// its texts.
void PhoneMenu::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(list_->layout());
  if (!TextScope::find(this)) {
    // Without a text scope the column is emptied, so the record must be emptied too. Otherwise the
    // next call with the same contents would find them equal and leave the menu blank.
    shown_.clear();
    // takeAt hands the layout item to the caller, hence the delete. Deleting the item does not
    // delete the widget it held, which goes to retireLater separately.
    while (QLayoutItem* item = column->takeAt(0)) {
      retireLater(item->widget());
      delete item;
    }
    return;
  }
  const auto& texts = TextScope::of(this);
  const std::string name = signedInName(container_);
  const auto business = container_.read(activeBusinessProvider);
  const std::string businessName = business ? text::trim(business->name) : std::string();
  const auto sections = phoneMenuSections(texts, navGroups(texts, navFactsOf(container_)));
  const auto rights = container_.read(rightsProvider);
  // The backup row depends on the "users" right. The flag also enters the list below as "b" or an
  // empty string, so gaining or losing the right redraws the cards.
  const bool mayBackUp = std::find(rights.begin(), rights.end(), "users") != rights.end();
  // What the cards say; while it stays, a live change leaves them, and the focus, alone.
  std::vector<std::string> shown{texts.localeCode(), name, businessName, mayBackUp ? "b" : ""};
  // Anything the cards display or act on has to be in this list, or a change in it alone would not
  // reach the screen. Title, label, path, icon and the settings mark are included; a new field
  // shown on a row must be added here.
  for (const auto& section : sections) {
    shown.push_back(section.title);
    for (const auto& e : section.entries) {
      shown.push_back(e.label);
      shown.push_back(e.path);
      shown.push_back(e.icon + (e.inSettings ? " s" : ""));
    }
  }
  if (shown == shown_) return;
  // Recorded before the cards are made; shown is moved from and must not be read after this.
  shown_ = std::move(shown);
  while (QLayoutItem* item = column->takeAt(0)) {
    retireLater(item->widget());
    delete item;
  }

  auto* header = new Card(list_);
  header->setObjectName(QStringLiteral("phone-menu-header"));
  header->setTone("secondary");
  auto* headRow = new QHBoxLayout;
  auto* avatar = new QLabel(header);
  avatar->setPixmap(navIcon(this, "store").pixmap(40, 40));
  headRow->addWidget(avatar);
  auto* headText = new QVBoxLayout;
  // A business without a name, or with only spaces since the name was trimmed above, shows the
  // prompt to add one instead of an empty title.
  auto* title = new QLabel(q(businessName.empty() ? texts.addShopName() : businessName), header);
  title->setObjectName(QStringLiteral("phone-menu-business"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  title->setWordWrap(true);
  headText->addWidget(title);
  if (!name.empty()) {
    auto* user = new QLabel(q(name), header);
    user->setObjectName(QStringLiteral("phone-menu-user"));
    headText->addWidget(user);
  }
  auto* switchBusiness = new QPushButton(navIcon(this, "swap"), q(texts.switchBusiness()), header);
  switchBusiness->setObjectName(QStringLiteral("phone-menu-switch-business"));
  switchBusiness->setProperty("variant", QStringLiteral("text"));
  connect(switchBusiness, &QPushButton::clicked, this,
          [this] { showSwitchBusiness(container_, this); });
  headText->addWidget(switchBusiness, 0, Qt::AlignLeft);
  headRow->addLayout(headText, 1);
  header->column()->addLayout(headRow);
  column->addWidget(header);

  for (const auto& section : sections) {
    auto* card = new Card(list_);
    card->column()->addWidget(cardTitle(card, section.title));
    for (const auto& e : section.entries) {
      auto* row = menuRow(card, navIcon(this, e.icon), q(e.label), q(destinationKey(e)));
      // The entry is captured by value: sections is local to this call, while the click comes long
      // after it has returned.
      connect(row, &QPushButton::clicked, this, [this, e] { open(e); });
      card->column()->addWidget(row);
    }
    column->addWidget(card);
  }

  auto* last = new Card(list_);
  auto* settings = menuRow(last, navIcon(this, "settings"), q(texts.settings()),
                           QStringLiteral("menu-settings"));
  connect(settings, &QPushButton::clicked, this, [this] { router().push("/settings"); });
  last->column()->addWidget(settings);
  if (mayBackUp) {
    auto* backup = menuRow(last, navIcon(this, "backup"), q(texts.backupTitle()),
                           QStringLiteral("menu-backup"));
    connect(backup, &QPushButton::clicked, this, [this] { router().push("/settings/backup"); });
    last->column()->addWidget(backup);
  }
  auto* sync =
      menuRow(last, navIcon(this, "sync"), q(texts.syncNow()), QStringLiteral("menu-sync"));
  connect(sync, &QPushButton::clicked, this, [this] {
    // The sync badge tells the outcome; a business kept on this computer has no engine.
    if (!container_.read(syncAvailableProvider)) return;
    // The shared pointer is copied into the background job, so the engine stays alive until
    // syncNow returns, even if the provider lets go of it meanwhile.
    std::shared_ptr<SyncEngine> engine;
    // The availability check above does not rule out SyncUnavailable from this read, so it is
    // caught and the click then does nothing.
    try {
      engine = container_.read(syncEngineProvider);
    } catch (const SyncUnavailable&) {
      return;
    }
    container_.read(backgroundRunnerProvider)->runInBackground([engine] { engine->syncNow(); });
  });
  last->column()->addWidget(sync);
  // The label contains the signed-in name, one reason why that name is part of the comparison
  // above.
  auto* lock =
      menuRow(last, navIcon(this, "lock"), q(texts.switchUser(name)), QStringLiteral("lock"));
  connect(lock, &QPushButton::clicked, this, [this] { lockSession(container_, this); });
  last->column()->addWidget(lock);
  column->addWidget(last);
  // The stretch takes the spare height, so the cards stay together at the top. It is a layout item
  // like the cards and is taken out with them on the next rebuild.
  column->addStretch();
}

Router& PhoneMenu::router() { return *container_.read(routerProvider); }

// "/items" is a branch root, so the current page is left first and the router then goes there;
// "/items/barcodes" is not, so it is pushed and the menu stays beneath it.
void PhoneMenu::open(const Destination& d) {
  if (branchOfRoot(d.path) >= 0) {
    // The callback holds its own copy of the path and a guarded router pointer, not this menu or
    // the entry, so it may run after either is gone; if the router is gone, nothing happens.
    leaveCurrentPageThen(router(), [guarded = QPointer<Router>(&router()), path = d.path] {
      if (guarded) guarded->go(path);
    });
  } else {
    router().push(d.path);
  }
}

}  // namespace morvane
