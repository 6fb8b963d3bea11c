// The badge and the dialog keep no state of their own: both re-read their providers
// whenever one changes. A retry or renumber started from the dialog carries on when the
// dialog closes; its message still appears over the window, and the steps that need
// the dialog (the second dialog, opening the document) are skipped.
// Before any Qt header: Qt's "emit" keyword would clash with the engine's names.
#include "data/sync/sync_engine.h"

#include "features/home/sync_badge.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/sync_providers.h"
#include "app/live/document_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/kept_part.h"
#include "core/ui/widgets/pending_open.h"
#include "core/ui/widgets/retire_later.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The style's standard icon is the fallback that fromTheme returns when the icon theme lacks the
// name, so platforms without such a theme still get a picture. The switch has no default label:
// done breaks out to the final return, which also covers a value outside the enum.
QIcon badgeIcon(const QWidget* w, SyncBadgeIcon icon) {
  switch (icon) {
    case SyncBadgeIcon::needsAttention:
      return QIcon::fromTheme(QStringLiteral("dialog-error"),
                              w->style()->standardIcon(QStyle::SP_MessageBoxCritical));
    case SyncBadgeIcon::syncing:
      return QIcon::fromTheme(QStringLiteral("view-refresh"),
                              w->style()->standardIcon(QStyle::SP_BrowserReload));
    case SyncBadgeIcon::offline:
      // The error phase ends up here too: SyncBadgeModel::state gives it the offline icon and
      // tells the two apart by text.
      return QIcon::fromTheme(QStringLiteral("network-offline"),
                              w->style()->standardIcon(QStyle::SP_MessageBoxWarning));
    case SyncBadgeIcon::upload:
      return QIcon::fromTheme(QStringLiteral("go-up"),
                              w->style()->standardIcon(QStyle::SP_ArrowUp));
    case SyncBadgeIcon::done:
      break;
  }
  return QIcon::fromTheme(QStringLiteral("emblem-default"),
                          w->style()->standardIcon(QStyle::SP_DialogApplyButton));
}

// Returns null both when the business has no sync and when building the engine throws
// SyncUnavailable; other exceptions pass through. Callers test for null before starting a job.
std::shared_ptr<SyncEngine> engineOf(ProviderContainer& c) {
  if (!c.read(syncAvailableProvider)) return nullptr;
  try {
    return c.read(syncEngineProvider);
  } catch (const SyncUnavailable&) {
    return nullptr;
  }
}

// An empty result means either that sync is not available or that the status has no value yet. The
// model reads both as the idle phase.
std::optional<SyncStatus> statusOf(ProviderContainer& c) {
  if (!c.read(syncAvailableProvider)) return std::nullopt;
  const auto value = c.read(syncStatusProvider);
  if (const auto* s = value.valueOrNull()) return *s;
  return std::nullopt;
}

}  // namespace

// ---- badge

SyncBadge::SyncBadge(ProviderContainer& container, QWidget* parent)
    : QToolButton(parent), container_(container) {
  setObjectName(QStringLiteral("sync-badge"));
  setAutoRaise(true);
  connect(this, &QToolButton::clicked, this, [this] { onTap(); });
  // Every watched provider leads to the same full refresh, so the order in which their changes
  // arrive does not matter. The subscriptions are kept in members because the callback uses this.
  auto follow = [this](Subscription& watch, const auto& provider) {
    watch = container_.listen(provider, [this] { refresh(); });
  };
  follow(availableWatch_, syncAvailableProvider);
  follow(statusWatch_, syncStatusProvider);
  follow(pendingWatch_, pendingProvider);
  follow(rejectionsWatch_, rejectionsProvider);
  // state_.text is stored already translated, and a tap shows it again, so a language change has
  // to compute the whole state anew and not just the tooltip.
  relabelOnLanguageChange(this, [this](const AppLocalizations&) { refresh(); });
}

