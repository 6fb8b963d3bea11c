#include "features/auth/lock_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/router/router.h"
#include "app/session/session_provider.h"
#include "core/ui/brand/brand_mark.h"
#include "core/ui/widgets/laid_out_button.h"
#include "features/auth/person_avatar.h"
#include "features/auth/pin_pad.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString displayName(const DeviceUser& user) {
  return user.name && !user.name->empty() ? q(*user.name) : q(user.phone);
}

}  // namespace

LockScreen::LockScreen(ProviderContainer& container, QWidget* parent)
    : EntryPage(container, parent) {
  setObjectName(QStringLiteral("lock-screen"));
  auto* outer = new QHBoxLayout(this);
  auto* column = new QVBoxLayout;
  auto* holder = new QWidget(this);
  holder->setMaximumWidth(420);
  holder->setLayout(column);
  outer->addWidget(holder);
  column->addStretch();
  column->addWidget(new BrandMark(56, false, holder), 0, Qt::AlignHCenter);
  title_ = new QLabel(holder);
  title_->setObjectName(QStringLiteral("lock-title"));
  title_->setProperty("textStyle", "titleLarge");
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);
  line_ = new QLabel(holder);
  line_->setObjectName(QStringLiteral("lock-line"));
  line_->setAlignment(Qt::AlignCenter);
  column->addWidget(line_);
  bodySlot_ = new QVBoxLayout;
  column->addLayout(bodySlot_);
  column->addStretch();
  // The list follows the session: a person removed by the fifth wrong PIN disappears.
  subscription_ = container.listen(sessionProvider, [this] { rebuild(); });
  rebuild();
}

void LockScreen::relabel() { rebuild(); }

void LockScreen::rebuild() {
  const auto t = texts();
  const auto session = loadedSession(container().read(sessionProvider));
  if (!session) return;
  title_->setText(session->business ? q(session->business->name) : q(t.appName()));

  const DeviceUser* chosen = nullptr;
  if (chosen_)
    for (const auto& user : session->users)
      if (user.id == *chosen_) chosen = &user;
  if (!chosen) chosen_.reset();
  line_->setText(chosen ? q(t.enterPinFor(displayName(*chosen).toStdString())) : q(t.whoIsUsing()));

  if (body_) body_->deleteLater();
  body_ = new QWidget(this);
  auto* layout = new QVBoxLayout(body_);
  layout->setContentsMargins(0, 0, 0, 0);
  if (chosen) {
    layout->addWidget(
        new PinPad([this](const QString& pin, auto answer) { entered(pin, std::move(answer)); },
                   error_, body_),
        0, Qt::AlignHCenter);
    auto* notMe = new QPushButton(q(t.notMe()), body_);
    notMe->setObjectName(QStringLiteral("lock-not-me"));
    notMe->setFlat(true);
    connect(notMe, &QPushButton::clicked, this, [this] {
      chosen_.reset();
      error_.clear();
      rebuild();
    });
    layout->addWidget(notMe, 0, Qt::AlignHCenter);
  } else {
    for (const auto& user : session->users) {
      const QString name = displayName(user);
      const bool named = user.name && !user.name->empty();
      // A card: the round avatar, the name (or phone) and, under a name, the phone.
      auto* card = new LaidOutButton(body_);
      card->setObjectName(QStringLiteral("lock-person-") + q(user.id));
      card->setProperty("variant", "outlined");
      card->setAccessibleName(named ? name + QStringLiteral(", ") + q(user.phone) : name);
      auto* row = new QHBoxLayout(card);
      row->setContentsMargins(12, 8, 12, 8);
      row->addWidget(new PersonAvatar(named ? name : QString(), 40, card));
      auto* lines = new QLabel(named ? name + QStringLiteral("\n") + q(user.phone) : name, card);
      lines->setObjectName(QStringLiteral("lock-person-lines"));
      lines->setAttribute(Qt::WA_TransparentForMouseEvents);
      row->addWidget(lines, 1);
      card->setMinimumHeight(64);
      const DeviceUser copy = user;
      connect(card, &QPushButton::clicked, this, [this, copy] { choose(copy); });
      layout->addWidget(card);
    }
    if (!error_.isEmpty()) {
      auto* error = new QLabel(error_, body_);
      error->setObjectName(QStringLiteral("lock-error"));
      error->setProperty("textRole", "error");
      error->setWordWrap(true);
      layout->addWidget(error);
    }
    auto* add = new QPushButton(q(t.addPerson()), body_);
    add->setObjectName(QStringLiteral("lock-add-person"));
    connect(add, &QPushButton::clicked, this, [this] {
      if (Router* r = router()) r->go("/login");
    });
    layout->addWidget(add);
  }
  bodySlot_->addWidget(body_);
}

void LockScreen::choose(const DeviceUser& user) {
  error_.clear();
  if (user.isLocalOnly()) {
    // The owner of a test copy has no PIN: the copy opens at once.
    const std::string id = user.id;
    container()
        .notifier(sessionProvider)
        .call<void>([id](SessionService& s) { s.openWithoutPin(id); },
                    [this](BackgroundResult<void>& r) {
                      if (!r.ok()) showFailure(r.error());
                    },
                    this);
    return;
  }
  chosen_ = user.id;
  rebuild();
}

void LockScreen::entered(const QString& pin, std::function<void(bool)> answer) {
  if (!chosen_) return answer(false);
  const std::string id = *chosen_;
  const std::string digits = pin.toStdString();
  container()
      .notifier(sessionProvider)
      .call<void>([id, digits](SessionService& s) { s.unlock(id, digits); },
                  [this, answer](BackgroundResult<void>& r) {
                    try {
                      r.value();
                      answer(true);
                      return;
                    } catch (const WrongPin& wrong) {
                      const auto t = texts();
                      if (wrong.attemptsLeft() >= 1) {
                        error_ = q(t.wrongPin(wrong.attemptsLeft()));
                      } else {
                        error_ = q(t.pinLockedOut());
                        chosen_.reset();
                      }
                    } catch (...) {
                      // Any other failure (a person gone meanwhile, a save that failed): the pad is
                      // usable again and the message bar says what happened.
                      showFailure(std::current_exception());
                    }
                    answer(false);
                    rebuild();
                  },
                  this);
}

}  // namespace morvane
