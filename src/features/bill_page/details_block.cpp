/*
 * Fills a column with label-and-control rows for the open bill and keeps them in step with it.
 * Provider changes lead to schedule(), which later runs update(); that gathers facts(), asks
 * DetailsModel which lines show, reuses or makes each row, and then calls its show function. Data
 * goes back the other way through the controls' handlers, which write to the draft they were made
 * for and mostly touch the page. Because those handlers hold on to one draft and the labels to one
 * language, clear() must drop the rows before another bill or language is shown.
 */
#include "features/bill_page/details_block.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/indian_states.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/elided_button.h"
#include "core/ui/widgets/retire_later.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"
#include "domain/billing/calendar_day.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/tax/tax_switches.h"
#include "features/bill_page/bill_field_box.h"
#include "features/bill_page/in_place.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/transport_dialog.h"
#include "features/bill_page/transport_form.h"
#include "features/godowns/godowns.h"
#include "features/settings/gst_filed_screen.h"
#include "features/staff/salesman.h"
#include "features/staff/salesman_dropdown.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// How far past today the pickers for the bill, due, delivery and validity dates reach. The
// supplier's date stops at today instead.
constexpr int kAheadDays = 365;

// Text that is not an ISO date gives an invalid QDate, which the supplier date's handler tests
// for.
QDate dayOf(const std::string& date) { return QDate::fromString(q(date), Qt::ISODate); }
// Writes year, month and day in that order with fixed widths, so DetailsModel can compare dates as
// plain text.
std::string textOf(QDate day) { return day.toString(Qt::ISODate).toStdString(); }
QString shown(const std::string& date) { return q(CalendarDay::dayMonthYear(date)); }

QPushButton* dateButton(QWidget* parent, const char* key, const QString& text, const char* icon) {
  auto* button = new QPushButton(text, parent);
  if (key) button->setObjectName(QLatin1String(key));
  button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
  // Keeps Enter in a surrounding dialog from pressing the button and opening a picker.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

DetailsBlock::DetailsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent), container_(container), page_(page), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("bp-details"));
  column_->setContentsMargins(0, 0, 0, 0);
  // The listeners only schedule, so several providers changing in one turn of the event loop cost
  // one update, and no row is rebuilt in the middle of a notification.
  const auto again = [this] { schedule(); };
  watches_.push_back(container_.listen(openBillsProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(gstFilingsProvider, again));
  watches_.push_back(container_.listen(allStaffProvider, again));
  watches_.push_back(container_.listen(lastSalesmanProvider, again));
  watches_.push_back(container_.listen(godownsProvider, again));
  watches_.push_back(container_.listen(myFirmsProvider, again));
  watches_.push_back(container_.listen(partiesProvider(std::string()), [this] {
    referrers_ = page_.referrers();
    schedule();
  }));
  // Must be filled before the update() below, because facts() decides from this list whether a
  // sale shows its referrer line.
  referrers_ = page_.referrers();
  // Labels and the list of state names are written when a line is made, and the show functions do
  // not renew them. Dropping the lines makes the next update build them in the new language.
  onLanguageChange(this, [this] {
    clear();
    schedule();
  });
  // This is the class's own update(), which hides QWidget::update(): it builds the rows now
  // instead of asking for a repaint.
  update();
}

bool DetailsBlock::numbersOnServer() {
  try {
    const auto repository = container_.read(repositoryProvider);
    // A null repository counts as false too, so the number line then shows no note about shared
    // numbering.
    return repository && repository->numbersOnServer();
  } catch (const std::exception&) {
    return false;  // no business open: nothing to number
  }
}

std::string DetailsBlock::closedText(const AppLocalizations& texts) const {
  const auto shop = page_.business();
  if (!shop || !shop->booksClosedUntil) return {};
  const auto date = businessDateToQDate(*shop->booksClosedUntil);
  // A closing date that cannot be read as a date is shown as it is stored, so the warning still
  // names it.
  return date ? mediumDate(*date, q(texts.localeCode())).toStdString() : *shop->booksClosedUntil;
}

