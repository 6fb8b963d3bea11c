// The firm dropdown lists the firms in use and follows them live; the chosen firm stays
// in the model, so a godown whose firm is no longer in use keeps it unless one is picked.
#include "features/godowns/godown_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/down_scroll_area.h"

namespace morvane {

namespace {

// Widgets here take QString while the texts and stored rows are std::string in UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* errorLabel(QWidget* parent, const QString& key) {
  auto* error = new QLabel(parent);
  error->setObjectName(key);
  error->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  error->setWordWrap(true);
  error->hide();
  return error;
}

// Called for both labels each time save() checks the fields, so an error from the last try
// disappears once its field is right; a hidden label takes no room in the column.
void showFieldError(QLabel* label, const std::optional<QString>& error) {
  label->setText(error.value_or(QString()));
  label->setVisible(error.has_value());
}

}  // namespace

// Fills the widgets from the model's fields once; from then on the widgets hold what is typed, and
// it reaches the model only when takeFields runs. The firm is the exception: a pick goes straight
// into the model.
GodownForm::GodownForm(ProviderContainer& container, std::optional<Godown> godown, QWidget* parent)
    : QDialog(parent), container_(container), model_(std::move(godown)) {
  setObjectName(QStringLiteral("godown-form"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumWidth(560);
  const auto& t = TextScope::of(parent);
  const QString optional = QLatin1Char(' ') + q(t.optional());
  setWindowTitle(model_.editing() ? q(model_.godown()->name) : q(t.addGodown()));

  auto* outer = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  outer->addWidget(title);
  // The fields scroll between the title and the buttons: in a long language at a large text
  // size they are taller than the window.
  QWidget* body = addScrollingBody(this, outer);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  auto labelled = [&](const QString& label, QWidget* input, QLabel* error = nullptr) {
    column->addWidget(new QLabel(label, body));
    column->addWidget(input);
    if (error) column->addWidget(error);
  };

  firm_ = new QComboBox(this);
  firm_->setObjectName(QStringLiteral("godown-firm"));
  labelled(q(t.godownFirm()), firm_);
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("godown-kind"));
  kind_->addItem(q(t.godownKindGodown()), QStringLiteral("godown"));
  kind_->addItem(q(t.godownKindVan()), QStringLiteral("van"));
  // The index relies on the order of the two addItem calls above; any kind other than "van"
  // selects the first entry.
  kind_->setCurrentIndex(model_.fields().kind == "van" ? 1 : 0);
  labelled(q(t.godownType()), kind_);

  name_ = new QLineEdit(model_.fields().name, this);
  name_->setObjectName(QStringLiteral("godown-name"));
  name_->setMaxLength(60);
  nameError_ = errorLabel(this, QStringLiteral("godown-name-error"));
  labelled(q(t.nameLabel()), name_, nameError_);
  phone_ = new QLineEdit(model_.fields().phone, this);
  phone_->setObjectName(QStringLiteral("godown-phone"));
  phone_->setMaxLength(16);
  // The hint only guides an on-screen keyboard. check() looks at the name and the GSTIN alone, so
  // phone, email and pincode are recorded as entered, apart from outer spaces.
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  labelled(q(t.phoneLabel()) + optional, phone_);
  email_ = new QLineEdit(model_.fields().email, this);
  email_->setObjectName(QStringLiteral("godown-email"));
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  labelled(q(t.godownEmail()) + optional, email_);

  auto* more = new QLabel(q(t.godownMoreInfo()), this);
  more->setProperty("textStyle", QStringLiteral("titleSmall"));
  column->addWidget(more);
  gstin_ = new QLineEdit(model_.fields().gstin, this);
  gstin_->setObjectName(QStringLiteral("godown-gstin"));
  gstin_->setMaxLength(15);
  // setText moves the cursor to the end, so its place is kept: an "a" typed after "27" in "27BC"
  // gives "27ABC" with the cursor back at 3. Since setText does not emit textEdited, the handler
  // does not call itself.
  connect(gstin_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int at = gstin_->cursorPosition();
    gstin_->setText(text.toUpper());
    gstin_->setCursorPosition(at);
  });
  gstinError_ = errorLabel(this, QStringLiteral("godown-gstin-error"));
  labelled(q(t.gstin()), gstin_, gstinError_);
  pincode_ = new QLineEdit(model_.fields().pincode, this);
  pincode_->setObjectName(QStringLiteral("godown-pincode"));
  pincode_->setMaxLength(6);
  pincode_->setInputMethodHints(Qt::ImhDigitsOnly);
  labelled(q(t.godownPincode()), pincode_);
  address_ = new QPlainTextEdit(model_.fields().address, this);
  address_->setObjectName(QStringLiteral("godown-address"));
  address_->setTabChangesFocus(true);
  // Two lines of text and 16 pixels: a line spacing of 18 gives 52.
  address_->setFixedHeight(2 * address_->fontMetrics().lineSpacing() + 16);
  labelled(q(t.godownAddress()), address_);
  // active_ stays null for a new godown, so code that uses it needs the null test takeFields has.
  if (model_.editing()) {
    active_ = new QCheckBox(q(t.godownInUse()), this);
    active_->setObjectName(QStringLiteral("godown-active"));
    active_->setChecked(model_.fields().active);
    column->addWidget(active_);
  }

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("godown-cancel"), q(t.cancel()), "text");
  save_ = dialogButton(this, QStringLiteral("godown-save"), q(t.save()));
  buttons->addWidget(cancel);
  buttons->addWidget(save_);
  outer->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_, &QPushButton::clicked, this, &GodownForm::save);
  // Cancel and Escape both end in finished, which reports that nothing was saved; after a save,
  // finish has already run and this does nothing.
  connect(this, &QDialog::finished, this, [this] {
    if (!reported_) finish(std::nullopt);
  });

  // The watch covers later changes of the list; the direct call fills the dropdown now.
  firmsWatch_ = container_.listen(firmsProvider, [this] { showFirms(); });
  showFirms();
  name_->setFocus();
}

