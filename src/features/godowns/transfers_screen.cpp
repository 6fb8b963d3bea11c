/*
 * Shows the recorded stock transfers as a list and lets the user open one, make its slip or cancel
 * it. Four listeners on the transfers, the godowns and the two rights values all lead to showList,
 * which redraws from what the providers hold. A click on a row loads the details in the background
 * and then opens a dialog, and the action chosen there runs once that dialog has closed. Reads and
 * writes of the business data run as background jobs whose errors come back to the page as
 * messages.
 */
#include "features/godowns/transfers_screen.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "core/errors/morvane_error.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/pending_open.h"
#include "features/godowns/godown_page_parts.h"
#include "features/godowns/godowns.h"
#include "features/sharing/share/save_or_share.h"

namespace morvane {

const StreamProvider<std::vector<TransferSummary>> transferListProvider =
    liveStream<std::vector<TransferSummary>>("transferListProvider",
                                             [](Ref&, const Queries& q) { return q.transfers(); });

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The list's icons by number.
constexpr int kMovingIcon = 0;
constexpr int kCancelledIcon = 1;

QIcon movingIcon(const QWidget* w) {
  return QIcon::fromTheme(QStringLiteral("view-refresh"),
                          w->style()->standardIcon(QStyle::SP_BrowserReload));
}

// Gives an empty list while there is no value. Place names in titles are then empty, which is why
// showList waits for the godowns before it builds rows.
std::vector<Godown> allGodowns(ProviderContainer& c) {
  const auto value = c.read(allGodownsProvider);
  return value.valueOrNull() ? *value.valueOrNull() : std::vector<Godown>{};
}

}  // namespace

TransfersScreen::TransfersScreen(ProviderContainer& container, Open open, QWidget* parent)
    : QWidget(parent), container_(container), open_(std::move(open)) {
  setObjectName(QStringLiteral("transfers-screen"));
  ensureBuilt();
}

// A page made without a text scope around it is built here, once it is placed under a parent that
// has one.
bool TransfersScreen::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

void TransfersScreen::ensureBuilt() {
  // Runs its body once. Before that the widgets do not exist and no listener is set, so showList
  // cannot be reached too early.
  if (built_ || !TextScope::find(this)) return;
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  auto* godowns = godownTextButton(this, "open-godowns", q(t.manageGodowns()));
  godownTopBar(this, page, q(t.transfersTitle()))->addWidget(godowns);
  column_ = godownPageColumn(this, page);
  // A place of its own above the list for the spinner, the error or the empty view. They can be
  // swapped there without touching the list, which is hidden meanwhile.
  stateColumn_ = new QVBoxLayout();
  stateColumn_->setContentsMargins(0, 0, 0, 0);
  column_->addLayout(stateColumn_);
  list_ = new FaceList(column_->parentWidget());
  list_->setObjectName(QStringLiteral("transfers-list"));
  // The order must match the icon numbers: position 0 is kMovingIcon and position 1 is
  // kCancelledIcon. showList passes only those numbers.
  list_->setIcons({movingIcon(this), style()->standardIcon(QStyle::SP_DialogCancelButton)});
  // The rows carry only a key, so the transfer is looked up in shown_ by the key that showList
  // built, such as "transfer-TRF-A-0001". A key no longer in shown_ opens nothing.
  connect(list_, &FaceList::opened, this, [this](const std::string& key) {
    for (const auto& summary : shown_)
      if ("transfer-" + summary.transfer.number == key) return showTransfer(summary.transfer);
  });
  column_->addWidget(list_);
  column_->addSpacing(72);  // room for the floating button
  newTransfer_ = new QPushButton(movingIcon(this), q(t.transferNew()), this);
  newTransfer_->setObjectName(QStringLiteral("transfer-new"));
  newTransfer_->setProperty("variant", QStringLiteral("fab"));
  page->addWidget(newTransfer_, 0, Qt::AlignRight | Qt::AlignBottom);

  connect(godowns, &QPushButton::clicked, this, [this] {
    if (open_) open_("/settings/godowns");
  });
  connect(newTransfer_, &QPushButton::clicked, this, [this] {
    if (open_) open_("/transfers/new");
  });
  // One refresh serves all four sources: the godowns give the names in the titles, and the rights
  // decide whether the button for a new transfer shows.
  auto refresh = [this] { showList(); };
  watches_.push_back(container_.listen(transferListProvider, refresh));
  watches_.push_back(container_.listen(allGodownsProvider, refresh));
  watches_.push_back(container_.listen(editRightsProvider, refresh));
  watches_.push_back(container_.listen(canWriteProvider, refresh));
  showList();
}

