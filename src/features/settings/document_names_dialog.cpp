/*
 * Lets the user give each kind of document its own heading and set the bill-of-supply switch. The
 * starting values come from the business row as it stands when the dialog is built; nothing here
 * watches it afterwards. Each edit goes straight into form_, and save() writes what form_ holds,
 * so the widgets are not read back.
 */
#include "features/settings/document_names_dialog.h"

#include "app/business/business_row_providers.h"
#include "data/repositories/billing_repository.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"
#include "features/settings/kind_name.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/settings_write.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A row that has no value yet and a value without a row both come back as nullopt, so callers have
// one case to handle.
std::optional<BusinessData> rowOf(ProviderContainer& container) {
  const auto row = container.read(businessProvider);
  const auto* value = row.valueOrNull();
  return value ? *value : std::nullopt;
}

// The view points into the row's own string, so the row must outlive every use of it.
std::optional<std::string_view> settingsOf(const std::optional<BusinessData>& row) {
  if (!row || !row->transactionSettings) return std::nullopt;
  return std::string_view(*row->transactionSettings);
}

}  // namespace

DocumentNamesDialog::DocumentNamesDialog(ProviderContainer& container, bool mayEdit,
                                         QWidget* parent)
    : QDialog(parent), container_(container), form_([&] {
        // Held in a named variable so that the text settingsOf() points at lives until the form
        // has been built.
        const auto row = rowOf(container);
        return DocumentNamesForm(settingsOf(row));
      }()) {
  const auto t = TextScope::ofOrEnglish(parent);
  const auto row = rowOf(container);
  const std::string gstMode = row ? row->gstMode : std::string("none");
  setObjectName(QStringLiteral("dnTitle"));
  setWindowTitle(q(t.dnTitle()));
  setMinimumWidth(640);
  auto* column = new QVBoxLayout(this);
  auto* hint = new QLabel(q(t.dnHint()), this);
  hint->setWordWrap(true);
  column->addWidget(hint);

  auto* body = addScrollingBody(this, column);
  auto* grid = new QGridLayout(body);
  grid->setHorizontalSpacing(16);
  int cell = 0;
  for (const auto& kind : DocumentNamesForm::kinds()) {
    auto* box = new QWidget(body);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->addWidget(new QLabel(q(kindName(t, kind)), box));
    auto* edit = new QLineEdit(q(form_.text(kind)), box);
    edit->setObjectName(q("dn-" + kind));
    edit->setPlaceholderText(q(DocumentNamesForm::usualHeading(kind, gstMode)));
    edit->setMaxLength(int(DocumentNames::kMaxTitleLength));
    edit->setEnabled(mayEdit);
    // Connected after the starting text is set, so only later changes reach form_. kind is copied
    // because the slot runs long after the loop has ended.
    connect(edit, &QLineEdit::textChanged, this,
            [this, kind](const QString& text) { form_.setText(kind, text.toStdString()); });
    boxColumn->addWidget(edit);
    if (DocumentNamesForm::gstNote(kind, gstMode)) {
      auto* note = new QLabel(q(t.dnGstNote()), box);
      note->setObjectName(QStringLiteral("dnGstNote"));
      boxColumn->addWidget(note);
    }
    boxes_[kind] = edit;
    // Two boxes to a row: cell 0 goes to row 0, column 0, and cell 1 to row 0, column 1.
    grid->addWidget(box, cell / 2, cell % 2);
    ++cell;
    if (cell == 2) {
      // The bill-of-supply switch sits under the sale and purchase boxes, across the width.
      auto* check = new QWidget(body);
      auto* checkColumn = new QVBoxLayout(check);
      checkColumn->setContentsMargins(0, 0, 0, 0);
      billOfSupply_ = new QCheckBox(q(t.dnBillOfSupply()), check);
      billOfSupply_->setObjectName(QStringLiteral("dnBillOfSupply"));
      billOfSupply_->setChecked(form_.billOfSupplyNoTax());
      billOfSupply_->setEnabled(mayEdit);
      connect(billOfSupply_, &QCheckBox::toggled, this,
              [this](bool on) { form_.setBillOfSupplyNoTax(on); });
      checkColumn->addWidget(billOfSupply_);
      checkColumn->addWidget(new QLabel(q(t.dnBillOfSupplyHint()), check));
      grid->addWidget(check, 1, 0, 1, 2);
      // The switch fills row 1, so cells 2 and 3 are skipped and the third box lands in row 4 / 2
      // = 2, column 0. The jump also means cell == 2 is met once, so a single switch is made.
      cell = 4;
    }
  }
  // Without the right to edit, an empty function is passed in place of save().
  addCancelAndSave(this, column, t, mayEdit ? std::function<void()>([this] { save(); }) : nullptr);
}

void DocumentNamesDialog::save() {
  // Both values are copied into the write, so it doesn't depend on form_ or on later typing.
  // Closing the dialog is left to the callback handed to runSettingsWrite().
  const TitleMap typed = form_.typed();
  const bool flag = form_.billOfSupplyNoTax();
  runSettingsWrite(
      container_, this,
      [typed, flag](BillingRepository& repository) { repository.saveDocumentNames(typed, flag); },
      [this] { accept(); });
}

}  // namespace morvane
