// The search field, the buttons, the chips and the list of rows are made once so that typing
// keeps its focus and a live change keeps the list's scroll, its current row and a focused
// chip; each redraw sets the chips' texts and states in place, and the rows follow by party id.
#include "features/parties/party_list_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/chip_bar.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "features/bill_page/balance_face.h"
#include "features/parties/page_column.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

PartiesScreen::PartiesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), live_(*this, [this] { redraw(); }) {
  setObjectName(QStringLiteral("parties-screen"));
  QVBoxLayout* column = narrowPageColumn(this);
  QWidget* holder = column->parentWidget();

  auto* top = new QHBoxLayout();
  search_ = new QLineEdit(holder);
  search_->setObjectName(QStringLiteral("parties-search"));
  search_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     QLineEdit::LeadingPosition);
  // The model takes the text before followSearch() runs, because that picks the provider to watch
  // by model_.search.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text.toStdString();
    followSearch();
  });
  top->addWidget(search_, 1);
  reminders_ = dialogButton(holder, QStringLiteral("open-reminders"), QString(), "text");
  reminders_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
  connect(reminders_, &QPushButton::clicked, this, [this] { open("/reminders"); });
  top->addWidget(reminders_);
  import_ = dialogButton(holder, QStringLiteral("parties-import"), QString(), "text");
  import_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  connect(import_, &QPushButton::clicked, this, [this] { open("/import/parties"); });
  top->addWidget(import_);
  add_ = dialogButton(holder, QStringLiteral("parties-add"), QString());
  add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  connect(add_, &QPushButton::clicked, this, [this] { open("/party/new"); });
  top->addWidget(add_);
  column->addLayout(top);

  chips_ = new ChipBar(holder);
  chips_->setObjectName(QStringLiteral("parties-chips"));
  column->addWidget(chips_);

  auto* list = new QWidget(holder);
  list->setObjectName(QStringLiteral("parties-list"));
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  // Sits above the rows in the same column, so a placeholder can come and go without the list
  // being made again.
  state_ = new QVBoxLayout();
  listColumn->addLayout(state_);
  rows_ = new FaceList(list);
  rows_->setObjectName(QStringLiteral("parties-rows"));
  connect(rows_, &FaceList::opened, this, [this](const std::string& id) { open("/party/" + id); });
  listColumn->addWidget(rows_);
  column->addWidget(list);
  column->addStretch(1);

  // Live changes go through live_, which was given redraw() as its callback; the page's own clicks
  // call redraw() directly. These four watches do not depend on the search text and are kept
  // beside each other, while the watch on the result is replaced with each new text.
  auto again = [this] { live_.request(); };
  watches_.push_back(container_.listen(categoriesProvider("parties"), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(gridProvider, again));
  // Must stay last: it ends in redraw(), which uses the widgets made above without null checks.
  followSearch();
}

// redraw() notes the language and whether a scope was found, so comparing them here tells if the
// last drawing still fits. Both are needed: under an English scope the locale code equals that of
// the fallback, and only the scope flag shows that balances may now be drawn. When neither
// changed, showing the page again draws nothing anew.
void PartiesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English
  // and without the balance texts, which need the scope.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_ ||
      drawnScoped_ != (TextScope::find(this) != nullptr))
    redraw();
}

// Each search text has a provider of its own, so the watch has to move with the text. The new
// listen() runs before the old subscription in resultWatch_ is replaced. The direct redraw() then
// shows whatever state the new provider is already in, without waiting for a change.
void PartiesScreen::followSearch() {
  resultWatch_ = container_.listen(partiesProvider(model_.search), [this] { live_.request(); });
  redraw();
}

// The router is looked up at the moment of the click; when there is none, the click does nothing.
void PartiesScreen::open(const std::string& path) {
  if (auto router = container_.read(routerProvider)) router->push(path);
}

// Brings the whole page in line with the model and the providers' current values, so it can be
// called after any change and in any number. It only reads providers; the listening is set up
// elsewhere.
void PartiesScreen::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  // Set before showRows() runs, which uses it to decide whether balances can be written.
  drawnScoped_ = TextScope::find(this) != nullptr;
  search_->setPlaceholderText(q(t.searchParties()));
  reminders_->setToolTip(q(t.paymentReminders()));
  import_->setToolTip(q(t.importFromExcel()));
  add_->setToolTip(q(t.addParty()));
  const auto rights = container_.read(rightsProvider);
  const bool canWrite = container_.read(canWriteProvider);
  // Reminders take no write permission, unlike import and add, so a user who can only read may
  // still see this button.
  reminders_->setVisible(PartyListModel::showsReminders(rights));
  import_->setVisible(PartyListModel::showsImport(rights, canWrite));
  add_->setVisible(PartyListModel::showsAdd(rights, canWrite));
  const auto value = container_.read(partiesProvider(model_.search));
  showChips(value.valueOrNull());
  showRows();
}

