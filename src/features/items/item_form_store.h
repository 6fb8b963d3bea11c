// What the product form asks of the engine, as a small interface so that its model can
// be driven with a fake: the stored row, whether it has stock movements, creating and
// updating it, saving the shop's conversions and the next in-store barcode. The app's
// form uses the repository and the business database behind it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/local/tables.h"
#include "data/repositories/billing/business_settings_inputs.h"
#include "data/repositories/billing/item_inputs.h"

namespace morvane {

class ItemFormStore {
 public:
  virtual ~ItemFormStore() = default;

  // The row with this id, deleted or not; none when there is no such row.
  virtual std::optional<Item> item(const std::string& id) = 0;
  virtual bool hasStockMovements(const std::string& id) = 0;
  virtual std::string addItem(const ItemInput& input) = 0;
  virtual void updateItem(const std::string& id, const nlohmann::ordered_json& changes) = 0;
  virtual void saveProductSettings(const ProductSettingsChange& change) = 0;
  virtual std::string nextInStoreBarcode() = 0;
};

class AppDatabase;
class BillingRepository;

// The store of the app: the repository for every write and the business database for
// the one read of the items row.
std::shared_ptr<ItemFormStore> itemFormStoreOver(std::shared_ptr<BillingRepository> repository,
                                                 std::shared_ptr<AppDatabase> database);

}  // namespace morvane
