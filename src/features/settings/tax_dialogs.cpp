// Every dialog keeps its form as the one source of what it shows: an edit goes to the form
// first, then the widgets are set from it, so the name the form suggests appears at once.
#include "features/settings/tax_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/format/money_tone.h"
#include "core/ui/forms/state_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/trimmed.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/tax_names.h"

namespace morvane {
namespace {

// Reads the bytes as UTF-8, the encoding toStdString() writes, so text survives the trip from
// widget to form and back; the comparisons in the refresh() methods rely on that.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Starts empty and hidden until setNote() gives it a message. key becomes the object name, not a
// text on screen.
QLabel* errorLabel(QWidget* parent, const char* key) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(key));
  label->setWordWrap(true);
  label->setProperty("error", true);
  setMoneyTone(*label, MoneyTone::loss);
  label->hide();
  return label;
}

// None both empties and hides the label, so a message from an earlier try goes away once the form
// stops giving it.
void setNote(QLabel* label, const std::optional<std::string>& text) {
  label->setText(text ? q(*text) : QString());
  label->setVisible(text.has_value());
}

// Reports the dialog's result once, whichever way it closes.
template <class Dialog, class Result>
void reportOnFinish(Dialog* dialog, const std::optional<Result>* result) {
  // The pointer is followed when finished fires, not when connecting, so it yields what Save
  // stored, or none after a cancel. It points into the dialog, which is also the connection's
  // context, so the connection ends with the dialog.
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [dialog, result](int) { emit dialog->closedWith(*result); });
}

}  // namespace

// The form arrives filled: the field and the picker start from its text and state, and their
// callbacks carry later edits back into it.
GstinDialog::GstinDialog(GstinForm form, QWidget* parent)
    : QDialog(parent), form_(std::move(form)) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("tgRegistration"));
  setWindowTitle(q(t.tgRegistration()));
  auto* column = new QVBoxLayout(this);
  auto* body = new QWidget(this);
  body->setFixedWidth(420);
  auto* fields = new QVBoxLayout(body);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->addWidget(new QLabel(q(t.gstin()), body));
  field_ = new QLineEdit(form_.text(), body);
  field_->setObjectName(QStringLiteral("gstin"));
  fields->addWidget(field_);
  error_ = errorLabel(body, "gstinError");
  fields->addWidget(error_);
  picker_ = new StatePicker(
      t, form_.state(), [this](const std::optional<QString>& code) { form_.chooseState(code); },
      false, body);
  fields->addWidget(picker_);
  column->addWidget(body);
  // textEdited fires for the user's edits only, so the setText() inside does not call this handler
  // again.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
      // setText() moves the cursor to the end. Without putting it back, a small letter typed in
      // the middle would send the next one to the end of the number.
      const int at = field_->cursorPosition();
      field_->setText(upper);
      field_->setCursorPosition(at);
    }
    // The state is compared around type() so that the picker moves only when the typing gave the
    // form a different state. A keystroke that leaves the state alone leaves the picker alone, and
    // so does one after which the form has no state.
    const auto before = form_.state();
    form_.type(upper);
    if (form_.state() != before && form_.state()) {
      auto* combo = picker_->comboBox();
      combo->setCurrentIndex(combo->findData(*form_.state()));
    }
  });
  addCancelAndSave(this, column, t, [this] { save(); });
  reportOnFinish(this, &result_);
  field_->setFocus();
}

void GstinDialog::save() {
  const auto t = TextScope::ofOrEnglish(this);
  // Runs before the error is read, so the message belongs to this try, and before accept(), which
  // emits finished and thereby sends result_.
  result_ = form_.save(t);
  setNote(error_,
          form_.error() ? std::optional<std::string>(form_.error()->toStdString()) : std::nullopt);
  if (result_) accept();
}

