// Sizes follow the theme's text styles: the large title or the large body for the
// amount, the small label for the caption.
#include "features/bill_page/balance_text.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "core/money/money.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane {

namespace {

constexpr int kTitleLarge = 22;
constexpr int kBodyLarge = 16;
constexpr int kLabelSmall = 11;

void sized(QLabel* label, int pixels, int weight) {
  QFont font = label->font();
  font.setPixelSize(pixels);
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
}

}  // namespace

BalanceTextView balanceTextView(const AppLocalizations& texts, std::int64_t balancePaise) {
  if (balancePaise == 0) return {{}, texts.settled(), BalanceTextView::Tone::settled};
  const std::int64_t magnitude = balancePaise < 0 ? -balancePaise : balancePaise;
  if (balancePaise > 0)
    return {Money(magnitude).format(), texts.youllGet(), BalanceTextView::Tone::owed};
  return {Money(magnitude).format(), texts.youllGive(), BalanceTextView::Tone::owing};
}

BalanceText::BalanceText(ProviderContainer& container, std::int64_t balancePaise, bool large,
                         QWidget* parent)
    : QWidget(parent),
      container_(container),
      balancePaise_(balancePaise),
      large_(large),
      amount_(new QLabel(this)),
      caption_(new QLabel(this)) {
  setObjectName(QStringLiteral("balance-text"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  amount_->setObjectName(QStringLiteral("balance-amount"));
  caption_->setObjectName(QStringLiteral("balance-caption"));
  for (auto* label : {amount_, caption_}) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(label, 0, Qt::AlignRight);
  }
  gridWatch_ = container_.listen(gridProvider, [this] { update(); });
  relabelOnLanguageChange(this, [this](const AppLocalizations&) { update(); });
}

void BalanceText::setBalance(std::int64_t balancePaise) {
  if (balancePaise == balancePaise_) return;
  balancePaise_ = balancePaise;
  update();
}

void BalanceText::update() {
  const bool allowed = container_.read(gridProvider).can("party_balance", "view");
  setVisible(allowed);
  // Hidden widgets still take room in some layouts; keep no size at all.
  setSizePolicy(allowed ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                allowed ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  if (!allowed) return;
  const auto view = balanceTextView(TextScope::of(this), balancePaise_);
  const int size = large_ ? kTitleLarge : kBodyLarge;
  if (view.tone == BalanceTextView::Tone::settled) {
    amount_->hide();
    caption_->setText(QString::fromStdString(view.caption));
    sized(caption_, size, QFont::Normal);
    caption_->setStyleSheet(QStringLiteral("color: palette(dark);"));
    return;
  }
  amount_->setText(QString::fromStdString(view.amount));
  sized(amount_, size, QFont::DemiBold);
  setMoneyTone(*amount_,
               view.tone == BalanceTextView::Tone::owed ? MoneyTone::gain : MoneyTone::loss);
  amount_->show();
  caption_->setText(QString::fromStdString(view.caption));
  sized(caption_, kLabelSmall, QFont::Normal);
  caption_->setStyleSheet(QString());
}

}  // namespace morvane
