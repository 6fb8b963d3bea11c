#include "features/bill_page/details_block.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"
#include "domain/billing/calendar_day.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/tax/gst_states.h"
#include "domain/tax/tax_switches.h"
#include "features/bill_page/bill_field_box.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/transport_dialog.h"
#include "features/bill_page/transport_form.h"
#include "features/godowns/godowns.h"
#include "features/staff/salesman.h"
#include "features/staff/salesman_dropdown.h"

namespace morvane {

namespace {

using Line = DetailsModel::Line;

QString q(const std::string& s) { return QString::fromStdString(s); }
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr int kAheadDays = 365;

QDate dayOf(const std::string& date) { return QDate::fromString(q(date), Qt::ISODate); }
std::string textOf(QDate day) { return day.toString(Qt::ISODate).toStdString(); }
QString shown(const std::string& date) { return q(CalendarDay::dayMonthYear(date)); }

QPushButton* dateButton(QWidget* parent, const char* key, const QString& text, const char* icon) {
  auto* button = new QPushButton(text, parent);
  if (key) button->setObjectName(QLatin1String(key));
  button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

DetailsBlock::DetailsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      rebuild_(this, [this](QWidget* content) { build(content); }) {
  setObjectName(QStringLiteral("bp-details"));
  const auto again = [this] { rebuild_.schedule(); };
  rebuild_.follow(container_.listen(openBillsProvider, again));
  rebuild_.follow(container_.listen(businessProvider, again));
  rebuild_.follow(container_.listen(allStaffProvider, again));
  rebuild_.follow(container_.listen(lastSalesmanProvider, again));
  rebuild_.follow(container_.listen(godownsProvider, again));
  rebuild_.follow(container_.listen(myFirmsProvider, again));
  rebuild_.follow(container_.listen(partiesProvider(std::string()), again));
  rebuild_.now();
}

bool DetailsBlock::numbersOnServer() {
  try {
    const auto repository = container_.read(repositoryProvider);
    return repository && repository->numbersOnServer();
  } catch (const std::exception&) {
    return false;  // no business open: nothing to number
  }
}

DetailsFacts DetailsBlock::facts(BillDraft& bill) {
  DetailsFacts facts;
  facts.today = businessToday(container_);
  if (const auto shop = page_.business()) {
    facts.defaultTermsDays = shop->paymentTermsDays;
    facts.ownPurchaseNumber = TransactionPrefixes::ownPurchaseNumber(shop->transactionSettings);
    facts.multiFirm = shop->multiFirm;
    try {
      facts.placeOfSupply = TaxSwitches::of(shop->gstMode, shop->taxSettings).placeOfSupply();
    } catch (const std::exception&) {
      facts.placeOfSupply = shop->gstMode == "regular";
    }
  }
  const auto staff = container_.read(allStaffProvider);
  if (const auto* list = staff.valueOrNull()) {
    facts.activeStaff = !activeStaff(*list, facts.today).empty();
  }
  const auto godowns = container_.read(godownsProvider);
  facts.godowns = godowns.valueOrNull() && !godowns.valueOrNull()->empty();
  facts.referrers = bill.kind == "sale" && !page_.referrers().empty();
  return facts;
}

void DetailsBlock::build(QWidget* content) {
  auto bill = page_.draft();
  if (!bill) return;
  const DetailsModel model(*bill, facts(*bill));
  for (const Line line : model.lines()) addLine(content, line, bill, model);

  auto* column = static_cast<QVBoxLayout*>(content->layout());
  for (const auto& [slot, field] : page_.billFields(*bill)) {
    if (field.type == BillFieldType::text) loadPast(slot);
    auto* box = new BillFieldBox(
        bill, slot, field, [this, slot] { return past_[slot]; }, [this] { page_.touch(); },
        content);
    box->setObjectName(QString::number(bill->key) + QStringLiteral("-") + q(slot));
    auto* line = new QHBoxLayout();
    auto* label = new QLabel(q(field.name), content);
    label->setMinimumWidth(kLabelWidth);
    line->addWidget(label);
    line->addWidget(box, 1);
    column->addLayout(line);
  }
}

void DetailsBlock::addLine(QWidget* content, Line line, const BillDraftPtr& bill,
                           const DetailsModel& model) {
  const auto& t = TextScope::of(this);
  const std::string today = businessToday(container_);
  const QDate now = dayOf(today);
  auto* column = static_cast<QVBoxLayout*>(content->layout());
  const auto put = [&](const std::string& label, QWidget* control, QWidget* under = nullptr) {
    auto* row = new QHBoxLayout();
    auto* title = new QLabel(q(label), content);
    title->setMinimumWidth(kLabelWidth);
    title->setBuddy(control);
    row->addWidget(title, 0, Qt::AlignTop);
    if (under) {
      auto* stack = new QVBoxLayout();
      stack->addWidget(control);
      stack->addWidget(under);
      row->addLayout(stack, 1);
    } else {
      row->addWidget(control, 1);
    }
    column->addLayout(row);
  };
  const auto pick = [this](QDate first, QDate last, QDate start,
                           std::function<void(const std::string&)> then) {
    showDatePicker(this, first, last, start, [this, then](std::optional<QDate> day) {
      if (!day) return;
      then(textOf(*day));
      page_.touch();
    });
  };
  const bool own = model.ownNumbering();

  switch (line) {
    case Line::number: {
      const auto& number = page_.numberText();
      auto* value = new QLabel(number ? q(*number) : QStringLiteral("…"), content);
      value->setObjectName(QStringLiteral("bp-number"));
      value->setProperty("variant", "titleMedium");
      QLabel* note = nullptr;
      if (!bill->editing && numbersOnServer()) {
        note = new QLabel(q(t.sharedGivenWhenSaved()), content);
        note->setObjectName(QStringLiteral("bp-number-shared"));
      }
      put(t.bpBillNumber(), value, note);
      break;
    }
    case Line::supplierNumber: {
      auto* box = new QLineEdit(q(bill->supplierBillNumber), content);
      box->setObjectName(QStringLiteral("supplier-bill-number"));
      box->setPlaceholderText(q(own ? t.optional() : t.supplierBillNumber()));
      connect(box, &QLineEdit::textEdited, this,
              [bill](const QString& text) { bill->supplierBillNumber = text.toStdString(); });
      put(own ? t.supplierBillNumber() : t.bpBillNumber(), box);
      break;
    }
    case Line::supplierDate: {
      auto* button =
          dateButton(content, "supplier-bill-date",
                     bill->supplierBillDate ? shown(*bill->supplierBillDate) : q(t.optional()),
                     "x-office-calendar");
      connect(button, &QPushButton::clicked, this, [=, date = model.billDate()] {
        QDate start = bill->supplierBillDate ? dayOf(*bill->supplierBillDate) : QDate();
        if (!start.isValid()) start = dayOf(date);
        pick(QDate(2020, 1, 1), now, start,
             [bill](const std::string& day) { bill->supplierBillDate = day; });
      });
      put(t.supplierBillDate(), button);
      break;
    }
    case Line::billDate: {
      auto* button = dateButton(content, "bp-date", shown(model.billDate()), "x-office-calendar");
      connect(button, &QPushButton::clicked, this, [=, date = model.billDate()] {
        pick(QDate(2020, 1, 1), now.addDays(kAheadDays), dayOf(date),
             [bill](const std::string& day) { DetailsModel::pickBillDate(*bill, day); });
      });
      put(t.bpBillDate(), button);
      break;
    }
    case Line::terms: {
      auto* box = new QComboBox(content);
      box->setObjectName(QStringLiteral("bp-terms"));
      const auto current = model.terms();
      const auto choices = model.termChoices();
      for (const auto& days : choices) {
        QString label = !days        ? q(t.noDueDate())
                        : *days == 0 ? q(t.bpDueOnReceipt())
                                     : q(t.daysCount(*days));
        box->addItem(label, days ? QVariant(qlonglong(*days)) : QVariant());
      }
      const auto at = std::find(choices.begin(), choices.end(), current);
      box->setCurrentIndex(int(at - choices.begin()));
      connect(box, &QComboBox::activated, this, [this, bill, choices](int index) {
        DetailsModel::chooseTerms(*bill, choices.at(std::size_t(index)));
        page_.touch();
      });
      put(t.bpPaymentTerms(), box);
      break;
    }
    case Line::dueDate: {
      const std::string due = *model.dueDate();
      auto* button = dateButton(content, "bp-due", shown(due), "view-calendar-tasks");
      connect(button, &QPushButton::clicked, this, [=, date = model.billDate()] {
        pick(dayOf(date), now.addDays(kAheadDays), dayOf(due),
             [bill](const std::string& day) { DetailsModel::pickDueDate(*bill, day); });
      });
      put(t.dueDate(), button);
      break;
    }
    case Line::state: {
      auto* box = new QComboBox(content);
      box->setObjectName(QStringLiteral("bp-state"));
      for (const auto& state : GstStates::all()) box->addItem(q(state.name), q(state.code));
      const auto place = page_.place(*bill);
      box->setCurrentIndex(place ? box->findData(q(*place)) : -1);
      connect(box, &QComboBox::activated, this, [this, bill, box](int index) {
        bill->placeOfSupply = box->itemData(index).toString().toStdString();
        page_.touch();
      });
      put(t.bpStateOfSupply(), box);
      break;
    }
    case Line::deliverBy:
    case Line::validUntil: {
      const bool deliver = line == Line::deliverBy;
      const auto value = model.validity();
      auto* button = dateButton(content, deliver ? "bp-deliver-by" : "bp-valid-until",
                                value ? shown(*value) : q(t.optional()), "x-office-calendar");
      button->setFlat(true);
      const auto offset = deliver ? DetailsModel::kDeliverStartDays : DetailsModel::kQuoteDays;
      connect(button, &QPushButton::clicked, this, [=] {
        pick(now, now.addDays(kAheadDays), now.addDays(offset),
             [bill](const std::string& day) { bill->validUntil = day; });
      });
      put(deliver ? t.deliverBy() : t.validUntil(""), button);
      break;
    }
    case Line::salesman: {
      auto* box = new SalesmanDropdown(
          container_, t, page_.salesmanOf(*bill),
          [this, bill](const std::optional<std::string>& id) {
            bill->salesmanId = id;
            bill->salesmanSet = true;
            page_.touch();
          },
          content);
      box->setObjectName(QStringLiteral("bp-salesman"));
      put(t.salesman(), box);
      break;
    }
    case Line::firm: {
      auto* box = new QComboBox(content);
      box->setObjectName(QStringLiteral("bp-firm"));
      const auto firm = page_.firmOf(*bill);
      for (const auto& entry : container_.read(myFirmsProvider))
        box->addItem(q(entry.name), q(entry.id));
      box->setCurrentIndex(firm ? box->findData(q(*firm)) : -1);
      box->setEnabled(!bill->editing);
      connect(box, &QComboBox::activated, this, [this, bill, box](int index) {
        bill->firmId = box->itemData(index).toString().toStdString();
        bill->firmSet = true;
        page_.loadNumber();
        page_.touch();
      });
      put(t.godownFirm(), box);
      break;
    }
    case Line::godown: {
      const auto godowns = container_.read(godownsProvider);
      const auto* list = godowns.valueOrNull();
      auto* value = new QLabel(
          q(godownName(t, list ? *list : std::vector<Godown>{}, page_.godownOf(*bill))), content);
      value->setObjectName(QStringLiteral("bp-godown"));
      put(t.godownKindGodown(), value);
      break;
    }
    case Line::transport: {
      auto* button = dateButton(content, "bp-transport", QString(), "truck");
      button->setText(button->fontMetrics().elidedText(
          q(TransportForm::summary(t, bill->transport)), Qt::ElideRight, 240));
      connect(button, &QPushButton::clicked, this, [this, bill] {
        showTransportDialog(this, bill->transport, [this, bill](std::optional<Transport> value) {
          if (!value || !page_.bills().isOpen(*bill)) return;
          bill->transport = std::move(*value);
          page_.touch();
        });
      });
      put(t.transportTitle(), button);
      break;
    }
    case Line::referrer: {
      auto* box = new QComboBox(content);
      box->setObjectName(QStringLiteral("bp-referrer"));
      box->addItem(q(t.noReferrer()), QString());
      for (const auto& party : page_.referrers()) box->addItem(q(party.name), q(party.id));
      box->setCurrentIndex(bill->referrerId ? std::max(0, box->findData(q(*bill->referrerId))) : 0);
      connect(box, &QComboBox::activated, this, [this, bill, box](int index) {
        const QString id = box->itemData(index).toString();
        bill->referrerId =
            id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString());
        bill->commissionPaise.reset();
        page_.touch();
      });
      put(t.referredBy(), box);
      break;
    }
  }
}

void DetailsBlock::loadPast(const std::string& slot) {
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
    asked_.erase(slot);
  }
}

}  // namespace morvane
