// A row is made once per batch and updated in place, by batch id, whenever the batch list
// or the warning days change, so the focus and the scroll stay where they were. The new
// batch is created off the UI thread; a result that arrives after the dialog has gone
// is dropped (the batch stays stored).
#include "features/invoices/batch_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/down_scroll_area.h"
#include "core/ui/widgets/grow_to_fit.h"
#include "features/invoices/line_note_icons.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

BatchPicker::BatchPicker(ProviderContainer& container, const Item& item, bool allowNew,
                         std::optional<std::string> current, QWidget* parent)
    : QDialog(parent),
      container_(container),
      model_(item.id, item.name, item.unit, std::move(current), allowNew),
      itemId_(item.id) {
  setObjectName(QStringLiteral("batch-picker"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(model_.title(t)));
  auto* column = new QVBoxLayout(this);
  auto* heading = new QLabel(windowTitle(), this);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);

  // The list asks for its whole height, and the dialog grows to it as the batches come.
  auto* scroll = new DownScrollArea(this);
  scroll->setAsksWholeHeight(true);
  auto* list = new QWidget(scroll);
  list->setObjectName(QStringLiteral("batch-list"));
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  // The stretch stays behind the rows, which are inserted at their own index ahead of it, and
  // keeps a short list at the top.
  rows_->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  if (model_.allowNew()) {
    auto* form = new QHBoxLayout();
    // Makes one labelled field with a hidden error line and stores both in the members passed by
    // reference. These fields and save_ exist only with allowNew, and create() and setBusy() rely
    // on them.
    auto field = [this, form](QLineEdit*& edit, QLabel*& error, const char* key,
                              const std::string& label, const QString& hint) {
      auto* box = new QVBoxLayout();
      box->addWidget(new QLabel(q(label), this));
      edit = new QLineEdit(this);
      edit->setObjectName(QLatin1String(key));
      edit->setPlaceholderText(hint);
      box->addWidget(edit);
      error = new QLabel(this);
      error->setObjectName(QLatin1String(key) + QStringLiteral("-error"));
      error->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
      error->hide();
      box->addWidget(error);
      form->addLayout(box, 1);
    };
    field(number_, numberError_, "new-batch-number", t.newBatch() + ": " + t.ptCol_batch(), {});
    field(expiry_, expiryError_, "new-batch-expiry", t.expiryMonth(), QStringLiteral("03/27"));
    save_ = new QToolButton(this);
    save_->setObjectName(QStringLiteral("new-batch-save"));
    save_->setToolTip(q(t.addBatch()));
    save_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(save_, &QToolButton::clicked, this, [this] { create(); });
    form->addWidget(save_, 0, Qt::AlignTop);
    column->addLayout(form);
  }

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("batch-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, [this] { closeWith(std::nullopt); });
  actions->addWidget(cancel);
  column->addLayout(actions);

  // Escape, the window's close button and a click outside all end without a batch.
  connect(this, &QDialog::finished, this, [this](int) {
    // closedWith is sent at most once, with what closeWith() stored, or none if the dialog ended
    // some other way.
    if (reported_) return;
    reported_ = true;
    emit closedWith(result_);
  });

  batchesWatch_ = container_.listen(batchesProvider(itemId_), [this] { showRows(); });
  settingsWatch_ = container_.listen(productSettingsProvider, [this] { showRows(); });
  showRows();
  keepGrownToFit(*this);
}

// Brings the buttons in line with the model, at the start and at each change of the batches or the
// settings. While the provider has no value the list is empty.
void BatchPicker::showRows() {
  const auto batches = container_.read(batchesProvider(itemId_));
  const auto* list = batches.valueOrNull();
  model_.setBatches(list ? *list : std::vector<BatchStock>{});
  const auto& t = TextScope::of(this);
  const int days = container_.read(productSettingsProvider).batchWarningDays();
  const std::vector<BatchRow> rows = model_.rows(t, businessToday(container_), days);
  // `gone` starts with the buttons of the last run; each one whose batch is still listed goes back
  // to buttons_, and what is left over belongs to batches no longer listed. The moved-from map is
  // cleared because its content is unspecified.
  std::map<std::string, QPushButton*> gone = std::move(buttons_);
  buttons_.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BatchRow& row = rows[i];
    const auto held = gone.find(row.id);
    QPushButton* button = nullptr;
    if (held == gone.end()) {
      button = rowButton(row.id);
    } else {
      button = held->second;
      gone.erase(held);
    }
    buttons_.emplace(row.id, button);
    showRow(button, row);
    // Only a button out of place is moved. With A, B, C shown and C, A wanted, C moves to 0, A is
    // then already at 1, and B is deleted below. A new button has index -1 and is inserted.
    if (rows_->indexOf(button) != static_cast<int>(i)) {
      rows_->removeWidget(button);
      rows_->insertWidget(static_cast<int>(i), button);
    }
  }
  for (auto& [id, button] : gone) delete button;
}