// Describes the full set of chips on each call, with keys that stay the same between calls, such
// as "parties-filter--1" for the direction -1. `result` is null while the search has no value.
void PartiesScreen::showChips(const std::vector<PartyBalance>* result) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const UserGrid grid = container_.read(gridProvider);
  std::vector<FilterChip> chips;
  const bool directions = PartyListModel::showsDirectionChips(grid);
  const std::pair<int, std::string> kinds[] = {
      {0, t.filterAll()}, {1, t.youllGet()}, {-1, t.youllGive()}};
  for (const auto& [value, label] : kinds) {
    // Chips the user may not see are still passed on with `shown` false rather than left out. The
    // handler copies `value`, since the array it comes from is gone when the click arrives.
    chips.push_back({.key = q("parties-filter-" + std::to_string(value)),
                     .text = q(label),
                     .checked = model_.directionSelected(value),
                     .shown = directions,
                     .onClick = [this, value = value](bool) {
                       model_.chooseDirection(value);
                       redraw();
                     }});
  }
  // While a new search loads, the chip stays as the last result left it.
  if (result) overLimitShown_ = PartyListModel::showsOverLimitChip(*result, grid);
  chips.push_back({.key = QStringLiteral("parties-over-limit"),
                   .text = q(t.overLimitFilter()),
                   .checked = model_.overLimit,
                   .shown = directions && overLimitShown_,
                   .onClick = [this](bool) {
                     // The handler ignores the chip's own checked state: the model decides, and
                     // the redraw sets the chip from it.
                     model_.toggleOverLimit();
                     redraw();
                   }});
  const auto categories = container_.read(categoriesProvider("parties"));
  // Without loaded names only the fixed chips are drawn; the chosen category stays in the model
  // and keeps filtering the rows.
  if (const auto* names = categories.valueOrNull()) {
    for (const std::string& name : *names) {
      chips.push_back({.key = q("parties-category-" + name),
                       .text = q(name),
                       .checked = model_.category == name,
                       .onClick = [this, name](bool) {
                         model_.toggleCategory(name);
                         redraw();
                       }});
    }
  }
  chips_->setChips(std::move(chips));
}

void PartiesScreen::showRows() {
  // Cleared before any return below, otherwise the placeholder of the previous draw would stay
  // beside the new one or above the rows.
  clearColumn(state_);
  QWidget* holder = rows_->parentWidget();
  const auto value = container_.read(partiesProvider(model_.search));
  // While a new search loads, the rows of the last one stay where they are.
  if (value.isLoading() && rows_->faces()->rowCount() > 0) return;
  // Null means there is no list to show; the rows are then hidden and state_ carries the
  // placeholder instead.
  const auto* result = loadedOrPlaceholder(state_, value, holder);
  rows_->setVisible(result != nullptr);
  if (!result) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // The chips filter the loaded result in memory, so choosing one starts no new search.
  const auto rows = model_.rows(*result);
  if (rows.empty()) {
    auto* empty =
        new EmptyState(q(model_.emptyText(t)), QIcon::fromTheme("system-users"), nullptr, holder);
    empty->setObjectName(QStringLiteral("parties-empty"));
    state_->addWidget(empty);
  }
  // The same grid right also governs the direction chips, so a user without it can neither read a
  // balance nor filter by one.
  const bool balances = drawnScoped_ && container_.read(gridProvider).can("party_balance", "view");
  std::vector<RowFace> faces;
  faces.reserve(rows.size());
  for (const PartyBalance& p : rows) {
    RowFace face = partyFace(p);
    // Taken from the title the row shows, so the letter and the text beside it agree.
    face.avatar = PartyListModel::avatar(face.title);
    if (balances) showBalanceOn(face, t, p.balancePaise);
    faces.push_back(std::move(face));
  }
  // An empty list is passed on too: it brings the row count to 0, so the next search that is still
  // loading gets a placeholder instead of keeping old rows.
  rows_->setFaces(std::move(faces));
  // The rows were made visible above as soon as a result existed; when the filters leave none,
  // only the empty text remains.
  rows_->setVisible(!rows.empty());
}

}  // namespace morvane
