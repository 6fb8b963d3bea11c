/*
 * Shows the session's people as cards and swaps the list for a PIN pad once somebody is chosen.
 * The constructor builds the fixed widgets without texts; refresh() fills them from the session,
 * chosen_ and error_, and both the session listener and a language change lead to it. A click on a
 * card runs choose(), which opens a local-only person directly or sets chosen_. The pad then hands
 * the PIN to entered(), which asks the session service to unlock and reports back to the pad. A
 * change to chosen_ or error_ shows only after refresh().
 */
#include "features/auth/lock_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/router/router.h"
#include "app/session/session_provider.h"
#include "core/ui/brand/brand_mark.h"
#include "core/ui/widgets/laid_out_button.h"
#include "core/ui/widgets/retire_later.h"
#include "features/auth/person_avatar.h"
#include "features/auth/pin_pad.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// An empty name counts as no name, and the phone stands in for it.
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
  auto* mark = new BrandMark(56, false, holder);
  mark->followPage();
  column->addWidget(mark, 0, Qt::AlignHCenter);
  title_ = new QLabel(holder);
  title_->setObjectName(QStringLiteral("lock-title"));
  title_->setProperty("textStyle", "titleLarge");
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);
  line_ = new QLabel(holder);
  line_->setObjectName(QStringLiteral("lock-line"));
  line_->setAlignment(Qt::AlignCenter);
  column->addWidget(line_);

  people_ = new QWidget(holder);
  auto* people = new QVBoxLayout(people_);
  people->setContentsMargins(0, 0, 0, 0);
  // The cards have a layout of their own, so showPeople() can empty and refill it without touching
  // the error line and the button below.
  cards_ = new QVBoxLayout;
  people->addLayout(cards_);
  peopleError_ = new QLabel(people_);
  peopleError_->setObjectName(QStringLiteral("lock-error"));
  peopleError_->setProperty("textRole", "error");
  peopleError_->setWordWrap(true);
  people->addWidget(peopleError_);
  addPerson_ = new QPushButton(people_);
  addPerson_->setObjectName(QStringLiteral("lock-add-person"));
  connect(addPerson_, &QPushButton::clicked, this, [this] {
    if (Router* r = router()) r->go("/login");
  });
  people->addWidget(addPerson_);
  column->addWidget(people_);

  padPage_ = new QWidget(holder);
  auto* pad = new QVBoxLayout(padPage_);
  pad->setContentsMargins(0, 0, 0, 0);
  // The pad learns the outcome through answer, which entered() may call much later, when the
  // service has replied.
  pad_ = new PinPad([this](const QString& pin, auto answer) { entered(pin, std::move(answer)); },
                    QString(), padPage_);
  pad->addWidget(pad_, 0, Qt::AlignHCenter);
  notMe_ = new QPushButton(padPage_);
  notMe_->setObjectName(QStringLiteral("lock-not-me"));
  notMe_->setFlat(true);
  connect(notMe_, &QPushButton::clicked, this, [this] {
    // The choice and the error go before refresh(), which shows the list because nobody is chosen,
    // and without the last wrong-PIN text.
    chosen_.reset();
    error_.clear();
    pad_->clear();
    refresh();
  });
  pad->addWidget(notMe_, 0, Qt::AlignHCenter);
  padPage_->hide();
  column->addWidget(padPage_);
  column->addStretch();
  // The list follows the session: a person removed by the fifth wrong PIN disappears.
  subscription_ = container.listen(sessionProvider, [this] { refresh(); });
  // The widgets have no texts yet; this first run sets them and picks list or pad.
  refresh();
}

void LockScreen::relabel() { refresh(); }

void LockScreen::refresh() {
  const auto t = texts();
  const auto session = loadedSession(container().read(sessionProvider));
  // Until the session is loaded the page stays as it is; the listener brings another refresh()
  // when the session changes.
  if (!session) return;
  title_->setText(session->business ? q(session->business->name) : q(t.appName()));

  // Points into the session held above, so it must not be kept beyond this call.
  const DeviceUser* chosen = nullptr;
  if (chosen_)
    for (const auto& user : session->users)
      if (user.id == *chosen_) chosen = &user;
  // The chosen person has left the session. Forgetting them brings the list back, and clearing the
  // pad keeps digits typed for them from being carried over to the next person.
  if (!chosen && chosen_) {
    chosen_.reset();
    pad_->clear();
  }
  line_->setText(chosen ? q(t.enterPinFor(displayName(*chosen).toStdString())) : q(t.whoIsUsing()));
  notMe_->setText(q(t.notMe()));
  addPerson_->setText(q(t.addPerson()));
  // The pad and the list share one error text and only one of the two is shown, so a message set
  // while the pad was open can still be read after the page falls back to the list.
  pad_->setError(error_);
  peopleError_->setText(error_);
  peopleError_->setVisible(!error_.isEmpty());
  showPeople(session->users);
  // isHidden() is the widget's own flag and, unlike isVisible(), does not depend on the page being
  // on screen. Visibility is set only when it differs: with somebody chosen, a hidden pad is shown
  // and a shown list is hidden; otherwise nothing is touched.
  if (padPage_->isHidden() == bool(chosen)) padPage_->setVisible(chosen);
  if (people_->isHidden() != bool(chosen)) people_->setVisible(!chosen);
}

