// The party comes from the whole party list, so a deleted party shows an empty top bar and
// a spinner. The statement PDF gets every statement row the person sees, so its opening
// balance carries what came before the period.
#include "features/parties/party_page_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/business/business_row_providers.h"
#include "app/business/list_scope.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/busy_mark.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/bottom_sheet.h"
#include "data/repositories/billing_repository.h"
#include "features/bill_page/balance_text.h"
#include "features/parties/credit_limit.h"
#include "features/parties/page_column.h"
#include "features/parties/party_page_model.h"
#include "features/parties/party_prices_dialog.h"
#include "features/parties/payment_providers.h"
#include "features/parties/reminder_list.h"
#include "features/parties/reminder_send.h"
#include "features/parties/statement_list.h"
#include "features/sharing/share/save_or_share.h"
#include "features/sharing/statements/statement_pdf.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Gives back a copy, so the result stays valid after the list it came from is gone. An empty
// result covers three cases alike: the list is still loading, it failed, or it holds no party with
// this id.
std::optional<PartyBalance> findParty(const AsyncValue<std::vector<PartyBalance>>& value,
                                      const std::string& id) {
  if (const auto* all = value.valueOrNull()) {
    for (const auto& p : *all)
      if (p.party.id == id) return p;
  }
  return std::nullopt;
}

// The key becomes the object name, which redraw() uses to find the same button again after a
// rebuild and return the focus to it. The button shows only an icon, so its text is in the
// tooltip.
QToolButton* action(QWidget* parent, const QString& key, const std::string& tip,
                    QStyle::StandardPixmap icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(key);
  button->setToolTip(q(tip));
  button->setIcon(parent->style()->standardIcon(icon));
  return button;
}

// showUpper() finds these labels by the same key. A key changed here but not there leaves the
// label with its old text, with no error to show for it.
QLabel* label(QWidget* parent, const QString& key, const std::string& text) {
  auto* l = new QLabel(q(text), parent);
  l->setObjectName(key);
  return l;
}

}  // namespace

PartyScreen::PartyScreen(ProviderContainer& container, std::string partyId, QWidget* parent)
    : QWidget(parent), container_(container), partyId_(std::move(partyId)) {
  setObjectName(QStringLiteral("party-screen"));
  QVBoxLayout* column = narrowPageColumn(this);
  QWidget* holder = column->parentWidget();
  // The part that is rebuilt has a widget of its own, so redraw() can clear content_ without
  // touching the heading, the placeholder area or the statement list, which are made once here and
  // live as long as the page.
  auto* upper = new QWidget(holder);
  content_ = new QVBoxLayout(upper);
  content_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(upper);
  heading_ = label(holder, QStringLiteral("party-statement-heading"), "");
  heading_->setProperty("textStyle", QStringLiteral("titleMedium"));
  column->addWidget(heading_);
  auto* state = new QWidget(holder);
  statementState_ = new QVBoxLayout(state);
  statementState_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(state);
  statement_ = new StatementList(holder);
  statement_->setObjectName(QStringLiteral("party-statement"));
  connect(statement_, &StatementList::opened, this,
          [this](const std::string& path) { open(path); });
  column->addWidget(statement_);
  column->addStretch(1);
  // Listeners only queue a refresh. When the parties, bills and rights all change in one turn of
  // the event loop, the page is drawn once, not three times.
  auto again = [this] { refreshSoon(Due::whole); };
  watches_.push_back(container_.listen(partiesProvider(std::string()), again));
  // A change in the statement alone asks for the smaller refresh, which leaves the widgets above
  // it as they are.
  watches_.push_back(
      container_.listen(statementProvider(partyId_), [this] { refreshSoon(Due::statement); }));
  watches_.push_back(container_.listen(billsProvider(std::optional<std::string>(partyId_)), again));
  watches_.push_back(container_.listen(partyContainersProvider(partyId_), again));
  // Kept at hand for the returnable products that Containers in offers; nothing drawn
  // shows them.
  watches_.push_back(container_.listen(itemsProvider(std::string()), [] {}));
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(productSettingsProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(gridProvider, again));
  // Draws at once from what the providers hold now, so the page has at least its top bar and a
  // spinner before any listener fires. It comes last because it fills the layouts and the list
  // made above.
  redraw();
}

