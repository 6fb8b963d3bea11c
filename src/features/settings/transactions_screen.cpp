// The stored prefixes are read once, when the business row first arrives; later rows only
// move the four switches, which always show the stored value. Every started-kinds question
// carries the model's ticket, so an older answer arriving late changes nothing.
#include "features/settings/transactions_screen.h"

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "data/repositories/billing/repository_errors.h"
#include "data/repositories/billing_repository.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"
#include "features/settings/bill_fields_section.h"
#include "features/settings/charges_dialog.h"
#include "features/settings/document_names_dialog.h"
#include "features/settings/kind_name.h"
#include "features/settings/own_prefix_dialog.h"
#include "features/settings/settings_write.h"

namespace morvane {

namespace {

// Widgets take QString while the models and texts use std::string, so every text of this page
// passes through here as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// kMaxWidth is also the column's stretch factor, 820 against 1 on either side. kTwoColumnsFrom is
// compared with the width of the whole page, not of the column: 600 gives two columns, 599 gives
// one.
constexpr int kMaxWidth = 820;
constexpr int kTwoColumnsFrom = 600;

// One bill switch as data, so the constructor and showState can both loop over the same list. The
// two titles are pointers to methods, not finished strings, which lets each redraw fetch them in
// the current language. stored picks the value out of the settings text and write saves it.
struct SwitchSpec {
  const char* key;
  std::string (AppLocalizations::*title)() const;
  std::string (AppLocalizations::*hint)() const;
  bool (*stored)(TransactionPrefixes::Settings);
  void (BillingRepository::*write)(bool);
};

// Built on first use and kept for the life of the program. key serves both as the box's object
// name and as its key in switches_, so it must differ from entry to entry.
const std::vector<SwitchSpec>& switchSpecs() {
  static const std::vector<SwitchSpec> specs = {
      {"shippingChargeOn", &AppLocalizations::shippingChargeOn,
       &AppLocalizations::shippingChargeOnHint, &TransactionPrefixes::shippingCharge,
       &BillingRepository::saveShippingCharge},
      {"ownPurchaseNumber", &AppLocalizations::ownPurchaseNumber,
       &AppLocalizations::ownPurchaseNumberHint, &TransactionPrefixes::ownPurchaseNumber,
       &BillingRepository::saveOwnPurchaseNumber},
      {"linkPayments", &AppLocalizations::linkPayments, &AppLocalizations::linkPaymentsHint,
       &TransactionPrefixes::linkPayments, &BillingRepository::saveLinkPayments},
      {"askSalesman", &AppLocalizations::askSalesman, &AppLocalizations::askSalesmanHint,
       &TransactionPrefixes::askSalesman, &BillingRepository::saveAskSalesman},
  };
  return specs;
}

std::string hintText(const AppLocalizations& t, PrefixHint hint) {
  switch (hint) {
    case PrefixHint::shortName:
      return t.trShortName();
    case PrefixHint::initials:
      return t.trInitials();
    case PrefixHint::financialYear:
      return t.trFinancialYear();
    case PrefixHint::none:
      break;
  }
  return {};
}

// Three cases give nullopt: no value in the row yet, a value without a business, and a business
// without settings text. Otherwise the view points into the row's own string, so the caller has to
// keep the row alive for as long as it uses the result.
std::optional<std::string_view> settingsOf(const std::optional<BusinessData>* row) {
  if (!row || !*row || !(*row)->transactionSettings) return std::nullopt;
  return std::string_view(*(*row)->transactionSettings);
}

// Without a style the property stays unset. Wrapping is on for all these labels, so their height
// depends on the width they get.
QLabel* label(QWidget* parent, const char* style = nullptr) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  if (style) l->setProperty("textStyle", QString::fromLatin1(style));
  return l;
}

}  // namespace

