// The page is made once for a bill and its lines; a choice, a step or a change of the bill
// updates its quantities, totals and buttons in place, so the reason being typed, the focus
// and the switches stay as they are. It is made again only when what it shows changes shape
// (another language, a line that can no longer come back); the reason and every choice live
// in members and are put back. A save that fails keeps every choice for another try; one
// that succeeds replaces this page by the new note's view.
#include "features/documents/return_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/live/document_providers.h"
#include "app/live/live_family.h"
#include "app/router/close_shown_page.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/segmented_switch.h"
#include "domain/units/quantity.h"
#include "features/documents/document_widgets.h"
#include "features/invoices/serial_picker.h"
#include "features/invoices/serial_picker_model.h"
#include "features/money/account_picker.h"
#include "features/parties/page_column.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* stepButton(QWidget* parent, const QString& key, const QString& text, bool enabled) {
  auto* button = dialogButton(parent, key, text, "outlined");
  button->setEnabled(enabled);
  return button;
}

}  // namespace

// The column must exist before redraw() can fill it. The last call draws the first state, usually
// a spinner, and also shows an error that readReturnable() met before its task could start.
ReturnScreen::ReturnScreen(ProviderContainer& container, std::string billId, QWidget* parent)
    : QWidget(parent), container_(container), billId_(std::move(billId)) {
  setObjectName(QStringLiteral("return-screen"));
  content_ = narrowPageColumn(this);
  watches_.push_back(container_.listen(billProvider(billId_), [this] { redraw(); }));
  readReturnable();
  redraw();
}

// A change of language while the page was hidden is caught here, by comparing with the language of
// the last drawing.
void ReturnScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

// Clears the old error first, so that a retry shows the spinner again. The task gets copies of the
// repository handle and the bill id and does not touch the page; its result is stored in the
// callback, which then redraws. An exception thrown while starting the task is only stored, so the
// caller has to redraw afterwards.
void ReturnScreen::readReturnable() {
  returnableError_ = nullptr;
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, id = billId_] { return repository->returnable(id); },
                          [this](BackgroundResult<std::map<std::string, Returnable>>& result) {
                            if (result.ok()) {
                              returnable_ = result.value();
                            } else {
                              returnableError_ = result.error();
                            }
                            redraw();
                          },
                          this);
  } catch (...) {
    returnableError_ = std::current_exception();
  }
}

void ReturnScreen::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const auto value = container_.read(billProvider(billId_));
  const auto* detail = value.valueOrNull();
  // Two conditions in one: a value has arrived, and it holds a bill.
  const bool billShown = detail && *detail;
  // While the bill is read again its value may be absent for a moment. A page already built stays
  // as it is, which keeps the focus and the text being typed; before the first build the code goes
  // on to the spinner.
  if (!value.hasError() && !returnableError_ && !billShown && built_) return;  // read again
  if (value.hasError() || returnableError_ || !billShown || !returnable_) {
    // The widgets that refresh() writes to leave the column here. Forgetting the shape makes the
    // next successful pass call build() before refresh() uses those pointers again.
    built_.reset();
    clearColumn(content_);
    drawnLanguage_ = t.localeCode();
    QWidget* holder = content_->parentWidget();
    auto* title = new QLabel(holder);
    title->setObjectName(QStringLiteral("return-title"));
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    // Read from the bill itself, since model_ may not exist yet at this point.
    const bool purchase = billShown && (*detail)->summary.invoice.type == "purchase";
    title->setText(q(purchase ? t.returnToSupplier() : t.customerReturn()) +
                   (billShown ? q(" · " + (*detail)->summary.number) : QString()));
    content_->addWidget(title);
    // An error of the bill goes before one of the returnable amounts. The retry button belongs to
    // the second case, because readReturnable() reads those amounts and not the bill.
    if (value.hasError()) {
      content_->addWidget(new ErrorView(value.error(), {}, holder));
    } else if (returnableError_) {
      auto* again = dialogButton(holder, QStringLiteral("return-try-again"), q(t.retry()));
      connect(again, &QPushButton::clicked, this, [this] {
        readReturnable();
        redraw();
      });
      content_->addWidget(new ErrorView(returnableError_, {again}, holder));
    } else {
      content_->addWidget(new Spinner(holder), 0, Qt::AlignCenter);
    }
    return;
  }
  // The model is made once, when both the bill and the returnable amounts are known. Later bills
  // go in through setBill(), so the quantities and serial numbers already chosen survive; a new
  // model would lose them.
  if (!model_) {
    model_.emplace(**detail, *returnable_);
  } else {
    model_->setBill(**detail);
  }
  // Rebuilds when the shape differs and otherwise just refreshes. A corrected party name leaves
  // the shape equal and changes one label; a party removed from the bill changes it, because the
  // switch between balance and refund has to go.
  const PageShape shape = shapeNow();
  if (!built_ || !(*built_ == shape)) {
    build(model_->bill());
    built_ = shape;
  }
  refresh();
}