// Both tests are needed. A page made without a scope and then shown under an English one has the
// same locale code as before, so only the scope flag tells that the balance texts can now be made.
void PartyScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English
  // and without the balance texts, which need the scope.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_ ||
      drawnScoped_ != (TextScope::find(this) != nullptr))
    redraw();
}

void PartyScreen::open(const std::string& path) {
  if (auto router = container_.read(routerProvider)) router->push(path);
}

// Built afresh on each call from the current provider values, so rights, the write switch and
// today's date are never older than the call. An empty result means that the party could not be
// found in the list, which the callers draw as a page still loading.
std::optional<PartyPageModel> PartyScreen::pageModel() const {
  const auto party = findParty(container_.read(partiesProvider(std::string())), partyId_);
  if (!party) return std::nullopt;
  PartyViewer viewer{container_.read(rightsProvider), container_.read(editRightsProvider),
                     container_.read(canWriteProvider), container_.read(gridProvider)};
  return PartyPageModel(*party, std::move(viewer), businessToday(container_));
}

// Gathers what the upper widgets would show without touching any of them, so redraw() can compare
// it with what is drawn. Without a model, parts stays empty; once the party is found it has at
// least eight entries, so that step leads to a rebuild.
PartyScreen::Upper PartyScreen::upperOf(const PartyPageModel* model, const AppLocalizations& t) {
  Upper upper;
  upper.language = t.localeCode();
  upper.scoped = TextScope::find(this) != nullptr;
  if (!model) return upper;
  const PartyBalance& p = model->party();
  upper.name = p.party.name;
  upper.phone = p.party.phone.value_or("");
  // The entries are compared by position, so their order has to stay fixed. A condition that adds
  // or drops a widget in topBar(), card(), containers() or buttons() belongs here too; otherwise a
  // change in it would only set texts in place and the widget would not appear or go.
  upper.parts = {true,
                 model->showsHistory(),
                 model->showsEdit(),
                 container_.read(productSettingsProvider).on("containers"),
                 model->showsNewBill(),
                 model->showsMoneyIn(),
                 model->showsMoneyOut(),
                 model->showsReminder()};
  const auto business = container_.read(businessProvider);
  // Two things are checked: that the value has loaded, and that it holds a business. The loyalty
  // entry is added only then, so the arrival of the business takes parts from eight entries to
  // nine and causes one rebuild, even with loyalty off.
  if (const auto* shop = business.valueOrNull(); shop && *shop) {
    const LoyaltySettings settings = LoyaltySettings::parse((*shop)->loyaltySettings);
    // The card asks for the points once loyalty is on, so that switch is one of the parts.
    upper.parts.push_back(settings.on);
    // Stays empty until the balance has been read. sameParts() compares whether points are
    // present, so their arrival rebuilds the card and gives it the label that it did not have
    // before.
    if (settings.on && points_) upper.points = PartyPageModel::pointsText(t, *points_, settings);
  }
  const auto bills = container_.read(billsProvider(std::optional<std::string>(partyId_)));
  upper.overdue = model->overdueText(
      t, bills.valueOrNull() ? *bills.valueOrNull() : std::vector<BillSummary>{});
  const auto held = container_.read(partyContainersProvider(partyId_));
  const auto* list = held.valueOrNull();
  upper.containers = PartyPageModel::containersText(t, list ? *list : std::vector<ContainerHeld>{});
  return upper;
}

