// Fields, checks and the save of the business profile; the payment-terms chooser.
#include "features/settings/profile_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/indian_states.h"
#include "core/ui/forms/state_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/down_scroll_area.h"
#include "core/ui/widgets/laid_out_button.h"
#include "data/repositories/billing_repository.h"
#include "features/settings/more_details_editor.h"
#include "features/settings/picture_field.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Edits the business profile in a dialog and the payment terms in a small list, both storing
// through updateInBackground. The dialog's constructor ties its inputs to members of form_, so
// what the user types lands there directly. save then has the form check itself, shows the
// messages, asks it for the changed columns and sends only those. The result comes back through a
// callback that closes the dialog or shows the error. The payment-terms list skips the form: a
// click closes it and writes the one change, if there is one.
QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kFormWidth = 480;
constexpr int kIfscWidth = 160;
constexpr int kBillTermsMax = 1000;

// Runs one business update off the UI thread; done hears the failure, or none.
void updateInBackground(ProviderContainer& container, QObject* receiver, Payload changes,
                        std::function<void(std::exception_ptr)> done) {
  // Both reads happen in the caller and may throw before the task starts; such a failure does not
  // pass through done, so callers also need a try block of their own.
  auto repository = container.read(repositoryProvider);
  container.read(backgroundRunnerProvider)
      ->runInBackground([repository, changes] { repository->updateBusiness(changes); },
                        [done](BackgroundResult<void>& result) {
                          try {
                            // value() throws when the update failed, and the catch turns that into
                            // the pointer given to done; a null pointer means success.
                            result.value();
                            done(nullptr);
                          } catch (...) {
                            done(std::current_exception());
                          }
                        },
                        receiver);
}

}  // namespace