// Gathers what DetailsModel needs from outside the draft. Without a business, the shop's fields
// keep the defaults of DetailsFacts. A staff, godown or filing list that has not loaded counts as
// nothing to show; the listeners set in the constructor bring another update when it arrives.
DetailsFacts DetailsBlock::facts(BillDraft& bill, const std::vector<Party>& referrers) {
  DetailsFacts facts;
  facts.today = businessToday(container_);
  if (const auto shop = page_.business()) {
    facts.defaultTermsDays = shop->paymentTermsDays;
    facts.ownPurchaseNumber = TransactionPrefixes::ownPurchaseNumber(shop->transactionSettings);
    facts.multiFirm = shop->multiFirm;
    facts.booksClosedUntil = shop->booksClosedUntil;
    try {
      facts.placeOfSupply = TaxSwitches::of(shop->gstMode, shop->taxSettings).placeOfSupply();
    } catch (const std::exception&) {
      // When the tax switches cannot be worked out, the GST mode alone decides whether the state
      // of supply shows.
      facts.placeOfSupply = shop->gstMode == "regular";
    }
  }
  const auto staff = container_.read(allStaffProvider);
  if (const auto* list = staff.valueOrNull()) {
    facts.activeStaff = !activeStaff(*list, facts.today).empty();
  }
  const auto godowns = container_.read(godownsProvider);
  facts.godowns = godowns.valueOrNull() && !godowns.valueOrNull()->empty();
  facts.referrers = bill.kind == "sale" && !referrers.empty();
  const auto filings = container_.read(gstFilingsProvider);
  if (const auto* list = filings.valueOrNull()) {
    // A deleted filing no longer marks its month. The period is compared with the first seven
    // characters of a bill date, so it has to be a year and month in that form to match.
    for (const GstFiling& filing : *list)
      if (!filing.deletedAt) facts.filedMonths.push_back(filing.period);
  }
  return facts;
}

void DetailsBlock::schedule() { refresh_.schedule(); }

// Resetting bill_ releases just the block's own hold on the draft, as the handlers carry their own
// pointer. The past values in past_ and asked_ stay, because they belong to a slot and not to a
// bill.
void DetailsBlock::clear() {
  for (auto* widget : order_) {
    column_->removeWidget(widget);
    retireLater(widget);
  }
  order_.clear();
  lines_.clear();
  fields_.clear();
  bill_.reset();
}