// Sets new values on widgets that already exist. A label that the card did not make, such as the
// overdue line when nothing is overdue, is not found and is skipped. The buttons are left alone,
// as a change in which of them exist goes through a rebuild.
void PartyScreen::showUpper(const PartyPageModel& model, const Upper& shown) {
  QWidget* upper = content_->parentWidget();
  const auto set = [upper](const char* key, const std::string& text) {
    if (auto* l = upper->findChild<QLabel*>(QLatin1String(key))) l->setText(q(text));
  };
  set("party-title", shown.name);
  set("party-phone", shown.phone);
  set("party-points", shown.points.value_or(""));
  set("party-overdue", shown.overdue.value_or(""));
  set("party-containers", shown.containers);
  const PartyBalance& p = model.party();
  // Neither text has meta-object data of its own, so findChild cannot tell them apart.
  for (QWidget* w : upper->findChildren<QWidget*>()) {
    if (auto* balance = dynamic_cast<BalanceText*>(w)) balance->setBalance(p.balancePaise);
    if (auto* limit = dynamic_cast<CreditLimitText*>(w))
      limit->setLine(p.balancePaise, p.party.creditLimitPaise, container_.read(gridProvider));
  }
}

// Chooses between two paths by comparing the new Upper with the one last drawn: the same parts are
// updated in place, different parts are rebuilt. drawnUpper_ is empty on the first call, so that
// call rebuilds. The statement is refreshed on both paths.
void PartyScreen::redraw() {
  const AppLocalizations texts = TextScope::ofOrEnglish(this);
  const auto model = pageModel();
  Upper next = upperOf(model ? &*model : nullptr, texts);
  if (drawnUpper_ && drawnUpper_->sameParts(next)) {
    // A sale or payment landing changed what the widgets say, not which there are: they
    // are set in place and keep the focus and their place in the Tab order.
    if (model) showUpper(*model, next);
    drawnUpper_ = std::move(next);
    showStatement(model);
    return;
  }
  drawnUpper_ = std::move(next);
  // Which widgets there are above the statement changed: they are made again, and the
  // one of them that had the focus hands it to its new self.
  QWidget* upper = content_->parentWidget();
  const QWidget* focused = QApplication::focusWidget();
  // The name is kept, not the pointer, because the old widget does not survive the clearing below.
  // If the focus was on party-money-in and the new page has no such button, nothing is found and
  // the focus is not set.
  const QString focusKey =
      focused && upper->isAncestorOf(focused) ? focused->objectName() : QString();
  clearColumn(content_);
  // Both are set before card() is called, since card() reads drawnScoped_ to decide whether to
  // make the balance texts. showEvent() later compares the same two values with the scope the page
  // then has.
  drawnLanguage_ = texts.localeCode();
  drawnScoped_ = TextScope::find(this) != nullptr;
  content_->addWidget(topBar(model ? &*model : nullptr, upper));
  if (model) {
    content_->addWidget(card(*model, upper));
    if (container_.read(productSettingsProvider).on("containers"))
      content_->addWidget(containers(upper));
    content_->addWidget(buttons(*model, upper));
  } else {
    content_->addWidget(new Spinner(upper), 0, Qt::AlignCenter);
  }
  if (!focusKey.isEmpty())
    if (auto* again = upper->findChild<QWidget*>(focusKey)) again->setFocus();
  showStatement(model);
}

// Relies on the order of Due, where nothing is less than statement and statement less than whole,
// so std::max keeps the larger request. If a statement change comes first and a bill change
// follows in the same turn, the first starts the timer, the second only raises due_ to whole, and
// one redraw() covers both.
void PartyScreen::refreshSoon(Due due) {
  const bool queued = due_ != Due::nothing;
  due_ = std::max(due_, due);
  if (queued) return;
  // With the page as the timer's context, Qt drops the call if the page is destroyed before the
  // next turn.
  QTimer::singleShot(0, this, [this] {
    // Reset before drawing, so that a change reported during the drawing queues a new refresh. If
    // it were reset afterwards, that request would be taken for one already queued and then wiped.
    const Due now = std::exchange(due_, Due::nothing);
    if (now == Due::whole) {
      redraw();
    } else if (now == Due::statement) {
      showStatement();
    }
  });
}

// Serves the refresh that concerns the statement alone; redraw() passes the model it has already
// built instead.
void PartyScreen::showStatement() { showStatement(pageModel()); }

