// Follows the godown list (the shop alone while it loads): the entries are filled again
// only when they change, so an open list stays open; filling never reports a pick. A pick becomes
// the dropdown's own choice before it is reported, so a later rebuild shows the godown the caller
// keeps, not the first one.
#include "features/godowns/godown_dropdown.h"

#include <QAbstractItemView>

#include "core/ui/widgets/combo_choices.h"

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
  const auto shown = offeredGodown(godowns, choice_);
  std::vector<Choice> entries;
  int current = -1;
  for (const auto& [id, label] : godownEntries(texts_, godowns, choice_)) {
    if (id == shown) current = static_cast<int>(entries.size());
    entries.push_back(
        {QString::fromStdString(label), id ? QVariant(QString::fromStdString(*id)) : QVariant()});
  }
  filling_ = true;
  showChoices(this, entries, current);
  filling_ = false;
}

}  // namespace morvane