// Gathers what build() and its helpers branch on, and needs model_ to be set. A new condition in
// build() has to be added here too, or a change in it would leave the old widgets standing.
ReturnScreen::PageShape ReturnScreen::shapeNow() const {
  PageShape shape;
  shape.language = TextScope::ofOrEnglish(this).localeCode();
  shape.purchase = model_->purchase();
  shape.party = model_->hasParty();
  shape.late = model_->late(businessToday(container_));
  shape.nothingLeft = model_->nothingLeft();
  for (const InvoiceLine& line : model_->bill().lines) {
    // The two flags match the tests in lineCard(): whether the line gets step buttons, and whether
    // it can get a serial-number button.
    shape.lines.push_back(
        {line.id, model_->left(line) > 0, !BillingRepository::serialsOfLine(line).empty()});
  }
  return shape;
}

// Creates the widgets but leaves the changing texts and the state of Save to refresh(), which
// therefore has to run after it, as redraw() does.
void ReturnScreen::build(const BillDetail& bill) {
  clearColumn(content_);
  // The entries point to widgets of the previous build, and lineCard() appends new ones, so the
  // list must start empty.
  lines_.clear();
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = content_->parentWidget();
  title_ = new QLabel(holder);
  title_->setObjectName(QStringLiteral("return-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  content_->addWidget(title_);

  who_ = new QLabel(holder);
  who_->setObjectName(QStringLiteral("return-party"));
  content_->addWidget(who_);

  if (model_->late(businessToday(container_))) {
    content_->addWidget(stateCard(holder, QStringLiteral("return-late"),
                                  QStyle::SP_MessageBoxWarning, t.returnLate(), std::nullopt));
  }
  // The cards and the Save button are still built below. Save stays off, because no line can get a
  // quantity above 0 and the preview is empty.
  if (model_->nothingLeft()) {
    auto* empty = new EmptyState(q(t.nothingToReturn()),
                                 style()->standardIcon(QStyle::SP_ArrowBack), nullptr, holder);
    empty->setObjectName(QStringLiteral("return-nothing"));
    content_->addWidget(empty);
  }
  // Cards are made in bill order, so lines_[i] belongs to bill.lines[i]; refresh() relies on that.
  for (std::size_t i = 0; i < bill.lines.size(); ++i)
    content_->addWidget(lineCard(bill.lines[i], i, holder));

  // Starts with the reason kept in reason_, so a rebuild brings back what was typed. refresh()
  // leaves this field alone, which keeps the cursor in place.
  auto* reason = new QLineEdit(q(reason_), holder);
  reason->setObjectName(QStringLiteral("return-reason"));
  reason->setPlaceholderText(q(t.bhReason() + " " + t.optional()));
  connect(reason, &QLineEdit::textChanged, this,
          [this](const QString& text) { reason_ = text.toStdString(); });
  content_->addWidget(reason);

  content_->addWidget(moneyChoice(holder));

  auto* totalBox = new QWidget(holder);
  auto* totalRow = new QHBoxLayout(totalBox);
  totalRow->setContentsMargins(0, 0, 0, 0);
  totalRow->addWidget(new QLabel(q(t.returnTotal()), totalBox), 1);
  total_ = new QLabel(totalBox);
  total_->setObjectName(QStringLiteral("return-total"));
  total_->setProperty("textStyle", QStringLiteral("titleLarge"));
  QFont bold = total_->font();
  bold.setBold(true);
  total_->setFont(bold);
  totalRow->addWidget(total_);
  content_->addWidget(totalBox);

  save_ = actionButton(holder, QStringLiteral("save-return"), t.saveReturn(), QStyle::SP_ArrowBack,
                       nullptr);
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  content_->addWidget(save_);
  content_->addStretch(1);
}

void ReturnScreen::refresh() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const BillDetail& bill = model_->bill();
  const Invoice& inv = bill.summary.invoice;
  title_->setText(q(model_->purchase() ? t.returnToSupplier() : t.customerReturn()) +
                  q(" · " + bill.summary.number));
  who_->setText(q((bill.party ? bill.party->name : t.walkIn()) + "\n" + bill.summary.number +
                  " · " + inv.invoiceDate));
  // Pairs widgets and lines by place and stops at the shorter list. A line with nothing left keeps
  // the text lineCard() gave it.
  for (std::size_t i = 0; i < lines_.size() && i < bill.lines.size(); ++i) {
    const InvoiceLine& line = bill.lines[i];
    const LineWidgets& shown = lines_[i];
    const std::int64_t left = model_->left(line);
    if (left > 0) shown.status->setText(q(t.canReturn(Quantity::format(left) + " " + line.unit)));
    if (shown.serials) {
      const auto& chosen = model_->serials(line);
      shown.serials->setText(chosen.empty() ? q(t.colSerial()) : q(serialsText(t, chosen)));
    }
    if (shown.quantity) {
      const std::int64_t qty = model_->quantity(line);
      shown.quantity->setText(q(Quantity::format(qty)));
      // Less works from one thousandth up, so a part such as 400 can go back to 0. More stops at
      // what is left: with 2500 left the steps are 1000, 2000 and 2500.
      shown.less->setEnabled(qty >= 1);
      shown.more->setEnabled(qty < left);
    }
  }
  showMoneyChoice();
  // total() and canSave() both run the tax calculation, which may throw. Each is caught on its own
  // so that the rest of the page is still drawn, with a total of 0 and Save off.
  std::int64_t total = 0;
  try {
    total = model_->total();
  } catch (...) {
    total = 0;  // lines the calculator refuses cannot be saved either
  }
  total_->setText(q(Money(total).format()));
  bool savable = false;
  try {
    // Gives false at once while saving_ is set, which is how the redraw in save() turns the button
    // off.
    savable = model_->canSave(saving_);
  } catch (...) {
    savable = false;
  }
  save_->setEnabled(savable);
}

// Builds the card of line n and appends its widgets to lines_. What depends on the chosen quantity
// is left empty or disabled for refresh() to fill in.
QWidget* ReturnScreen::lineCard(const InvoiceLine& line, std::size_t n, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const int key = static_cast<int>(n);
  LineWidgets shown;
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("return-line-%1").arg(key));
  card->setProperty("card", true);
  auto* row = new QHBoxLayout(card);
  auto* texts = new QVBoxLayout();
  texts->addWidget(new QLabel(q(line.name), card));
  const std::int64_t left = model_->left(line);
  shown.status = new QLabel(card);
  shown.status->setObjectName(QStringLiteral("return-left-%1").arg(key));
  if (left <= 0) {
    shown.status->setText(q(t.nothingToReturn()));
    setMoneyTone(*shown.status, MoneyTone::loss);
  }
  texts->addWidget(shown.status);
  // The buttons act on the bill's line at this place as it is when they are pressed.
  auto act = [this, n](void (ReturnModel::*step)(const InvoiceLine&)) {
    return [this, n, step] {
      // The place is captured instead of the line, since a reference into the bill would dangle
      // once setBill() replaces it. The place is checked again on each press.
      if (!model_ || n >= model_->bill().lines.size()) return;
      (*model_.*step)(model_->bill().lines[n]);
      refresh();
    };
  };
  // The button starts without text; refresh() writes either the numbers chosen or the plain label.
  if (left > 0 && !BillingRepository::serialsOfLine(line).empty()) {
    shown.serials =
        dialogButton(card, QStringLiteral("return-serials-%1").arg(key), QString(), "text");
    connect(shown.serials, &QPushButton::clicked, this, [this, n] {
      if (model_ && n < model_->bill().lines.size()) pickSerials(model_->bill().lines[n]);
    });
    texts->addWidget(shown.serials, 0, Qt::AlignLeft);
  }
  row->addLayout(texts, 1);
  if (left > 0) {
    shown.less =
        stepButton(card, QStringLiteral("return-less-%1").arg(key), QStringLiteral("−"), false);
    connect(shown.less, &QPushButton::clicked, this, act(&ReturnModel::less));
    row->addWidget(shown.less);
    shown.quantity = new QLabel(card);
    shown.quantity->setObjectName(QStringLiteral("return-qty-%1").arg(key));
    row->addWidget(shown.quantity);
    shown.more =
        stepButton(card, QStringLiteral("return-more-%1").arg(key), QStringLiteral("+"), false);
    connect(shown.more, &QPushButton::clicked, this, act(&ReturnModel::more));
    row->addWidget(shown.more);
    // Enabled from the start and not kept in LineWidgets: it exists only while something is left,
    // and a change of that rebuilds the page.
    auto* all = stepButton(card, QStringLiteral("return-all-%1").arg(key), q(t.filterAll()), true);
    connect(all, &QPushButton::clicked, this, act(&ReturnModel::all));
    row->addWidget(all);
  }
  // Appended even when the line has no buttons, because skipping it would shift the later lines
  // against their widgets.
  lines_.push_back(shown);
  return card;
}

