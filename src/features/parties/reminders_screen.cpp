// The page is drawn again whole when the list or who is looking changes; a tile redraws
// only its line when its party's reminder date changes.
#include "features/parties/reminders_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/router/router_provider.h"
#include "core/money/money.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "features/parties/page_column.h"
#include "features/parties/reminder_list.h"
#include "features/parties/reminder_send.h"
#include "features/parties/reminder_store.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

class ReminderTile : public QFrame {
 public:
  ReminderTile(ProviderContainer& container, AgeingRow row, std::string today, QWidget* parent)
      : QFrame(parent), container_(container), row_(std::move(row)), today_(std::move(today)) {
    setProperty("card", true);
    const AppLocalizations t = TextScope::ofOrEnglish(parent);
    auto* layout = new QHBoxLayout(this);
    auto* texts = new QVBoxLayout();
    auto* name = new QLabel(q(row_.name), this);
    name->setObjectName(QStringLiteral("reminder-name"));
    texts->addWidget(name);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("reminder-line"));
    line_->setProperty("textStyle", QStringLiteral("bodySmall"));
    line_->setWordWrap(true);
    texts->addWidget(line_);
    layout->addLayout(texts, 1);

    auto* balance = new QLabel(q(Money(row_.balancePaise).format()), this);
    balance->setObjectName(QStringLiteral("reminder-balance"));
    QFont bold = balance->font();
    bold.setBold(true);
    balance->setFont(bold);
    layout->addWidget(balance);

    auto* copy = new QToolButton(this);
    copy->setObjectName(q("reminder-copy-" + row_.partyId));
    copy->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    copy->setToolTip(q(t.copyText()));
    connect(copy, &QToolButton::clicked, this, [this] { send(true); });
    layout->addWidget(copy);

    auto* sendButton = dialogButton(this, q("send-" + row_.partyId), q(t.send()));
    sendButton->setIcon(style()->standardIcon(QStyle::SP_CommandLink));
    connect(sendButton, &QPushButton::clicked, this, [this] { send(false); });
    layout->addWidget(sendButton);

    watch_ = container_.listen(lastRemindedProvider(row_.partyId), [this] { showLine(); });
    showLine();
  }

 private:
  void send(bool copy) { sendReminder(pageContextOf(this), container_, row_, copy); }

  void showLine() {
    const auto stored = container_.read(lastRemindedProvider(row_.partyId));
    const std::optional<std::string>* date = stored.valueOrNull();
    line_->setText(q(
        reminderTileLine(TextScope::ofOrEnglish(this), row_, today_, date ? *date : std::nullopt)));
  }

  ProviderContainer& container_;
  AgeingRow row_;
  std::string today_;
  QLabel* line_ = nullptr;
  Subscription watch_;
};

}  // namespace

PaymentRemindersScreen::PaymentRemindersScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("reminders-screen"));
  content_ = narrowPageColumn(this);
  auto again = [this] { redraw(); };
  watches_.push_back(container_.listen(remindersProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(gridProvider, again));
  redraw();
}

void PaymentRemindersScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void PaymentRemindersScreen::redraw() {
  clearColumn(content_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = content_->parentWidget();

  // A widget, not a bare layout, so that clearing the column takes its buttons too.
  auto* bar = new QWidget(holder);
  bar->setObjectName(QStringLiteral("reminders-top-bar"));
  auto* top = new QHBoxLayout(bar);
  top->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(q(t.paymentReminders()), bar);
  title->setObjectName(QStringLiteral("reminders-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  top->addWidget(title, 1);
  auto* service =
      dialogButton(bar, QStringLiteral("open-service-due"), q(t.serviceDueTitle()), "text");
  service->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  connect(service, &QPushButton::clicked, this, [this] {
    if (auto router = container_.read(routerProvider)) router->push("/service-due");
  });
  top->addWidget(service);
  content_->addWidget(bar);

  if (!remindersShown(container_.read(rightsProvider), container_.read(gridProvider))) {
    auto* refused =
        new EmptyState(q(t.notAllowed()), QIcon::fromTheme("system-lock-screen"), nullptr, holder);
    refused->setObjectName(QStringLiteral("reminders-not-allowed"));
    content_->addWidget(refused);
    return;
  }
  const auto value = container_.read(remindersProvider);
  const auto* rows = loadedOrPlaceholder(content_, value, holder);
  if (!rows) return;
  if (rows->empty()) {
    auto* empty = new EmptyState(
        q(t.nobodyOwes()), style()->standardIcon(QStyle::SP_DialogApplyButton), nullptr, holder);
    empty->setObjectName(QStringLiteral("reminders-empty"));
    content_->addWidget(empty);
    return;
  }
  auto* hint = new QLabel(q(t.remindersHint()), holder);
  hint->setObjectName(QStringLiteral("reminders-hint"));
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint->setWordWrap(true);
  content_->addWidget(hint);
  const std::string today = businessToday(container_);
  for (std::size_t i = 0; i < rows->size(); ++i) {
    auto* tile = new ReminderTile(container_, (*rows)[i], today, holder);
    tile->setObjectName(q("reminder-" + std::to_string(i)));
    content_->addWidget(tile);
  }
  content_->addStretch(1);
}

}  // namespace morvane
