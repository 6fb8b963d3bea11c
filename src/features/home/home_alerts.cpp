// The cards are made again whenever a provider they follow changes. The version banner
// and the backup reminder follow their own providers and stay in place.
// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include "features/home/home_alerts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/jobs/repeat_maker.h"
#include "app/live/business_day.h"
#include "app/live/document_providers.h"
#include "app/live/flow_providers.h"
#include "app/live/item_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/retire_later.h"
#include "features/home/alerts_model.h"
#include "features/home/nav_icons.h"
#include "features/home/version_notice_views.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

void push(ProviderContainer& c, const std::string& path) {
  if (auto router = c.read(routerProvider)) router->push(path);
}

}  // namespace

HomeAlerts::HomeAlerts(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("home-alerts"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  dynamic_ = new QVBoxLayout;
  column->addLayout(dynamic_);
  column->addWidget(new VersionBanner(container_, this));
  if (QWidget* reminder = container_.read(backupReminderProvider)(this))
    column->addWidget(reminder);
  auto again = [this] { refresh(); };
  watches_.push_back(container_.listen(myStaffProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(repeatMakerProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(productSettingsProvider, again));
  watches_.push_back(container_.listen(businessDayProvider, again));
  watches_.push_back(container_.listen(activeBusinessProvider, again));
  refresh();
}

void HomeAlerts::refresh() {
  // Outside a window's text scope there is nothing to show yet.
  if (TextScope::find(this) == nullptr) return;
  while (QLayoutItem* item = dynamic_->takeAt(0)) {
    retireLater(item->widget());
    delete item;
  }
  billWatches_.clear();
  for (QWidget* card : {myDayCard(), repeatCard(), expiringCard()})
    if (card) dynamic_->addWidget(card);
  const auto business = container_.read(activeBusinessProvider);
  if (business && !business->canWrite) {
    auto* notice = new Card(this);
    notice->setObjectName(QStringLiteral("read-only-notice"));
    notice->setTone("secondary");
    auto* row = new QHBoxLayout;
    auto* eye = new QLabel(notice);
    eye->setPixmap(navIcon(this, "search").pixmap(20, 20));
    row->addWidget(eye);
    auto* text = new QLabel(q(TextScope::of(this).readOnly()), notice);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    notice->column()->addLayout(row);
    dynamic_->addWidget(notice);
  }
}

QWidget* HomeAlerts::myDayCard() {
  const auto& texts = TextScope::of(this);
  const auto value = container_.read(myStaffProvider);
  const auto* row = value.valueOrNull();
  const auto view =
      AlertsModel::myDay(texts, row ? *row : std::nullopt, container_.read(canWriteProvider));
  if (!view) return nullptr;
  auto* card = new Card(this);
  card->setObjectName(QStringLiteral("my-day"));
  auto* line = new QHBoxLayout;
  auto* badge = new QLabel(card);
  badge->setFixedSize(14, 14);
  const QColor colour = view->colour.value_or(palette().color(QPalette::Mid));
  badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 7px;").arg(colour.name()));
  line->addWidget(badge);
  auto* texts_ = new QVBoxLayout;
  auto* title = new QLabel(q(view->title), card);
  title->setObjectName(QStringLiteral("my-day-title"));
  texts_->addWidget(title);
  if (!view->subtitle.empty()) {
    auto* subtitle = new QLabel(q(view->subtitle), card);
    subtitle->setObjectName(QStringLiteral("my-day-subtitle"));
    texts_->addWidget(subtitle);
  }
  line->addLayout(texts_, 1);
  if (view->button != ClockButton::none) {
    const bool in = view->button == ClockButton::in;
    auto* button = new QPushButton(q(in ? texts.imIn() : texts.imOut()), card);
    button->setObjectName(in ? QStringLiteral("im-in") : QStringLiteral("im-out"));
    if (!in) button->setProperty("variant", QStringLiteral("outlined"));
    button->setEnabled(!clocking_);
    const std::string staffId = row && *row ? (*row)->staff.id : std::string();
    connect(button, &QPushButton::clicked, this, [this, in, staffId] { clock(in, staffId); });
    line->addWidget(button);
  }
  card->column()->addLayout(line);
  return card;
}

void HomeAlerts::clock(bool in, const std::string& staffId) {
  if (clocking_) return;
  clocking_ = true;
  refresh();
  QPointer<HomeAlerts> self = this;
  auto finish = [self](BackgroundResult<void>& result) {
    if (!self) return;
    self->clocking_ = false;
    if (!result.ok()) showError(self, result.error());
    self->refresh();
  };
  if (clockCall_) {
    // The seam runs the call off the UI thread like the repository would.
    auto call = clockCall_;
    container_.read(backgroundRunnerProvider)
        ->runInBackground([call, in, staffId] { call(in, staffId); }, finish, this);
    return;
  }
  auto repository = container_.read(repositoryProvider);
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [repository, in, staffId] {
            if (in) {
              repository->clockIn(staffId);
            } else {
              repository->clockOut(staffId);
            }
          },
          finish, this);
}

QWidget* HomeAlerts::repeatCard() {
  const auto made = container_.read(repeatMakerProvider);
  if (made.empty()) return nullptr;
  const auto& texts = TextScope::of(this);
  auto* card = new Card(this);
  card->setObjectName(QStringLiteral("repeat-bills-made"));
  card->setTone("secondary");
  auto* header = new QHBoxLayout;
  auto* title = new QLabel(q(texts.repeatBillsMade(static_cast<std::int64_t>(made.size()))), card);
  title->setObjectName(QStringLiteral("repeat-bills-made-title"));
  QFont bold = title->font();
  bold.setWeight(QFont::DemiBold);
  title->setFont(bold);
  header->addWidget(title, 1);
  auto* done = new QToolButton(card);
  done->setObjectName(QStringLiteral("repeat-bills-done"));
  done->setIcon(navIcon(this, "close"));
  done->setToolTip(q(texts.done()));
  done->setAutoRaise(true);
  connect(done, &QToolButton::clicked, this,
          [this] { container_.notifier(repeatMakerProvider).dismiss(); });
  header->addWidget(done);
  card->column()->addLayout(header);
  ProviderContainer* c = &container_;
  for (const auto& id : AlertsModel::repeatRows(made)) {
    billWatches_.push_back(container_.listen(billProvider(id), [this] { refresh(); }));
    const auto bill = container_.read(billProvider(id));
    const auto* detail = bill.valueOrNull();
    if (!detail || !*detail) continue;
    const BillSummary& b = (*detail)->summary;
    auto* row = new TapArea([c, id] { push(*c, "/bill/" + id); }, card);
    row->setObjectName(q("repeat-bill-" + id));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    auto* names = new QVBoxLayout;
    names->addWidget(new QLabel(q(b.number + " \u00b7 " + b.partyName.value_or("")), row));
    names->addWidget(new QLabel(q(AlertsModel::dayMonthYear(b.invoice.invoiceDate)), row));
    line->addLayout(names, 1);
    line->addWidget(new QLabel(q(Money(b.invoice.totalPaise).format()), row));
    auto* share = new QToolButton(row);
    share->setIcon(navIcon(this, "swap"));
    share->setToolTip(q(texts.share()));
    share->setAutoRaise(true);
    connect(share, &QToolButton::clicked, this, [c, id] { push(*c, "/bill/" + id + "?share=1"); });
    line->addWidget(share);
    card->column()->addWidget(row);
  }
  return card;
}

QWidget* HomeAlerts::expiringCard() {
  expiringWatch_ = Subscription();
  if (!AlertsModel::showsExpiring(container_.read(rightsProvider))) return nullptr;
  const std::string end =
      AlertsModel::windowEnd(container_.read(businessDayProvider),
                             container_.read(productSettingsProvider).batchWarningDays());
  expiringWatch_ = container_.listen(expiringBatchesProvider(end), [this] { refresh(); });
  const auto value = container_.read(expiringBatchesProvider(end));
  const auto* batches = value.valueOrNull();
  if (!batches || batches->empty()) return nullptr;
  const auto text = AlertsModel::expiring(TextScope::of(this), *batches);
  ProviderContainer* c = &container_;
  auto* card = new Card(this);
  card->setObjectName(QStringLiteral("expiring-batches"));
  card->setTone("error");
  auto* area = new TapArea([c] { push(*c, "/reports/expiring"); }, card);
  auto* line = new QHBoxLayout(area);
  auto* column = new QVBoxLayout;
  auto* title = new QLabel(q(text.title), area);
  title->setObjectName(QStringLiteral("expiring-batches-title"));
  column->addWidget(title);
  auto* subtitle = new QLabel(q(text.subtitle), area);
  subtitle->setObjectName(QStringLiteral("expiring-batches-subtitle"));
  subtitle->setWordWrap(true);
  column->addWidget(subtitle);
  line->addLayout(column, 1);
  auto* chevron = new QLabel(area);
  chevron->setPixmap(navIcon(this, "chevron").pixmap(16, 16));
  line->addWidget(chevron);
  card->column()->addWidget(area);
  return card;
}

}  // namespace morvane
