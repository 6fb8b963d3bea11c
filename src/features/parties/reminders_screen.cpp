// The top bar, the hint and the list are made once; the list's rows follow the list, who
// is looking and each shown party's last reminder date by party id, so a live change
// keeps the list's scroll and current row. A date's watch lives as long as its row.
#include "features/parties/reminders_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/router/router_provider.h"
#include "core/money/money.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "features/parties/page_column.h"
#include "features/parties/reminder_list.h"
#include "features/parties/reminder_send.h"
#include "features/parties/reminder_store.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The values are positions in the list passed to setIcons in the constructor, so the two must keep
// the same order.
enum Icon { copyIcon, sendIcon };

// press() compares against this key to tell the copy button from the send button, so showRows must
// build its buttons with the same function.
std::string copyKey(const std::string& partyId) { return "reminder-copy-" + partyId; }
std::string sendKey(const std::string& partyId) { return "send-" + partyId; }

}  // namespace

// Builds the fixed widgets first, then the watches, and draws last, because redraw() uses all of
// them.
PaymentRemindersScreen::PaymentRemindersScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("reminders-screen"));
  content_ = narrowPageColumn(this);
  QWidget* holder = content_->parentWidget();
  auto* bar = new QWidget(holder);
  bar->setObjectName(QStringLiteral("reminders-top-bar"));
  auto* top = new QHBoxLayout(bar);
  top->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(bar);
  title_->setObjectName(QStringLiteral("reminders-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  top->addWidget(title_, 1);
  service_ = dialogButton(bar, QStringLiteral("open-service-due"), QString(), "text");
  service_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  connect(service_, &QPushButton::clicked, this, [this] {
    // The router can be absent, in which case the press does nothing.
    if (auto router = container_.read(routerProvider)) router->push("/service-due");
  });
  top->addWidget(service_);
  content_->addWidget(bar);
  // The changing texts have a layout of their own, so redraw() can clear it without touching the
  // hint or the list.
  state_ = new QVBoxLayout();
  content_->addLayout(state_);
  hint_ = new QLabel(holder);
  hint_->setObjectName(QStringLiteral("reminders-hint"));
  hint_->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint_->setWordWrap(true);
  content_->addWidget(hint_);
  list_ = new FaceList(holder);
  list_->setObjectName(QStringLiteral("reminders-list"));
  // The order follows Icon: copyIcon first, then sendIcon.
  list_->setIcons({style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                   style()->standardIcon(QStyle::SP_CommandLink)});
  connect(list_, &FaceList::pressed, this, &PaymentRemindersScreen::press);
  content_->addWidget(list_);
  content_->addStretch(1);
  auto again = [this] { redraw(); };
  // The three watches share one redraw, since a change of rights or grid can hide the list just as
  // new rows can change it.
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
  // While the list is worked out again, the rows of the last one stay where they are.
  const bool shown = remindersShown(container_.read(rightsProvider), container_.read(gridProvider));
  // The wait applies only to a user who may still see the list. If the right is lost during a
  // reload, control goes on and the rows are cleared at once. The return also leaves
  // drawnLanguage_ as it was, so a change of language is not taken as drawn.
  if (shown && !rows_.empty() && container_.read(remindersProvider).isLoading()) return;
  clearColumn(state_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = content_->parentWidget();
  title_->setText(q(t.paymentReminders()));
  service_->setText(q(t.serviceDueTitle()));
  hint_->setText(q(t.remindersHint()));

  // Cleared before the cases below, so that a refusal, a first load or an error leaves no party's
  // balance on the page.
  rows_.clear();
  if (!shown) {
    auto* refused =
        new EmptyState(q(t.notAllowed()), QIcon::fromTheme("system-lock-screen"), nullptr, holder);
    refused->setObjectName(QStringLiteral("reminders-not-allowed"));
    state_->addWidget(refused);
  } else {
    const auto value = container_.read(remindersProvider);
    // A null result means there is no list to show yet and rows_ stays empty; a loaded but empty
    // list gets its own text below.
    if (const auto* rows = loadedOrPlaceholder(state_, value, holder)) {
      rows_ = *rows;
      if (rows->empty()) {
        auto* empty =
            new EmptyState(q(t.nobodyOwes()), style()->standardIcon(QStyle::SP_DialogApplyButton),
                           nullptr, holder);
        empty->setObjectName(QStringLiteral("reminders-empty"));
        state_->addWidget(empty);
      }
    }
  }
  hint_->setVisible(!rows_.empty());
  list_->setVisible(!rows_.empty());
  // The dates are watched before the rows are drawn, so a date that arrives after showRows() has
  // read it still brings a new drawing. With rows_ empty, this drops every date watch.
  watchDates();
  showRows();
}

void PaymentRemindersScreen::watchDates() {
  std::unordered_set<std::string> shown;
  for (const AgeingRow& row : rows_) shown.insert(row.partyId);
  // Parties that left the list lose their watch first; those that stay keep theirs. Going from
  // parties A and B to B and C removes A, skips B and adds C.
  std::erase_if(dateWatches_, [&](const auto& watch) { return !shown.contains(watch.first); });
  for (const AgeingRow& row : rows_) {
    if (dateWatches_.contains(row.partyId)) continue;
    dateWatches_.emplace(row.partyId, container_.listen(lastRemindedProvider(row.partyId),
                                                        [this] { showRowsSoon(); }));
  }
}

void PaymentRemindersScreen::showRowsSoon() {
  // The first date to arrive starts the timer and later ones find the flag set: 200 dates within
  // 50 ms cost one drawing.
  if (rowsDue_) return;
  rowsDue_ = true;
  // The timer is tied to this page, so it does not fire once the page has been destroyed.
  QTimer::singleShot(50, this, [this] {
    // Reset before drawing, so that a date arriving from then on can start a new timer.
    rowsDue_ = false;
    showRows();
  });
}

// Builds all faces afresh from rows_ and the dates known so far, and hands them over in one call.
// It does not change rows_, so it can run as often as dates arrive.
void PaymentRemindersScreen::showRows() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const std::string today = businessToday(container_);
  std::vector<RowFace> faces;
  faces.reserve(rows_.size());
  for (const AgeingRow& row : rows_) {
    const auto stored = container_.read(lastRemindedProvider(row.partyId));
    // There are two levels here: a null pointer means the date has not been loaded, and an empty
    // optional means none is stored. Both give the "never reminded" text until a date comes.
    const std::optional<std::string>* date = stored.valueOrNull();
    RowFace face;
    // The party id comes back in press(), which finds the row by it.
    face.key = row.partyId;
    face.card = true;
    face.opens = false;
    face.title = q(row.name);
    face.lines = {q(reminderTileLine(t, row, today, date ? *date : std::nullopt))};
    face.figure = q(Money(row.balancePaise).format());
    face.figureBold = true;
    face.buttons = {{copyKey(row.partyId), QString(), copyIcon, q(t.copyText())},
                    {sendKey(row.partyId), q(t.send()), sendIcon, QString()}};
    faces.push_back(std::move(face));
  }
  list_->setFaces(std::move(faces));
}

void PaymentRemindersScreen::press(const std::string& partyId, const std::string& button) {
  // The row is looked up by id, not by position, because the list may have been reordered since it
  // was drawn. A party no longer listed is ignored.
  const auto row = std::find_if(rows_.begin(), rows_.end(),
                                [&](const AgeingRow& r) { return r.partyId == partyId; });
  if (row == rows_.end()) return;
  const AgeingRow pressed = *row;  // the list may change while the reminder leaves
  // Any button key other than the copy key counts as Send.
  sendReminder(pageContextOf(this), container_, pressed, button == copyKey(partyId));
}

}  // namespace morvane
