// Each call goes straight to the repository or the database; call them off the UI thread.
#include "features/items/item_form_store.h"

#include "data/local/app_database.h"
#include "data/repositories/billing_repository.h"

namespace morvane {

namespace {

// Shares ownership of the repository and the database, so both live at least as long as the store,
// also while a call is running on another thread. It keeps no state of its own.
class RepositoryItemFormStore : public ItemFormStore {
 public:
  RepositoryItemFormStore(std::shared_ptr<BillingRepository> repository,
                          std::shared_ptr<AppDatabase> database)
      : repository_(std::move(repository)), database_(std::move(database)) {}

  std::optional<Item> item(const std::string& id) override {
    // The id is bound to the placeholder and not joined into the SQL text.
    auto rows = database_->select(database_->items(), "WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    // front() refers into the local vector, so the move hands the row's strings over instead of
    // copying them.
    return std::move(rows.front());
  }
  bool hasStockMovements(const std::string& id) override {
    return repository_->hasStockMovements(id);
  }
  std::string addItem(const ItemInput& input) override { return repository_->addItem(input); }
  void updateItem(const std::string& id, const nlohmann::ordered_json& changes) override {
    repository_->updateItem(id, changes);
  }
  void saveProductSettings(const ProductSettingsChange& change) override {
    repository_->saveProductSettings(change);
  }
  std::string nextInStoreBarcode() override { return repository_->nextInStoreBarcode(); }

 private:
  std::shared_ptr<BillingRepository> repository_;
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace

// The class is private to this file, so callers see only the interface and this function is the
// way to get one.
std::shared_ptr<ItemFormStore> itemFormStoreOver(std::shared_ptr<BillingRepository> repository,
                                                 std::shared_ptr<AppDatabase> database) {
  return std::make_shared<RepositoryItemFormStore>(std::move(repository), std::move(database));
}

}  // namespace morvane
