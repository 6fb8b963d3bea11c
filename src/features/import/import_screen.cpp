// The page rebuilds its body from the model after every change; the row list is one list
// widget, so a sheet of thousands of rows stays quick to show. The page scrolls as a whole,
// so every column's drop-down keeps its full height and the row list shows several rows
// however many columns the sheet has.
#include "features/import/import_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/narrow.h"
#include "data/import/sheet_reader.h"
#include "data/repositories/billing_repository.h"
#include "features/import/pick_sheet.h"
#include "features/items/hsn_suggestions.h"
#include "features/sharing/share/save_as.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

// Qt::UserRole already holds the row's name, so the skipped flag takes the role after it.
constexpr int kSkippedRole = Qt::UserRole + 1;
// The row list is never shorter than this many rows (or all of them, when fewer).
constexpr int kRowsShown = 8;

// A row left out reads greyed, in the look's colour of disabled text (the application's).
void greySkipped(QListWidget& list) {
  const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->data(kSkippedRole).toBool()) list.item(i)->setForeground(grey);
}

// What the background read hands to the UI thread in one piece: the job fills it, and the finish
// handler then moves its parts into the model.
struct ReadSheet {
  std::vector<ImportRules::Row> rows;
  std::string fileName;
  ImportContext context;
};

}  // namespace

ImportScreen::ImportScreen(ProviderContainer& container, ImportKind kind, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(kind, holds(container.read(rightsProvider), "purchases")) {
  setObjectName("ImportScreen");
  maySettings_ = holds(container_.read(rightsProvider), "settings");
  const auto& t = TextScope::ofOrEnglish(this);
  auto* outer = new QVBoxLayout(this);
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  auto* title =
      new QLabel(q(model_.products() ? t.importProductsTitle() : t.importPartiesTitle()), page);
  title->setProperty("role", "headline");
  column->addWidget(title);
  slot_ = new QVBoxLayout();
  column->addLayout(slot_, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("import-scroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(new Narrow(page, 900, scroll));
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll, 1);
  // The HSN list starts loading with the page; a late list fills codes once it is there.
  if (model_.products()) {
    hsnWatch_ = container_.listen(hsnIndexProvider, [this] {
      if (model_.fillHsn()) {
        recheck();
        rebuild();
      }
    });
  }
  rebuild();
}

// The grey of the rows left out is their data: a change of look sets it again.
void ImportScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::StyleChange) return;
  for (auto* list : findChildren<QListWidget*>(QStringLiteral("import-rows"))) greySkipped(*list);
}

// Runs the model's check with the HSN list, null until it has loaded, and the shop's own codes. It
// draws nothing, so a caller follows it with rebuild().
void ImportScreen::recheck() {
  model_.recheck(loadedHsnIndex(container_), container_.read(shopHsnProvider));
}

// Replaces the whole body with the view for the present state: result_ is asked first, then
// progress_, and the sheet view is what remains. The old widgets are lost, so whatever must
// survive has to be in model_, progress_ or result_.
void ImportScreen::rebuild() {
  if (body_ != nullptr) {
    // deleteLater() leaves the old body alive until the event loop runs, so it is hidden and taken
    // out of the layout first; otherwise both bodies could show for a moment.
    body_->hide();
    slot_->removeWidget(body_);
    body_->deleteLater();
  }
  if (result_) {
    body_ = doneView(this);
  } else if (progress_) {
    body_ = workingView(this);
  } else {
    body_ = sheetView(this);
  }
  slot_->addWidget(body_, 1);
}