// The name and phone kept here are what showPeople() compares later. Both places must turn a
// missing name into an empty text, or the card would be made again on every refresh.
LockScreen::PersonCard LockScreen::makeCard(const DeviceUser& user) {
  PersonCard held;
  held.name = user.name ? q(*user.name) : QString();
  held.phone = q(user.phone);
  const QString name = displayName(user);
  const bool named = !held.name.isEmpty();
  // A card: the round avatar, the name (or phone) and, under a name, the phone.
  auto* card = new LaidOutButton(people_);
  card->setObjectName(QStringLiteral("lock-person-") + q(user.id));
  card->setProperty("variant", "outlined");
  card->setAccessibleName(named ? name + QStringLiteral(", ") + held.phone : name);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 8, 12, 8);
  row->addWidget(new PersonAvatar(named ? name : QString(), 40, card));
  auto* lines = new QLabel(named ? name + QStringLiteral("\n") + held.phone : name, card);
  lines->setObjectName(QStringLiteral("lock-person-lines"));
  // A press on the text has to reach the button beneath it.
  lines->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(lines, 1);
  card->setMinimumHeight(64);
  // The id is copied, since the card outlives the user record it was drawn from.
  connect(card, &QPushButton::clicked, this, [this, id = user.id] { choose(id); });
  held.card = card;
  return held;
}

// Cards are kept by person; a card is made again only when its person's name or phone
// changed, and the layout is filled again only when the people or their order change.
void LockScreen::showPeople(const std::vector<DeviceUser>& users) {
  std::vector<QWidget*> order;
  std::map<std::string, PersonCard> next;
  // Each card still in use moves from held_ to next, so what is left in held_ after the loop
  // belongs to people no longer in the session.
  for (const auto& user : users) {
    auto found = held_.find(user.id);
    const QString name = user.name ? q(*user.name) : QString();
    if (found != held_.end() &&
        (found->second.name != name || found->second.phone != q(user.phone))) {
      // The old card leaves the layout before its replacement is made. The replacement is a
      // different pointer, so the comparison with laidOut_ below notices it and fills the layout
      // again.
      cards_->removeWidget(found->second.card);
      retireLater(found->second.card);
      held_.erase(found);
      found = held_.end();
    }
    PersonCard card = found != held_.end() ? found->second : makeCard(user);
    order.push_back(card.card);
    next.emplace(user.id, card);
    if (found != held_.end()) held_.erase(found);
  }
  for (const auto& [id, gone] : held_) {
    cards_->removeWidget(gone.card);
    retireLater(gone.card);
  }
  held_ = std::move(next);
  // The comparison is by card pointer and position: [A, B] turned into [B, A] refills the layout,
  // an unchanged list leaves it alone. Deleting a layout item does not delete its card, which
  // belongs to people_ and is added again.
  if (order != laidOut_) {
    while (QLayoutItem* item = cards_->takeAt(0)) delete item;
    for (QWidget* card : order) cards_->addWidget(card);
    laidOut_ = std::move(order);
  }
}

void LockScreen::choose(const std::string& id) {
  error_.clear();
  const auto session = loadedSession(container().read(sessionProvider));
  if (!session) return;
  // The person is looked up again by id, because the session may have changed since the card was
  // drawn; somebody no longer there is ignored.
  const auto user = std::find_if(session->users.begin(), session->users.end(),
                                 [&](const DeviceUser& u) { return u.id == id; });
  if (user == session->users.end()) return;
  if (user->isLocalOnly()) {
    // The owner of a test copy has no PIN: the copy opens at once.
    container()
        .notifier(sessionProvider)
        .call<void>([id](SessionService& s) { s.openWithoutPin(id); },
                    [this](BackgroundResult<void>& r) {
                      if (!r.ok()) showFailure(r.error());
                    },
                    this);
    return;
  }
  chosen_ = id;
  pad_->clear();
  refresh();
}

// Every path calls answer once: false at once when nobody is chosen, otherwise true or false when
// the unlock has finished. The id and digits are copied because chosen_ may change while the call
// runs.
void LockScreen::entered(const QString& pin, std::function<void(bool)> answer) {
  if (!chosen_) return answer(false);
  const std::string id = *chosen_;
  const std::string digits = pin.toStdString();
  container()
      .notifier(sessionProvider)
      .call<void>([id, digits](SessionService& s) { s.unlock(id, digits); },
                  [this, answer](BackgroundResult<void>& r) {
                    // value() throws when the unlock failed, and the type of the exception picks
                    // the message.
                    try {
                      r.value();
                      answer(true);
                      return;
                    } catch (const WrongPin& wrong) {
                      const auto t = texts();
                      // With 2 attempts left the pad stays open and names the 2. With 0 the choice
                      // is dropped, so the refresh() below returns to the list and shows the
                      // message there.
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
                    refresh();
                  },
                  this);
}

}  // namespace morvane
