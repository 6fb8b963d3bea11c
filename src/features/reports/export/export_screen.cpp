// The export runs on a background thread and counts its documents on a progress that the
// page's band reads; the band's Cancel, or the page closing, sets its cancel flag, which
// stops the export at the next document. The finished ZIP is copied to the chosen name off
// the UI thread too, and a cancel then leaves nothing there.
#include "features/reports/export/export_screen.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/business/list_scope.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/work_progress_strip.h"
#include "features/reports/report_dates.h"
#include "features/sharing/share/save_as.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QDate dayOf(const std::string& text) { return QDate::fromString(q(text), "yyyy-MM-dd"); }

// Asked when the form is built and again at the start of an export, so the answer at the time of
// the press counts too.
bool mayExport(ProviderContainer& container) {
  const auto rights = container.read(rightsProvider);
  return std::find(rights.begin(), rights.end(), "reports") != rights.end();
}

}  // namespace

ExportScreen::ExportScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), model_(dayOf(businessToday(container))) {
  setObjectName("ExportScreen");
  const auto& t = TextScope::ofOrEnglish(this);
  auto* outer = new QVBoxLayout(this);
  // Without the right the constructor ends here and dates_, everything_, go_ and working_ stay
  // null. showState() tests dates_ for that case, and startExport() returns before it touches
  // them.
  if (!mayExport(container_)) {
    auto* locked =
        new EmptyState(q(t.notAllowed()), QIcon::fromTheme("system-lock-screen"), nullptr, this);
    locked->setObjectName("export-locked");
    outer->addWidget(locked, 1);
    return;
  }

  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  auto* title = new QLabel(q(t.exportTitle()), page);
  title->setProperty("role", "headline");
  column->addWidget(title);
  auto* intro = new QLabel(q(t.exportIntro()), page);
  intro->setWordWrap(true);
  column->addWidget(intro);

  dates_ = new QPushButton(page);
  dates_->setObjectName("export-dates");
  connect(dates_, &QPushButton::clicked, this, &ExportScreen::chooseDates);
  column->addWidget(dates_, 0, Qt::AlignLeft);

  everything_ = new QCheckBox(q(t.exportEverything()), page);
  everything_->setObjectName("export-everything");
  connect(everything_, &QCheckBox::toggled, this, [this](bool on) { model_.setEverything(on); });
  column->addWidget(everything_);
  auto* hint = new QLabel(q(t.exportEverythingHint()), page);
  hint->setWordWrap(true);
  hint->setProperty("role", "hint");
  column->addWidget(hint);

  go_ = new QPushButton(q(t.exportButton()), page);
  go_->setObjectName("export-go");
  connect(go_, &QPushButton::clicked, this, &ExportScreen::startExport);
  column->addWidget(go_, 0, Qt::AlignLeft);

  // An empty holder under the button: showBand() puts the strip into its layout, and showState()
  // makes it visible while a run is on.
  working_ = new QWidget(page);
  auto* workingColumn = new QVBoxLayout(working_);
  workingColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(working_);
  column->addStretch(1);

  outer->addWidget(new Narrow(page, 640, this), 1);
  showState();
}

ExportScreen::~ExportScreen() {
  // A running export stops at its next document and removes its own file.
  model_.cancel();
}

// Brings the controls in line with the model. The request is copied when the export starts, so the
// period and the switch are locked during a run: a later change would not reach it. Setting the
// box to the model's own value is harmless, since toggled then writes the same value back.
void ExportScreen::showState() {
  if (dates_ == nullptr) return;
  const auto& t = TextScope::ofOrEnglish(this);
  const bool running = model_.running();
  dates_->setText(model_.dateText(q(t.localeCode())));
  dates_->setEnabled(!running);
  everything_->setChecked(model_.everything());
  everything_->setEnabled(!running);
  go_->setVisible(!running);
  working_->setVisible(running);
}

void ExportScreen::chooseDates() {
  if (model_.running()) return;
  const QDate first = dayOf(ReportDates::first());
  const QDate last = dayOf(ReportDates::last(businessToday(container_)));
  // The picker can answer after the page is gone, so its callback holds a guarded pointer and not
  // this. An answer without a range leaves the period as it was.
  QPointer<ExportScreen> self(this);
  showDateRangePicker(this, first, last, DayRange{model_.from(), model_.to()},
                      [self](std::optional<DayRange> chosen) {
                        if (!self || !chosen) return;
                        self->model_.setRange(chosen->start, chosen->end);
                        self->showState();
                      });
}

void ExportScreen::cancelExport() { model_.cancel(); }