// Reconciles the rows with the draft in three steps: take over or make each wanted line, retire
// what was not taken, then lay out and show. Moving a line out of the old map is what marks it as
// still wanted. When a sale becomes a cash sale, for example, terms and due date are missing from
// model.lines(), so they remain in lines_ and are retired while the other rows keep their widgets.
void DetailsBlock::update() {
  auto bill = page_.draft();
  // Compares pointers, not contents: editing the same draft keeps its rows, while another draft
  // needs new ones, since the old handlers would write to the wrong bill.
  if (bill != bill_) clear();
  bill_ = bill;
  if (!bill) return;
  const DetailsModel model(*bill, facts(*bill, referrers_));

  std::vector<QWidget*> order;
  std::map<DetailsModel::Line, Line> lines;
  for (const auto kind : model.lines()) {
    auto it = lines_.find(kind);
    Line line = it != lines_.end() ? std::move(it->second) : makeLine(kind);
    if (it != lines_.end()) lines_.erase(it);
    order.push_back(line.widget);
    lines.emplace(kind, std::move(line));
  }
  std::map<std::string, FieldLine> fields;
  for (const auto& [slot, field] : page_.billFields(*bill)) {
    // Runs on every update, but loadPast() itself sees to it that a slot is not read again and
    // again.
    if (field.type == BillFieldType::text) loadPast(slot);
    // A field of the same type keeps its box through a change of its definition.
    auto it = fields_.find(slot);
    // A changed type needs another kind of box. The old entry is then left in fields_, so the
    // cleanup below retires it.
    const bool kept = it != fields_.end() && it->second.field.type == field.type;
    FieldLine line = kept ? std::move(it->second) : makeField(slot, field);
    if (kept) fields_.erase(it);
    if (line.field != field) {
      line.field = field;
      showText(line.name, q(field.name));
      line.box->setField(field);
    }
    order.push_back(line.line.widget);
    fields.emplace(slot, std::move(line));
  }
  // What is left over no longer shows; what stays keeps its widgets.
  std::vector<QWidget*> gone;
  for (const auto& [kind, line] : lines_) gone.push_back(line.widget);
  for (const auto& [slot, line] : fields_) gone.push_back(line.line.widget);
  for (auto* widget : gone) {
    column_->removeWidget(widget);
    retireLater(widget);
  }
  // Rows are laid out again only when their sequence differs, so an ordinary refresh leaves the
  // layout alone. order_ may still name widgets retired just above, but here it is compared and
  // not dereferenced.
  if (order != order_) {
    for (auto* widget : order) column_->removeWidget(widget);
    for (auto* widget : order) column_->addWidget(widget);
    order_ = std::move(order);
  }
  lines_ = std::move(lines);
  fields_ = std::move(fields);
  // New lines depend on this pass for their contents: makeLine() leaves date buttons and most
  // lists empty. It comes after the maps are replaced, so kept and new lines alike show the same
  // model.
  for (auto& [kind, line] : lines_) line.show(model);
  for (auto& [slot, line] : fields_) line.line.show(model);
}

// The control becomes a child of the row, so retiring the row takes the control with it and
// update() has one widget to track for each line.
QWidget* DetailsBlock::put(const std::string& label, QWidget* control, QLabel** title) {
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(q(label), row);
  heading->setMinimumWidth(kLabelWidth);
  heading->setBuddy(control);
  line->addWidget(heading, 0, Qt::AlignTop);
  control->setParent(row);
  line->addWidget(control, 1);
  if (title) *title = heading;
  return row;
}

void DetailsBlock::pick(QDate first, QDate last, QDate start,
                        std::function<void(const std::string&)> then) {
  showDatePicker(this, first, last, start, [this, then](std::optional<QDate> day) {
    // A closed picker without a choice changes nothing and does not touch the page.
    if (!day) return;
    // The draft is changed before the page is touched, so whatever the touch sets off reads the
    // new date.
    then(textOf(*day));
    page_.touch();
  });
}

// The label goes into the result along with the box, so update() can rename a field without making
// its row again.
DetailsBlock::FieldLine DetailsBlock::makeField(const std::string& slot, const BillField& field) {
  const auto bill = bill_;
  auto* box = new BillFieldBox(
      bill, slot, field, [this, slot] { return past_[slot]; }, [this] { page_.touch(); }, this);
  box->setObjectName(QString::number(bill->key) + QStringLiteral("-") + q(slot));
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(q(field.name), row);
  label->setMinimumWidth(kLabelWidth);
  line->addWidget(label);
  box->setParent(row);
  line->addWidget(box, 1);
  return {field, {row, [box](const DetailsModel&) { box->refresh(); }}, label, box};
}

