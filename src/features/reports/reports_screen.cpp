/*
 * Draws the reports hub as one page at a time: a locked notice, a searchable list of cards, or an
 * embedded report under a bar of group menus. Typing, changes of rights, settings, business or
 * language, and the remembered report all end in rebuild(), which asks a fresh ReportsHubModel
 * what to show and replaces the page only when its signature has changed. Menus, cards and Enter
 * all go through choose(). A single search box is moved from bar to bar, so it has to be taken out
 * of the old page before that page is deleted.
 */
#include "features/reports/reports_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/l10n/literal_ampersand.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/widgets/retire_later.h"
#include "domain/billing/bill_fields.h"
#include "features/reports/report_screen.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// These are plain reads, which do not follow later changes. Each provider read here is therefore
// also listened to in the ReportsScreen constructor; a new fact needs a listener there too, or the
// hub keeps showing the old offer.
ReportOfferFacts offerFacts(ProviderContainer& c) {
  ReportOfferFacts facts;
  facts.rights = c.read(rightsProvider);
  const ProductSettings settings = c.read(productSettingsProvider);
  for (const char* key : {"serials", "containers", "medicines", "batches", "brands"}) {
    if (settings.on(key)) facts.productSwitchesOn.insert(key);
  }
  const auto business = c.read(businessProvider);
  if (const auto* row = business.valueOrNull(); row != nullptr && *row) {
    // Bill fields that cannot be parsed count as none, so a bad business row does not stop the hub
    // from being drawn.
    try {
      const auto& text = (*row)->billFields;
      facts.hasBillField =
          !BillFields::parse(text ? std::optional<std::string_view>(*text) : std::nullopt).empty();
    } catch (...) {
      facts.hasBillField = false;
    }
  }
  for (const char* kind : {"tds", "tcs"}) {
    if (c.read(tdsTcsSwitchProvider(std::string(kind)))) facts.taxSwitchesOn.insert(kind);
  }
  return facts;
}

}  // namespace

ReportsScreen::ReportsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName("ReportsScreen");
  slot_ = new QVBoxLayout(this);
  slot_->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit(this);
  search_->setObjectName("reports-search");
  search_->setFixedWidth(240);
  search_->setClearButtonEnabled(true);
  search_->addAction(QIcon::fromTheme("system-search"), QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    query_ = text.trimmed().toStdString();
    // Queued, because rebuild() can move the search box to another parent and retire its page,
    // which must not happen while the box is still sending this signal.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
  // Enter opens the first report found.
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    // An empty query matches every entry, so without this check Enter in an empty box would open
    // the first one.
    if (query_.empty()) return;
    const auto found = hub().matching(TextScope::ofOrEnglish(this), query_);
    if (found.empty()) return;
    QMetaObject::invokeMethod(
        this, [this, key = found.front().key] { choose(key); }, Qt::QueuedConnection);
  });
  const auto again = [this] { rebuild(); };
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(productSettingsProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(tdsTcsSwitchProvider(std::string("tds")), again));
  watches_.push_back(container_.listen(tdsTcsSwitchProvider(std::string("tcs")), again));
  rebuild();
  onLanguageChange(this, again);

  // The report last chosen here, shown again unless something was chosen meanwhile.
  const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
  // The task holds its own share of the preferences store and touches no member of the screen;
  // chosen_ is read and set only in the callback.
  container_.read(backgroundRunnerProvider)
      ->runInBackground([preferences] { return preferences->getString(ReportsHubModel::kLastKey); },
                        [this](BackgroundResult<std::optional<std::string>>& result) {
                          try {
                            const auto remembered = result.value();
                            if (!ReportsHubModel::restores(chosen_, remembered)) return;
                            chosen_ = remembered;
                            rebuild();
                          } catch (...) {
                            // the hub works without the remembered report
                          }
                        },
                        this);
}

// Built anew on each call, so Enter and the cards go by the current rights even if a queued
// rebuild has not run yet.
ReportsHubModel ReportsScreen::hub() const { return ReportsHubModel(offerFacts(container_)); }

// A page entry leaves chosen_, the query and the remembered key as they were, so the hub still
// shows the same thing on return. Only a report becomes the chosen one and is stored.
void ReportsScreen::choose(const std::string& key) {
  if (const auto page = ReportsHubModel::pageOf(key)) {
    container_.read(routerProvider)->push(*page);
    return;
  }
  chosen_ = key;
  query_.clear();
  {
    // Clearing the box would otherwise send textChanged and queue a second rebuild. With the
    // signal blocked its handler does not run, which is why query_ is cleared by hand above.
    const QSignalBlocker quiet(search_);
    search_->clear();
  }
  rebuild();
  const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
  // The write comes after the redraw, so the report appears without waiting for it. Store and key
  // are captured by value, as the task may outlast this call.
  container_.read(backgroundRunnerProvider)->runInBackground([preferences, key] {
    try {
      preferences->setString(ReportsHubModel::kLastKey, key);
    } catch (...) {
      // not remembered this time
    }
  });
}