// Builds the switch between balance and refund, for bills with a party, and below it the refund
// mode and account. The current choices are put back from members, so they survive a rebuild.
QWidget* ReturnScreen::moneyChoice(QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  if (model_->hasParty()) {
    auto* choice = new SegmentedSwitch(box);
    choice->setObjectName(QStringLiteral("return-money"));
    const bool purchase = model_->purchase();
    choice->addSegment(q(purchase ? t.takeOffWhatWeOwe() : t.takeOffBalance()),
                       QStringLiteral("return-take-off"));
    choice->addSegment(q(purchase ? t.supplierPaysBack() : t.giveMoneyBack()),
                       QStringLiteral("return-money-back"));
    // Segment 1 is the refund, matching the order in which the segments were added and the test in
    // the handler.
    choice->setCurrent(moneyBackNow_ ? 1 : 0);
    connect(choice, &SegmentedSwitch::changed, this, [this](int index) {
      moneyBackNow_ = index == 1;
      refresh();
    });
    column->addWidget(choice);
  }
  modesBox_ = new QWidget(box);
  auto* modesColumn = new QVBoxLayout(modesBox_);
  modesColumn->setContentsMargins(0, 0, 0, 0);
  auto* modes = new SegmentedSwitch(modesBox_);
  modes->setObjectName(QStringLiteral("return-mode"));
  // The first of each pair is the value kept in mode_ and sent with the request; the second is the
  // label. The position links them to the segments, and the handler takes its own copy because
  // this list ends with the method.
  const std::vector<std::pair<std::string, std::string>> choices{
      {"cash", t.cash()}, {"upi", t.upi()}, {"bank", t.bank()}};
  int current = 0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    modes->addSegment(q(choices[i].second), q("return-mode-" + choices[i].first));
    if (choices[i].first == mode_) current = static_cast<int>(i);
  }
  // Set before the handler is connected. The handler uses account_, which is assigned further
  // down, so it must not run while the switch is being prepared.
  modes->setCurrent(current);
  connect(modes, &SegmentedSwitch::changed, this, [this, choices](int index) {
    mode_ = choices[static_cast<std::size_t>(index)].first;
    // An account chosen for the former mode may not fit the new one, so the choice is dropped here
    // and in the picker together.
    accountId_.reset();
    account_->setAccount(accountKindFor(mode_), std::nullopt);
    refresh();
  });
  modesColumn->addWidget(modes);
  account_ = new AccountPicker(
      container_, t, accountKindFor(mode_), accountId_,
      [this](const std::optional<std::string>& id) { accountId_ = id; }, modesBox_);
  modesColumn->addWidget(account_);
  column->addWidget(modesBox_);
  return box;
}