// Builds the widgets and handlers of one line for the current bill and returns a function that
// brings them up to date. The texts in t serve the making of the line; the show functions look up
// the text scope again when they need words.
DetailsBlock::Line DetailsBlock::makeLine(DetailsModel::Line line) {
  const auto& t = TextScope::of(this);
  // Handlers capture this copy and not bill_, so a picker still open while the block moves to
  // another bill writes its answer to the bill it was opened for.
  const BillDraftPtr bill = bill_;
  // The bill's dates as they stand when a button is pressed.
  const auto now = [this] { return dayOf(businessToday(container_)); };
  const auto billDate = [this, bill] {
    return DetailsModel(*bill, facts(*bill, referrers_)).billDate();
  };

  switch (line) {
    case DetailsModel::Line::number: {
      auto* stack = new QWidget(this);
      auto* column = new QVBoxLayout(stack);
      column->setContentsMargins(0, 0, 0, 0);
      auto* value = new QLabel(stack);
      value->setObjectName(QStringLiteral("bp-number"));
      value->setProperty("variant", "titleMedium");
      column->addWidget(value);
      // The show function lives in a std::function and may be copied, so the pointer to the note
      // is shared between copies. QPointer turns null by itself when the label is deleted.
      auto note = std::make_shared<QPointer<QLabel>>();
      auto* row = put(t.bpBillNumber(), stack);
      return {row, [this, bill, value, column, stack, note](const DetailsModel&) {
                const auto& number = page_.numberText();
                // The ellipsis stands in while the page has no number to show.
                showText(value, number ? q(*number) : QStringLiteral("…"));
                const bool shared = !bill->editing && numbersOnServer();
                // Nothing to do when the note's presence already matches. With shared true and no
                // note, the test is true == false, so the code goes on and makes one; with shared
                // false and a note present it goes on and deletes it.
                if (shared == !note->isNull()) return;
                if (!shared) {
                  delete note->data();
                  return;
                }
                *note = new QLabel(q(TextScope::of(stack).sharedGivenWhenSaved()), stack);
                (*note)->setObjectName(QStringLiteral("bp-number-shared"));
                column->addWidget(*note);
              }};
    }
    case DetailsModel::Line::supplierNumber: {
      auto* box = new QLineEdit(this);
      box->setObjectName(QStringLiteral("supplier-bill-number"));
      // textEdited reports typing and not setText(), so filling the box from the draft in the show
      // function does not write back to the draft.
      connect(box, &QLineEdit::textEdited, this,
              [bill](const QString& text) { bill->supplierBillNumber = text.toStdString(); });
      QLabel* title = nullptr;
      auto* row = put(t.bpBillNumber(), box, &title);
      return {row, [this, bill, box, title](const DetailsModel& model) {
                const auto& texts = TextScope::of(this);
                // With its own numbering the purchase already has a number line, so this box is
                // named as the supplier's number and marked optional. Otherwise it carries the
                // plain bill number label, since it is the line that holds the bill's number.
                const bool own = model.ownNumbering();
                showText(title, q(own ? texts.supplierBillNumber() : texts.bpBillNumber()));
                box->setPlaceholderText(q(own ? texts.optional() : texts.supplierBillNumber()));
                showText(box, q(bill->supplierBillNumber));
              }};
    }
    case DetailsModel::Line::supplierDate: {
      auto* button = dateButton(this, "supplier-bill-date", QString(), "x-office-calendar");
      connect(button, &QPushButton::clicked, this, [this, bill, now, billDate] {
        QDate start = bill->supplierBillDate ? dayOf(*bill->supplierBillDate) : QDate();
        // With no supplier date, or one that cannot be read, the picker opens on the bill's date.
        if (!start.isValid()) start = dayOf(billDate());
        pick(QDate(2020, 1, 1), now(), start,
             [bill](const std::string& day) { bill->supplierBillDate = day; });
      });
      auto* row = put(t.supplierBillDate(), button);
      return {row, [this, bill, button](const DetailsModel&) {
                showText(button, bill->supplierBillDate ? shown(*bill->supplierBillDate)
                                                        : q(TextScope::of(this).optional()));
              }};
    }
    case DetailsModel::Line::billDate: {
      auto* stack = new QWidget(this);
      auto* column = new QVBoxLayout(stack);
      column->setContentsMargins(0, 0, 0, 0);
      auto* button = dateButton(stack, "bp-date", QString(), "x-office-calendar");
      connect(button, &QPushButton::clicked, this, [this, bill, now, billDate] {
        pick(QDate(2020, 1, 1), now().addDays(kAheadDays), dayOf(billDate()),
             [bill](const std::string& day) { DetailsModel::pickBillDate(*bill, day); });
      });
      column->addWidget(button, 0, Qt::AlignLeft);
      // A date Save would refuse, or one in a month whose GST return is filed, says so
      // where the date is chosen.
      auto* warning = new QLabel(stack);
      warning->setObjectName(QStringLiteral("bp-date-warning"));
      warning->setTextFormat(Qt::PlainText);
      warning->setWordWrap(true);
      warning->setProperty("role", "error");
      warning->hide();
      column->addWidget(warning);
      auto* row = put(t.bpBillDate(), stack);
      return {row, [this, button, warning](const DetailsModel& model) {
                showText(button, shown(model.billDate()));
                const auto& texts = TextScope::of(this);
                QString text;
                switch (model.dateWarning()) {
                  case DetailsModel::DateWarning::closedBooks:
                    text = q(texts.periodClosed(closedText(texts)));
                    break;
                  case DetailsModel::DateWarning::filedMonth:
                    // The first seven characters of the date are its year and month, the same form
                    // the filed months are matched in.
                    text = q(texts.newBillFiledMonth(model.billDate().substr(0, 7)));
                    break;
                  case DetailsModel::DateWarning::none:
                    break;
                }
                showText(warning, text);
                // An empty warning is hidden, so it takes no room under the button.
                warning->setVisible(!text.isEmpty());
              }};
    }
    case DetailsModel::Line::terms: {
      auto* box = new QComboBox(this);
      box->setObjectName(QStringLiteral("bp-terms"));
      // activated fires for a person's choice and not when showChoices() sets the row, so
      // refreshing the list cannot change the bill. The other lists here rely on the same thing.
      connect(box, &QComboBox::activated, this, [this, bill, box](int index) {
        const QVariant days = box->itemData(index);
        DetailsModel::chooseTerms(
            *bill, days.isValid() ? std::optional<std::int64_t>(days.toLongLong()) : std::nullopt);
        page_.touch();
      });
      auto* row = put(t.bpPaymentTerms(), box);
      return {row, [this, box](const DetailsModel& model) {
                const auto& texts = TextScope::of(this);
                const auto current = model.terms();
                const auto choices = model.termChoices();
                std::vector<Choice> entries;
                for (const auto& days : choices) {
                  QString label = !days        ? q(texts.noDueDate())
                                  : *days == 0 ? q(texts.bpDueOnReceipt())
                                               : q(texts.daysCount(*days));
                  entries.push_back({label, days ? QVariant(qlonglong(*days)) : QVariant()});
                }
                // termChoices() includes the current terms, as a standard entry, an added one or
                // the closing empty one, so the search finds a row.
                const auto at = std::find(choices.begin(), choices.end(), current);
                showChoices(box, entries, int(at - choices.begin()));
              }};
    }
    case DetailsModel::Line::dueDate: {
      auto* button = dateButton(this, "bp-due", QString(), "view-calendar-tasks");
      connect(button, &QPushButton::clicked, this, [this, bill, now, billDate] {
        const auto due = DetailsModel(*bill, facts(*bill, referrers_)).dueDate();
        // The due date is worked out afresh on the press, and the terms may have gone since the
        // row was last shown.
        if (!due) return;
        // The range starts at the bill's date, so a due date before it cannot be picked.
        pick(dayOf(billDate()), now().addDays(kAheadDays), dayOf(*due),
             [bill](const std::string& day) { DetailsModel::pickDueDate(*bill, day); });
      });
      auto* row = put(t.dueDate(), button);
      return {row, [button](const DetailsModel& model) {
                if (const auto due = model.dueDate()) showText(button, shown(*due));
              }};
    }
    case DetailsModel::Line::state: {
      auto* box = new QComboBox(this);
      box->setObjectName(QStringLiteral("bp-state"));
      std::vector<Choice> states;
      for (const auto& state : indianStates())
        states.push_back({stateName(t, state.code), state.code});
      // The box needs its entries from the start: the show function calls findData() before
      // showChoices() runs, and on an empty box that would find nothing.
      showChoices(box, states, -1);
      connect(box, &QComboBox::activated, this, [this, bill, box](int index) {
        bill->placeOfSupply = box->itemData(index).toString().toStdString();
        page_.touch();
      });
      auto* row = put(t.bpStateOfSupply(), box);
      // An open list keeps the row the person stands on.
      return {row, [this, bill, box, states](const DetailsModel&) {
                const auto place = page_.place(*bill);
                // Row -1 leaves the list without a selection, both when the bill has no place of
                // supply and when its code is not among the states.
                showChoices(box, states, place ? box->findData(q(*place)) : -1);
              }};
    }
    // Both lines store their date in validUntil; they differ in label, object name and the day the
    // picker opens on.
    case DetailsModel::Line::deliverBy:
    case DetailsModel::Line::validUntil: {
      const bool deliver = line == DetailsModel::Line::deliverBy;
      auto* button = dateButton(this, deliver ? "bp-deliver-by" : "bp-valid-until", QString(),
                                "x-office-calendar");
      button->setFlat(true);
      // For a quotation this is the same offset DetailsModel::validity() falls back on, so the
      // picker opens on the day already shown as the default.
      const auto offset = deliver ? DetailsModel::kDeliverStartDays : DetailsModel::kQuoteDays;
      connect(button, &QPushButton::clicked, this, [this, bill, now, offset] {
        pick(now(), now().addDays(kAheadDays), now().addDays(offset),
             [bill](const std::string& day) { bill->validUntil = day; });
      });
      auto* row = put(deliver ? t.deliverBy() : t.validUntil(""), button);
      return {row, [this, button](const DetailsModel& model) {
                const auto value = model.validity();
                showText(button, value ? shown(*value) : q(TextScope::of(this).optional()));
              }};
    }
    case DetailsModel::Line::salesman: {
      // The id the dropdown currently shows, shared by the change handler and the show function.
      // The handler stores the new id before touching the page, so the refresh that follows finds
      // no difference and leaves the dropdown alone.
      auto shownId = std::make_shared<std::optional<std::string>>(page_.salesmanOf(*bill));
      auto* box = new SalesmanDropdown(
          container_, t, *shownId,
          [this, bill, shownId](const std::optional<std::string>& id) {
            bill->salesmanId = id;
            // The id may be null, so this flag records that a choice was made even when the choice
            // is nobody.
            bill->salesmanSet = true;
            *shownId = id;
            page_.touch();
          },
          this);
      box->setObjectName(QStringLiteral("bp-salesman"));
      auto* row = put(t.salesman(), box);
      return {row, [this, bill, box, shownId](const DetailsModel&) {
                auto id = page_.salesmanOf(*bill);
                if (id == *shownId) return;
                *shownId = id;
                box->setValue(std::move(id));
              }};
    }
    case DetailsModel::Line::firm: {
      auto* box = new QComboBox(this);
      box->setObjectName(QStringLiteral("bp-firm"));
      connect(box, &QComboBox::activated, this, [this, bill, box](int index) {
        bill->firmId = box->itemData(index).toString().toStdString();
        bill->firmSet = true;
        // Comes after the firm is stored, so the number is loaded with the new choice in place.
        page_.loadNumber();
        page_.touch();
      });
      auto* row = put(t.godownFirm(), box);
      return {row, [this, bill, box](const DetailsModel&) {
                std::vector<Choice> entries;
                // Stays -1, no selection, when the bill has no firm or its firm is not in the
                // list.
                int at = -1;
                const auto firm = page_.firmOf(*bill);
                for (const auto& entry : container_.read(myFirmsProvider)) {
                  if (firm && entry.id == *firm) at = int(entries.size());
                  entries.push_back({q(entry.name), q(entry.id)});
                }
                showChoices(box, entries, at);
                // The firm can be changed on a new bill but not on one being edited.
                box->setEnabled(!bill->editing);
              }};
    }
    case DetailsModel::Line::godown: {
      auto* value = new QLabel(this);
      value->setObjectName(QStringLiteral("bp-godown"));
      auto* row = put(t.godownKindGodown(), value);
      // This line just reports the godown and has no handler. Until the list has loaded, the name
      // is looked up in an empty one.
      return {row, [this, bill, value](const DetailsModel&) {
                const auto godowns = container_.read(godownsProvider);
                const auto* list = godowns.valueOrNull();
                showText(value,
                         q(godownName(TextScope::of(this), list ? *list : std::vector<Godown>{},
                                      page_.godownOf(*bill))));
              }};
    }
    case DetailsModel::Line::transport: {
      // The transport's summary, as much of it as the button's width allows.
      auto* button = new ElidedButton(QIcon::fromTheme(QStringLiteral("truck")), QString(), this);
      button->setObjectName(QStringLiteral("bp-transport"));
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this, bill] {
        showTransportDialog(this, bill->transport, [this, bill](std::optional<Transport> value) {
          // The answer comes later, when the bill may have been closed, so it is dropped then just
          // as a cancelled dialog is.
          if (!value || !page_.bills().isOpen(*bill)) return;
          bill->transport = std::move(*value);
          page_.touch();
        });
      });
      auto* row = put(t.transportTitle(), button);
      return {row, [this, bill, button](const DetailsModel&) {
                const QString summary =
                    q(TransportForm::summary(TextScope::of(this), bill->transport));
                // Setting the text only when it differs spares the button needless work on each
                // refresh.
                if (button->fullText() != summary) button->setFullText(summary);
              }};
    }
    case DetailsModel::Line::referrer: {
      auto* box = new QComboBox(this);
      box->setObjectName(QStringLiteral("bp-referrer"));
      connect(box, &QComboBox::activated, this, [this, bill, box](int index) {
        const QString id = box->itemData(index).toString();
        bill->referrerId =
            id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString());
        // A commission amount belongs to the referrer it was set for, so choosing another one
        // clears it.
        bill->commissionPaise.reset();
        page_.touch();
      });
      auto* row = put(t.referredBy(), box);
      return {row, [this, bill, box](const DetailsModel&) {
                std::vector<Choice> entries{{q(TextScope::of(this).noReferrer()), QString()}};
                int at = 0;
                for (const auto& party : referrers_) {
                  // The size before the entry is added is its row. Row 0 is taken by the entry for
                  // no referrer, so the first party sits at row 1.
                  if (bill->referrerId == party.id) at = int(entries.size());
                  entries.push_back({q(party.name), q(party.id)});
                }
                showChoices(box, entries, at);
              }};
    }
  }
  // Each line that DetailsModel::lines() adds has a case above that returns. A new kind needs its
  // own case, because update() would otherwise lay out this null widget.
  return {};
}

void DetailsBlock::loadPast(const std::string& slot) {
  // The slot is marked before the read starts, so updates that run in the meantime do not start a
  // second one. It stays marked after a read that fails in the background.
  if (!asked_.insert(slot).second) return;
  try {
    auto queries = container_.read(queriesProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([queries, slot] { return queries->billFieldValues(slot); },
                          [this, slot](BackgroundResult<std::vector<std::string>>& result) {
                            // A failed read is left to the error log.
                            if (result.ok()) past_[slot] = result.value();
                          },
                          this);
  } catch (...) {
    // The read could not even be started, so the mark is taken back and the next update tries
    // again.
    asked_.erase(slot);
  }
}

}  // namespace morvane
