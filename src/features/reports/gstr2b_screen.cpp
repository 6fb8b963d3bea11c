/*
 * Lays out the page of the check and leaves the picking, reading and matching to its model. A
 * click on the open button starts the model with the screen as parent; the model calls back
 * changed(), which shows a failure if there is one and then redraws the groups from the model's
 * result. The share button stays hidden until a first result exists, and sharing builds the CSV
 * afresh from that same result. The model lives inside the screen, so a new screen starts empty.
 */
#include "features/reports/gstr2b_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

#include "app/background/background_runner.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/narrow.h"
#include "features/sharing/share/save_or_share.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The order of the groups down the page, the same as that of the sections in the model's CSV.
constexpr std::array<MatchKind, 4> kGroups = {MatchKind::matched, MatchKind::differs,
                                              MatchKind::missingInBooks, MatchKind::missingIn2b};

}  // namespace

Gstr2bScreen::Gstr2bScreen(ProviderContainer& container, DateRange range, QWidget* parent)
    : QWidget(parent), container_(container), model_(container, std::move(range)) {
  setObjectName("Gstr2bScreen");
  const auto& t = TextScope::ofOrEnglish(this);
  auto* column = new QVBoxLayout(this);
  auto* head = new QHBoxLayout();
  auto* title = new QLabel(q(t.gstr2bCheck()), this);
  title->setProperty("role", "headline");
  head->addWidget(title, 1);
  share_ = new QToolButton(this);
  share_->setObjectName("gstr2b-share");
  // Named as well as drawn: a computer without the icon theme still shows what it does.
  share_->setIcon(QIcon::fromTheme("text-csv", style()->standardIcon(QStyle::SP_DialogSaveButton)));
  share_->setText(q(t.shareCsv()));
  share_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  share_->setToolTip(q(t.shareCsv()));
  // Hidden until rebuild() finds a result, as there is nothing to share before that.
  share_->hide();
  connect(share_, &QToolButton::clicked, this, [this] { share(); });
  head->addWidget(share_);
  column->addLayout(head);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* list = new QVBoxLayout(page);
  auto* hint = new QLabel(q(t.gstr2bHint()), page);
  hint->setWordWrap(true);
  hint->setProperty("role", "small");
  list->addWidget(hint);
  auto* openButton = new QPushButton(QIcon::fromTheme("document-open"), q(t.gstr2bOpen()), page);
  openButton->setObjectName("gstr2b-open");
  connect(openButton, &QPushButton::clicked, this, [this] { open(); });
  list->addWidget(openButton, 0, Qt::AlignLeft);
  // An empty slot between the button and the stretch. rebuild() fills it, so the results appear
  // under the button and the stretch below keeps everything at the top.
  groups_ = new QVBoxLayout();
  list->addLayout(groups_);
  list->addStretch(1);
  scroll->setWidget(new Narrow(page, 640, scroll));
  column->addWidget(scroll, 1);
}

void Gstr2bScreen::open() {
  // The screen is passed as parent, which ties both the dialog and the background load to its
  // life; the callback uses this and must not run after the screen is gone.
  model_.open(this, [this] { changed(); });
}

// Runs after success and failure alike. A file that is not a GSTR-2B gets a plain message, being
// an ordinary mistake of choice; other errors also go to the error sink.
void Gstr2bScreen::changed() {
  if (const auto& failure = model_.failure()) {
    if (failure->notGstr2b) {
      showMessage(this, q(TextScope::ofOrEnglish(this).gstr2bBadFile()));
    } else {
      container_.read(backgroundRunnerProvider)->errorSink().report(failure->error);
      showError(this, failure->error);
    }
  }
  // Also reached after a failure, where it draws the last good result again, if there was one.
  rebuild();
}

void Gstr2bScreen::rebuild() {
  if (!model_.results()) return;
  const auto& t = TextScope::ofOrEnglish(this);
  share_->show();
  // The old body leaves the layout first, so the two never share the slot, and is deleted later
  // from the event loop with all its labels.
  if (body_ != nullptr) {
    groups_->removeWidget(body_);
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  auto* list = new QVBoxLayout(body_);
  list->setContentsMargins(0, 0, 0, 0);
  for (const MatchKind kind : kGroups) {
    auto* heading = new QLabel(q(model_.heading(t, kind)), body_);
    // Gives names such as "gstr2b-differs", the same in every language.
    heading->setObjectName(q("gstr2b-" + Gstr2bCheckModel::kindName(kind)));
    heading->setProperty("role", "title");
    list->addWidget(heading);
    for (const InvoiceMatch* match : model_.ofKind(kind)) {
      auto* entry = new QLabel(q(Gstr2bCheckModel::entryTitle(*match)) + "\n" +
                                   q(Gstr2bCheckModel::entrySubtitle(t, *match)),
                               body_);
      // Lets the user select and copy a bill number or GSTIN out of the entry.
      entry->setTextInteractionFlags(Qt::TextSelectableByMouse);
      list->addWidget(entry);
    }
  }
  groups_->addWidget(body_);
}

// The document is built at the click, so it follows the language in force then. Errors thrown
// while building or handing over the bytes are shown on this screen.
void Gstr2bScreen::share() {
  try {
    const auto& t = TextScope::ofOrEnglish(this);
    const QByteArray bytes = model_.document(t).toCsv();
    const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
    saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider), t, bytes,
                "text/csv", q(model_.csvName()));
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void installGstr2bScreen(std::vector<Route>& routes, ProviderContainer& container) {
  // The route builders keep this pointer, so the container must outlive the routes.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern != "/gstr2b") continue;
    route.build = [c](const RouteState& s) -> QWidget* {
      const std::string today = businessToday(*c);
      // Each end falls back on its own: with "from=2025-04-01" and no "to", the range runs from 1
      // April 2025 to today.
      DateRange range{s.queryValue("from").value_or(today), s.queryValue("to").value_or(today)};
      // The inner function makes a new screen on each call with the same range, so a file matched
      // before has to be opened again.
      return buildRebuildablePage(nullptr, [c, range] { return new Gstr2bScreen(*c, range); });
    };
  }
}

}  // namespace morvane
