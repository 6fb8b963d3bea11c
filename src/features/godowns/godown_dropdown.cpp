// Rebuilt from the godown list on every change of it (the shop alone while it loads);
// filling the list never reports a pick. A pick becomes the dropdown's own choice before
// it is reported, so a later rebuild shows the godown the caller keeps, not the first one.
#include "features/godowns/godown_dropdown.h"

#include <QAbstractItemView>

namespace morvane {

GodownDropdown::GodownDropdown(ProviderContainer& container, const AppLocalizations& texts,
                               GodownChoice choice, OnChanged onChanged, QWidget* parent)
    : QComboBox(parent),
      container_(container),
      texts_(texts),
      choice_(std::move(choice)),
      onChanged_(std::move(onChanged)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  view()->setTextElideMode(Qt::ElideRight);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (filling_) return;
    const QVariant data = itemData(index);
    choice_.value =
        data.isNull() ? std::nullopt : std::optional<std::string>(data.toString().toStdString());
    if (onChanged_) onChanged_(choice_.value);
  });
  watch_ = container_.listen(godownsProvider, [this] { rebuild(); });
  rebuild();
}

void GodownDropdown::setChoice(GodownChoice choice) {
  choice_ = std::move(choice);
  rebuild();
}

void GodownDropdown::rebuild() {
  const auto value = container_.read(godownsProvider);
  const std::vector<Godown> godowns =
      value.valueOrNull() ? *value.valueOrNull() : std::vector<Godown>{};
  filling_ = true;
  clear();
  const auto shown = offeredGodown(godowns, choice_);
  for (const auto& [id, label] : godownEntries(texts_, godowns, choice_)) {
    addItem(QString::fromStdString(label), id ? QVariant(QString::fromStdString(*id)) : QVariant());
    if (id == shown) setCurrentIndex(count() - 1);
  }
  filling_ = false;
}

}  // namespace morvane
