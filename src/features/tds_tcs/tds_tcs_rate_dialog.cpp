// Every keystroke refreshes the error line and Save. The dialog reports once, whichever
// way it closes; the save itself runs after it has closed, off the UI thread.
#include "features/tds_tcs/tds_tcs_rate_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/tax/tds_tcs.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Goes through QString so that Unicode white space is stripped as well as ASCII blanks; text of
// white space alone comes back empty.
std::string trimmed(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}
}  // namespace

TdsTcsRateDialogModel::TdsTcsRateDialogModel(std::string kind, std::optional<TdsTcsRate> rate)
    : kind_(std::move(kind)), rate_(std::move(rate)) {
  // A rate to change fills both texts, its stored milli-percent turned back into a label; for a
  // new rate both stay empty.
  if (rate_) {
    name = rate_->name;
    percent = TdsTcs::percentLabel(rate_->rateMilliPct);
  }
}

// Changing a rate has one title for both kinds. When adding, any kind other than "tds" gets the
// TCS title.
std::string TdsTcsRateDialogModel::title(const AppLocalizations& texts) const {
  if (rate_) return texts.ttEditRate();
  return kind_ == "tds" ? texts.ttAddTdsRate() : texts.ttAddTcsRate();
}

// An empty text is not reported as bad, so a dialog for a new rate opens without an error line
// even though canSave() is false.
bool TdsTcsRateDialogModel::percentBad() const {
  return !percent.empty() && !TdsTcs::parsePercent(percent);
}

bool TdsTcsRateDialogModel::canSave() const {
  return !trimmed(name).empty() && TdsTcs::parsePercent(percent).has_value();
}

std::optional<TdsTcsRateResult> TdsTcsRateDialogModel::result() const {
  if (!canSave()) return std::nullopt;
  // canSave() has just parsed this same text, so the optional dereferenced here holds a value.
  return TdsTcsRateResult{trimmed(name), *TdsTcs::parsePercent(percent)};
}

std::optional<std::string> TdsTcsRateDialogModel::rateId() const {
  if (!rate_) return std::nullopt;
  return rate_->id;
}

bool TdsTcsRateDialogModel::active() const { return !rate_ || rate_->isActive; }

TdsTcsRateDialog::TdsTcsRateDialog(TdsTcsRateDialogModel model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
  setObjectName(QStringLiteral("tt-rate-dialog"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(model_.title(t)));
  setFixedWidth(380);
  auto* column = new QVBoxLayout(this);
  auto* heading = new QLabel(windowTitle(), this);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);

  column->addWidget(new QLabel(q(t.partyName()), this));
  name_ = new QLineEdit(q(model_.name), this);
  name_->setObjectName(QStringLiteral("tt-rate-name"));
  // The length limit belongs to this box alone; canSave() checks only that the trimmed name is not
  // empty.
  name_->setMaxLength(80);
  column->addWidget(name_);
  auto* hint = new QLabel(q(t.ttRateNameHint()), this);
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint->setWordWrap(true);
  column->addWidget(hint);

  column->addWidget(new QLabel(q(t.ttRatePercent()), this));
  auto* percentRow = new QHBoxLayout();
  percent_ = new QLineEdit(q(model_.percent), this);
  percent_->setObjectName(QStringLiteral("tt-rate-percent"));
  // This is a hint for on-screen keyboards and does not filter what is typed, so the text still
  // has to be parsed.
  percent_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  percentRow->addWidget(percent_, 1);
  percentRow->addWidget(new QLabel(QStringLiteral("%"), this));
  column->addLayout(percentRow);
  error_ = new QLabel(q(t.ttRatePercentBad()), this);
  error_->setObjectName(QStringLiteral("tt-rate-percent-error"));
  error_->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  column->addWidget(error_);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("tt-rate-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  actions->addWidget(cancel);
  save_ = dialogButton(this, QStringLiteral("tt-rate-save"), q(t.save()));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  actions->addWidget(save_);
  column->addLayout(actions);

  // Both boxes are connected after they got their first text and after error_ and save_ exist,
  // because refresh() uses those two. Filling the boxes therefore triggers nothing, and the
  // refresh() at the end of the constructor sets the first state.
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.name = text.toStdString();
    refresh();
  });
  connect(percent_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.percent = text.toStdString();
    refresh();
  });
  // Enter takes the same path as the button but is not disabled along with it, so save() has to
  // cope with input that cannot be saved.
  connect(percent_, &QLineEdit::returnPressed, this, [this] { save(); });
  // Accepting and rejecting both end here. result_ is empty unless save() filled it, so a
  // cancelled dialog reports nothing, and reported_ keeps a second finished signal from reporting
  // again.
  connect(this, &QDialog::finished, this, [this](int) {
    if (reported_) return;
    reported_ = true;
    emit closedWith(result_);
  });
  refresh();
  name_->setFocus();
}

