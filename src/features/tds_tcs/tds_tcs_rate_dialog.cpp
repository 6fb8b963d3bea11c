// The dialog follows every keystroke: the percent error and the Save button always
// match what is typed. The repository checks the right "settings" and the values again.
#include "features/tds_tcs/tds_tcs_rate_dialog.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/trimmed.h"
#include "domain/tax/tds_tcs.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kNameLength = 80;

}  // namespace

bool TdsTcsRateForm::percentBad() const {
  return !trimmed(percent).empty() && !TdsTcs::parsePercent(percent);
}

bool TdsTcsRateForm::canSave() const {
  return !trimmed(name).empty() && TdsTcs::parsePercent(percent).has_value();
}

std::optional<std::pair<std::string, std::int64_t>> TdsTcsRateForm::result() const {
  if (!canSave()) return std::nullopt;
  return std::make_pair(trimmed(name), *TdsTcs::parsePercent(percent));
}

TdsTcsRateDialog::TdsTcsRateDialog(const std::string& kind, QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit(this)),
      percent_(new QLineEdit(this)),
      error_(new QLabel(this)),
      save_(nullptr) {
  setObjectName(QStringLiteral("tt-rate-dialog"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(kind == "tds" ? t.ttAddTdsRate() : t.ttAddTcsRate()));
  setMinimumWidth(380);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(q(t.nameLabel()), this));
  name_->setObjectName(QStringLiteral("tt-rate-name"));
  name_->setMaxLength(kNameLength);
  column->addWidget(name_);
  auto* hint = new QLabel(q(t.ttRateNameHint()), this);
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color: palette(mid);"));
  column->addWidget(hint);
  column->addWidget(new QLabel(q(t.ttRatePercent()), this));
  auto* percentRow = new QHBoxLayout();
  percent_->setObjectName(QStringLiteral("tt-rate-percent"));
  percent_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  percentRow->addWidget(percent_, 1);
  percentRow->addWidget(new QLabel(QStringLiteral("%"), this));
  column->addLayout(percentRow);
  error_->setObjectName(QStringLiteral("tt-rate-percent-error"));
  error_->setText(q(t.ttRatePercentBad()));
  error_->setStyleSheet(QStringLiteral("color: #C62828;"));
  column->addWidget(error_);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("tt-rate-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  save_ = dialogButton(this, QStringLiteral("tt-rate-save"), q(t.save()));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  actions->addWidget(save_);
  column->addLayout(actions);

  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.name = text.toStdString();
    refresh();
  });
  connect(percent_, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.percent = text.toStdString();
    refresh();
  });
  connect(percent_, &QLineEdit::returnPressed, this, [this] { save(); });
  name_->setFocus();
  refresh();
}

void TdsTcsRateDialog::refresh() {
  error_->setVisible(form_.percentBad());
  save_->setEnabled(form_.canSave());
}

void TdsTcsRateDialog::save() {
  const auto result = form_.result();
  if (!result) return;
  emit saved(q(result->first), result->second);
  accept();
}

TdsTcsRateDialog* showTdsTcsRateDialog(QWidget* context, ProviderContainer& container,
                                       const std::string& kind,
                                       std::function<void(std::optional<std::string>)> done) {
  auto* dialog = new TdsTcsRateDialog(kind, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
  auto saving = std::make_shared<bool>(false);
  QPointer<QWidget> page(context);
  QObject::connect(dialog, &TdsTcsRateDialog::saved, context,
                   [&container, kind, page, answer, saving](const QString& name, qint64 milli) {
                     *saving = true;
                     try {
                       auto repository = container.read(repositoryProvider);
                       container.read(backgroundRunnerProvider)
                           ->runInBackground(
                               [repository, kind, milli, name = name.toStdString()] {
                                 return repository->saveTdsTcsRate(std::nullopt, true, kind, milli,
                                                                   name);
                               },
                               [page, answer](BackgroundResult<std::string>& result) {
                                 if (!page) {
                                   result.error();
                                   return;
                                 }
                                 if (!result.ok()) {
                                   showError(page, result.error());
                                   if (*answer) (*answer)(std::nullopt);
                                   return;
                                 }
                                 if (*answer) (*answer)(result.value());
                               });
                     } catch (...) {
                       showError(page, std::current_exception());
                       if (*answer) (*answer)(std::nullopt);
                     }
                   });
  QObject::connect(dialog, &QDialog::rejected, context, [answer, saving] {
    if (!*saving && *answer) (*answer)(std::nullopt);
  });
  dialog->open();
  return dialog;
}

}  // namespace morvane
