// The page draws the lists as the providers hold them; a restore is one repository write
// and the row leaves when its list comes back without it. A failed restore is shown with
// showError and the row stays.
#include "features/settings/recycle_bin_screen.h"

#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/router/router_provider.h"
#include "data/repositories/billing_repository.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/widgets/card.h"
#include "features/settings/settings_write.h"
#include "features/settings/upkeep_page.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

template <class T>
std::vector<T> valueOf(ProviderContainer& c, const StreamProvider<std::vector<T>>& provider) {
  try {
    const auto value = c.read(provider);
    if (const auto* list = value.valueOrNull()) return *list;
  } catch (...) {
  }
  return {};
}

QLabel* heading(const std::string& text, QWidget* parent) {
  auto* out = new QLabel(q(text), parent);
  out->setObjectName(QStringLiteral("binHeading"));
  out->setProperty("textStyle", QStringLiteral("titleSmall"));
  return out;
}

}  // namespace

const StreamProvider<std::vector<Item>> deletedItemsProvider = liveStream<std::vector<Item>>(
    "deletedItemsProvider", [](Ref&, const Queries& q) { return q.deletedItems(); });
const StreamProvider<std::vector<Party>> deletedPartiesProvider = liveStream<std::vector<Party>>(
    "deletedPartiesProvider", [](Ref&, const Queries& q) { return q.deletedParties(); });
const StreamProvider<std::vector<StaffMember>> deletedStaffProvider =
    liveStream<std::vector<StaffMember>>("deletedStaffProvider",
                                         [](Ref&, const Queries& q) { return q.deletedStaff(); });
const StreamProvider<std::vector<BillSummary>> deletedBillsProvider =
    liveStream<std::vector<BillSummary>>("deletedBillsProvider",
                                         [](Ref&, const Queries& q) { return q.deletedBills(); });
const StreamProvider<std::vector<PaymentSummary>> deletedPaymentsProvider =
    liveStream<std::vector<PaymentSummary>>(
        "deletedPaymentsProvider", [](Ref&, const Queries& q) { return q.deletedPayments(); });

RecycleBinScreen::RecycleBinScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("RecycleBinScreen"));
  column_ = addScrollingColumn(this);
  auto redraw = [this] { refresh(); };
  watches_.push_back(container_.listen(deletedItemsProvider, redraw));
  watches_.push_back(container_.listen(deletedPartiesProvider, redraw));
  watches_.push_back(container_.listen(deletedStaffProvider, redraw));
  watches_.push_back(container_.listen(deletedBillsProvider, redraw));
  watches_.push_back(container_.listen(deletedPaymentsProvider, redraw));
  watches_.push_back(container_.listen(rightsProvider, redraw));
  watches_.push_back(container_.listen(baseGridProvider, redraw));
  watches_.push_back(container_.listen(canWriteProvider, redraw));
  refresh();
}

RecycleBinModel RecycleBinScreen::model() const {
  std::vector<std::string> rights;
  UserGrid grid;
  bool canWrite = false;
  try {
    rights = container_.read(rightsProvider);
    grid = container_.read(baseGridProvider);
    canWrite = container_.read(canWriteProvider);
  } catch (...) {
  }
  return RecycleBinModel(std::move(rights), std::move(grid), canWrite);
}

RecycleBinLists RecycleBinScreen::lists() const {
  return {valueOf(container_, deletedPaymentsProvider), valueOf(container_, deletedBillsProvider),
          valueOf(container_, deletedItemsProvider), valueOf(container_, deletedPartiesProvider),
          valueOf(container_, deletedStaffProvider)};
}

void RecycleBinScreen::refresh() {
  const auto t = TextScope::ofOrEnglish(this);
  const auto rules = model();
  const auto shown = rules.visible(lists());
  auto* column = freshBody(column_, body_);
  auto* title = new QLabel(q(t.binTitle()), body_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  if (RecycleBinModel::empty(shown)) {
    auto* none = new EmptyState(q(t.binEmpty()), style()->standardIcon(QStyle::SP_TrashIcon),
                                nullptr, body_);
    none->setObjectName(QStringLiteral("binEmpty"));
    column->addWidget(none);
    body_->show();
    return;
  }
  auto* hint = new QLabel(q(t.binHint()), body_);
  hint->setObjectName(QStringLiteral("binHint"));
  hint->setWordWrap(true);
  column->addWidget(hint);

  ProviderContainer* c = &container_;
  auto open = [c](std::string route) {
    return [c, route] {
      if (auto router = c->read(routerProvider)) router->push(route);
    };
  };
  auto card = [&](const char* name, const std::string& titleText, const std::string& subtitle,
                  std::function<void()> onTap, std::function<void(BillingRepository&)> work,
                  std::string done) {
    auto* row = new Card(body_);
    row->setObjectName(QLatin1String(name));
    auto* line = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    auto* head = new QLabel(q(titleText), row);
    head->setObjectName(QStringLiteral("tileTitle"));
    texts->addWidget(head);
    if (!subtitle.empty()) {
      auto* sub = new QLabel(q(subtitle), row);
      sub->setObjectName(QStringLiteral("tileSubtitle"));
      texts->addWidget(sub);
    }
    line->addLayout(texts, 1);
    if (rules.showsRestore()) {
      auto* restore =
          new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), q(t.binRestore()), row);
      restore->setObjectName(QStringLiteral("binRestore"));
      connect(restore, &QPushButton::clicked, this,
              [this, work, done] { this->restore(work, done); });
      line->addWidget(restore);
    }
    row->column()->addLayout(line);
    if (onTap) row->setOnTap(std::move(onTap));
    column->addWidget(row);
  };

  if (!shown.payments.empty()) {
    column->addWidget(heading(t.binMoney(), body_));
    for (const auto& p : shown.payments) {
      const std::string id = p.payment.id;
      card(
          "binPayment", RecycleBinModel::paymentTitle(t, p), RecycleBinModel::paymentSubtitle(p),
          open("/payment/" + id), [id](BillingRepository& r) { r.restorePayment(id); },
          t.paymentRestored());
    }
  }
  if (!shown.bills.empty()) {
    column->addWidget(heading(t.billsLabel(), body_));
    for (const auto& b : shown.bills) {
      const std::string id = b.invoice.id;
      card(
          "binBill", RecycleBinModel::billTitle(t, b), RecycleBinModel::billSubtitle(t, b),
          open("/bill/" + id), [id](BillingRepository& r) { r.restoreBill(id); },
          t.binRestored(b.number));
    }
  }
  auto records = [&](const auto& list, const std::string& headingText, const char* kind) {
    if (list.empty()) return;
    column->addWidget(heading(headingText, body_));
    for (const auto& record : list) {
      const std::string id = record.id;
      const std::string entity = kind;
      card(
          "binRecord", record.name, RecycleBinModel::deletedOn(t, record.deletedAt), {},
          [entity, id](BillingRepository& r) { r.restore(entity, id); },
          t.binRestored(record.name));
    }
  };
  records(shown.items, t.items(), "item");
  records(shown.parties, t.parties(), "party");
  records(shown.staff, t.binStaff(), "staff");
  body_->show();
}

void RecycleBinScreen::restore(std::function<void(BillingRepository&)> work, std::string done) {
  QPointer<RecycleBinScreen> alive(this);
  runSettingsWrite(container_, this, std::move(work), [alive, done] {
    if (alive) showMessage(alive.data(), q(done));
  });
}

void RecycleBinScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace morvane