// Works in two stages that look like one run to the user: the ZIP is built in a temporary folder
// in the background, then the callback offers it for saving and a second job copies it. running()
// stays true through both, so another press meanwhile does nothing.
void ExportScreen::startExport() {
  if (model_.running() || !mayExport(container_)) return;
  const std::shared_ptr<AppDatabase> db = container_.read(databaseProvider);
  if (!db) return;
  folder_ = std::make_shared<QTemporaryDir>();
  // Checked before model_.start(), so a failure here leaves the model idle and the form usable.
  if (!folder_->isValid()) {
    folder_.reset();
    return showError(this, MorvaneError("export_folder", "No temporary folder for the export."));
  }
  const QString zipPath = QDir(folder_->path()).filePath("export.zip");
  // The work has to exist before showState(), which reads running() to lock the form, and before
  // the request is taken below.
  showBand(model_.start());
  showState();

  // Taken after start(), so that its callbacks belong to this run. Taken earlier it would carry
  // the default ones, and neither Cancel nor the count would work.
  ExportRequest request = model_.request();
  // The model leaves the sight at its default, so it is filled in here, before the job copies the
  // request.
  request.sight = container_.read(billSightProvider);
  const std::string target = zipPath.toStdString();
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          // A cancel is an answer, not a failure: it never reaches the error log.
          [db, request, target, folder = folder_] {
            try {
              buildExport(*db, request, target);
              // True stands for a finished ZIP and false for a cancelled run. Other exceptions are
              // not caught here and come back as a failed result.
              return true;
            } catch (const ExportCancelled&) {
              return false;
            }
          },
          [this, zipPath](BackgroundResult<bool>& result) {
            // The page goes back to idle before the message appears, so the form can be used again
            // at once.
            if (!result.ok()) {
              finishExport();
              return showError(this, result.error());
            }
            if (!result.value()) return finishExport();
            const auto business = container_.read(activeBusinessProvider);
            const std::shared_ptr<PreferencesStore> preferences =
                container_.read(preferencesStoreProvider);
            QPointer<ExportScreen> page(this);
            // A cancel during the further sheets came too late to stop the export, which is
            // offered all the same: the copy to the chosen name has a cancel flag of its own.
            const std::shared_ptr<WorkProgress> built = model_.work();
            // start() replaces the model's work, which is why the old one is kept in built first.
            // From here cancel() reaches the copy. The counts are carried over, so a band that
            // ended at 12 of 12 stays there during the copy and does not fall back to 0 of 0.
            const std::shared_ptr<WorkProgress> copying = model_.start();
            copying->set(built->done(), built->total());
            showBand(copying);
            // Held weakly so that the offload does not prolong the runner's life; it takes a
            // strong hold just for handing over the copy.
            const std::weak_ptr<BackgroundRunner> runner =
                container_.read(backgroundRunnerProvider);
            // The copy is bound to the page: one closed meanwhile hears nothing, and its
            // band going cancels the copy.
            const WorkOffload offload = [runner, page, folder = folder_](
                                            std::function<void()> copy,
                                            std::function<void(std::exception_ptr)> ended) {
              const std::shared_ptr<BackgroundRunner> live = runner.lock();
              if (!live) return;
              // The folder stays until the copy is done with it.
              live->runInBackground([copy = std::move(copy), folder] { copy(); },
                                    [ended](BackgroundResult<void>& copied) {
                                      // A null exception pointer tells the save code that the copy
                                      // went well.
                                      ended(copied.ok() ? nullptr : copied.error());
                                    },
                                    page.data());
            };
            saveFileAs(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                       TextScope::ofOrEnglish(this), zipPath,
                       model_.fileName(business ? business->name : std::string()), offload, copying,
                       [page](bool, std::exception_ptr error) {
                         // The first argument is ignored: whatever came of the save, the run is
                         // over and the page returns to idle. With the page gone there is nothing
                         // left to update.
                         if (!page) return;
                         page->finishExport();
                         if (error) showError(page, error);
                       });
          },
          this);
}

void ExportScreen::showBand(std::shared_ptr<WorkProgress> work) {
  // Removes the band of the stage before, so that there is one at a time. The guarded pointer is
  // null when there is none or when it went with its parent, and deleting null does nothing.
  delete strip_.data();
  WorkProgressStrip::Look look;
  look.keys = "export";
  look.showAfterMs = 0;
  look.textBelow = true;
  look.text = [](const AppLocalizations& t, const WorkProgress& counted) {
    return t.exportWorking(static_cast<std::int64_t>(counted.done()),
                           static_cast<std::int64_t>(counted.total()));
  };
  // The strip is a child of working_, which deletes it with the page if finishExport() has not
  // done so before.
  strip_ = new WorkProgressStrip(std::move(work), std::move(look), working_);
  working_->layout()->addWidget(strip_);
}

// Ends a run however it went. showState() comes last because running() turns false only with
// finish(). Resetting folder_ gives up the page's own hold; the directory goes when the last job
// holding it has let go.
void ExportScreen::finishExport() {
  delete strip_.data();
  model_.finish();
  folder_.reset();
  showState();
}

}  // namespace morvane
