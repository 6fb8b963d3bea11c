#include "features/bill_page/bill_header.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/firm_providers.h"
#include "app/live/party_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/literal_ampersand.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/tab_titles.h"
#include "features/home/frame_facts.h"
#include "features/invoices/margin_view.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWideSwitchGap = 24;
constexpr int kNarrowSwitchGap = 16;

void closeNow(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
              const std::function<void()>& leave) {
  page.bills().close(*bill);
  if (page.bills().bills().empty()) {
    if (context->isVisible() && leave) leave();
    return;
  }
  page.loadNumber();
}

// The name of the bill's party among the parties with balances, while they are loaded.
std::optional<std::string> partyName(ProviderContainer& container, const BillDraft& bill) {
  if (!bill.partyId) return std::nullopt;
  const auto parties = container.read(partiesProvider(std::string()));
  if (const auto* list = parties.valueOrNull()) {
    for (const auto& entry : *list) {
      if (entry.party.id == *bill.partyId) return entry.party.name;
    }
  }
  return std::nullopt;
}

}  // namespace

void closeTab(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
              std::function<void()> leave) {
  if (!TabTitles::asksToClose(*bill)) return closeNow(context, page, bill, leave);
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("bp-close-tab"), t.bpCloseTabTitle());
  auto* column = new QVBoxLayout(dialog);
  auto* body = new QLabel(q(t.bpCloseTabBody()), dialog);
  body->setWordWrap(true);
  column->addWidget(body);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep = dialogButton(dialog, QStringLiteral("bp-close-keep"), q(t.keepEditing()), "text");
  auto* confirm = dialogButton(dialog, QStringLiteral("bp-close-confirm"), q(t.leave()));
  actions->addWidget(keep);
  actions->addWidget(confirm);
  column->addLayout(actions);
  QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  QPointer<QWidget> guard(context);
  BillPageModel* model = &page;
  QObject::connect(dialog, &QDialog::accepted, dialog, [guard, model, bill, leave] {
    if (!guard || !model->bills().isOpen(*bill)) return;
    closeNow(guard, *model, bill, leave);
  });
  dialog->open();
}

BillTabStrip::BillTabStrip(ProviderContainer& container, BillPageModel& page,
                           std::function<void()> leave, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      leave_(std::move(leave)),
      rebuild_(this, [this](QWidget* content) { build(content); }) {
  setObjectName(QStringLiteral("bp-tabs"));
  rebuild_.follow(container_.listen(openBillsProvider, [this] { rebuild_.schedule(); }));
  rebuild_.follow(
      container_.listen(partiesProvider(std::string()), [this] { rebuild_.schedule(); }));
  rebuild_.now();
}

void BillTabStrip::build(QWidget* content) {
  const auto& t = TextScope::of(this);
  auto* scroll = new QScrollArea(content);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* row = new QWidget(scroll);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(row);
  content->layout()->addWidget(scroll);

  auto& bills = page_.bills();
  const auto& open = bills.bills();
  const int active = std::clamp(bills.activeIndex(), 0, std::max(0, int(open.size()) - 1));
  for (int i = 0; i < int(open.size()); ++i) {
    const auto bill = open[std::size_t(i)];
    const QString key = QStringLiteral("bp-tab-%1").arg(i);
    auto* chip = new QPushButton(q(TabTitles::chip(t, *bill, partyName(container_, *bill))), row);
    chip->setObjectName(key);
    chip->setProperty("variant", "chip");
    chip->setCheckable(true);
    chip->setChecked(i == active);
    chip->setAutoDefault(false);
    // Many open bills scroll sideways; a tab is never squeezed below its text.
    chip->ensurePolished();
    chip->setMinimumWidth(chip->sizeHint().width());
    connect(chip, &QPushButton::clicked, this, [this, i] {
      page_.bills().select(i);
      page_.loadNumber();
    });
    auto* close = new QToolButton(row);
    close->setObjectName(key + QStringLiteral("-close"));
    close->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this,
            [this, bill] { closeTab(this, page_, bill, leave_); });
    line->addWidget(chip);
    line->addWidget(close);
  }
  auto* add = new QToolButton(row);
  add->setObjectName(QStringLiteral("bp-tab-new"));
  add->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
  add->setToolTip(q(t.newBill()));
  add->setAutoRaise(true);
  connect(add, &QToolButton::clicked, this, [this] {
    page_.bills().open(true, "sale");
    page_.loadNumber();
  });
  line->addWidget(add);
  line->addStretch(1);
}

BillTopBar::BillTopBar(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      rebuild_(this, [this](QWidget* content) { build(content); }) {
  setObjectName(QStringLiteral("bp-top-bar"));
  rebuild_.follow(container_.listen(openBillsProvider, [this] { rebuild_.schedule(); }));
  rebuild_.follow(container_.listen(currentFirmIdProvider, [this] { rebuild_.schedule(); }));
  rebuild_.now();
}

void BillTopBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = isWideLayout(this);
  if (wide == wide_) return;
  wide_ = wide;
  rebuild_.schedule();
}

void BillTopBar::build(QWidget* content) {
  auto bill = page_.draft();
  if (!bill) return;
  const auto& t = TextScope::of(this);
  auto* column = static_cast<QVBoxLayout*>(content->layout());
  auto* line = new QHBoxLayout();
  column->addLayout(line);

  auto* title = new QLabel(q(TabTitles::pageTitle(t, *bill)), content);
  title->setObjectName(QStringLiteral("bp-title"));
  title->setProperty("variant", "large");
  line->addWidget(title);

  if (bill->kind == "sale") {
    line->addSpacing(wide_ ? kWideSwitchGap : kNarrowSwitchGap);
    auto* toggle = new QWidget(content);
    toggle->setObjectName(QStringLiteral("bp-credit-cash"));
    auto* parts = new QHBoxLayout(toggle);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(0);
    auto* group = new QButtonGroup(toggle);
    for (const bool cash : {false, true}) {
      auto* part = new QPushButton(q(cash ? t.cash() : t.bpCredit()), toggle);
      part->setObjectName(cash ? QStringLiteral("bp-credit-cash-cash")
                               : QStringLiteral("bp-credit-cash-credit"));
      part->setCheckable(true);
      part->setChecked(bill->cash == cash);
      part->setAutoDefault(false);
      group->addButton(part);
      connect(part, &QPushButton::clicked, this, [this, bill, cash] {
        if (bill->cash == cash) return;
        bill->cash = cash;
        page_.touch();
      });
      parts->addWidget(part);
    }
    line->addWidget(toggle);
  }
  line->addStretch(1);

  const auto mode = container_.read(firmGstModeProvider(page_.firmOf(*bill)));
  if (mode != GstMode::regular) {
    auto* notice = new QPushButton(literalAmpersands(t.bpGstSettings()), content);
    notice->setObjectName(QStringLiteral("bp-gst-off"));
    notice->setFlat(true);
    notice->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information")));
    notice->setToolTip(q(mode == GstMode::composition ? t.bpGstOffComposition() : t.bpGstOff()));
    connect(notice, &QPushButton::clicked, this, [this] {
      if (auto router = container_.read(routerProvider)) router->push("/settings/taxes");
    });
    if (wide_) {
      line->addWidget(notice);
    } else {
      auto* second = new QHBoxLayout();
      second->addWidget(notice);
      second->addStretch(1);
      column->addLayout(second);
    }
  }
  line->addWidget(new MarginToggle(container_, content));
}

}  // namespace morvane
