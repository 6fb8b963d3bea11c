// The list is live; the search field is made once with the page so that typing keeps its
// focus, and only the rows under it follow each keystroke and each new list. The add
// button starts the payment flow without a party, so it opens with the party picker.
#include "features/parties/money_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/router/router_provider.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/laid_out_button.h"
#include "features/parties/page_column.h"
#include "features/parties/payment_providers.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MoneyScreen::MoneyScreen(ProviderContainer& container, std::string direction, QWidget* parent)
    : QWidget(parent), container_(container), model_(std::move(direction)) {
  setObjectName(QStringLiteral("money-screen"));
  content_ = narrowPageColumn(this);
  content_->setContentsMargins(16, 16, 16, 96);
  QWidget* holder = content_->parentWidget();
  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  add_ = dialogButton(this, q("add-money-" + model_.direction()), QString(), "fab");
  add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  connect(add_, &QPushButton::clicked, this, [this] {
    container_.read(recordPaymentProvider)(container_, this, model_.isIn(), std::nullopt,
                                           std::nullopt);
  });
  bottom->addWidget(add_);
  static_cast<QVBoxLayout*>(layout())->addLayout(bottom);

  search_ = new QLineEdit(holder);
  search_->setObjectName(QStringLiteral("money-search"));
  search_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text.toStdString();
    showRows();
  });

  list_ = new QWidget(holder);
  list_->setObjectName(QStringLiteral("money-list"));
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);

  auto again = [this] { redraw(); };
  watches_.push_back(container_.listen(moneyProvider(model_.direction()), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  redraw();
}

void MoneyScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void MoneyScreen::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  add_->setText(q(model_.title(t)));
  add_->setVisible(
      model_.offersAdd(container_.read(rightsProvider), container_.read(canWriteProvider)));
  search_->setPlaceholderText(q(t.search()));
  // The search field and the list are kept, apart from what is cleared.
  content_->removeWidget(search_);
  content_->removeWidget(list_);
  search_->hide();
  list_->hide();
  clearColumn(content_);
  QWidget* holder = content_->parentWidget();
  auto* title = new QLabel(q(model_.title(t)), holder);
  title->setObjectName(QStringLiteral("money-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  content_->addWidget(title);
  const auto value = container_.read(moneyProvider(model_.direction()));
  if (value.hasError()) {
    content_->addWidget(new ErrorView(value.error(), {}, holder));
    return;
  }
  const auto* payments = value.valueOrNull();
  if (!payments) {
    content_->addWidget(new Spinner(holder), 0, Qt::AlignCenter);
    return;
  }
  const QIcon arrow =
      style()->standardIcon(model_.isIn() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
  if (payments->empty()) {
    auto* empty = new EmptyState(q(t.noMoneyEntries()), arrow, nullptr, holder);
    empty->setObjectName(QStringLiteral("money-empty"));
    content_->addWidget(empty);
    return;
  }
  content_->addWidget(search_);
  content_->addWidget(list_);
  content_->addStretch(1);
  search_->show();
  list_->show();
  showRows();
}

void MoneyScreen::showRows() {
  clearColumn(rows_);
  const auto value = container_.read(moneyProvider(model_.direction()));
  const auto* payments = value.valueOrNull();
  if (!payments) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const QIcon arrow =
      style()->standardIcon(model_.isIn() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
  for (const MoneyRow& r : model_.rows(t, *payments)) {
    auto* row = new LaidOutButton(list_);
    row->setObjectName(q("money-row-" + r.id));
    row->setProperty("variant", QStringLiteral("text"));
    row->setAutoDefault(false);
    auto* line = new QHBoxLayout(row);
    auto* icon = new QLabel(row);
    icon->setPixmap(arrow.pixmap(20, 20));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->addWidget(new QLabel(q(r.name), row));
    auto* details = new QLabel(q(r.details), row);
    details->setObjectName(QStringLiteral("money-row-details"));
    details->setProperty("textStyle", QStringLiteral("bodySmall"));
    texts->addWidget(details);
    line->addLayout(texts, 1);
    auto* amount = new QLabel(q(r.amount), row);
    amount->setObjectName(QStringLiteral("money-row-amount"));
    QFont font = amount->font();
    font.setStrikeOut(r.cancelled);
    amount->setFont(font);
    line->addWidget(amount);
    const std::string id = r.id;
    connect(row, &QPushButton::clicked, this, [this, id] {
      if (auto router = container_.read(routerProvider)) router->push("/payment/" + id);
    });
    rows_->addWidget(row);
  }
}

}  // namespace morvane
