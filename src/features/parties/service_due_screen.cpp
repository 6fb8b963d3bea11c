// Drawn again whole from the live list; who may act is taken when the page is made, as
// is today, which decides which due dates show as overdue.
#include "features/parties/service_due_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/router/router_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/widgets/laid_out_button.h"
#include "features/invoices/warning_icon.h"
#include "features/parties/page_column.h"
#include "features/parties/service_due_model.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ServiceDueScreen::ServiceDueScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("service-due-screen"));
  content_ = narrowPageColumn(this);
  // The window of the list starts on the day the page opens.
  container_.invalidate(serviceDueProvider);
  model_ = std::make_unique<ServiceDueModel>(container_);
  watches_.push_back(container_.listen(serviceDueProvider, [this] { redraw(); }));
  redraw();
}

ServiceDueScreen::~ServiceDueScreen() = default;

void ServiceDueScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void ServiceDueScreen::redraw() {
  clearColumn(content_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = content_->parentWidget();
  auto* title = new QLabel(q(t.serviceDueTitle()), holder);
  title->setObjectName(QStringLiteral("service-due-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  content_->addWidget(title);
  const auto value = container_.read(serviceDueProvider);
  const auto* rows = loadedOrPlaceholder(content_, value, holder);
  if (!rows) return;
  if (rows->empty()) {
    auto* empty = new EmptyState(q(t.serviceNone()),
                                 style()->standardIcon(QStyle::SP_BrowserReload), nullptr, holder);
    empty->setObjectName(QStringLiteral("service-due-empty"));
    content_->addWidget(empty);
    return;
  }
  auto* hint = new QLabel(q(t.serviceDueHint()), holder);
  hint->setObjectName(QStringLiteral("service-due-hint"));
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint->setWordWrap(true);
  content_->addWidget(hint);
  for (const ServiceDue& row : *rows) content_->addWidget(card(row, holder));
  content_->addStretch(1);
}

QWidget* ServiceDueScreen::card(const ServiceDue& row, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* frame = new LaidOutButton(parent);
  frame->setObjectName(q(ServiceDueModel::cardKey(row)));
  frame->setProperty("variant", QStringLiteral("text"));
  frame->setProperty("card", true);
  frame->setAutoDefault(false);
  connect(frame, &QPushButton::clicked, this, [this, billId = row.billId] {
    if (auto router = container_.read(routerProvider)) router->push("/bill/" + billId);
  });
  auto* line = new QHBoxLayout(frame);
  auto* icon = new QLabel(frame);
  icon->setObjectName(QStringLiteral("service-icon"));
  const bool overdue = model_->overdue(row);
  icon->setProperty("overdue", overdue);
  const QIcon symbol = overdue ? tintedIcon(style(), QStyle::SP_BrowserReload, lossRed(), 24)
                               : style()->standardIcon(QStyle::SP_BrowserReload);
  icon->setPixmap(symbol.pixmap(24, 24));
  line->addWidget(icon);
  auto* texts = new QVBoxLayout();
  auto* heading = new QLabel(q(ServiceDueModel::title(row)), frame);
  heading->setObjectName(QStringLiteral("service-title"));
  texts->addWidget(heading);
  auto* details = new QLabel(q(ServiceDueModel::details(t, row)), frame);
  details->setObjectName(QStringLiteral("service-details"));
  details->setProperty("textStyle", QStringLiteral("bodySmall"));
  texts->addWidget(details);
  line->addLayout(texts, 1);
  if (model_->offersActions()) {
    auto* chat = new QToolButton(frame);
    chat->setObjectName(q("service-wa-" + row.lineName));
    chat->setIcon(style()->standardIcon(QStyle::SP_CommandLink));
    chat->setToolTip(QStringLiteral("WhatsApp"));
    connect(chat, &QToolButton::clicked, this,
            [this, row] { model_->remind(pageContextOf(this), row); });
    line->addWidget(chat);
    auto* later =
        dialogButton(frame, q("service-later-" + row.lineName), q(t.serviceLater()), "text");
    connect(later, &QPushButton::clicked, this,
            [this, row] { model_->mark(pageContextOf(this), row); });
    line->addWidget(later);
    auto* done = dialogButton(frame, q("service-done-" + row.lineName), q(t.done()));
    connect(done, &QPushButton::clicked, this,
            [this, row] { model_->mark(pageContextOf(this), row, true); });
    line->addWidget(done);
  }
  // A push button sizes itself by its text alone; the card takes the height of its layout.
  frame->setMinimumHeight(line->sizeHint().height());
  return frame;
}

}  // namespace morvane
