// The export runs on a background thread; its progress comes back through queued calls to
// this page, so a closed page hears nothing, and its cancel flag is shared so that closing
// the page stops the export at the next document.
#include "features/reports/export/export_screen.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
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
#include "features/reports/report_dates.h"
#include "features/sharing/share/save_as.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QDate dayOf(const std::string& text) { return QDate::fromString(q(text), "yyyy-MM-dd"); }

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

  working_ = new QWidget(page);
  auto* workingColumn = new QVBoxLayout(working_);
  workingColumn->setContentsMargins(0, 0, 0, 0);
  bar_ = new QProgressBar(working_);
  bar_->setObjectName("export-progress");
  bar_->setTextVisible(false);
  workingColumn->addWidget(bar_);
  auto* row = new QHBoxLayout();
  workingText_ = new QLabel(working_);
  workingText_->setObjectName("export-working");
  row->addWidget(workingText_, 1);
  auto* cancel = new QPushButton(q(t.cancel()), working_);
  cancel->setObjectName("export-cancel");
  connect(cancel, &QPushButton::clicked, this, &ExportScreen::cancelExport);
  row->addWidget(cancel);
  workingColumn->addLayout(row);
  column->addWidget(working_);
  column->addStretch(1);

  outer->addWidget(new Narrow(page, 640, this), 1);
  showState();
}

ExportScreen::~ExportScreen() {
  // A running export stops at its next document and removes its own file.
  model_.cancel();
}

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
  if (!running) return;
  const auto [done, total] = *model_.progress();
  bar_->setRange(0, total);  // 0 to 0 is a bar without an end
  bar_->setValue(done);
  workingText_->setText(q(t.exportWorking(done, total)));
}

void ExportScreen::chooseDates() {
  if (model_.running()) return;
  const QDate first = dayOf(ReportDates::first());
  const QDate last = dayOf(ReportDates::last(businessToday(container_)));
  QPointer<ExportScreen> self(this);
  showDateRangePicker(this, first, last, DayRange{model_.from(), model_.to()},
                      [self](std::optional<DayRange> chosen) {
                        if (!self || !chosen) return;
                        self->model_.setRange(chosen->start, chosen->end);
                        self->showState();
                      });
}

void ExportScreen::cancelExport() { model_.cancel(); }

void ExportScreen::startExport() {
  if (model_.running() || !mayExport(container_)) return;
  const std::shared_ptr<AppDatabase> db = container_.read(databaseProvider);
  if (!db) return;
  folder_ = std::make_shared<QTemporaryDir>();
  if (!folder_->isValid()) {
    folder_.reset();
    return showError(this, MorvaneError("export_folder", "No temporary folder for the export."));
  }
  const QString zipPath = QDir(folder_->path()).filePath("export.zip");
  model_.start();
  showState();

  ExportRequest request = model_.request();
  request.sight = container_.read(billSightProvider);
  const auto cancelled = model_.cancelFlag();
  request.isCancelled = [cancelled] { return cancelled->load(); };
  QPointer<ExportScreen> self(this);
  request.onProgress = [self](int done, int total) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, done, total] {
          if (!self) return;
          self->model_.setProgress(done, total);
          self->showState();
        },
        Qt::QueuedConnection);
  };
  const std::string target = zipPath.toStdString();
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          // A cancel is an answer, not a failure: it never reaches the error log.
          [db, request, target, folder = folder_] {
            try {
              buildExport(*db, request, target);
              return true;
            } catch (const ExportCancelled&) {
              return false;
            }
          },
          [this, zipPath](BackgroundResult<bool>& result) {
            if (!result.ok()) {
              finishExport();
              return showError(this, result.error());
            }
            if (!result.value()) return finishExport();
            const auto business = container_.read(activeBusinessProvider);
            const std::shared_ptr<PreferencesStore> preferences =
                container_.read(preferencesStoreProvider);
            QPointer<ExportScreen> page(this);
            saveFileAs(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                       TextScope::ofOrEnglish(this), zipPath,
                       model_.fileName(business ? business->name : std::string()),
                       [page](bool, std::exception_ptr error) {
                         if (!page) return;
                         page->finishExport();
                         if (error) showError(page, error);
                       });
          },
          this);
}

void ExportScreen::finishExport() {
  model_.finish();
  folder_.reset();
  showState();
}

}  // namespace morvane