// Draws one of four states: no party hides the heading and empties the list, a statement that has
// not loaded shows a placeholder, an empty one shows the no-entries notice, and otherwise the
// lines are shown.
void PartyScreen::showStatement(const std::optional<PartyPageModel>& model) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  heading_->setText(q(t.statement()));
  heading_->setVisible(model.has_value());
  clearColumn(statementState_);
  QWidget* parent = statementState_->parentWidget();
  // Has to stay a named local, because rows points into it and is used down to the end of the
  // method.
  const auto value = container_.read(statementProvider(partyId_));
  // Without a model no placeholder is asked for, so the spinner that redraw() puts above is the
  // only one on the page.
  const auto* rows = model ? loadedOrPlaceholder(statementState_, value, parent) : nullptr;
  if (rows && rows->empty()) {
    auto* empty = new EmptyState(
        q(t.noEntries()), style()->standardIcon(QStyle::SP_FileDialogListView), nullptr, parent);
    empty->setObjectName(QStringLiteral("party-statement-empty"));
    statementState_->addWidget(empty);
  }
  // The list is also set when there is nothing to show, so lines of an earlier state do not remain
  // in it. rows is non-null only if model holds a value, which is the condition for using model->
  // here.
  statement_->setLines(rows ? model->statement(t, *rows) : std::vector<StatementView>{});
  statement_->setVisible(rows && !rows->empty());
}

// Without a model the bar has only an empty title, since the actions need a known party. The
// handlers capture this and not model, which belongs to the caller's redraw() and is gone by the
// time of a click.
QWidget* PartyScreen::topBar(const PartyPageModel* model, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("party-top-bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* title = label(bar, QStringLiteral("party-title"), model ? model->party().party.name : "");
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  row->addWidget(title, 1);
  if (!model) return bar;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  if (model->showsHistory()) {
    auto* history = action(bar, QStringLiteral("party-history"), t.history(),
                           QStyle::SP_FileDialogContentsView);
    connect(history, &QToolButton::clicked, this,
            [this] { open("/reports/party-history?party=" + partyId_); });
    row->addWidget(history);
  }
  auto* prices =
      action(bar, QStringLiteral("party-prices"), t.pricesTab(), QStyle::SP_FileDialogInfoView);
  connect(prices, &QToolButton::clicked, this, [this] {
    // The name is taken at the click from what is drawn now. A rename updates the title in place
    // and keeps this button, so a name captured when the button was made would go out of date.
    showPartyPrices(this, container_, drawnUpper_ ? drawnUpper_->name : std::string(), partyId_);
  });
  row->addWidget(prices);
  auto* share =
      action(bar, QStringLiteral("party-share-statement"), t.shareStatement(), QStyle::SP_FileIcon);
  connect(share, &QToolButton::clicked, this, [this] { askStatement(); });
  row->addWidget(share);
  if (model->showsEdit()) {
    auto* edit =
        action(bar, QStringLiteral("party-edit"), t.edit(), QStyle::SP_FileDialogDetailedView);
    connect(edit, &QToolButton::clicked, this, [this] { open("/party/" + partyId_ + "/edit"); });
    row->addWidget(edit);
  }
  return bar;
}

// Reads the same providers as upperOf() and applies the same conditions, so that the labels made
// here match the recorded Upper. Later changes of value reach these labels through showUpper().
QWidget* PartyScreen::card(const PartyPageModel& model, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const PartyBalance& p = model.party();
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("party-card"));
  frame->setProperty("card", true);
  auto* row = new QHBoxLayout(frame);
  row->addWidget(label(frame, QStringLiteral("party-phone"), p.party.phone.value_or("")), 1,
                 Qt::AlignTop);
  auto* right = new QVBoxLayout();
  right->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // Both texts need the window's text scope; the page is drawn again once it is under one.
  if (drawnScoped_) {
    right->addWidget(new BalanceText(container_, p.balancePaise, true, frame), 0, Qt::AlignRight);
    right->addWidget(new CreditLimitText(p.balancePaise, p.party.creditLimitPaise,
                                         container_.read(gridProvider), frame),
                     0, Qt::AlignRight);
  }
  const auto business = container_.read(businessProvider);
  if (const auto* shop = business.valueOrNull(); shop && *shop) {
    const LoyaltySettings settings = LoyaltySettings::parse((*shop)->loyaltySettings);
    if (settings.on) {
      // Called on each build of the card, but only the first call starts a read. When the result
      // arrives, redraw() sees that points are now present and builds the card again, this time
      // with the label.
      loadPoints(settings);
      if (points_) {
        right->addWidget(label(frame, QStringLiteral("party-points"),
                               PartyPageModel::pointsText(t, *points_, settings)),
                         0, Qt::AlignRight);
      }
    }
  }
  const auto bills = container_.read(billsProvider(std::optional<std::string>(partyId_)));
  // Bills that have not arrived count as an empty list. Their arrival queues a whole refresh, and
  // if an overdue text appears or goes with it, the card is rebuilt.
  if (const auto overdue = model.overdueText(
          t, bills.valueOrNull() ? *bills.valueOrNull() : std::vector<BillSummary>{})) {
    auto* line = label(frame, QStringLiteral("party-overdue"), *overdue);
    line->setStyleSheet(QStringLiteral("font-weight: 600;"));
    setMoneyTone(*line, MoneyTone::loss);
    right->addWidget(line, 0, Qt::AlignRight);
  }
  row->addLayout(right);
  return frame;
}