// Reads the model and not the boxes, so a changed text must be copied into model_ before this is
// called.
void TdsTcsRateDialog::refresh() {
  error_->setVisible(model_.percentBad());
  save_->setEnabled(model_.canSave());
}

// result_ must be stored before accept(), since the finished handler reads it while accept() runs.
// When the input cannot be saved, result() is empty and the dialog stays open.
void TdsTcsRateDialog::save() {
  result_ = model_.result();
  if (result_) accept();
}

// The answer travels in steps: the dialog emits closedWith, the handler below starts the save on
// the background runner, and the runner's callback passes the saved id to done. A cancelled dialog
// skips the save. Both the connection and the background call are tied to context, so neither
// calls back into a page that has been destroyed.
TdsTcsRateDialog* showTdsTcsRateDialog(QWidget* context, ProviderContainer& container,
                                       const std::string& kind,
                                       std::function<void(std::optional<std::string>)> done,
                                       std::optional<TdsTcsRate> rate) {
  auto* dialog = new TdsTcsRateDialog(TdsTcsRateDialogModel(kind, std::move(rate)), context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Only a pointer is kept, so the container must still exist when the dialog closes.
  ProviderContainer* c = &container;
  // The callable sits behind a shared pointer because reply is copied into the runner's callback;
  // all copies then refer to one function object.
  auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
  const TdsTcsRateDialogModel* model = &dialog->model();
  // The id and the active flag are copied here, while the dialog exists, so neither the handler
  // nor the later save refers back to the dialog or its model.
  QObject::connect(dialog, &TdsTcsRateDialog::closedWith, context,
                   [context, c, answer, id = model->rateId(), active = model->active(),
                    kind](std::optional<TdsTcsRateResult> result) {
                     auto reply = [answer](std::optional<std::string> id) {
                       if (*answer) (*answer)(std::move(id));
                     };
                     if (!result) return reply(std::nullopt);
                     try {
                       // The repository is read from the container on the UI thread; the work
                       // itself uses only its captured values and never touches the container.
                       auto repository = c->read(repositoryProvider);
                       c->read(backgroundRunnerProvider)
                           ->runInBackground(
                               [repository, id, active, kind, result = *result] {
                                 return repository->saveTdsTcsRate(
                                     id, active, kind, result.rateMilliPct, result.name);
                               },
                               [context, reply](BackgroundResult<std::string>& saved) {
                                 // value() rethrows an exception from the save, here on the UI
                                 // thread, so the failure can be shown and the caller still gets
                                 // an answer, an empty one.
                                 try {
                                   reply(saved.value());
                                 } catch (...) {
                                   showError(context, std::current_exception());
                                   reply(std::nullopt);
                                 }
                               },
                               context);
                     } catch (...) {
                       // Reached when reading a provider or starting the work throws; a save that
                       // fails later is handled in the callback above.
                       showError(context, std::current_exception());
                       reply(std::nullopt);
                     }
                   });
  dialog->open();
  return dialog;
}

}  // namespace morvane
