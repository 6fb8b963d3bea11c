#include "features/settings/bill_field_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/bill_fields_section.h"
#include "features/settings/kind_name.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr BillFieldType kTypes[] = {BillFieldType::text, BillFieldType::number,
                                    BillFieldType::amount, BillFieldType::date,
                                    BillFieldType::choice};

}  // namespace

BillFieldDialog::BillFieldDialog(std::optional<BillField> field, bool used, QWidget* parent)
    : QDialog(parent), form_(field, used) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("bf-dialog"));
  setWindowTitle(field ? q(field->name) : q(t.bfAdd()));
  setMinimumWidth(420);
  auto* column = new QVBoxLayout(this);

  column->addWidget(new QLabel(q(t.bfName()), this));
  name_ = new QLineEdit(q(form_.name()), this);
  name_->setObjectName(QStringLiteral("bfName"));
  name_->setPlaceholderText(q(t.bfNameHint()));
  name_->setMaxLength(int(BillFieldForm::kMaxName));
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.setName(text.toStdString()); });
  column->addWidget(name_);
  nameError_ = new QLabel(q(t.bfName()), this);
  nameError_->setObjectName(QStringLiteral("bfNameError"));
  setMoneyTone(*nameError_, MoneyTone::loss);
  nameError_->hide();
  column->addWidget(nameError_);

  column->addWidget(new QLabel(q(t.colType()), this));
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("bf-type"));
  for (const BillFieldType type : kTypes) {
    type_->addItem(q(billFieldTypeText(t, type)), int(type));
    if (type == form_.type()) type_->setCurrentIndex(type_->count() - 1);
  }
  type_->setEnabled(!form_.typeLocked());
  connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_.setType(BillFieldType(type_->itemData(index).toInt()));
    showState();
  });
  column->addWidget(type_);
  if (form_.typeLocked()) {
    auto* locked = new QLabel(q(t.bfTypeLocked()), this);
    locked->setObjectName(QStringLiteral("bfTypeLocked"));
    locked->setWordWrap(true);
    column->addWidget(locked);
  }

  options_ = new QLabel(q(t.bfOptions()), this);
  column->addWidget(options_);
  optionsText_ = new QLineEdit(q(form_.optionsText()), this);
  optionsText_->setObjectName(QStringLiteral("bfOptions"));
  optionsText_->setPlaceholderText(q(t.bfOptionsHint()));
  connect(optionsText_, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.setOptionsText(text.toStdString()); });
  column->addWidget(optionsText_);
  optionsNote_ = new QLabel(q(t.bfOptionsHint()), this);
  optionsNote_->setObjectName(QStringLiteral("bfOptionsNote"));
  column->addWidget(optionsNote_);

  column->addWidget(new QLabel(q(t.bfShowOn()), this));
  for (const auto& kind : BillFieldForm::billKinds()) {
    auto* box = new QCheckBox(q(kindName(t, kind)), this);
    box->setObjectName(q("bf-kind-" + kind));
    connect(box, &QCheckBox::clicked, this, [this, kind](bool on) {
      form_.setKind(kind, on);
      showState();
    });
    kinds_[kind] = box;
    column->addWidget(box);
  }
  auto* print = new QCheckBox(q(t.bfPrint()), this);
  print->setObjectName(QStringLiteral("bfPrint"));
  print->setChecked(form_.print());
  connect(print, &QCheckBox::toggled, this, [this](bool on) { form_.setPrint(on); });
  column->addWidget(print);

  auto* buttons = new QHBoxLayout();
  if (!form_.isNew()) {
    auto* remove = dialogButton(this, QStringLiteral("remove"), q(t.remove()), "text");
    connect(remove, &QPushButton::clicked, this, [this] {
      emit answered(FieldEdit{});
      accept();
    });
    buttons->addWidget(remove);
  }
  buttons->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  save_ = dialogButton(this, QStringLiteral("save"), q(t.save()));
  connect(save_, &QPushButton::clicked, this, &BillFieldDialog::save);
  buttons->addWidget(save_);
  column->addLayout(buttons);
  showState();
  name_->setFocus();
}

void BillFieldDialog::showState() {
  const bool choice = form_.type() == BillFieldType::choice;
  options_->setVisible(choice);
  optionsText_->setVisible(choice);
  optionsNote_->setVisible(choice);
  for (auto& [kind, box] : kinds_) box->setChecked(form_.ticked(kind));
  save_->setEnabled(form_.canSave());
}

void BillFieldDialog::save() {
  const auto t = TextScope::ofOrEnglish(this);
  nameError_->setVisible(form_.nameError());
  const bool badOptions = form_.optionsError();
  optionsNote_->setText(q(badOptions ? t.bfOptionsError() : t.bfOptionsHint()));
  setMoneyTone(*optionsNote_, badOptions ? MoneyTone::loss : MoneyTone::plain);
  const auto field = form_.result();
  if (!field) return;
  emit answered(FieldEdit{field});
  accept();
}

}  // namespace morvane