// The local helpers below each append one input to column and bind it to a string or optional of
// form_. Their handlers keep references into form_ after the constructor returns, which holds
// because form_ is a member and lives as long as the dialog.
ProfileDialog::ProfileDialog(ProviderContainer& container, BusinessData business, QWidget* parent)
    : QDialog(parent), container_(container), form_(std::move(business)) {
  setObjectName("businessProfile");
  // The parent's text scope is preferred when there is a parent; the dialog itself is the
  // fallback.
  const auto& t = TextScope::of(parent ? parent : this);
  setWindowTitle(q(t.businessProfile()));
  const QString optional = QStringLiteral(" ") + q(t.optional());

  auto* outer = new QVBoxLayout(this);
  auto* scroll = new DownScrollArea(this);
  auto* body = new QWidget(scroll);
  // At least the form's width, wider when a larger text asks for more.
  body->setMinimumWidth(kFormWidth);
  auto* column = new QVBoxLayout(body);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  // Makes a hidden message label and files it in errors_ under the field's key. save looks up
  // messages by that key, so it must match the one that form_.check uses.
  auto errorUnder = [this, body, column](const std::string& key) {
    auto* label = new QLabel(body);
    label->setObjectName(q(key + "-error"));
    label->setProperty("role", "error");
    label->setVisible(false);
    column->addWidget(label);
    errors_[key] = label;
  };
  // One-line input. A maxLength of 0 leaves Qt's own limit in place, and the returned edit lets
  // the caller adjust it further.
  auto line = [&](const std::string& key, const QString& label, std::string& field,
                  int maxLength = 0, const QString& hint = {}) {
    column->addWidget(new QLabel(label, body));
    auto* edit = new QLineEdit(q(field), body);
    edit->setObjectName(q(key));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    edit->setPlaceholderText(hint);
    // Capturing field by reference binds the handler to the form_ member that was passed in, not
    // to the helper's parameter, so it stays valid after the helper returns.
    connect(edit, &QLineEdit::textEdited, this,
            [&field](const QString& text) { field = text.toStdString(); });
    column->addWidget(edit);
    errorUnder(key);
    return edit;
  };
  // Multi-line input without a message label, so an error reported for such a key would have
  // nowhere to show.
  auto lines = [&](const std::string& key, const QString& label, std::string& field, int rows,
                   const QString& hint = {}) {
    column->addWidget(new QLabel(label, body));
    auto* edit = new QPlainTextEdit(q(field), body);
    edit->setObjectName(q(key));
    edit->setPlaceholderText(hint);
    // Height for the given number of text lines plus 12 pixels for frame and margins: 2 rows at a
    // line spacing of 16 give 44.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * rows + 12);
    connect(edit, &QPlainTextEdit::textChanged, this,
            [edit, &field] { field = edit->toPlainText().toStdString(); });
    column->addWidget(edit);
    return edit;
  };
  // An absent picture stays distinct from an empty string: nullopt is passed both ways, so
  // removing the picture clears the member.
  auto picture = [&](const QString& key, const QString& title, std::optional<std::string>& field) {
    std::optional<QString> shown;
    if (field) shown = q(*field);
    auto* widget = new PictureField(
        key, title + optional, shown,
        [&field](const std::optional<QString>& next) {
          field = next ? std::optional(next->toStdString()) : std::nullopt;
        },
        container_.read(pictureFilePickerProvider), container_.read(backgroundRunnerProvider),
        body);
    column->addWidget(widget);
  };

  line("name", q(t.businessName()), form_.name);
  line("legal_name", q(t.profileBillName()) + optional, form_.legalName, 255,
       q(t.profileBillNameHint()));
  line("tagline", q(t.psTagline()) + optional, form_.tagline, 120, q(t.psTaglineHint()));
  picture("psLogo", q(t.psLogo()), form_.logo);
  lines("address", q(t.psShow_address()) + optional, form_.address, 2);
  line("pincode", q(t.ifPincode()) + optional, form_.pincode, 6);
  line("phone", q(t.phone()) + optional, form_.phone);
  line("email", q(t.psShow_email()) + optional, form_.email);
  line("upi_id", q(t.upiId()), form_.upiId, 0, q(t.psUpiHint()));
  details_ = new MoreDetailsEditor(form_.details, q(t.moreDetailsHint()), body);
  column->addWidget(details_);
  auto* terms = lines("bill_terms", q(t.billTerms()), form_.billTerms, 3, q(t.billTermsHint()));
  auto* counter = new QLabel(body);
  counter->setAlignment(Qt::AlignRight);
  column->addWidget(counter);
  // Keeps the terms within 1000 UTF-16 units and shows the count. Pasting up to 1003 cuts the text
  // to 1000; setPlainText then fires textChanged again, and that nested run stops at the size test
  // because 1000 is not above the limit. The cursor goes to the end because replacing the text
  // resets it.
  auto countTerms = [terms, counter] {
    QString text = terms->toPlainText();
    if (text.size() > kBillTermsMax) {
      text.truncate(kBillTermsMax);
      terms->setPlainText(text);
      terms->moveCursor(QTextCursor::End);
    }
    counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kBillTermsMax));
  };
  // Connected after the handler from lines, which stores the text in form_. When a cut happens,
  // the nested signal runs that handler again, so the shortened text is the one stored last.
  connect(terms, &QPlainTextEdit::textChanged, this, countTerms);
  // The signal has not fired yet at opening, so this call fills the counter the first time; it
  // also cuts a stored text that is over the limit.
  countTerms();
  auto* bank = new QLabel(q(t.psBankDetails()), body);
  bank->setProperty("role", "title");
  column->addWidget(bank);
  line("bank_name", q(t.psBankName()), form_.bankName, 100);
  auto* accountRow = new QHBoxLayout();
  auto* accountColumn = new QVBoxLayout();
  auto* ifscColumn = new QVBoxLayout();
  accountRow->addLayout(accountColumn, 1);
  accountRow->addLayout(ifscColumn);
  column->addLayout(accountRow);
  {
    // The two bank fields share a row, each with its message below it.
    QVBoxLayout* saved = column;
    // line reads column by reference, so changing the variable sends the next title and input into
    // another layout. It has to be put back afterwards, or the signature and all that follows
    // would land in the narrow column.
    column = accountColumn;
    line("bank_account", q(t.psBankAccount()), form_.bankAccount);
    column = ifscColumn;
    auto* ifsc = line("bank_ifsc", q(t.psIfsc()), form_.bankIfsc);
    ifsc->setFixedWidth(kIfscWidth);
    connect(ifsc, &QLineEdit::textEdited, ifsc, [ifsc](const QString& text) {
      // setText moves the cursor to the end, so the position is kept and restored; otherwise
      // typing in the middle of the code would jump after each letter.
      const int at = ifsc->cursorPosition();
      ifsc->setText(text.toUpper());
      ifsc->setCursorPosition(at);
    });
    column = saved;
  }
  picture("psSignature", q(t.psSignature()), form_.signature);
  // The form decides whether the state can be changed here. If not, the state is shown as plain
  // read-only text together with the GSTIN.
  if (form_.stateEditable()) {
    std::optional<QString> chosen;
    if (form_.stateCode) chosen = q(*form_.stateCode);
    column->addWidget(new StatePicker(
        t, chosen,
        [this](const std::optional<QString>& code) {
          form_.stateCode = code ? std::optional(code->toStdString()) : std::nullopt;
        },
        true, body));
  } else {
    column->addWidget(new QLabel(q(t.ifState()), body));
    std::optional<QString> code;
    // Taken from the row as it was at opening, since nothing in this branch edits it. A missing or
    // empty GSTIN shows as "-".
    if (form_.opened().stateCode) code = q(*form_.opened().stateCode);
    const auto& gstin = form_.opened().gstin;
    auto* state =
        new QLineEdit(stateName(t, code) + QStringLiteral("  ·  ") + q(t.gstin()) +
                          QStringLiteral(": ") + q(gstin && !gstin->empty() ? *gstin : "-"),
                      body);
    state->setObjectName("state");
    state->setReadOnly(true);
    column->addWidget(state);
  }
  // A link of a sentence: its words wrap within the form rather than being cut.
  auto* taxes = new LaidOutButton(body);
  taxes->setObjectName("tgProfileGst");
  taxes->setFlat(true);
  // The button has no text of its own, only a label laid inside it, so screen readers need the
  // name set here.
  taxes->setAccessibleName(q(t.tgProfileGst()));
  auto* taxesFace = new QHBoxLayout(taxes);
  taxesFace->setContentsMargins(8, 6, 8, 6);
  auto* taxesWords =
      new QLabel(QStringLiteral("%  ") + q(t.tgProfileGst()) + QStringLiteral("  ›"), taxes);
  taxesWords->setTextFormat(Qt::PlainText);
  taxesWords->setWordWrap(true);
  // Lets clicks on the words pass through the label to the button beneath it.
  taxesWords->setAttribute(Qt::WA_TransparentForMouseEvents);
  taxesFace->addWidget(taxesWords, 1);
  connect(taxes, &QPushButton::clicked, this, [this] {
    // The container is taken into a local first, so nothing of the dialog is used once reject()
    // has closed it. Typed changes are dropped, as with Cancel.
    ProviderContainer& c = container_;
    reject();
    c.read(routerProvider)->push("/settings/taxes");
  });
  column->addWidget(taxes);
  column->addStretch(1);

  auto* buttons = new QDialogButtonBox(this);
  auto* cancel = buttons->addButton(q(t.cancel()), QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancel");
  save_ = buttons->addButton(q(t.save()), QDialogButtonBox::AcceptRole);
  save_->setObjectName("save");
  save_->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
  // Save runs the checks instead of closing at once; only save() calls accept(), after a
  // successful write or when nothing changed.
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  outer->addWidget(buttons);
}