RateDialog::RateDialog(QWidget* parent) : QDialog(parent) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("tgAddRate"));
  setWindowTitle(q(t.tgAddRate()));
  auto* column = new QVBoxLayout(this);
  auto* body = new QWidget(this);
  body->setFixedWidth(380);
  auto* fields = new QFormLayout(body);
  fields->setContentsMargins(0, 0, 0, 0);
  kind_ = new QComboBox(body);
  kind_->setObjectName(QStringLiteral("tgRateKind"));
  for (const auto& kind : RateForm::kinds()) {
    // People see the translated name, while the item data carries the kind's key. The form is
    // given the data, so it does not depend on the language.
    kind_->addItem(q(tax_settings::kindName(t, kind)), q(kind));
  }
  fields->addRow(q(t.tgRateKind()), kind_);
  percent_ = new QLineEdit(body);
  percent_->setObjectName(QStringLiteral("tgRatePercent"));
  // Only a hint for on-screen keyboards. It rejects nothing, so the form must still cope with
  // letters in the percent.
  percent_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* percentBox = new QWidget(body);
  auto* percentColumn = new QVBoxLayout(percentBox);
  percentColumn->setContentsMargins(0, 0, 0, 0);
  auto* percentLine = new QHBoxLayout();
  percentLine->addWidget(percent_, 1);
  percentLine->addWidget(new QLabel(QStringLiteral("%"), percentBox));
  percentColumn->addLayout(percentLine);
  percentError_ = errorLabel(percentBox, "tgPercentError");
  percentColumn->addWidget(percentError_);
  fields->addRow(q(t.tgRatePercent()), percentBox);
  name_ = new QLineEdit(body);
  name_->setObjectName(QStringLiteral("nameLabel"));
  name_->setMaxLength(50);
  auto* nameBox = new QWidget(body);
  auto* nameColumn = new QVBoxLayout(nameBox);
  nameColumn->setContentsMargins(0, 0, 0, 0);
  nameColumn->addWidget(name_);
  nameError_ = errorLabel(nameBox, "required");
  nameColumn->addWidget(nameError_);
  fields->addRow(q(t.nameLabel()), nameBox);
  column->addWidget(body);
  // Connected once the items are in and the other fields exist: adding the first item to an empty
  // combo box makes it current and emits this signal, and refresh() would then use percent_ and
  // name_ before they are set.
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_.chooseKind(kind_->itemData(index).toString().toStdString());
    refresh();
  });
  connect(percent_, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.typePercent(text.toStdString());
    refresh();
  });
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { form_.typeName(text.toStdString()); });
  addCancelAndSave(this, column, t, [this] { save(); });
  reportOnFinish(this, &result_);
  refresh();
}

void RateDialog::refresh() {
  percent_->setEnabled(form_.percentEnabled());
  // Written only when different, because setText() moves the cursor to the end; the field being
  // typed in normally matches the form already and is left alone. setText() does not emit
  // textEdited, so nothing loops back into the form.
  if (percent_->text().toStdString() != form_.percent()) percent_->setText(q(form_.percent()));
  if (name_->text().toStdString() != form_.name()) name_->setText(q(form_.name()));
}

void RateDialog::save() {
  result_ = form_.save(TextScope::ofOrEnglish(this));
  // Both notes are set on each try, so correcting one field clears its message even while the
  // other still fails.
  setNote(percentError_, form_.percentError());
  setNote(nameError_, form_.nameError());
  if (result_) accept();
}

// The one dialog here without a form or an error label: it closes on the first Save, whatever the
// text is.
RenameRateDialog::RenameRateDialog(const std::string& label, QWidget* parent) : QDialog(parent) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("tgEditRate"));
  setWindowTitle(q(t.tgEditRate()));
  auto* column = new QVBoxLayout(this);
  auto* body = new QWidget(this);
  body->setFixedWidth(360);
  auto* fields = new QFormLayout(body);
  fields->setContentsMargins(0, 0, 0, 0);
  name_ = new QLineEdit(q(label), body);
  name_->setObjectName(QStringLiteral("nameLabel"));
  name_->setMaxLength(50);
  fields->addRow(q(t.nameLabel()), name_);
  column->addWidget(body);
  addCancelAndSave(this, column, t, [this] {
    // Stored before accept(), since the answer is sent while accept() runs.
    result_ = trimmed(name_->text().toStdString());
    accept();
  });
  reportOnFinish(this, &result_);
  name_->setFocus();
}