QWidget* ImportScreen::doneView(QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  auto* icon = new QLabel(view);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* line = new QLabel(q(t.importDone(result_->added, result_->updated)), view);
  line->setObjectName("import-done");
  column->addWidget(line, 0, Qt::AlignHCenter);
  auto* buttons = new QHBoxLayout();
  auto* done = new QPushButton(q(t.done()), view);
  done->setObjectName("import-close");
  connect(done, &QPushButton::clicked, this, [this] {
    if (auto router = container_.read(routerProvider)) router->pop();
  });
  auto* another = new QPushButton(q(t.importAnother()), view);
  another->setObjectName("import-another");
  connect(another, &QPushButton::clicked, this, [this] {
    // With result_ empty, rebuild() falls back to the sheet view. The fresh model drops the file,
    // the column choices and both switches but keeps the kind, and the right to purchases is read
    // again.
    result_.reset();
    model_ = ImportModel(model_.kind(), holds(container_.read(rightsProvider), "purchases"));
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
  buttons->addStretch(1);
  buttons->addWidget(done);
  buttons->addWidget(another);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(1);
  return view;
}

QWidget* ImportScreen::workingView(QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  const auto total = static_cast<int>(model_.ready().size());
  auto* bar = new QProgressBar(view);
  bar->setObjectName("import-progress");
  bar->setTextVisible(false);
  bar->setRange(0, total);  // 0 to 0 is a bar without an end
  // QProgressBar ignores a value outside its range, so the count is held to the total: of 450
  // rows, 400 done shows as 400, and a count of 600 would show as 450.
  bar->setValue(static_cast<int>(std::min<std::int64_t>(*progress_, total)));
  column->addWidget(bar);
  auto* line = new QLabel(q(t.importWorking(*progress_, total)), view);
  line->setObjectName("import-working");
  column->addWidget(line);
  column->addStretch(1);
  return view;
}

QWidget* ImportScreen::sheetView(QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  auto* intro = new QLabel(q(t.importIntro()), view);
  intro->setWordWrap(true);
  column->addWidget(intro);

  auto* pickRow = new QHBoxLayout();
  auto* pickButton =
      new QPushButton(model_.hasSheet() ? q(model_.fileName()) : q(t.importChooseFile()), view);
  pickButton->setObjectName("import-pick");
  connect(pickButton, &QPushButton::clicked, this, &ImportScreen::pick);
  pickRow->addWidget(pickButton);
  auto* sample = new QPushButton(q(t.importSampleSheet()), view);
  sample->setObjectName("import-sample");
  connect(sample, &QPushButton::clicked, this, &ImportScreen::saveSample);
  pickRow->addWidget(sample);
  pickRow->addStretch(1);
  column->addLayout(pickRow);

  if (model_.readError()) {
    auto* error = new QLabel(q(model_.readErrorText(t)), view);
    error->setObjectName("import-error");
    error->setProperty("role", "error");
    error->setWordWrap(true);
    column->addWidget(error);
  }
  if (!model_.hasSheet()) {
    column->addStretch(1);
    return view;
  }

  auto* heading = new QLabel(q(t.importColumns()), view);
  heading->setProperty("role", "title");
  column->addWidget(heading);
  auto* choices = new QFormLayout();
  for (const auto& [index, header] : model_.choosableColumns()) {
    auto* box = new QComboBox(view);
    box->setObjectName(QStringLiteral("import-col-%1").arg(index));
    // This entry, at index 0, carries no data. The handler below tells it from a field by the
    // invalid QVariant and passes no field to the model.
    box->addItem(q(t.importLeaveOut()));
    for (const std::string& field : model_.fields()) {
      box->addItem(q(model_.fieldLabel(field, t)), q(field));
    }
    const auto chosen = model_.columns().find(index);
    if (chosen != model_.columns().end()) {
      box->setCurrentIndex(std::max(0, box->findData(q(chosen->second))));
    }
    // The activated signal comes only from the user's choice, so setting the index above does not
    // set off a recheck.
    connect(box, &QComboBox::activated, this, [this, box, index = index](int at) {
      const QVariant field = box->itemData(at);
      // Choosing a field takes it from the column that had it: give column 2 the field of column
      // 0, and column 0 goes to "leave out". Other boxes and the row checks may change, hence the
      // recheck and the rebuild of the whole body.
      model_.choose(index,
                    field.isValid() ? std::optional(field.toString().toStdString()) : std::nullopt);
      recheck();
      // Queued because rebuild() discards the box that is still sending this signal; it runs once
      // the handler has returned.
      QMetaObject::invokeMethod(
          this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    choices->addRow(q(header), box);
  }
  column->addLayout(choices);
  if (!model_.hasNameColumn()) {
    auto* needName = new QLabel(q(t.importNeedName()), view);
    needName->setObjectName("import-need-name");
    needName->setProperty("role", "error");
    column->addWidget(needName);
  }

  // Adds a check box with its hint beneath. The handler keeps its own copy of `changed`, because
  // it runs after this lambda's arguments are gone, and then queues a rebuild so that the counts,
  // the button and the rows follow the switch.
  const auto addSwitch = [&](const char* key, const std::string& title, const std::string& hint,
                             bool on, std::function<void(bool)> changed) {
    auto* box = new QCheckBox(q(title), view);
    box->setObjectName(QLatin1String(key));
    // Set before the connection is made. Otherwise a switched-on box would emit toggled while it
    // is built and queue a rebuild, which would build the box again, and so on without end.
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, [this, changed](bool value) {
      changed(value);
      QMetaObject::invokeMethod(
          this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    column->addWidget(box);
    auto* label = new QLabel(q(hint), view);
    label->setProperty("role", "hint");
    label->setWordWrap(true);
    column->addWidget(label);
  };
  if (model_.products()) {
    addSwitch("import-fill-hsn", t.importFillHsn(), t.importFillHsnHint(), model_.fillHsn(),
              [this](bool on) {
                // setFillHsn() checks the rows again itself, so no recheck() is needed here. If
                // the list has not loaded yet, the watch made in the constructor fills the codes
                // later.
                model_.setFillHsn(on, loadedHsnIndex(container_), container_.read(shopHsnProvider));
              });
  }
  // This only sets a flag: the checks of the rows stay as they are, but ready() and skipped()
  // answer differently at the rebuild.
  addSwitch("import-update", t.importUpdateExisting(), t.importUpdateHint(),
            model_.updateExisting(), [this](bool on) { model_.setUpdateExisting(on); });

  const ImportCounts counts = model_.counts();
  auto* countsLine =
      new QLabel(q(t.importCounts(counts.ready, counts.problems, counts.existing)), view);
  countsLine->setObjectName("import-counts");
  column->addWidget(countsLine);
  const auto needed = model_.switchesNeeded(container_.read(productSettingsProvider), t);
  if (!needed.empty()) {
    std::string labels;
    for (const auto& s : needed) labels += (labels.empty() ? "" : ", ") + s.label;
    auto* switches = new QLabel(q(t.importSwitchesOn(labels)), view);
    switches->setObjectName("import-switches");
    switches->setWordWrap(true);
    column->addWidget(switches);
  }

  auto* actions = new QHBoxLayout();
  // This may exceed counts.ready, which counts new rows only. With 10 new rows and 4 good existing
  // ones the button says 10, or 14 once existing rows are updated.
  const auto ready = static_cast<std::int64_t>(model_.ready().size());
  auto* go = new QPushButton(q(t.importButton(ready)), view);
  go->setObjectName("import-go");
  go->setEnabled(ready > 0);
  connect(go, &QPushButton::clicked, this, &ImportScreen::startImport);
  actions->addWidget(go);
  if (counts.problems > 0) {
    auto* problems = new QPushButton(q(t.importSaveProblems()), view);
    problems->setObjectName("import-save-problems");
    connect(problems, &QPushButton::clicked, this, &ImportScreen::saveProblems);
    actions->addWidget(problems);
  }
  actions->addStretch(1);
  column->addLayout(actions);

  auto* divider = new QFrame(view);
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  auto* list = new QListWidget(view);
  list->setObjectName("import-rows");
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setWordWrap(true);
  for (const ImportRow* row : model_.shownRows()) {
    QIcon icon;
    // Problems are asked first, so an existing row with a problem gets the critical icon. Of the
    // rest, a row without existingId is new and one with it is existing.
    if (!row->problems.empty()) {
      icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    } else if (!row->existingId) {
      icon = style()->standardIcon(QStyle::SP_DialogApplyButton);
    } else {
      icon = style()->standardIcon(QStyle::SP_BrowserReload);
    }
    const std::string subtitle = model_.rowSubtitle(*row, t);
    auto* item = new QListWidgetItem(
        icon, q(model_.rowTitle(*row, t)) + (subtitle.empty() ? QString() : "\n" + q(subtitle)),
        list);
    item->setData(Qt::UserRole, QStringLiteral("import-row-%1").arg(row->row));
    item->setData(kSkippedRole, model_.skipped(*row));
  }
  greySkipped(*list);
  if (list->count() > 0) {
    // The minimum height is the sum of the first rows' own heights and the frame. Three rows of 20
    // pixels with a frame of 1 give 2 + 60 = 62; with 30 rows only the first 8 are added up.
    const int shown = std::min(list->count(), kRowsShown);
    int height = 2 * list->frameWidth();
    for (int i = 0; i < shown; ++i) height += list->sizeHintForRow(i);
    list->setMinimumHeight(height);
  }
  column->addWidget(list, 1);
  return view;
}

// Picks and reads a file in three steps: the dialog, a background read, and taking the result on
// the UI thread. The repository and the kind are read here, so that the job touches neither the
// container nor the model. An import under way turns the call away, since a new sheet would change
// the rows behind its progress.
void ImportScreen::pick() {
  if (progress_) return;
  QPointer<ImportScreen> self(this);
  const auto repository = container_.read(repositoryProvider);
  const ImportKind kind = model_.kind();
  container_.read(pickSheetProvider)(
      this, [self, repository, kind](std::optional<PickedSheet> picked) {
        if (!self || !picked) return;
        ProviderContainer& container = self->container_;
        container.read(backgroundRunnerProvider)
            ->runInBackground(
                [repository, kind, picked = std::move(*picked)] {
                  ReadSheet read;
                  read.rows = SheetReader::read(picked.readableBytes(), picked.fileName);
                  read.fileName = picked.fileName;
                  // Tested after the sheet is read, so a broken file is reported as broken even
                  // with no business open.
                  if (!repository) throw MorvaneError("no_business", "No business is open.");
                  read.context = repository->importContext(kind);
                  return read;
                },
                [self](BackgroundResult<ReadSheet>& result) {
                  if (!self) return;
                  try {
                    ReadSheet& read = result.value();
                    self->model_.takeSheet(std::move(read.rows), std::move(read.fileName),
                                           std::move(read.context));
                    // takeSheet() has checked the rows without the HSN list; this second check
                    // fills the codes if the switch is still on from an earlier sheet.
                    self->recheck();
                  } catch (const UnreadableSheet& unreadable) {
                    // This error goes into the model, which drops the earlier sheet and keeps the
                    // reason for sheetView() to show. Other errors are reported at once and not
                    // stored.
                    self->model_.failRead(unreadable.reason());
                  } catch (...) {
                    showError(self, std::current_exception());
                  }
                  self->rebuild();
                },
                self);
      });
}

// Imports a copy of the ready rows, so the job does not depend on the model afterwards. It returns
// without a message while an import runs, with no ready row, or with no business open.
void ImportScreen::startImport() {
  const auto& t = TextScope::ofOrEnglish(this);
  const std::vector<ImportRow> rows = model_.ready();
  if (progress_ || rows.empty()) return;
  const auto repository = container_.read(repositoryProvider);
  if (!repository) return;
  std::optional<ProductSettingsChange> switches;
  const auto needed = model_.switchesNeeded(container_.read(productSettingsProvider), t);
  if (!needed.empty() && maySettings_) {
    // Starts from the whole stored list, so the other switches go back with the values they had.
    // With a on and b off stored, and b and c needed, the list becomes a, b and c on.
    ProductSwitches stored = container_.read(savedProductSettingsProvider).switches();
    for (const NeededSwitch& s : needed) {
      const auto at = std::find_if(stored.begin(), stored.end(),
                                   [&](const auto& entry) { return entry.first == s.key; });
      if (at != stored.end()) {
        at->second = true;
      } else {
        stored.emplace_back(s.key, true);
      }
    }
    switches = ProductSettingsChange{};
    switches->switches = std::move(stored);
  }
  progress_ = 0;
  rebuild();
  QPointer<ImportScreen> self(this);
  const ImportProgress onProgress = [self](std::int64_t done) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, done] {
          // A count that arrives after the finish is dropped. Setting progress_ again would block
          // the next pick() and, after a failed import, bring the working view back.
          if (!self || !self->progress_) return;
          self->progress_ = done;
          self->rebuild();
        },
        Qt::QueuedConnection);
  };
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [repository, kind = model_.kind(), rows, switches, onProgress,
           update = model_.updateExisting()] {
            // The settings go first: if saving them throws, no row is imported.
            if (switches) repository->saveProductSettings(*switches);
            return repository->importRows(kind, rows, onProgress, update);
          },
          [this](BackgroundResult<ImportResult>& result) {
            // Cleared on success and failure alike. A success then leads to the done view; a
            // failure leads back to the sheet view with the same model, so the import can be
            // started again.
            progress_.reset();
            if (result.ok()) {
              result_ = result.value();
            } else {
              showError(this, result.error());
            }
            rebuild();
          },
          this);
}

void ImportScreen::saveRows(const std::vector<SheetRow>& rows, const std::string& fileName) {
  const std::string csv = SheetWriter::csv(rows);
  const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
  QPointer<ImportScreen> self(this);
  saveAs(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
         TextScope::ofOrEnglish(this), QByteArray::fromStdString(csv), q(fileName),
         [self](bool, std::exception_ptr error) {
           if (self && error) showError(self, error);
         });
}

void ImportScreen::saveProblems() {
  saveRows(model_.problemsSheet(TextScope::ofOrEnglish(this)), "import-problems.csv");
}

// Needs no sheet to be loaded: the rows and the file name depend on the kind alone.
void ImportScreen::saveSample() {
  saveRows(ImportModel::sampleSheet(model_.kind()), ImportModel::sampleName(model_.kind()));
}

}  // namespace morvane
