// Refilled from the money places when their names or order change (hidden while they
// load); a change of a balance alone leaves the list as it is.
#include "features/money/account_picker.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/live/setup_providers.h"

namespace morvane {

std::string accountKindFor(const std::string& mode) { return mode == "cash" ? "cash" : "bank"; }

std::string accountLabel(const AppLocalizations& texts, const MoneyAccountBalance& place) {
  // Only a missing name falls back to the general text for the kind; an empty one is kept as it
  // is. A place named "Shop" with last4 "1234" reads "Shop ••1234".
  std::string out =
      place.name ? *place.name : (place.kind == "cash" ? texts.cashInHand() : texts.bankUpi());
  if (place.last4 && !place.last4->empty()) out += " \u2022\u2022" + *place.last4;
  return out;
}

std::vector<MoneyAccountBalance> placesOfKind(const std::vector<MoneyAccountBalance>& places,
                                              const std::string& kind) {
  std::vector<MoneyAccountBalance> out;
  for (const auto& p : places)
    if (p.kind == kind) out.push_back(p);
  return out;
}

std::optional<std::string> offeredAccount(const std::vector<MoneyAccountBalance>& places,
                                          const std::string& kind,
                                          const std::optional<std::string>& accountId) {
  if (!accountId) return std::nullopt;
  // Only places of the given kind are searched, so the id of a bank account looked up with kind
  // "cash" gives none even though the account exists.
  for (const auto& p : placesOfKind(places, kind))
    if (p.id == accountId) return p.id;
  return std::nullopt;
}

std::optional<std::string> accountToSave(ProviderContainer& container, const std::string& mode,
                                         const std::optional<std::string>& accountId) {
  if (!accountId) return std::nullopt;
  const auto places = container.read(moneyAccountsProvider);
  const auto* list = places.valueOrNull();
  // Before the list has come nothing is known to be gone.
  return list ? offeredAccount(*list, accountKindFor(mode), accountId) : accountId;
}

AccountPicker::AccountPicker(ProviderContainer& container, const AppLocalizations& texts,
                             std::string kind, std::optional<std::string> accountId,
                             OnChanged onChanged, QWidget* parent)
    : QWidget(parent),
      container_(container),
      texts_(texts),
      kind_(std::move(kind)),
      accountId_(std::move(accountId)),
      onChanged_(std::move(onChanged)),
      label_(new QLabel(QString::fromStdString(texts_.account()), this)),
      field_(new QComboBox(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(label_);
  layout->addWidget(field_);
  label_->setBuddy(field_);
  connect(field_, &QComboBox::activated, this, [this](int index) {
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so a
    // refill is not reported as a choice. The flag also drops a signal that arrives while
    // rebuild() is filling the list.
    if (filling_) return;
    const QVariant data = field_->itemData(index);
    // An entry for a place without an id carries a null QVariant, and choosing it is passed on as
    // no account.
    accountId_ =
        data.isNull() ? std::nullopt : std::optional<std::string>(data.toString().toStdString());
    if (onChanged_) onChanged_(accountId_);
  });
  // The listener handles later changes; the direct rebuild() after it fills the field from what
  // the provider holds now.
  watch_ = container_.listen(moneyAccountsProvider, [this] { rebuild(); });
  rebuild();
}

void AccountPicker::setAccount(std::string kind, std::optional<std::string> accountId) {
  // The choice comes from the caller here, so onChanged_ is not called. Both members are set
  // before rebuild(), which filters by the kind and looks up the account in it.
  kind_ = std::move(kind);
  accountId_ = std::move(accountId);
  rebuild();
}

void AccountPicker::rebuild() {
  field_->setObjectName(QString::fromStdString("account-picker-" + kind_));
  const auto value = container_.read(moneyAccountsProvider);
  // While the list is loading this is empty, which the size test below treats like too few places,
  // so the picker hides.
  const auto places = value.valueOrNull() ? placesOfKind(*value.valueOrNull(), kind_)
                                          : std::vector<MoneyAccountBalance>{};
  // Shown only inside its form: a picker without a parent never opens as a window.
  if (places.size() < 2)
    hide();
  else if (parentWidget())
    show();
  // Only the selection follows this value; accountId_ keeps the original choice, so an account
  // that drops out of the list is selected again if it returns. With the places none, "a1", "a2"
  // and the choice "a2", current is 2; once "a2" is gone, shown is empty and matches the place
  // without an id at 0.
  const auto shown =
      value.valueOrNull() ? offeredAccount(*value.valueOrNull(), kind_, accountId_) : std::nullopt;
  std::vector<std::pair<QString, QVariant>> entries;
  int current = 0;
  for (const auto& p : places) {
    if (p.id == shown) current = static_cast<int>(entries.size());
    entries.emplace_back(QString::fromStdString(accountLabel(texts_, p)),
                         p.id ? QVariant(QString::fromStdString(*p.id)) : QVariant());
  }
  // The count is compared first because the loop indexes entries by the field's rows; with unequal
  // counts it does not run. Text and data are then compared row by row, so a new order counts as a
  // change as well.
  bool same = field_->count() == static_cast<int>(entries.size());
  for (int i = 0; same && i < field_->count(); ++i)
    same = field_->itemText(i) == entries[std::size_t(i)].first &&
           field_->itemData(i) == entries[std::size_t(i)].second;
  // A change that leaves the places as they were (a balance) keeps the list, and an open
  // one stays open on the row it stood on.
  if (same && field_->view()->isVisible()) return;
  filling_ = true;
  if (!same) {
    field_->clear();
    for (const auto& [label, data] : entries) field_->addItem(label, data);
  }
  // Clearing and refilling loses the earlier selection, so it is set again after the rows are in.
  // An empty list has no row to select and is left alone.
  if (field_->currentIndex() != current && !entries.empty()) field_->setCurrentIndex(current);
  filling_ = false;
}

}  // namespace morvane
