// Each entry carries its code as item data; "Not set" carries none, so the chosen code
// is read back from the data rather than from the shown name.
#include "core/ui/forms/state_picker.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ui/forms/indian_states.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

// The label of a state field; the catalogue's "State" of the import fields is the same
// text in all five languages until the picker gets a key of its own.
QString stateLabel(const AppLocalizations& texts) {
  return QString::fromStdString(texts.ifState());
}

}  // namespace

StatePicker::StatePicker(const AppLocalizations& texts, const std::optional<QString>& selected,
                         OnChanged onChanged, bool allowNone, QWidget* parent)
    : QWidget(parent),
      label_(new QLabel(stateLabel(texts), this)),
      combo_(new QComboBox(this)),
      onChanged_(std::move(onChanged)) {
  combo_->setObjectName("state-picker");
  combo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  label_->setBuddy(combo_);
  if (allowNone) combo_->addItem(QString::fromStdString(texts.notSet()), QVariant());
  for (const IndianState& state : indianStates())
    combo_->addItem(stateName(texts, state.code), state.code);
  combo_->setCurrentIndex(selected ? combo_->findData(*selected) : (allowNone ? 0 : -1));
  if (combo_->currentIndex() < 0 && allowNone) combo_->setCurrentIndex(0);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(label_);
  layout->addWidget(combo_);

  connect(combo_, &QComboBox::activated, this, [this] {
    if (onChanged_) onChanged_(selectedCode());
  });
}

std::optional<QString> StatePicker::selectedCode() const {
  const QVariant data = combo_->currentData();
  if (!data.isValid() || data.isNull()) return std::nullopt;
  return data.toString();
}

QString StatePicker::labelText() const { return label_->text(); }

}  // namespace morvane
