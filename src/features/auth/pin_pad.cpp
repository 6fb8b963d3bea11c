#include "features/auth/pin_pad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace morvane {

PinPad::PinPad(Complete complete, const QString& error, QWidget* parent)
    : QWidget(parent), complete_(std::move(complete)) {
  setObjectName(QStringLiteral("pin-pad"));
  auto* column = new QVBoxLayout(this);
  column->setAlignment(Qt::AlignHCenter);
  auto* dots = new QHBoxLayout;
  dots->setSpacing(16);
  for (int i = 0; i < 4; ++i) {
    dots_[i] = new QLabel(this);
    dots_[i]->setObjectName(QStringLiteral("pin-dot-%1").arg(i));
    dots_[i]->setFixedSize(16, 16);
    dots->addWidget(dots_[i]);
  }
  column->addLayout(dots);
  error_ = new QLabel(error, this);
  error_->setObjectName(QStringLiteral("pin-error"));
  error_->setAlignment(Qt::AlignCenter);
  error_->setFixedHeight(2 * error_->fontMetrics().height());
  error_->setWordWrap(true);
  error_->setProperty("textRole", "error");
  column->addWidget(error_);

  auto* keys = new QGridLayout;
  for (int digit = 1; digit <= 9; ++digit) {
    auto* key = new QPushButton(QString::number(digit), this);
    key->setObjectName(QStringLiteral("pin-key-%1").arg(digit));
    key->setFixedSize(72, 56);
    key->setFocusPolicy(Qt::NoFocus);
    connect(key, &QPushButton::clicked, this, [this, digit] { press(digit); });
    keys->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
  }
  auto* zero = new QPushButton(QStringLiteral("0"), this);
  zero->setObjectName(QStringLiteral("pin-key-0"));
  zero->setFixedSize(72, 56);
  zero->setFocusPolicy(Qt::NoFocus);
  connect(zero, &QPushButton::clicked, this, [this] { press(0); });
  keys->addWidget(zero, 3, 1);
  backspace_ = new QPushButton(QStringLiteral("⌫"), this);
  backspace_->setObjectName(QStringLiteral("pin-backspace"));
  backspace_->setFixedSize(72, 56);
  backspace_->setFocusPolicy(Qt::NoFocus);
  connect(backspace_, &QPushButton::clicked, this, [this] { backspace(); });
  keys->addWidget(backspace_, 3, 2);
  column->addLayout(keys);
  refresh();
}

PinPad::~PinPad() { *alive_ = false; }

void PinPad::press(int digit) {
  if (busy_ || digits_.size() >= 4) return;
  digits_ += QString::number(digit);
  refresh();
  if (digits_.size() < 4) return;
  busy_ = true;
  std::weak_ptr<bool> alive = alive_;
  complete_(digits_, [this, alive](bool accepted) {
    const auto live = alive.lock();
    if (!live || !*live) return;
    busy_ = false;
    if (!accepted) digits_.clear();
    refresh();
  });
}

void PinPad::backspace() {
  if (busy_ || digits_.isEmpty()) return;
  digits_.chop(1);
  refresh();
}

void PinPad::setError(const QString& error) {
  if (error_->text() != error) error_->setText(error);
}

void PinPad::clear() {
  // A new token: the answer of the PIN asked before finds its own gone.
  *alive_ = false;
  alive_ = std::make_shared<bool>(true);
  busy_ = false;
  digits_.clear();
  refresh();
}

void PinPad::refresh() {
  for (int i = 0; i < 4; ++i) {
    const bool filled = digits_.size() > i;
    dots_[i]->setProperty("filled", filled);
    // The theme's style sheet colours the dot by this property; a change needs a re-polish.
    dots_[i]->setProperty("pinDot", filled ? "filled" : "empty");
    dots_[i]->style()->unpolish(dots_[i]);
    dots_[i]->style()->polish(dots_[i]);
  }
  backspace_->setEnabled(!digits_.isEmpty());
}

}  // namespace morvane