// Works out the whole view from the providers on each call, so it may run at any time and in any
// order of arrival.
void TransfersScreen::showList() {
  const auto& t = TextScope::of(this);
  newTransfer_->setVisible(TransferListModel::canChangeStock(container_.read(editRightsProvider),
                                                             container_.read(canWriteProvider)));
  const auto list = container_.read(transferListProvider);
  const auto godownsValue = container_.read(allGodownsProvider);
  // The order of the tests matters: value() is reached only when the list has neither failed nor
  // is still loading. The godowns must have finished loading too, since each title names two of
  // them.
  const bool listed =
      !list.hasError() && !list.isLoading() && !godownsValue.isLoading() && !list.value().empty();
  // Kept in step with the faces set below, because the click handler searches it. Without a list
  // it is emptied, so no old transfer can be opened.
  shown_ = listed ? list.value() : std::vector<TransferSummary>{};
  std::vector<RowFace> faces;
  if (listed) {
    const auto godowns = allGodowns(container_);
    for (const auto& summary : shown_) {
      RowFace face;
      face.key = "transfer-" + summary.transfer.number;
      face.icon = summary.transfer.status == "cancelled" ? kCancelledIcon : kMovingIcon;
      face.title = q(TransferListModel::title(t, summary.transfer, godowns));
      face.lines = {q(TransferListModel::subtitle(t, summary))};
      face.card = true;
      faces.push_back(std::move(face));
    }
  }
  list_->setFaces(std::move(faces));
  list_->setVisible(listed);

  // The spinner, the empty view or the error stand where the list would; each is made
  // when it is first wanted and stays while it says the same.
  QString state;
  // The text in state names what stands in place of the list, with an error before loading and
  // loading before empty. With rows to show it stays empty, and part below stays null.
  if (list.hasError()) {
    state = QStringLiteral("error");
  } else if (list.isLoading() || godownsValue.isLoading()) {
    state = QStringLiteral("loading");
  } else if (!listed) {
    // Without godowns there can be no transfer, so the text speaks of the missing godowns first.
    // The text itself serves as the state: when the first godown is added, it differs from the old
    // one and the view is replaced.
    state = q(allGodowns(container_).empty() ? t.transferNoGodowns() : t.transferNone());
  }
  // Listeners fire often, and without this return each one would replace the spinner or view with
  // a new copy of the same.
  if (state == shownState_) return;
  shownState_ = state;
  QWidget* part = nullptr;
  // These branches follow the same order as those that chose state, and the two have to be changed
  // together.
  if (list.hasError()) {
    part = new ErrorView(list.error(), {}, nullptr);
  } else if (list.isLoading() || godownsValue.isLoading()) {
    part = new Spinner(nullptr);
  } else if (!listed) {
    auto* empty = new EmptyState(state, movingIcon(this), nullptr, nullptr);
    empty->setObjectName(QStringLiteral("transfers-empty"));
    part = empty;
  }
  replaceGodownPart(state_, part, stateColumn_);
}