// Made without a parent; inserting it into the rows' layout gives it one. The click is tied to
// this batch id for good, so a button may be reused only for the same id.
QPushButton* BatchPicker::rowButton(const std::string& batchId) {
  auto* button = dialogButton(nullptr, {}, {}, "text");
  button->setCheckable(true);
  connect(button, &QPushButton::clicked, this, [this, batchId] { closeWith(batchId); });
  return button;
}

void BatchPicker::showRow(QPushButton* button, const BatchRow& row) {
  button->setObjectName(q(row.key));
  button->setText(q(row.title) + QLatin1Char('\n') + q(row.subtitle));
  button->setChecked(row.selected);
  button->setIcon(batchIcon(style(), row.warning));
  // A kept button may still carry the tone of an earlier warning; setting an invalid QVariant
  // removes the property.
  if (!row.warning) {
    button->setProperty("warningTone", QVariant());
  } else {
    button->setProperty("warningTone", row.warning->expired ? "error" : "amber");
  }
}

// Checks the two fields, saves the batch in the background and closes with the id that saving
// returns. The busy flag stops a second click from saving the batch twice.
void BatchPicker::create() {
  if (model_.busy()) return;
  const auto& t = TextScope::of(this);
  const NewBatchCheck check =
      model_.check(t, number_->text().toStdString(), expiry_->text().toStdString());
  // Both error lines are set at each try, so a corrected field loses its message.
  numberError_->setText(q(check.numberError.value_or("")));
  numberError_->setVisible(check.numberError.has_value());
  expiryError_->setText(q(check.expiryError.value_or("")));
  expiryError_->setVisible(check.expiryError.has_value());
  if (!check.batch) return;
  setBusy(true);
  try {
    auto repository = container_.read(repositoryProvider);
    const NewBatch batch = *check.batch;
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, batch] {
              return repository->saveBatch(batch.itemId, batch.number, batch.expiryOn);
            },
            [this](BackgroundResult<std::string>& result) {
              try {
                // value() throws again what saving threw. The dialog then stays open with the
                // typed text, and the button is enabled for another try.
                closeWith(result.value());
              } catch (...) {
                showError(this, std::current_exception());
                setBusy(false);
              }
            },
            this);
  } catch (...) {
    // Catches a failure to start the job, so the button does not stay disabled.
    showError(this, std::current_exception());
    setBusy(false);
  }
}

void BatchPicker::setBusy(bool busy) {
  model_.setBusy(busy);
  save_->setEnabled(!busy);
}

void BatchPicker::closeWith(std::optional<std::string> batchId) {
  // Stored first, because accept() and reject() emit finished before they return, and its handler
  // sends result_.
  result_ = std::move(batchId);
  if (result_) {
    accept();
  } else {
    reject();
  }
}

// Opens the dialog and returns at once; the choice comes through `done`. The dialog deletes itself
// when closed, so the returned pointer must not be used after that.
BatchPicker* pickBatch(QWidget* context, ProviderContainer& container, const Item& item,
                       std::function<void(std::optional<std::string>)> done, bool allowNew,
                       std::optional<std::string> current) {
  auto* dialog = new BatchPicker(container, item, allowNew, std::move(current), context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // An empty function is not connected, since calling it would throw std::bad_function_call.
  if (done) QObject::connect(dialog, &BatchPicker::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