void ReturnScreen::showMoneyChoice() {
  // The same condition under which ReturnModel::request() includes the account and mode, so the
  // two must stay in step. Hiding the box keeps the choice in its members, ready if the refund is
  // picked again.
  modesBox_->setVisible(!model_->hasParty() || moneyBackNow_);
}

// Offers the serial numbers recorded on this bill line, with those already picked as the current
// choice. The answer comes through a callback that may run after the page has gone or the bill has
// been replaced, hence the QPointer and the copy of the line. No answer leaves the choice as it
// was.
void ReturnScreen::pickSerials(const InvoiceLine& line) {
  SerialPickerArgs args;
  args.itemId = line.itemId.value_or(std::string());
  args.itemName = line.name;
  args.current = model_->serials(line);
  args.flow = SerialFlow::into;
  args.choices = BillingRepository::serialsOfLine(line);
  QPointer<ReturnScreen> page(this);
  // Qualified because the member of the same name would otherwise hide the free function.
  morvane::pickSerials(this, container_, std::move(args),
                       [page, line](std::optional<std::vector<std::string>> numbers) {
                         if (!page || !numbers || !page->model_) return;
                         page->model_->pickSerials(line, std::move(*numbers));
                         page->refresh();
                       });
}

// Leaves at once while a save is running, so a second press cannot store a second return. The
// serial check comes before anything is marked as saving, so a mismatch just shows its message.
void ReturnScreen::save() {
  if (!model_ || saving_) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  if (const auto problem = model_->problem(t)) {
    showMessage(this, q(*problem));
    return;
  }
  // A finished value that the task copies, so changes on the page during the save do not reach it.
  const ReturnRequest request =
      model_->request(reason_, moneyBackNow_, mode_, accountToSave(container_, mode_, accountId_));
  // Set before redraw(), which reads it to turn Save off.
  saving_ = true;
  redraw();
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, request] {
              return repository->createReturn(request.billId, request.quantities, request.notes,
                                              request.accountId, request.mode, request.serials);
            },
            [this](BackgroundResult<std::string>& made) {
              // Cleared before the result is looked at, so the redraw after a failure turns Save
              // on again with the choices intact.
              saving_ = false;
              if (!made.ok()) {
                showError(this, made.error());
                redraw();
                return;
              }
              // The return is stored; its note replaces this page only while the person is
              // still on it, never a page they went to meanwhile.
              const std::string noteId = made.value();
              auto router = container_.read(routerProvider);
              if (!router || !isPageInView(*router, this)) return;
              // Closing this page before opening the note means that going back from the note does
              // not return here. noteId and router are locals, so push() needs nothing from the
              // closed page.
              router->pop();
              router->push("/bill/" + noteId);
            },
            this);
  } catch (...) {
    // Reached when the save could not be started. This undoes saving_ itself, or Save would stay
    // off.
    saving_ = false;
    showError(this, std::current_exception());
    redraw();
  }
}

}  // namespace morvane