// Refills the dropdown from scratch. While the provider has no value, the last list in firms_
// stays in use, so the entries do not vanish during a reload.
void GodownForm::showFirms() {
  const auto firms = container_.read(firmsProvider);
  if (const auto* list = firms.valueOrNull()) firms_ = *list;
  firm_->blockSignals(true);
  firm_->clear();
  for (const auto& f : firms_) {
    firm_->addItem(fontMetrics().elidedText(q(f.name), Qt::ElideRight, 480), q(f.id));
    firm_->setItemData(firm_->count() - 1, q(f.name), Qt::ToolTipRole);
  }
  const auto shown = model_.shownFirm(firms_);
  // The lookup goes by id because the labels may be cut short; without firms nothing is selected.
  firm_->setCurrentIndex(shown ? firm_->findData(q(*shown)) : -1);
  firm_->blockSignals(false);
  // Each refill connects again below, so the old connection goes first, or one pick would run the
  // handler once per refill. This drops every connection from firm_ to the form, so another one
  // made elsewhere would be lost too.
  disconnect(firm_, nullptr, this, nullptr);
  connect(firm_, &QComboBox::activated, this, [this](int index) {
    model_.fields().firm = firm_->itemData(index).toString().toStdString();
  });
}

// The firm is left out on purpose of the model: the dropdown may show a fallback nobody picked,
// and reading it here would record that as a choice.
void GodownForm::takeFields() {
  auto& f = model_.fields();
  f.name = name_->text();
  f.phone = phone_->text();
  f.email = email_->text();
  f.gstin = gstin_->text();
  f.pincode = pincode_->text();
  f.address = address_->toPlainText();
  f.kind = kind_->currentData().toString().toStdString();
  if (active_) f.active = active_->isChecked();
}

void GodownForm::save() {
  if (model_.saving()) return;
  takeFields();
  const auto errors = model_.check(TextScope::of(this));
  showFieldError(nameError_, errors.name);
  showFieldError(gstinError_, errors.gstin);
  if (errors.any()) return;
  // The list is the one the dropdown was filled from, so a new godown with no firm picked gets the
  // firm the user sees.
  Payload changes = model_.changes(firms_);
  const std::optional<std::string> id =
      model_.editing() ? std::optional<std::string>(model_.godown()->id) : std::nullopt;
  // Only an edit can have nothing to record, as a new godown sends all its keys. reject() closes
  // the dialog and the finished handler reports none.
  if (id && changes.empty()) {
    reject();
    return;
  }
  model_.setSaving(true);
  save_->setEnabled(false);
  try {
    std::shared_ptr<BillingRepository> repository = container_.read(repositoryProvider);
    // The task holds the repository and its own copies of the changes and id, so it touches
    // neither widgets nor model while it runs.
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, changes = std::move(changes),
                           id] { return repository->saveGodown(changes, id); },
                          [this](BackgroundResult<std::string>& result) {
                            // Unlocked before the result is looked at, so that after a failure the
                            // dialog is still open and Save can be pressed again.
                            model_.setSaving(false);
                            save_->setEnabled(true);
                            if (!result.ok()) {
                              showError(parentWidget(), result.error());
                              return;
                            }
                            // Must come before accept(), which emits finished: that handler would
                            // report none first, and the id would then be dropped.
                            finish(result.value());
                            accept();
                          },
                          this);
  } catch (...) {
    // Covers a throw while the providers are read or the task is handed over; without the reset,
    // save() would return at its first line from then on.
    model_.setSaving(false);
    save_->setEnabled(true);
    showError(parentWidget(), std::current_exception());
  }
}

void GodownForm::finish(std::optional<std::string> id) {
  if (reported_) return;
  reported_ = true;
  emit closedWith(std::move(id));
}

GodownForm* showGodownForm(QWidget* context, ProviderContainer& container,
                           std::optional<Godown> godown,
                           std::function<void(std::optional<std::string>)> done) {
  auto* form = new GodownForm(container, std::move(godown), context);
  // With context as the receiver, the connection ends when context is destroyed. open() returns at
  // once, so the outcome comes only through done.
  if (done) QObject::connect(form, &GodownForm::closedWith, context, done);
  form->open();
  return form;
}

}  // namespace morvane
