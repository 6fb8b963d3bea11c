// What the product form reaches beyond itself, each through a provider that the part of
// the app owning it fills and that tests override: the engine behind the form
// (ItemFormStore), the price-sticker dialog, deleting a product, the stock adjustment and
// the product settings panel of its side drawer.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/item_records.h"
#include "features/items/item_form_store.h"

namespace morvane {

// The repository and the business database of the open business.
extern const Provider<std::shared_ptr<ItemFormStore>> itemFormStoreProvider;

struct ItemFormHooks {
  // Opens the sticker dialog over page for these products.
  std::function<void(QWidget* page, ProviderContainer&, std::vector<ItemStock>)> printStickers;
  std::function<bool(ProviderContainer&)> canDelete;
  // Asks, deletes and calls done(true) once every product is deleted.
  std::function<void(QWidget* page, ProviderContainer&, const std::vector<Item>&,
                     std::function<void(bool)> done)>
      deleteProducts;
  // The stock adjustment of a stored product in its stock unit; none: no "Adjust stock".
  std::function<void(QWidget* page, ProviderContainer&, const Item&, const std::string& unit)>
      adjustStock;
  // The side drawer's panel; onSaved runs after the panel saved.
  std::function<QWidget*(ProviderContainer&, std::function<void()> onSaved, QWidget* parent)>
      settingsPanel;
};

extern const Provider<ItemFormHooks> itemFormHooksProvider;

}  // namespace morvane