void PartyScreen::loadPoints(const LoyaltySettings& settings) {
  if (pointsAsked_) return;
  // Set before the read starts, because its callback calls redraw(), which can build the card and
  // come back here. Without the flag each result would start the next read. It also stays set
  // after a failure, so a failing read does not show its error on every rebuild.
  pointsAsked_ = true;
  try {
    auto queries = container_.read(queriesProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [queries, id = partyId_, settings] { return queries->loyaltyBalance(id, settings); },
            [this](BackgroundResult<LoyaltyBalance>& result) {
              if (result.error()) return showError(this, result.error());
              points_ = result.value();
              redraw();
            },
            this);
  } catch (...) {
    showError(this, std::current_exception());
  }
}

QWidget* PartyScreen::containers(QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(box);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(20, 20));
  row->addWidget(icon);
  const auto held = container_.read(partyContainersProvider(partyId_));
  const auto* list = held.valueOrNull();
  // A held list that has not loaded is given to the text as an empty one. The label's key lets
  // showUpper() replace the text when the list arrives, without remaking the row.
  row->addWidget(
      label(box, QStringLiteral("party-containers"),
            PartyPageModel::containersText(t, list ? *list : std::vector<ContainerHeld>{})),
      1);
  auto* in = dialogButton(box, QStringLiteral("containers-in"), q(t.containersIn()), "text");
  in->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  connect(in, &QPushButton::clicked, this, [this] { containersIn(); });
  row->addWidget(in);
  return box;
}