// Builds all widgets once, without most of their texts; showState fills those in and is the one
// place that does. The rows and switches are put into rows_ and switches_ before the first
// showState, which looks the switches up with at().
TransactionsScreen::TransactionsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("TransactionsScreen"));
  const auto business = container_.read(activeBusinessProvider);
  // Without an active business the model starts with an empty series code.
  model_ = NumberingModel(business ? business->seriesCode : std::string());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  outer->addWidget(stack_);
  auto* waiting = new QWidget(stack_);
  auto* waitingLayout = new QVBoxLayout(waiting);
  waitingLayout->addWidget(new Spinner(waiting), 0, Qt::AlignCenter);
  // The order of adding matters: the spinner becomes index 0 and the scrolled page index 1, and
  // showState selects by these numbers.
  stack_->addWidget(waiting);

  auto* scroll = new QScrollArea(stack_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* centre = new QHBoxLayout(page);
  auto* body = new QWidget(page);
  body->setMaximumWidth(kMaxWidth);
  // The column is centred by the room either side of it, not by an alignment: an aligned
  // widget is measured for the page's whole width but shown narrower, so its wrapped notes
  // would get fewer lines than they need. Its stretch outweighs the sides', so it takes its
  // whole width before they take any room.
  centre->addStretch(1);
  centre->addWidget(body, kMaxWidth);
  centre->addStretch(1);
  auto* column = new QVBoxLayout(body);
  column->setSpacing(12);

  auto* top = new QHBoxLayout();
  title_ = label(body, "titleLarge");
  top->addWidget(title_, 1);
  save_ = new QToolButton(body);
  save_->setObjectName(QStringLiteral("save"));
  save_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  save_->setIcon(QIcon::fromTheme(QStringLiteral("dialog-ok")));
  connect(save_, &QToolButton::clicked, this, &TransactionsScreen::save);
  top->addWidget(save_);
  column->addLayout(top);

  auto* card = new QFrame(body);
  card->setObjectName(QStringLiteral("sharedNumbering"));
  card->setFrameShape(QFrame::StyledPanel);
  auto* cardLayout = new QVBoxLayout(card);
  sharedTitle_ = label(card, "titleMedium");
  sharedText_ = label(card);
  sharedText_->setObjectName(QStringLiteral("sharedNumberingText"));
  cardLayout->addWidget(sharedTitle_);
  cardLayout->addWidget(sharedText_);
  column->addWidget(card);

  heading_ = label(body, "titleMedium");
  hint_ = label(body);
  column->addWidget(heading_);
  column->addWidget(hint_);

  grid_ = new QGridLayout();
  grid_->setHorizontalSpacing(16);
  // The handlers below capture kind by value, because they run long after this loop has ended.
  for (const auto& kind : TransactionPrefixes::kinds()) {
    KindRow row;
    row.box = new QWidget(body);
    auto* line = new QHBoxLayout(row.box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    row.name = label(row.box, "labelMedium");
    row.picker = new QToolButton(row.box);
    row.picker->setObjectName(q("prefix-" + kind));
    row.picker->setPopupMode(QToolButton::InstantPopup);
    row.picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(row.picker, &QToolButton::clicked, this, [this, kind] { openMenu(kind); });
    row.note = label(row.box);
    row.note->setObjectName(q("prefix-note-" + kind));
    left->addWidget(row.name);
    left->addWidget(row.picker);
    left->addWidget(row.note);
    auto* right = new QVBoxLayout();
    row.start = new QLineEdit(row.box);
    row.start->setObjectName(q("start-" + kind));
    // textEdited fires for the user's typing only, not for setText, so showState can write into
    // the box without coming back here through typeStart.
    connect(row.start, &QLineEdit::textEdited, this,
            [this, kind](const QString& text) { typeStart(kind, text); });
    row.startNote = label(row.box);
    row.startNote->setObjectName(q("start-note-" + kind));
    auto* startLabel = label(row.box, "labelMedium");
    // Every row uses this same object name. showState searches inside the row's own box, so it
    // finds the right label although KindRow keeps no pointer to it.
    startLabel->setObjectName(QStringLiteral("trStartFrom"));
    right->addWidget(startLabel);
    right->addWidget(row.start);
    right->addWidget(row.startNote);
    // The two sides keep their lines together at the top when the other side is taller.
    left->addStretch(1);
    right->addStretch(1);
    line->addLayout(left, 3);
    line->addLayout(right, 2);
    rows_[kind] = row;
  }
  column->addLayout(grid_);
  placeRows();

  // showState passes the current right on to this section through setMayEdit at each redraw.
  fields_ = new BillFieldsSection(container_, false, body);
  column->addWidget(fields_);

  auto* buttons = new QHBoxLayout();
  charges_ = new QToolButton(body);
  charges_->setObjectName(QStringLiteral("chargesTitle"));
  names_ = new QToolButton(body);
  names_->setObjectName(QStringLiteral("dnTitle"));
  // The right is read at the click, so the dialog gets the one that holds then. open() returns at
  // once, and the dialog deletes itself when closed.
  connect(charges_, &QToolButton::clicked, this, [this] {
    auto* dialog = new ChargesDialog(container_, mayEdit(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  connect(names_, &QToolButton::clicked, this, [this] {
    auto* dialog = new DocumentNamesDialog(container_, mayEdit(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  buttons->addWidget(charges_);
  buttons->addWidget(names_);
  buttons->addStretch(1);
  column->addLayout(buttons);

  for (const auto& spec : switchSpecs()) {
    Switch s;
    s.box = new QCheckBox(body);
    s.box->setObjectName(QLatin1String(spec.key));
    s.hint = label(body);
    auto write = spec.write;
    // clicked comes from the user and not from setChecked. With toggled, showState would start a
    // write each time it put the stored value back into the box.
    connect(s.box, &QCheckBox::clicked, this, [this, write](bool on) {
      // Wraps the pointer to the repository method in a plain function, which gives all switches
      // one path through saveSwitch.
      saveSwitch([write](BillingRepository& repository, bool value) { (repository.*write)(value); },
                 on);
    });
    column->addWidget(s.box);
    column->addWidget(s.hint);
    switches_[spec.key] = s;
  }
  column->addStretch(1);

  scroll->setWidget(page);
  stack_->addWidget(scroll);

  // The watches come last because their handlers call showState, which touches nearly every widget
  // built above. businessChanged then draws the first state from whatever the row holds now.
  businessWatch_ = container_.listen(businessProvider, [this] { businessChanged(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { showState(); });
  askStarted(std::nullopt);
  businessChanged();
}

AppLocalizations TransactionsScreen::texts() const { return TextScope::ofOrEnglish(this); }

// Reading the rights can throw. That counts as not having the right, so the page is read-only
// until a list containing "settings" can be read.
bool TransactionsScreen::mayEdit() const {
  try {
    const auto rights = container_.read(rightsProvider);
    return std::find(rights.begin(), rights.end(), "settings") != rights.end();
  } catch (...) {
    return false;
  }
}

// The model is loaded only from a row that really holds a business. With an empty row the model
// keeps what it has, and showState goes to the spinner.
void TransactionsScreen::businessChanged() {
  const auto row = container_.read(businessProvider);
  if (const auto* value = row.valueOrNull(); value && *value) model_.load(settingsOf(value));
  showState();
}

// Asks on a worker which kinds have started under the given prefixes. The work captures its own
// copies of the repository handle and the map, and does not touch the page; the model and the
// widgets are changed only in the answer's handler. The page is redrawn only when the model
// accepts the answer.
void TransactionsScreen::askStarted(std::optional<PrefixMap> prefixes) {
  const int ticket = model_.askStarted();
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, prefixes] { return repository->startedKinds(prefixes); },
                          [this, ticket](BackgroundResult<std::set<std::string>>& result) {
                            if (model_.answerStarted(ticket, result.value())) showState();
                          },
                          this);
  } catch (...) {
    // Without a repository no kind counts as started; saving reports the failure.
  }
}

// The model has to change first, so that edited() already contains the new prefix when the
// question goes out. The page is redrawn at once without waiting for the answer, and in full,
// because the choice can also matter to the clash note of another kind.
void TransactionsScreen::choosePrefix(const std::string& kind, const std::string& prefix) {
  model_.choosePrefix(kind, prefix);
  askStarted(model_.edited());
  showState();
}

// Asks no new question about started kinds, since that depends on the prefixes alone.
void TransactionsScreen::typeStart(const std::string& kind, const QString& text) {
  model_.setStartText(kind, text.toStdString());
  showState();
}

// The menu is made anew at each opening, so its suggestions follow the present business name and
// the business's today. Without a business row the name is empty. popup() does not block; the menu
// deletes itself on closing.
void TransactionsScreen::openMenu(const std::string& kind) {
  const auto t = texts();
  auto* menu = new QMenu(this);
  menu->setObjectName(q("prefix-menu-" + kind));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  std::string name;
  const auto row = container_.read(businessProvider);
  if (const auto* value = row.valueOrNull(); value && *value) name = (*value)->name;
  for (const auto& s : NumberingModel::suggestions(kind, name, businessToday(container_))) {
    // An empty prefix is a real choice: the entry shows the word for none, while choosePrefix
    // still receives the empty string. A hint, if there is one, follows after four spaces.
    const std::string shown = s.prefix.empty() ? t.trNone() : s.prefix;
    const std::string hint = hintText(t, s.hint);
    QAction* action = menu->addAction(q(hint.empty() ? shown : shown + "    " + hint));
    action->setObjectName(q("suggestion-" + s.prefix));
    const std::string prefix = s.prefix;
    connect(action, &QAction::triggered, this,
            [this, kind, prefix] { choosePrefix(kind, prefix); });
  }
  QAction* own = menu->addAction(q(t.trYourOwn()));
  own->setObjectName(QStringLiteral("trYourOwn"));
  connect(own, &QAction::triggered, this, [this, kind] {
    // The page is the dialog's parent, not the menu, which is deleted on closing and would take
    // the dialog with it.
    auto* dialog = new OwnPrefixDialog(q(model_.chosen(kind)), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &OwnPrefixDialog::chosen, this,
            [this, kind](const QString& prefix) { choosePrefix(kind, prefix.toStdString()); });
    dialog->open();
  });
  menu->popup(rows_.at(kind).picker->mapToGlobal(QPoint(0, rows_.at(kind).picker->height())));
}

// Runs one save at a time: saving_ turns away a second call, and the redraw after setting it
// disables the button. Prefixes and start numbers are copied before the work begins, so the worker
// never reads the model.
void TransactionsScreen::save() {
  if (saving_ || !model_.canSave(mayEdit())) return;
  saving_ = true;
  showState();
  const auto prefixes = model_.prefixesToSave();
  const auto starts = model_.startNumbersToSave();
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, prefixes,
                           starts] { repository->saveTransactionPrefixes(prefixes, starts); },
                          [this](BackgroundResult<void>& result) {
                            // Cleared before the result is looked at, so that success and failure
                            // alike end with a redraw that can enable the button again.
                            saving_ = false;
                            try {
                              // Throws the worker's failure, if there was one, so the lines after
                              // it run only when the save succeeded.
                              result.value();
                              model_.markSaved();
                              // Which kinds count as started depends on the prefixes, so it is
                              // asked again for those now stored.
                              askStarted(model_.savedPrefixes());
                              showMessage(this, q(texts().trSaved()));
                            } catch (const PrefixInUse& e) {
                              showMessage(this, q(texts().trUsedBy(kindName(texts(), e.kind()))));
                            } catch (...) {
                              showError(this, std::current_exception());
                            }
                            showState();
                          },
                          this);
  } catch (...) {
    // Reached when the work could not be started, for instance without a repository. The handler
    // above will not run then, so the flag is reset here or the button would stay disabled.
    saving_ = false;
    showError(this, std::current_exception());
    showState();
  }
}

// By the time clicked arrives, Qt has already flipped the box. Example: stored off, the user
// clicks, on is true; showState sets the box back to off, the write sends true, and the box turns
// on when businessChanged sees the new row. If the write fails, the box already shows the right
// value.
void TransactionsScreen::saveSwitch(std::function<void(BillingRepository&, bool)> write, bool on) {
  showState();  // the switch keeps the stored value until the updated row arrives
  runSettingsWrite(container_, this,
                   [write, on](BillingRepository& repository) { write(repository, on); });
}

// Brings every widget in line with the model, the row, the rights and the language. It keeps no
// state of its own, so it may be called at any time and any number of times, also while the
// spinner is up.
void TransactionsScreen::showState() {
  const auto t = texts();
  // value and, further down, settings point into this local row, so it has to live until the end
  // of the method.
  const auto row = container_.read(businessProvider);
  const auto* value = row.valueOrNull();
  const bool haveRow = value && *value && model_.loaded();
  stack_->setCurrentIndex(haveRow ? 1 : 0);
  const bool edit = mayEdit();

  title_->setText(q(t.trTitle()));
  save_->setText(q(t.save()));
  save_->setEnabled(!saving_ && model_.canSave(edit));
  sharedTitle_->setText(q(t.sharedNumbering()));
  // Stays false when the repository cannot be read, and the card then shows the text for numbering
  // that is not shared.
  bool shared = false;
  try {
    shared = container_.read(repositoryProvider)->numbersOnServer();
  } catch (...) {
  }
  sharedText_->setText(q(shared ? t.sharedNumberingOn() : t.sharedNumberingOff()));
  heading_->setText(q(t.trPrefixes()));
  hint_->setText(q(t.trPrefixesHint()));

  for (auto& [kind, r] : rows_) {
    r.name->setText(q(kindName(t, kind)));
    const std::string chosen = model_.chosen(kind);
    r.picker->setText(q(chosen.empty() ? t.trNone() : chosen));
    r.picker->setEnabled(edit);
    const auto clash = model_.clash(kind);
    r.note->setText(q(clash ? t.trUsedBy(kindName(t, *clash)) : t.trExample(model_.example(kind))));
    r.note->setProperty("error", clash.has_value());
    setMoneyTone(*r.note, clash ? MoneyTone::loss : MoneyTone::plain);
    const QString text = q(model_.startText(kind));
    // setText moves the cursor to the end, so the box is left alone when the text already matches.
    // Otherwise each key typed in the middle of a number would throw the cursor back.
    if (r.start->text() != text) r.start->setText(text);
    const bool started = model_.started(kind);
    r.start->setEnabled(edit && !started);
    const bool error = model_.startError(kind);
    // An error wins over the started note when both hold. With neither, the text is empty and the
    // label is hidden, so it takes no room.
    r.startNote->setText(error     ? q(t.trStartError(TransactionPrefixes::kMaxStartNumber))
                         : started ? q(t.trStartFixed())
                                   : QString());
    r.startNote->setProperty("error", error);
    setMoneyTone(*r.startNote, error ? MoneyTone::loss : MoneyTone::plain);
    r.startNote->setVisible(error || started);
    if (auto* startLabel = r.box->findChild<QLabel*>(QStringLiteral("trStartFrom"))) {
      startLabel->setText(q(t.trStartFrom()));
    }
  }

  fields_->setMayEdit(edit);
  charges_->setText(q(t.chargesTitle()));
  names_->setText(q(t.dnTitle()));
  const auto settings = settingsOf(value);
  for (const auto& spec : switchSpecs()) {
    const Switch& s = switches_.at(spec.key);
    s.box->setText(q((t.*spec.title)()));
    s.hint->setText(q((t.*spec.hint)()));
    bool stored = false;
    // Settings text that cannot be read must not stop the redraw; the switch then shows the value
    // it has when there are no settings.
    try {
      stored = spec.stored(settings);
    } catch (...) {
      stored = spec.stored(std::nullopt);
    }
    s.box->setChecked(stored);
    s.box->setEnabled(edit);
  }
}

// columns_ starts at 0, which matches neither layout, so the first call always places the rows.
// Later calls return early unless the width crosses the limit. Rows fill from left to right: with
// two columns, index 3 goes to row 1, column 1; with one column it goes to row 3, column 0.
void TransactionsScreen::placeRows() {
  const int columns = width() >= kTwoColumnsFrom ? 2 : 1;
  if (columns == columns_) return;
  columns_ = columns;
  int i = 0;
  for (const auto& kind : TransactionPrefixes::kinds()) {
    QWidget* box = rows_.at(kind).box;
    // Taken out of its old cell first, because addWidget would otherwise add a second entry for
    // the same box.
    grid_->removeWidget(box);
    grid_->addWidget(box, i / columns, i % columns);
    ++i;
  }
}

void TransactionsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // showState fetches all texts anew, so a change of language needs nothing more.
  if (event->type() == QEvent::LanguageChange) showState();
}

void TransactionsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeRows();
}

// Whether numbers come from the server is covered by neither watch, so it is read again each time
// the page is shown.
void TransactionsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  showState();
}

}  // namespace morvane