void ProfileDialog::save() {
  const auto& t = TextScope::of(this);
  const auto errors = form_.check(t);
  // Goes through every label and not just the failing ones, so a message from an earlier try
  // disappears once its field passes.
  for (auto& [key, label] : errors_) {
    const auto it = errors.find(key);
    label->setText(it == errors.end() ? QString() : q(it->second));
    label->setVisible(it != errors.end());
  }
  // Run before the test of errors, so problems in the extra details show in the same round as
  // those of the fields above.
  const bool detailsOk = details_->validate();
  if (!errors.empty() || !detailsOk) return;
  Payload changes = form_.changes();
  // With nothing changed the dialog closes as if saved and no update is sent.
  if (changes.empty()) {
    accept();
    return;
  }
  setBusy(true);
  try {
    updateInBackground(container_, this, std::move(changes), [this](std::exception_ptr error) {
      // Save is enabled again before the outcome is handled, so after a failure the user can retry
      // with everything still typed in.
      setBusy(false);
      if (!error) {
        accept();
        return;
      }
      showError(this, error);
    });
  } catch (...) {
    // Covers a failure to start the task, in which case the callback above cannot re-enable the
    // button.
    setBusy(false);
    showError(this, std::current_exception());
  }
}

void ProfileDialog::setBusy(bool busy) { save_->setEnabled(!busy); }

void choosePaymentTerms(QWidget* context, ProviderContainer& container,
                        std::optional<std::int64_t> current) {
  const auto& t = TextScope::of(context);
  auto* dialog = new QDialog(context);
  dialog->setObjectName("paymentTerms");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.paymentTerms()));
  auto* column = new QVBoxLayout(dialog);
  auto* list = new QListWidget(dialog);
  list->setObjectName("paymentTermsList");
  // No stored terms count as -1, the same side of zero as the "off" row, so a choice of -1 gets
  // the tick when current is empty.
  const std::int64_t now = current.value_or(-1);
  for (const std::int64_t days : paymentTermChoices()) {
    const QString text = days < 0 ? q(t.paymentTermsOff()) : q(t.daysCount(days));
    auto* item = new QListWidgetItem(
        (days == now ? QStringLiteral("✓ ") : QStringLiteral("   ")) + text, list);
    // The number of days travels with the row, so the click handler need not parse the translated
    // text or rely on the row's position.
    item->setData(Qt::UserRole, QVariant::fromValue<qint64>(days));
  }
  column->addWidget(list);
  // Becomes null when the context widget is destroyed, which the handlers test before they show
  // anything over it.
  QPointer<QWidget> guard(context);
  ProviderContainer* c = &container;
  // open() below returns at once, so this runs after the function has ended: its captures are
  // copies, and the container behind c must outlive the dialog.
  QObject::connect(list, &QListWidget::itemClicked, dialog,
                   [dialog, guard, c, current](QListWidgetItem* item) {
                     // Read before accept(), because closing the dialog leads to the deletion of
                     // the list and its items.
                     const std::int64_t chosen = item->data(Qt::UserRole).toLongLong();
                     dialog->accept();
                     const auto change = paymentTermsChange(current, chosen);
                     // An empty change means there is nothing to store, for example when the
                     // ticked row was clicked again.
                     if (!change || !guard) return;
                     try {
                       updateInBackground(*c, guard, *change, [guard](std::exception_ptr error) {
                         // The context can go away while the update runs, so it is tested again
                         // here; success needs no message.
                         if (error && guard) showError(guard, error);
                       });
                     } catch (...) {
                       showError(guard, std::current_exception());
                     }
                   });
  dialog->open();
}

}  // namespace morvane