// Offers only products marked returnable and opens nothing if there are none, which is also the
// case while the item list is still loading.
void PartyScreen::containersIn() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const auto items = container_.read(itemsProvider(std::string()));
  std::vector<Item> returnable;
  if (const auto* all = items.valueOrNull()) {
    for (const auto& s : *all)
      if (s.item.returnable) returnable.push_back(s.item);
  }
  if (returnable.empty()) return;
  std::string chosen = returnable.front().id;
  const auto held = container_.read(partyContainersProvider(partyId_));
  // Prefers the first product the party holds over the first returnable one. With crates and
  // bottles on offer and only bottles held, the dialog opens on bottles.
  if (const auto* list = held.valueOrNull(); list && !list->empty()) chosen = list->front().itemId;

  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("containers-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.containersIn()));
  auto* column = new QVBoxLayout(dialog);
  auto* product = new QComboBox(dialog);
  product->setObjectName(QStringLiteral("containers-product"));
  // The name is what the person sees; the id travels as the row's data and is read back on saving,
  // so two products with the same name stay apart.
  for (const Item& item : returnable) product->addItem(q(item.name), q(item.id));
  // findData() gives -1 when the held product is not among the returnable ones, and std::max turns
  // that into 0, the first row.
  product->setCurrentIndex(std::max(0, product->findData(q(chosen))));
  column->addWidget(product);
  column->addWidget(new QLabel(q(t.qty()), dialog));
  auto* qty = new QLineEdit(QStringLiteral("1"), dialog);
  qty->setObjectName(QStringLiteral("containers-qty"));
  qty->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(qty);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("containers-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* save = dialogButton(dialog, QStringLiteral("containers-save"), q(t.save()));
  connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(save);
  column->addLayout(actions);
  // product and qty are children of the dialog and still exist when accepted is emitted, because
  // WA_DeleteOnClose deletes the dialog later, from the event loop.
  connect(dialog, &QDialog::accepted, this, [this, product, qty] {
    const auto milli = PartyPageModel::containerQty(qty->text().toStdString());
    const std::string itemId = product->currentData().toString().toStdString();
    // Nothing is recorded when the text gives no quantity or the row has no product id.
    if (!milli || itemId.empty()) return;
    try {
      auto repository = container_.read(repositoryProvider);
      // The write runs in the background on copied ids and a copied quantity. Success draws
      // nothing here: the watch on partyContainersProvider refreshes the row once the held list
      // changes.
      container_.read(backgroundRunnerProvider)
          ->runInBackground(
              [repository, itemId, partyId = partyId_, milli = *milli] {
                repository->containerReturn(itemId, partyId, milli);
              },
              [this](BackgroundResult<void>& result) {
                if (const auto error = result.error()) showError(this, error);
              },
              this);
    } catch (...) {
      showError(this, std::current_exception());
    }
  });
  dialog->open();
}

// Each button depends on a model test that upperOf() also records in parts, so gaining or losing a
// right rebuilds the row. A further conditional button needs its test in both places.
QWidget* PartyScreen::buttons(const PartyPageModel& model, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("party-buttons"));
  auto* flow = new FlowLayout(box, 8, 8);
  if (model.showsNewBill()) {
    auto* bill = dialogButton(box, QStringLiteral("party-new-bill"), q(t.newBill()));
    bill->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    connect(bill, &QPushButton::clicked, this, [this] { open("/bill/new?party=" + partyId_); });
    flow->addWidget(bill);
  }
  // The direction is the only difference between the two payment buttons: true takes money in,
  // false pays it out. The handlers hold a copy of this lambda, as the local one ends with the
  // method, and the provider is read at the click, not when the button is drawn.
  auto record = [this](bool isIn) {
    container_.read(recordPaymentProvider)(container_, this, isIn, partyId_, std::nullopt);
  };
  if (model.showsMoneyIn()) {
    auto* in =
        dialogButton(box, QStringLiteral("party-money-in"), q(t.receivePayment()), "outlined");
    in->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(in, &QPushButton::clicked, this, [record] { record(true); });
    flow->addWidget(in);
  }
  if (model.showsMoneyOut()) {
    auto* out = dialogButton(box, QStringLiteral("party-money-out"), q(t.payOut()), "outlined");
    out->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    connect(out, &QPushButton::clicked, this, [record] { record(false); });
    flow->addWidget(out);
  }
  if (model.showsReminder()) {
    auto* remindButton =
        dialogButton(box, QStringLiteral("party-reminder"), q(t.sendReminder()), "outlined");
    remindButton->setIcon(style()->standardIcon(QStyle::SP_CommandLink));
    connect(remindButton, &QPushButton::clicked, this, [this] { remind(); });
    flow->addWidget(remindButton);
  }
  return box;
}

