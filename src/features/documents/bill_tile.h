// One saved document in a list: a card with who it is for, its number and date with the
// due or overdue mark, its total (struck through when cancelled) and a short status in
// its colour. Tapping it opens the saved-bill view. The texts come from BillTileModel.
#pragma once

#include <optional>
#include <string>

#include "app/state/container.h"
#include "core/ui/widgets/card.h"
#include "data/repositories/queries/bill_records.h"

namespace morvane {

class BillTile : public Card {
  Q_OBJECT

 public:
  // transactionSettings are the open business's; today decides "Overdue".
  BillTile(ProviderContainer& container, const BillSummary& bill,
           const std::optional<std::string>& transactionSettings, const std::string& today,
           QWidget* parent = nullptr);
};

}  // namespace morvane