void TransfersScreen::showTransfer(const StockTransfer& transfer) {
  // Without a mark nothing is opened. The result handler holds a copy of the mark, which therefore
  // lasts past the end of this method, until the handler itself is gone.
  auto mark = pendingOpenOf(*this, "transfer-details").begin();
  if (!mark) return;
  try {
    // The job shares ownership of the database and has its own copy of the transfer. The database
    // stays open for it, and a list redraw that replaces shown_ does not affect it.
    std::shared_ptr<AppDatabase> db = container_.read(databaseProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([db, transfer] { return TransferListModel::load(*db, transfer); },
                          [this, mark](BackgroundResult<TransferDetails>& result) {
                            if (!result.ok()) {
                              showError(this, result.error());
                              return;
                            }
                            showDetails(result.value());
                          },
                          this);
  } catch (...) {
    // Catches what fails before the job starts, such as reading the database provider. Errors
    // inside the job come through the result instead.
    showError(this, std::current_exception());
  }
}

void TransfersScreen::showDetails(const TransferDetails& details) {
  const auto& t = TextScope::of(this);
  const auto godowns = allGodowns(container_);
  // Decided once, when the dialog opens: the cancel button is present or absent for as long as the
  // dialog stands.
  const bool cancellable = TransferListModel::canCancel(
      container_.read(editRightsProvider), container_.read(canWriteProvider), details.transfer);
  auto* dialog = new QDialog(this);
  // The dialog deletes itself when it closes, so what has to outlast it is kept outside it, in
  // choice and in the copied details.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("transfer-details"));
  dialog->setMinimumWidth(480);
  const QString title = q(TransferListModel::title(t, details.transfer, godowns));
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(title, dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  for (const auto& line : TransferListModel::shownLines(details)) {
    auto* row = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->addWidget(new QLabel(q(line.name), dialog));
    if (!line.detail.empty()) {
      auto* detail = new QLabel(q(line.detail), dialog);
      detail->setProperty("textStyle", QStringLiteral("bodySmall"));
      texts->addWidget(detail);
    }
    row->addLayout(texts, 1);
    row->addWidget(new QLabel(q(line.quantity), dialog));
    column->addLayout(row);
  }
  if (details.transfer.note && !details.transfer.note->empty())
    column->addWidget(new QLabel(q(*details.transfer.note), dialog));

  enum Choice { none, slip, cancel };
  // Shared because open() below returns at once: the buttons and the finished handler still need
  // the value after this method has ended.
  auto choice = std::make_shared<Choice>(none);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  if (cancellable) {
    auto* cancelButton =
        dialogButton(dialog, QStringLiteral("transfer-cancel"), q(t.transferCancel()), "text");
    connect(cancelButton, &QPushButton::clicked, dialog, [dialog, choice] {
      *choice = cancel;
      dialog->accept();
    });
    buttons->addWidget(cancelButton);
  }
  auto* slipButton =
      dialogButton(dialog, QStringLiteral("transfer-slip"), q(t.transferSlip()), "text");
  connect(slipButton, &QPushButton::clicked, dialog, [dialog, choice] {
    *choice = slip;
    dialog->accept();
  });
  buttons->addWidget(slipButton);
  auto* done = dialogButton(dialog, QStringLiteral("transfer-done"), q(t.done()), "text");
  // Leaves the choice at none, as does closing the dialog by Escape, so the finished handler then
  // does nothing.
  connect(done, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(done);
  column->addLayout(buttons);
  // The chosen action waits for finished, so the next dialog does not open on top of this one. The
  // details are copied, since the reference passed in does not live that long.
  connect(dialog, &QDialog::finished, this, [this, choice, details] {
    if (*choice == slip) makeSlip(details);
    if (*choice == cancel) askToCancel(details.transfer.id);
  });
  dialog_ = dialog;
  dialog->open();
}

void TransfersScreen::makeSlip(const TransferDetails& details) {
  try {
    const auto business = container_.read(businessProvider);
    // A failed read is thrown on as it is, so the catch below shows its own error rather than the
    // one for a missing row.
    if (business.hasError()) std::rethrow_exception(business.error());
    const auto* row = business.valueOrNull();
    // Two things can be missing: the provider may have no value yet, or it may have a value that
    // holds no row. Both must be ruled out before the double dereference for the PDF.
    if (!row || !*row) throw MorvaneError("no_business", "The business row is not there");
    const auto& t = TextScope::of(this);
    const QByteArray bytes =
        TransferListModel::slip(t, details, allGodowns(container_)).toPdf(**row);
    const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
    dialog_ = saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                          t, bytes, QStringLiteral("application/pdf"),
                          q(TransferListModel::slipFileName(details.transfer)));
  } catch (...) {
    showError(this, std::current_exception());
  }
}

// Reached only through the details dialog, whose cancel button is there only when canCancel
// agreed. Nothing is cancelled until the question is accepted.
void TransfersScreen::askToCancel(const std::string& transferId) {
  const auto& t = TextScope::of(this);
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("transfer-cancel-question"));
  dialog->setWindowTitle(q(t.transferCancel()));
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(q(t.transferCancel()), dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  auto* text = new QLabel(q(t.transferCancelAsk()), dialog);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* no = dialogButton(dialog, QStringLiteral("transfer-cancel-no"), q(t.cancel()), "text");
  auto* yes = dialogButton(dialog, QStringLiteral("transfer-cancel-yes"), q(t.transferCancel()));
  yes->setStyleSheet(QStringLiteral("background-color: palette(bright-text); color: white;"));
  buttons->addWidget(no);
  buttons->addWidget(yes);
  column->addLayout(buttons);
  connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
  // accepted fires only for the yes button; no and Escape reject the dialog and leave the transfer
  // as it is. The id is copied because the caller's details are gone by then.
  connect(dialog, &QDialog::accepted, this, [this, transferId] {
    try {
      std::shared_ptr<BillingRepository> repository = container_.read(repositoryProvider);
      container_.read(backgroundRunnerProvider)
          ->runInBackground([repository, transferId] { repository->cancelTransfer(transferId); },
                            [this](BackgroundResult<void>& result) {
                              // Nothing is redrawn here on success. A changed list reaches the
                              // page through the listener on transferListProvider, which runs
                              // showList.
                              if (!result.ok()) showError(this, result.error());
                            },
                            this);
    } catch (...) {
      // An exception must not leave a slot called by Qt, so failures in reading the repository or
      // starting the job are shown here.
      showError(this, std::current_exception());
    }
  });
  dialog_ = dialog;
  dialog->open();
}

}  // namespace morvane