void SyncBadge::refresh() {
  const bool available = container_.read(syncAvailableProvider);
  setVisible(available);
  // Without sync the other providers are not read, and state_ keeps what it last held behind the
  // hidden button.
  if (!available) return;
  const auto pending = container_.read(pendingProvider);
  const auto rejections = container_.read(rejectionsProvider);
  const auto* waiting = pending.valueOrNull();
  const auto* refused = rejections.valueOrNull();
  // A provider without a value counts as nothing to report: a missing waiting count goes in as
  // nullopt and a missing refusal list as 0. With 3 changes waiting, no refusal list yet and an
  // idle engine, the badge shows the upload icon and pendingChanges(3).
  state_ = SyncBadgeModel::state(TextScope::of(this), statusOf(container_),
                                 waiting ? std::optional(*waiting) : std::nullopt,
                                 refused ? refused->size() : 0);
  setIcon(badgeIcon(this, state_.icon));
  setToolTip(q(state_.text));
  // Written on each pass, with an empty string for the other icons, so the property does not keep
  // "error" once the refusals are gone.
  setProperty("tone",
              state_.icon == SyncBadgeIcon::needsAttention ? QStringLiteral("error") : QString());
}

// Acts on the state last shown, not on a fresh read, so the tap answers what the person saw. The
// model calls either the first callback alone or the second and then the third.
void SyncBadge::onTap() {
  SyncBadgeModel::tap(state_,
                      {[this] { showNeedsAttention(this, container_); },
                       [this](const std::string& text) { showMessage(this, q(text)); },
                       [this] {
                         if (syncNow_) {
                           syncNow_();
                           return;
                         }
                         auto engine = engineOf(container_);
                         // The message has already been shown by now; without an engine the tap
                         // ends there.
                         if (!engine) return;
                         // The job holds its own shared_ptr, so the engine outlives the badge if
                         // need be. The future from syncNow is not waited for here, unlike in
                         // RefreshButton::press; progress comes back through the watched status.
                         container_.read(backgroundRunnerProvider)->runInBackground([engine] {
                           engine->syncNow();
                         });
                       }});
}

// ---- refresh button

RefreshButton::RefreshButton(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("refresh"));
  button_->setAutoRaise(true);
  button_->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh"),
                                    style()->standardIcon(QStyle::SP_BrowserReload)));
  row->addWidget(button_);
  spinner_ = new Spinner(this);
  spinner_->setFixedSize(20, 20);
  spinner_->hide();
  row->addWidget(spinner_);
  connect(button_, &QToolButton::clicked, this, [this] { press(); });
  relabelOnLanguageChange(
      this, [this](const AppLocalizations& texts) { button_->setToolTip(q(texts.refresh())); });
}

// The button and the spinner share one row and swap places, so exactly one of them is meant to
// show. busy_ is the flag that press() tests.
void RefreshButton::setBusy(bool busy) {
  busy_ = busy;
  button_->setDisabled(busy);
  button_->setVisible(!busy);
  spinner_->setVisible(busy);
}

void RefreshButton::press() {
  // press() is public, so disabling the button is not enough to stop a second run; this test is.
  if (busy_) return;
  setBusy(true);
  // Both are fetched here, on the UI thread, so that the job works with its own copies and does
  // not touch the container. Either may be null, and the job then skips that half.
  auto engine = engineOf(container_);
  auto service = container_.notifier(sessionProvider).service();
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [engine, service] {
            // The sync is started first and waited for last, so the rights refresh overlaps it.
            // get() also rethrows a failure of the sync, which makes the whole job fail. Without
            // an engine the future stays invalid, and calling get() on it would be undefined,
            // hence the valid() test.
            std::shared_future<void> sync;
            if (engine) sync = engine->syncNow();
            if (service) service->refreshRights();
            if (sync.valid()) sync.get();
          },
          [this](BackgroundResult<void>& result) {
            // Comes before the failure check, otherwise a failed refresh would leave the spinner
            // running and the button disabled.
            setBusy(false);
            if (!result.ok()) return;  // left unread: the error sink reports it
            // The status is read again after the sync, because a sync can end offline or in the
            // error phase without throwing; the message then tells that outcome.
            showMessage(
                this, q(SyncBadgeModel::refreshMessage(TextScope::of(this), statusOf(container_))));
          },
          this);
}

// ---- needs-attention dialog

