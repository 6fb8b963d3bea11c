// Follows the staff list ("No salesman" alone while it loads): the entries are filled
// again only when they change, so an open list stays open; filling never reports a pick.
#include "features/staff/salesman_dropdown.h"

#include <QAbstractItemView>

#include "app/business/business_services.h"
#include "app/live/setup_providers.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"
#include "core/ui/widgets/combo_choices.h"
#include "features/staff/salesman.h"

namespace morvane {

SalesmanDropdown::SalesmanDropdown(ProviderContainer& container, const AppLocalizations& texts,
                                   std::optional<std::string> value, OnChanged onChanged,
                                   QWidget* parent)
    : QComboBox(parent),
      container_(container),
      texts_(texts),
      value_(std::move(value)),
      onChanged_(std::move(onChanged)) {
  setObjectName("bp-salesman");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  view()->setTextElideMode(Qt::ElideRight);
  // Qt emits activated for a user's pick, not for an index set in code, and also when the same
  // entry is picked again, so onChanged_ can run with an unchanged value.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (filling_) return;
    const QVariant data = itemData(index);
    value_ =
        data.isNull() ? std::nullopt : std::optional<std::string>(data.toString().toStdString());
    if (onChanged_) onChanged_(value_);
  });
  // watch_ is the last member declared and so the first destroyed, while the fields rebuild() uses
  // still exist.
  watch_ = container_.listen(allStaffProvider, [this] { rebuild(); });
  rebuild();
}

// Does not call onChanged_; that is kept for the user's own picks.
void SalesmanDropdown::setValue(std::optional<std::string> value) {
  value_ = std::move(value);
  rebuild();
}

// value_ is never overwritten here. While the staff list loads, "No salesman" is shown, and the
// entry for value_ is selected once the list arrives with that member active.
void SalesmanDropdown::rebuild() {
  const auto staff = container_.read(allStaffProvider);
  const std::string today =
      BusinessDate::of(DateTime::fromUnixMillis(container_.read(schedulerProvider)->now()));
  const auto active =
      staff.valueOrNull() ? activeStaff(*staff.valueOrNull(), today) : std::vector<StaffMember>{};
  const auto shown = offeredSalesman(active, value_);
  std::vector<Choice> entries;
  int current = -1;
  for (const auto& [id, label] : salesmanEntries(texts_, active)) {
    // An empty shown matches the first entry, so current always ends as a real index.
    if (id == shown) current = static_cast<int>(entries.size());
    entries.push_back(
        {QString::fromStdString(label), id ? QVariant(QString::fromStdString(*id)) : QVariant()});
  }
  // Raised around the refill so that a signal sent during it is not taken for a pick.
  filling_ = true;
  showChoices(this, entries, current);
  filling_ = false;
}

}  // namespace morvane