void PartyScreen::askStatement() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* sheet = new BottomSheet(this);
  sheet->setObjectName(QStringLiteral("statement-periods"));
  sheet->setWindowTitle(q(t.shareStatement()));
  const auto periods = PartyPageModel::statementPeriods(t, businessToday(container_));
  const QIcon calendar = QIcon::fromTheme("x-office-calendar");
  for (std::size_t i = 0; i < periods.size(); ++i) {
    // Each row keeps its own copy of the period, because periods ends with this method while the
    // rows wait for a tap.
    const StatementPeriod period = periods[i];
    // Becomes null if the page is destroyed, so a row that acts after that does nothing.
    QPointer<PartyScreen> page(this);
    sheet->addRow(calendar, q(period.label), q("statement-period-" + std::to_string(i)),
                  [page, period] {
                    if (page) page->shareStatement(period);
                  });
  }
  sheet->open();
}

void PartyScreen::shareStatement(const StatementPeriod& period) {
  try {
    // Looked up again because the party may have left the list while the sheet was open; in that
    // case nothing is made.
    const auto party = findParty(container_.read(partiesProvider(std::string())), partyId_);
    if (!party) return;
    auto queries = container_.read(queriesProvider);
    // Read here, on the UI thread, and copied into the work below, which then needs neither the
    // container nor the page.
    const BillSight sight = container_.read(billSightProvider);
    // The rows are read and the PDF is laid out off the UI thread; a long statement takes
    // seconds, and the page keeps turning meanwhile.
    makeWhileBusy(
        *container_.read(backgroundRunnerProvider), this,
        [queries, sight, id = partyId_, period, party = party->party] {
          const auto business = queries->business().now();
          if (!business) throw std::runtime_error("The business could not be read.");
          std::vector<StatementLine> lines;
          for (const auto& r : queries->statement(id, sight).now())
            lines.push_back(
                {r.date, r.sourceType, r.sourceId, r.reference, r.amountPaise, r.refund});
          // The start of the statement is worked out from the period and the full set of lines, so
          // this has to come after the loop that fills them.
          return StatementPdf::build(*business, PartyPageModel::statementFrom(period, lines), party,
                                     lines, period.to);
        },
        [this, to = period.to, party = *party](BackgroundResult<QByteArray>& result) {
          // Needs its own handler, since this callback runs outside the try block that started the
          // work, and that block cannot catch what is thrown here.
          try {
            const QByteArray& pdf = result.value();
            // Made only for the file name, which is why it gets an empty viewer, and the end of
            // the chosen period in the place of today.
            const PartyPageModel model(party, {}, to);
            // Holding the shared pointer in a local keeps the store alive while saveOrShare() uses
            // it by reference.
            const std::shared_ptr<PreferencesStore> preferences =
                container_.read(preferencesStoreProvider);
            saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                        TextScope::ofOrEnglish(this), pdf, QStringLiteral("application/pdf"),
                        q(model.statementFileName()));
          } catch (...) {
            showError(this, std::current_exception());
          }
        });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void PartyScreen::remind() {
  // Waits for the current reminders list, then sends this party's row if it has one; one
  // tap sends at most once.
  auto pending = std::make_shared<bool>(true);
  // Runs both from the listener and from the direct call below. The flag is shared through a
  // pointer because the listener has its own copy of the lambda, and both copies must see that the
  // reminder has been dealt with.
  auto attempt = [this, pending] {
    if (!*pending) return;
    const auto value = container_.read(remindersProvider);
    // Neither an error nor a value means that the list is still loading, so the flag stays set and
    // the next notice tries again.
    if (!value.hasError() && !value.valueOrNull()) return;
    *pending = false;
    // Not cancelled from inside its own notice.
    QTimer::singleShot(0, this, [this] { reminderWait_ = Subscription(); });
    if (value.hasError()) return showError(this, value.error());
    // Stops at the first row of this party. If the list has none, the wait ends and nothing is
    // sent.
    for (const AgeingRow& row : *value.valueOrNull()) {
      if (row.partyId == partyId_) return sendReminder(pageContextOf(this), container_, row);
    }
  };
  // Listening starts before the direct attempt, so a list that is already loaded is used at once
  // and one still loading is caught when it arrives. The assignment replaces the wait of an
  // earlier tap, so two taps during loading leave one listener.
  reminderWait_ = container_.listen(remindersProvider, attempt);
  attempt();
}

}  // namespace morvane