// The signature names all that decides the page's structure: language, mode, shown report, visible
// groups and their members. With locale code "en", the report "sales" and two groups it could read
// "en:report:sales|transactions,sales,purchases|gst,gst". A change of rights that alters none of
// this leaves the page alone.
void ReportsScreen::rebuild() {
  const auto& t = TextScope::ofOrEnglish(this);
  const ReportsHubModel model = hub();
  const auto shown = model.shownReport(chosen_);
  const bool list = ReportsHubModel::listMode(query_, shown);
  // Drawn in another language, the bar and the cards are drawn again.
  std::string signature = t.localeCode() + (list ? ":list" : ":report:" + *shown);
  for (const auto* group : model.visibleGroups()) {
    signature += "|" + group->key;
    for (const auto& key : model.members(*group)) signature += "," + key;
  }
  if (model.nothingVisible()) signature = t.localeCode() + ":none";
  // An unchanged report page is not touched, so the report in it keeps its state. The query is not
  // part of the signature, so in list mode the cards are refreshed here on each keystroke.
  if (signature == signature_ && page_ != nullptr) {
    if (list) showCards();
    return;
  }
  signature_ = signature;
  // Read before the box leaves its bar: a box taken out of its parent or hidden gives up
  // the focus, and the next letter typed would land elsewhere.
  const bool hadFocus = search_->hasFocus();
  search_->setParent(this);  // kept across bars, with its text and focus
  search_->hide();
  // The page goes only after the search box has left it, since Qt deletes children with their
  // parent. deleteLater() waits for the event loop, so a widget of the old page that is still
  // handling an event is not destroyed under it.
  if (page_ != nullptr) {
    page_->hide();
    slot_->removeWidget(page_);
    page_->deleteLater();
    page_ = nullptr;
  }
  // These refer to widgets and layouts of the page just retired. Clearing them keeps showCards()
  // from writing into it.
  cards_.reset();
  noMatchSlot_ = nullptr;
  noMatch_ = nullptr;
  viewerKey_.reset();
  // This branch returns before the search box is shown again, so the box stays hidden while there
  // is nothing to search.
  if (model.nothingVisible()) {
    page_ = new EmptyState(q(t.noReportsAccess()), QIcon::fromTheme("system-lock-screen"), nullptr,
                           this);
    page_->setObjectName("reports-locked");
    slot_->addWidget(page_, 1);
    return;
  }
  if (list) {
    page_ = makeList(model, this);
  } else {
    const ReportGroup* group = model.currentGroup(shown);
    ReportScreenInputs inputs;
    inputs.reportKey = *shown;
    inputs.embedded = true;
    if (group != nullptr) inputs.groupTitle = group->title(t);
    // The page can be built again after rebuild() has returned, so the model, the key and the
    // inputs are captured by value. Each build makes a new bar, and makeBar() moves the search box
    // into it.
    page_ = buildRebuildablePage(this, [this, model, shown, inputs] {
      std::unique_ptr<QWidget> bar(makeBar(model, shown, nullptr));
      auto* screen = new ReportScreen(container_, inputs, bar.get(), this);
      bar.release();  // the report holds it now
      return screen;
    });
    viewerKey_ = shown;
  }
  slot_->addWidget(page_, 1);
  // The box was hidden explicitly above, so showing its new parent alone would not bring it back.
  search_->show();
  // Focus is given back only if the box had it; otherwise a live change would pull it away from
  // another widget.
  if (hadFocus) search_->setFocus();
}