// One dialog serves both a new group and a change to an existing one; form_.changing() picks the
// object name and the title, and the fields start from the form either way.
GroupDialog::GroupDialog(GroupForm form, QWidget* parent)
    : QDialog(parent), form_(std::move(form)) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(form_.changing() ? QStringLiteral("tgEditGroup") : QStringLiteral("tgAddGroup"));
  setWindowTitle(q(form_.changing() ? t.tgEditGroup() : t.tgAddGroup()));
  auto* column = new QVBoxLayout(this);
  QWidget* body = addScrollingBody(this, column);
  body->setMinimumWidth(440);
  auto* fields = new QVBoxLayout(body);
  fields->addWidget(new QLabel(q(t.nameLabel()), body));
  name_ = new QLineEdit(q(form_.name()), body);
  name_->setObjectName(QStringLiteral("nameLabel"));
  name_->setMaxLength(50);
  fields->addWidget(name_);
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.typeName(text.toStdString());
    refresh();
  });
  auto* heading = new QLabel(q(t.tgSelectRates()), body);
  heading->setProperty("textStyle", QStringLiteral("titleSmall"));
  fields->addWidget(heading);
  for (const auto& rate : form_.tiles()) {
    auto* tick =
        new QCheckBox(q(rate.label + "    " + TaxGroups::percent(rate.rateMilliPct) + "%"), body);
    tick->setObjectName(q("rate-" + rate.id));
    // A copy for the lambda to keep, because rate is gone once the loop has ended.
    const std::string id = rate.id;
    // clicked, not toggled: refresh() calls setChecked() on these boxes, which emits toggled on a
    // change and would send the form a toggle nobody made.
    connect(tick, &QCheckBox::clicked, this, [this, id] {
      form_.toggle(id);
      refresh();
    });
    fields->addWidget(tick);
    ticks_[id] = tick;
  }
  supplyRow_ = new QWidget(body);
  auto* supply = new QFormLayout(supplyRow_);
  supply->setContentsMargins(0, 0, 0, 0);
  supplyKind_ = new QComboBox(supplyRow_);
  supplyKind_->setObjectName(QStringLiteral("tgSupplyKind"));
  // The nil choice carries an empty value, which the handler below turns into none for the form.
  // Being the first item, it is also what shows when the form has no supply kind.
  supplyKind_->addItem(q(t.tgNil()), QString());
  supplyKind_->addItem(q(t.tgExempt()), QStringLiteral("exempt"));
  supplyKind_->addItem(q(t.tgNonGst()), QStringLiteral("non_gst"));
  if (form_.supplyKind())
    supplyKind_->setCurrentIndex(supplyKind_->findData(q(*form_.supplyKind())));
  // activated fires only when the user picks an item, so the index set above does not reach the
  // form as an edit.
  connect(supplyKind_, &QComboBox::activated, this, [this](int index) {
    const QString value = supplyKind_->itemData(index).toString();
    form_.chooseSupplyKind(value.isEmpty() ? std::nullopt
                                           : std::optional<std::string>(value.toStdString()));
    refresh();
  });
  supply->addRow(q(t.tgSupplyKind()), supplyKind_);
  fields->addWidget(supplyRow_);
  note_ = new QLabel(body);
  note_->setObjectName(QStringLiteral("groupNote"));
  note_->setWordWrap(true);
  fields->addWidget(note_);
  fields->addStretch(1);
  // The button is kept because refresh() enables and disables it. That is why the first refresh()
  // comes last, when save_, note_ and the boxes all exist.
  save_ = addCancelAndSave(this, column, t, [this] {
    result_ = form_.result();
    if (result_) accept();
  });
  reportOnFinish(this, &result_);
  refresh();
}

void GroupDialog::refresh() {
  if (name_->text().toStdString() != form_.name()) name_->setText(q(form_.name()));
  // Qt has already flipped the clicked box by itself. Setting every box from the form makes the
  // form's choice the one that shows, whatever toggle() did with the click.
  for (auto& [id, tick] : ticks_) tick->setChecked(form_.chosen(id));
  supplyRow_->setVisible(form_.showsSupplyKind());
  // One label serves both errors and plain remarks; note() tells through the flag which it is, and
  // the property and the tone are set each time so that a remark does not keep the look of an
  // earlier error.
  bool isError = false;
  const auto note = form_.note(&isError);
  note_->setText(note ? q(*note) : QString());
  note_->setVisible(note.has_value());
  note_->setProperty("error", isError);
  setMoneyTone(*note_, isError ? MoneyTone::loss : MoneyTone::plain);
  save_->setEnabled(form_.canSave());
}

}  // namespace morvane