NeedsAttentionDialog::NeedsAttentionDialog(ProviderContainer& container,
                                           NeedsAttentionServices services, QWidget* parent)
    : QDialog(parent), container_(container), services_(std::move(services)), context_(parent) {
  setObjectName(QStringLiteral("needs-attention"));
  // The parent's texts are used when there is one. The title, hint and Close label are set once
  // here, while rebuild() looks the texts up again for the rows.
  const auto& texts = TextScope::of(parent ? static_cast<QObject*>(parent) : this);
  setWindowTitle(q(texts.notSavedOnline()));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(q(texts.notSavedOnline()), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  auto* hint = new QLabel(q(texts.notSavedOnlineHint()), this);
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("font-size: 12px;"));
  column->addWidget(hint);
  column->addSpacing(8);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  rows_ = new QWidget(scroll);
  list_ = new QVBoxLayout(rows_);
  list_->setContentsMargins(0, 0, 0, 0);
  // The kept rows get a column of their own, so KeptWidgets arranges a layout that holds nothing
  // else. The empty state goes into a sibling layout below it, and the stretch after both keeps
  // the content at the top.
  auto* kept = new QWidget(rows_);
  auto* keptColumn = new QVBoxLayout(kept);
  keptColumn->setContentsMargins(0, 0, 0, 0);
  kept_ = std::make_unique<KeptWidgets<Row>>(keptColumn);
  list_->addWidget(kept);
  empty_ = new QVBoxLayout();
  list_->addLayout(empty_);
  list_->addStretch(1);
  scroll->setWidget(rows_);
  scroll->setMinimumWidth(520);
  column->addWidget(scroll, 1);
  auto* buttons = new QDialogButtonBox(this);
  auto* close = buttons->addButton(q(texts.close()), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("needs-attention-close"));
  close->setProperty("variant", QStringLiteral("text"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
  resize(560, 420);

  // This and the first rebuild() have to come last: rebuild() uses kept_, empty_ and rows_, which
  // the lines above create.
  rejectionsWatch_ = container_.listen(rejectionsProvider, [this] { rebuild(); });
  rebuild();
}

// One refused change in the dialog: its title, reason and, when it cannot be sent again,
// why; its buttons come and go with what the row offers. Kept by its operation while the
// refusal stays, so a live change of the list leaves the focus on its buttons.
class NeedsAttentionDialog::Row : public QWidget {
 public:
  // Builds only the parts that every row has. The line starts as icon at index 0 and words at
  // index 1, and setRow() adds the buttons after them.
  Row(NeedsAttentionDialog* dialog, const std::string& opId, QWidget* parent)
      : QWidget(parent), dialog_(dialog), opId_(opId) {
    setObjectName(q("rejection-" + opId));
    line_ = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(badgeIcon(this, SyncBadgeIcon::needsAttention).pixmap(24, 24));
    line_->addWidget(icon);
    auto* words = new QVBoxLayout();
    title_ = new QLabel(this);
    reason_ = new QLabel(this);
    reason_->setWordWrap(true);
    cannot_ = new QLabel(this);
    cannot_->setWordWrap(true);
    for (QLabel* l : {title_, reason_, cannot_}) words->addWidget(l);
    line_->addLayout(words, 1);
  }

  // Runs on every rebuild for new and kept rows alike, so it sets each text again and brings each
  // button in line with the row. The button labels are set outside the factories for the same
  // reason: a button that stays gets its text too.
  void setRow(const AppLocalizations& texts, const NeedsAttentionModel::Row& row) {
    title_->setText(q(row.title));
    reason_->setText(q(row.reason));
    cannot_->setText(q(row.cannotRetry));
    // A hidden label takes no room in the column, so rows that can be sent again show no gap under
    // the reason.
    cannot_->setVisible(!row.cannotRetry.empty());
    keepPart(give_, row.renumber, [this] {
      auto* give = new QPushButton(this);
      give->setObjectName(q("renumber-" + opId_));
      // The slot captures the dialog and a copy of the id, not the row, because the row may be
      // gone before the action is over. With the dialog as receiver, the connection also ends with
      // it.
      connect(give, &QPushButton::clicked, dialog_,
              [dialog = dialog_, id = opId_] { dialog->renumber(id); });
      // Index 2 is right after the icon and the words, so this button comes before the others even
      // when it is added later: icon, words, retry becomes icon, words, renumber, retry.
      line_->insertWidget(2, give);
      return give;
    });
    if (give_) give_->setText(q(texts.giveNewNumber()));
    keepPart(again_, row.retry, [this] {
      auto* again = new QPushButton(this);
      again->setObjectName(q("retry-" + opId_));
      again->setProperty("variant", QStringLiteral("outlined"));
      connect(again, &QPushButton::clicked, dialog_,
              [dialog = dialog_, id = opId_] { dialog->retry(id); });
      // Appending is enough here, since NeedsAttentionModel::rows does not offer retry and dismiss
      // on the same row.
      line_->addWidget(again);
      return again;
    });
    if (again_) again_->setText(q(texts.retry()));
    keepPart(dismiss_, row.dismiss, [this] {
      auto* dismiss = new QPushButton(this);
      dismiss->setObjectName(q("dismiss-" + opId_));
      dismiss->setProperty("variant", QStringLiteral("text"));
      connect(dismiss, &QPushButton::clicked, dialog_,
              [dialog = dialog_, id = opId_] { dialog->dismiss(id); });
      line_->addWidget(dismiss);
      return dismiss;
    });
    if (dismiss_) dismiss_->setText(q(texts.dismiss()));
  }

 private:
  // Not owned. The row sits inside the dialog's widget tree, so the dialog outlives it.
  NeedsAttentionDialog* dialog_;
  std::string opId_;
  QHBoxLayout* line_;
  QLabel* title_;
  QLabel* reason_;
  QLabel* cannot_;
  // The three buttons are null while the row does not offer them, so test them before use.
  QPushButton* give_ = nullptr;
  QPushButton* again_ = nullptr;
  QPushButton* dismiss_ = nullptr;
};

// Defined here because destroying kept_ needs the full types of KeptWidgets and Row, and the
// header only declares them.
NeedsAttentionDialog::~NeedsAttentionDialog() = default;

void NeedsAttentionDialog::rebuild() {
  // takeAt hands over the layout item but not its widget, so the item is deleted here and the
  // widget is retired separately. Clearing first on each pass keeps a second empty state from
  // piling up under the first.
  while (QLayoutItem* item = empty_->takeAt(0)) {
    retireLater(item->widget());
    delete item;
  }
  // context_ turns null when the window it points to is destroyed; the dialog's own texts then
  // serve.
  const auto& texts = TextScope::of(context_ ? static_cast<QObject*>(context_.data()) : this);
  const auto value = container_.read(rejectionsProvider);
  const auto* rejections = value.valueOrNull();
  std::vector<NeedsAttentionModel::Row> rows;
  if (rejections) {
    // The lambda takes a copy of the pointer, and without a repository it answers false, so no row
    // offers a new number.
    auto repository = services_.repository;
    rows = NeedsAttentionModel::rows(texts, *rejections, [repository](const auto& r) {
      return repository && repository->canRenumber(r);
    });
  }
  // The keys are in the order of rows, and the loop below pairs shown[i] with rows[i]. Keep the
  // two lists in step: filtering or sorting one alone would put texts and buttons on the wrong
  // operation.
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(row.opId);
  const auto shown =
      kept_->show(keys, [this](const std::string& opId) { return new Row(this, opId, rows_); });
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->setRow(texts, rows[i]);
  if (rows.empty()) {
    empty_->addWidget(
        new EmptyState(q(texts.synced()), badgeIcon(this, SyncBadgeIcon::done), nullptr, rows_));
  }
}

void NeedsAttentionDialog::retry(std::string opId) {
  auto engine = services_.engine;
  auto queries = services_.queries;
  if (!engine || !queries) return;
  // The completion uses this guarded pointer and not the dialog, so it can still report after the
  // dialog is gone, and stays silent once the window itself is gone.
  QPointer<QWidget> context = context_;
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [engine, queries, opId] {
            // The refusals are read after retry() returns and in the same job, so the answer
            // reflects this attempt and not the list the dialog was showing.
            engine->retry(opId);
            return NeedsAttentionModel::stillRefused(queries->rejections().now(), opId);
          },
          [context](BackgroundResult<bool>& result) {
            if (!context) return;
            const bool still = result.value();
            showMessage(context,
                        q(NeedsAttentionModel::retryMessage(TextScope::of(context), still)));
          });
}

// Shows no message of its own. The row leaves when rejectionsProvider changes and the watch runs
// rebuild().
void NeedsAttentionDialog::dismiss(std::string opId) {
  auto engine = services_.engine;
  if (!engine) return;
  container_.read(backgroundRunnerProvider)
      ->runInBackground([engine, opId] { engine->dismiss(opId); }, [](BackgroundResult<void>&) {});
}

void NeedsAttentionDialog::renumber(std::string opId) {
  auto engine = services_.engine;
  auto queries = services_.queries;
  auto repository = services_.repository;
  // All three are needed: the repository gives the number, the engine sends the changes again and
  // the queries tell whether the refusal remains.
  if (!engine || !queries || !repository) return;
  const auto value = container_.read(rejectionsProvider);
  // A copy, because the completion needs the refusal for the document's route, and by then the
  // live list may no longer hold it.
  std::optional<SyncRejection> rejection;
  if (const auto* list = value.valueOrNull()) {
    for (const auto& r : *list)
      if (r.opId == opId) rejection = r;
  }
  if (!rejection) return;
  // A second tap while the first renumbering runs would give the document another number.
  auto mark = pendingOpenOf(*this, "renumber").begin();
  // The key is the same for every row, so a renumbering under way also holds off the other rows of
  // this dialog. The completion captures the mark, which keeps it alive until that callback is
  // done with.
  if (!mark) return;
  NeedsAttentionModel::RenumberCalls calls{
      [repository](const std::string& id) { return repository->renumberRefused(id); },
      [engine](const std::vector<std::string>& ids) { engine->retryAll(ids); },
      [queries] { return queries->rejections().now(); }};
  QPointer<QWidget> context = context_;
  QPointer<NeedsAttentionDialog> self(this);
  container_.read(backgroundRunnerProvider)
      ->runInBackground([calls, opId] { return NeedsAttentionModel::renumber(calls, opId); },
                        [context, self, mark, refused = *rejection](
                            BackgroundResult<NeedsAttentionModel::RenumberOutcome>& result) {
                          const auto& outcome = result.value();
                          // No number was given in this case, so there is nothing to show in the
                          // second dialog.
                          if (outcome.needsInternet) {
                            if (context) {
                              showMessage(context, q(TextScope::of(context).sharedNeedsInternet()));
                            }
                            return;
                          }
                          // A closed dialog can exist a little longer before it is deleted, so a
                          // live pointer is not enough; it must also be visible.
                          if (self && self->isVisible()) self->showNewNumber(refused, outcome);
                        });
}

void NeedsAttentionDialog::showNewNumber(const SyncRejection& rejection,
                                         const NeedsAttentionModel::RenumberOutcome& outcome) {
  const auto& texts = TextScope::of(context_ ? static_cast<QObject*>(context_.data()) : this);
  auto* box = new QDialog(this);
  box->setObjectName(QStringLiteral("new-number-given"));
  // Closing deletes the box, and newNumber_ is a QPointer, so newNumberDialog() then returns null
  // without further work.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(q(texts.newNumberGiven()));
  auto* column = new QVBoxLayout(box);
  auto* title = new QLabel(q(texts.newNumberGiven()), box);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  auto* body = new QLabel(q(NeedsAttentionModel::newNumberText(texts, outcome)), box);
  body->setObjectName(QStringLiteral("new-number-body"));
  body->setWordWrap(true);
  column->addWidget(body);
  auto* buttons = new QDialogButtonBox(box);
  auto* close = buttons->addButton(q(texts.close()), QDialogButtonBox::RejectRole);
  close->setProperty("variant", QStringLiteral("text"));
  auto* open = buttons->addButton(q(texts.openDocument()), QDialogButtonBox::AcceptRole);
  open->setObjectName(QStringLiteral("renumber-open"));
  connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
  // Worked out now and captured by value, since rejection is a reference that need not outlive
  // this call.
  const std::string path = NeedsAttentionModel::documentRoute(rejection);
  connect(box, &QDialog::accepted, this, [this, path] {
    if (!isVisible()) return;
    // Copied before accept(), because closing may lead to the dialog's deletion. The dialog closes
    // first so that the new page does not open beneath a modal window.
    auto push = services_.pushPage;
    accept();
    if (push) push(path);
  });
  newNumber_ = box;
  box->open();
}

NeedsAttentionDialog* showNeedsAttention(QWidget* context, ProviderContainer& container) {
  NeedsAttentionServices services;
  services.engine = engineOf(container);
  services.repository = container.read(repositoryProvider);
  services.queries = container.read(queriesProvider);
  // The callback keeps a plain pointer, so the container must outlive the dialog. The router is
  // read when a page is pushed, not now.
  ProviderContainer* c = &container;
  services.pushPage = [c](const std::string& path) { c->read(routerProvider)->push(path); };
  auto* dialog = new NeedsAttentionDialog(container, std::move(services), context);
  // The returned pointer is good only until the dialog closes; a caller that keeps it longer needs
  // a QPointer.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace morvane
