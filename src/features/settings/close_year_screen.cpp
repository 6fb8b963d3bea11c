// The body is drawn again from the model whenever the business row or the rights change;
// a picked day lives in the model, so a redraw keeps it. The write runs off the UI thread
// and its message shows only while the page is there.
#include "features/settings/close_year_screen.h"

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/router/router_provider.h"
#include "data/repositories/billing_repository.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/card.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/settings_write.h"
#include "features/settings/upkeep_page.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A text that is not an ISO date gives an invalid QDate.
QDate dateOf(const std::string& date) { return QDate::fromString(q(date), Qt::ISODate); }

// The page's medium date of a business date.
std::string shown(const AppLocalizations& t, const std::string& date) {
  return mediumDate(dateOf(date), q(t.localeCode())).toStdString();
}

QLabel* label(const std::string& text, const char* name, QWidget* parent) {
  auto* out = new QLabel(q(text), parent);
  out->setObjectName(QLatin1String(name));
  out->setWordWrap(true);
  return out;
}

}  // namespace

// The model starts without a stored date or rights so that model() can be called at once; refresh
// replaces it as soon as the row has a value.
CloseYearScreen::CloseYearScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), model_(businessToday(container), {}, {}) {
  setObjectName(QStringLiteral("CloseYearScreen"));
  column_ = addScrollingColumn(this);
  businessWatch_ = container_.listen(businessProvider, [this] { refresh(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { refresh(); });
  refresh();
}

// The day is kept in picked_ and not just in model_, because refresh builds a new model each time
// the row is there and would otherwise lose it.
void CloseYearScreen::pick(const std::string& date) {
  picked_ = date;
  refresh();
}

// Reads the row and the rights, replaces the body and fills it from top to bottom. It serves the
// first build, both subscriptions, a picked day and a language change, so what it creates must
// depend on nothing left over from the previous body.
void CloseYearScreen::refresh() {
  const auto t = TextScope::ofOrEnglish(this);
  std::optional<BusinessData> row;
  std::vector<std::string> rights;
  // A read that throws leaves its variable empty. Without a row the page shows the spinner; with a
  // row but no rights it shows everything except the year-end card.
  try {
    const auto value = container_.read(businessProvider);
    // The provider's value is itself optional, so a loaded value without a row also leaves row
    // empty.
    if (const auto* loaded = value.valueOrNull()) row = *loaded;
    rights = container_.read(rightsProvider);
  } catch (...) {
  }
  // Called before any widget is created, since everything below takes the new body_ as its parent.
  auto* column = freshBody(column_, body_);
  auto* title = label(t.closeYearTitle(), "closeYearTitle", body_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  loaded_ = row.has_value();
  if (!row) {
    column->addWidget(new Spinner(body_), 0, Qt::AlignHCenter);
    body_->show();
    return;
  }
  model_ = CloseYearModel(businessToday(container_), row->booksClosedUntil, rights);
  // With 2025-03-31 stored and 2025-06-30 picked, both Close and Reopen show. Once the stored date
  // has become 2025-06-30, the picked day equals it and Reopen alone remains.
  if (picked_) model_.pick(*picked_);

  auto* status = new Card(body_);
  status->setObjectName(QStringLiteral("closeYearStatus"));
  auto* statusLine = new QHBoxLayout();
  auto* icon = new QLabel(status);
  icon->setPixmap(
      style()
          ->standardIcon(model_.closed() ? QStyle::SP_DialogNoButton : QStyle::SP_DialogYesButton)
          .pixmap(24, 24));
  statusLine->addWidget(icon, 0, Qt::AlignTop);
  auto* statusTexts = new QVBoxLayout();
  if (model_.closed()) {
    statusTexts->addWidget(
        label(t.closeYearClosed(shown(t, *model_.stored())), "closeYearClosed", status));
    statusTexts->addWidget(label(t.closeYearClosedHint(), "closeYearClosedHint", status));
  } else {
    statusTexts->addWidget(label(t.closeYearOpen(), "closeYearOpen", status));
    statusTexts->addWidget(label(t.closeYearHint(), "closeYearHint", status));
  }
  statusLine->addLayout(statusTexts, 1);
  status->column()->addLayout(statusLine);
  column->addWidget(status);

  auto* upTo = new QPushButton(q(t.closeYearUpTo() + "\n" + shown(t, model_.chosen())), body_);
  upTo->setObjectName(QStringLiteral("closeYearUpTo"));
  upTo->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
  connect(upTo, &QPushButton::clicked, this, [this] {
    // Days run from 1 January 2020 to the business date, so a later day is not offered.
    showDatePicker(this, QDate(2020, 1, 1), dateOf(model_.today()), dateOf(model_.chosen()),
                   [alive = QPointer<CloseYearScreen>(this)](std::optional<QDate> day) {
                     // The picker may answer after the page is gone, hence the guarded pointer; an
                     // answer without a day keeps the current one.
                     if (alive && day) alive->pick(day->toString(Qt::ISODate).toStdString());
                   });
  });
  column->addWidget(upTo);

  if (model_.showsYearEnd()) {
    auto* yearEnd = new Card(body_);
    yearEnd->setObjectName(QStringLiteral("rYearEnd"));
    yearEnd->column()->addWidget(label(t.rYearEnd(), "rYearEndTitle", yearEnd));
    yearEnd->column()->addWidget(label(t.rYearEndHint(), "rYearEndHint", yearEnd));
    ProviderContainer* c = &container_;
    const std::string route = model_.yearEndRoute();
    // Captures the container and a copy of the route, so the handler needs neither the page nor
    // the model when it runs. The router can be null, in which case a tap does nothing.
    yearEnd->setOnTap([c, route] {
      if (auto router = c->read(routerProvider)) router->push(route);
    });
    column->addWidget(yearEnd);
  }

  auto* buttons = new QHBoxLayout();
  if (model_.showsClose()) {
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogNoButton),
                                  q(t.closeYearButton()), body_);
    close->setObjectName(QStringLiteral("closeYearButton"));
    // chosen() is asked at the click. It matches the day on the tile, because a pick goes through
    // refresh.
    connect(close, &QPushButton::clicked, this, [this] { set(model_.chosen()); });
    buttons->addWidget(close);
  }
  if (model_.showsReopen()) {
    auto* reopen = new QPushButton(style()->standardIcon(QStyle::SP_DialogYesButton),
                                   q(t.closeYearReopen()), body_);
    reopen->setObjectName(QStringLiteral("closeYearReopen"));
    connect(reopen, &QPushButton::clicked, this, [this] { set(std::nullopt); });
    buttons->addWidget(reopen);
  }
  buttons->addStretch(1);
  column->addLayout(buttons);
  body_->show();
}

// A date closes the books up to that day, and no date reopens them. Both cases share one write and
// differ in the question asked and the message shown afterwards.
void CloseYearScreen::set(std::optional<std::string> date) {
  const auto t = TextScope::ofOrEnglish(this);
  QPointer<CloseYearScreen> alive(this);
  // Runs after the question has been confirmed, by which time the page may have been deleted, so
  // it checks alive before touching the container.
  auto write = [alive, date] {
    if (!alive) return;
    const auto texts = TextScope::ofOrEnglish(alive.data());
    // The message is worded before the write starts and captured by value; the callback then needs
    // the page just as the place to show it.
    const std::string done =
        date ? texts.closeYearDone(shown(texts, *date)) : texts.closeYearReopened();
    runSettingsWrite(
        alive->container_, alive.data(), [date](BillingRepository& r) { r.closeBooks(date); },
        [alive, done] {
          if (alive) showMessage(alive.data(), q(done));
        });
  };
  if (date) {
    askToConfirm(this, QStringLiteral("closeYearConfirmTitle"),
                 q(t.closeYearConfirmTitle(shown(t, *date))), q(t.closeYearConfirm()),
                 QStringLiteral("closeYearButton"), q(t.closeYearButton()), t, write);
  } else {
    askToConfirm(this, QStringLiteral("closeYearReopenAsk"), q(t.closeYearReopen()),
                 q(t.closeYearReopenAsk()), QStringLiteral("closeYearReopen"),
                 q(t.closeYearReopen()), t, write);
  }
}

void CloseYearScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are set while the body is built, so a new language needs a full rebuild; a picked
  // day survives it in picked_.
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace morvane