// Takes the search box out of wherever it was, so only the newest bar has it and that bar owns it.
// In list mode shown is none, so no group is filled and no menu entry is bold.
QWidget* ReportsScreen::makeBar(const ReportsHubModel& model,
                                const std::optional<std::string>& shown, QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  auto* bar = new QWidget(parent);
  bar->setObjectName("reports-bar");
  auto* flow = new FlowLayout(bar, 8, 8);
  const ReportGroup* current = model.currentGroup(shown);
  for (const ReportGroup* group : model.visibleGroups()) {
    auto* button = new QToolButton(bar);
    button->setObjectName(q("report-group-" + group->key));
    // Qt reads a single "&" in button and menu texts as a shortcut mark, so titles are passed
    // through literalAmpersands() to keep the sign visible.
    button->setText(literalAmpersands(group->title(t)));
    button->setIcon(QIcon::fromTheme(q(group->icon)));
    button->setIconSize(QSize(18, 18));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setProperty("variant", QStringLiteral("chip"));
    button->setCheckable(true);
    // Comparing pointers is enough, as both come from the static group table.
    button->setChecked(group == current);  // the current group's button is filled
    auto* menu = new QMenu(button);
    menu->setMinimumWidth(220);
    for (const auto& key : model.members(*group)) {
      const HubEntry entry = model.entry(t, key);
      QAction* action =
          menu->addAction(QIcon::fromTheme(q(entry.icon)), literalAmpersands(entry.title));
      action->setObjectName(q("report-" + key));
      if (shown == key) {
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
      }
      connect(action, &QAction::triggered, this, [this, key] {
        // choose() may replace the bar along with this menu, so it waits until the menu has
        // finished its signal.
        QMetaObject::invokeMethod(
            this, [this, key] { choose(key); }, Qt::QueuedConnection);
      });
    }
    button->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, button, [button] { button->setArrowType(Qt::UpArrow); });
    connect(menu, &QMenu::aboutToHide, button, [button] { button->setArrowType(Qt::DownArrow); });
    button->setArrowType(Qt::DownArrow);
    flow->addWidget(button);
  }
  search_->setPlaceholderText(q(t.reportsSearch()));
  search_->setParent(bar);
  flow->addWidget(search_);
  return bar;
}

// The cards and the no-match label have separate layouts, so the label never takes a place among
// the kept cards. Both layouts must exist before showCards() runs at the end.
QWidget* ReportsScreen::makeList(const ReportsHubModel& model, QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* column = new QVBoxLayout(page);
  auto* title = new QLabel(q(t.reportsTitle()), page);
  title->setProperty("role", "headline");
  column->addWidget(title);
  column->addWidget(makeBar(model, std::nullopt, page));
  auto* cards = new QWidget(page);
  auto* cardsColumn = new QVBoxLayout(cards);
  cardsColumn->setContentsMargins(0, 0, 0, 0);
  auto* kept = new QVBoxLayout;
  kept->setContentsMargins(0, 0, 0, 0);
  cardsColumn->addLayout(kept);
  cards_ = std::make_unique<KeptWidgets<QPushButton>>(kept);
  noMatchSlot_ = new QVBoxLayout;
  noMatchSlot_->setContentsMargins(0, 0, 0, 0);
  cardsColumn->addLayout(noMatchSlot_);
  column->addWidget(cards);
  column->addStretch(1);
  scroll->setWidget(page);
  showCards();
  return scroll;
}

void ReportsScreen::showCards() {
  // rebuild() also comes here when the locked notice is already up: with nothing visible there is
  // no shown report, which counts as list mode, yet there are no cards.
  if (!cards_) return;
  const auto& t = TextScope::ofOrEnglish(this);
  const auto entries = hub().matching(t, query_);
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.key);
  // A card stays while its report is offered, so a live change keeps the focus on it.
  const auto cards = cards_->show(keys, [this](const std::string& key) {
    auto* card = new QPushButton(this);
    card->setObjectName(q("report-" + key));
    card->setFlat(true);
    card->setStyleSheet("text-align: left; padding: 8px;");
    connect(card, &QPushButton::clicked, this, [this, key] {
      // Queued for the same reason as in the menus: choosing a report retires the page that holds
      // the clicked card.
      QMetaObject::invokeMethod(
          this, [this, key] { choose(key); }, Qt::QueuedConnection);
    });
    return card;
  });
  // Icon and text are set on kept cards too, not just on new ones. The loop relies on cards[i]
  // belonging to entries[i], as keys was filled in the order of entries.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    cards[i]->setIcon(QIcon::fromTheme(q(entries[i].icon)));
    cards[i]->setText(literalAmpersands(entries[i].title + "\n" + entries[i].hint + "   ›"));
  }
  if (!entries.empty()) {
    retireLater(noMatch_);
    // Forgetting the label makes the next search without a result create a new one, not write to
    // the one being retired.
    noMatch_ = nullptr;
    return;
  }
  // While search after search finds nothing, the same label stays in place and only its text is
  // set again.
  if (!noMatch_) {
    noMatch_ = new QLabel(this);
    noMatch_->setObjectName("reports-no-match");
    noMatchSlot_->addWidget(noMatch_);
  }
  noMatch_->setText(q(t.reportsNoMatch()));
}

}  // namespace morvane
