#include "features/auth/pin_setup_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/session/session_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "features/auth/pin_pad.h"

namespace morvane {
namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

PinSetupScreen::PinSetupScreen(ProviderContainer& container, QWidget* parent)
    : EntryPage(container, parent) {
  setObjectName(QStringLiteral("pin-setup-screen"));
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  back_ = new QPushButton(QStringLiteral("←"), this);
  back_->setObjectName(QStringLiteral("pin-back"));
  connect(back_, &QPushButton::clicked, this, [this] {
    this->container()
        .notifier(sessionProvider)
        .call<void>([](SessionService& s) { s.cancelLogin(); },
                    [this](BackgroundResult<void>& r) {
                      if (!r.ok()) showFailure(r.error());
                    },
                    this);
  });
  bar->addWidget(back_);
  bar->addStretch();
  column->addLayout(bar);
  column->addStretch();
  auto* icon = new QLabel(QStringLiteral("🔒"), this);
  icon->setObjectName(QStringLiteral("pin-lock-icon"));
  icon->setProperty("emojiIcon", true);
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("pin-title"));
  title_->setProperty("textStyle", "titleLarge");
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);
  hint_ = new QLabel(this);
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setWordWrap(true);
  column->addWidget(hint_);
  padSlot_ = new QVBoxLayout;
  column->addLayout(padSlot_);
  column->addStretch();
  remakePad();
  relabel();
}

void PinSetupScreen::relabel() {
  const auto t = texts();
  title_->setText(firstPin_ ? q(t.confirmPin()) : q(t.choosePin()));
  hint_->setText(q(t.pinHint()));
}

void PinSetupScreen::remakePad() {
  if (pad_) pad_->deleteLater();
  pad_ = new PinPad([this](const QString& pin, auto answer) { entered(pin, std::move(answer)); },
                    error_, this);
  padSlot_->addWidget(pad_, 0, Qt::AlignHCenter);
  relabel();
}

void PinSetupScreen::entered(const QString& pin, std::function<void(bool)> answer) {
  if (!firstPin_) {
    firstPin_ = pin;
    error_.clear();
    answer(false);
    remakePad();
    return;
  }
  if (*firstPin_ != pin) {
    firstPin_.reset();
    error_ = q(texts().pinMismatch());
    answer(false);
    remakePad();
    return;
  }
  const std::string digits = pin.toStdString();
  std::string businessName;
  if (const auto s = loadedSession(container().read(sessionProvider)); s && s->business)
    businessName = s->business->name;
  container()
      .notifier(sessionProvider)
      .call<void>([digits](SessionService& s) { s.setPin(digits); },
                  [this, answer, businessName](BackgroundResult<void>& r) {
                    try {
                      r.value();
                      answer(true);
                      return;
                    } catch (const NotAUserHere&) {
                      showMessage(this, q(texts().notAUserHere(businessName)));
                    } catch (...) {
                      showFailure(std::current_exception());
                    }
                    firstPin_.reset();
                    error_.clear();
                    answer(false);
                    remakePad();
                  },
                  this);
}

}  // namespace morvane
