/*
 * Connects the product form's outside actions to the app's own dialogs and flows. One provider
 * builds the store from the open business's repository and database; the other hands out a struct
 * of callbacks. These keep no state: each call brings its own container, and where something is
 * shown, the page or parent it belongs to.
 */
#include "features/items/item_form_hooks.h"

#include "app/business/repository_provider.h"
#include "app/startup/business_providers.h"
#include "features/items/price_sticker_dialog.h"
#include "features/items/product_deletion.h"
#include "features/items/stock_adjust_flow.h"
#include "features/settings/product_settings_panel.h"

namespace morvane {

const Provider<std::shared_ptr<ItemFormStore>> itemFormStoreProvider(
    "itemFormStoreProvider", [](Ref& ref) {
      // Both are watched, so the store follows a change of business.
      return itemFormStoreOver(ref.watch(repositoryProvider), ref.watch(databaseProvider));
    });

const Provider<ItemFormHooks> itemFormHooksProvider("itemFormHooksProvider", [](Ref&) {
  ItemFormHooks hooks;
  hooks.printStickers = [](QWidget* page, ProviderContainer& container,
                           std::vector<ItemStock> products) {
    // open() returns while the dialog is still showing, so it lives on the heap and frees itself
    // on closing.
    auto* dialog = new StickerDialog(container, std::move(products), page);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  };
  hooks.canDelete = [](ProviderContainer& container) { return canDeleteProducts(container); };
  hooks.deleteProducts = [](QWidget* page, ProviderContainer& container,
                            const std::vector<Item>& items, std::function<void(bool)> done) {
    morvane::deleteProducts(page, container, items, std::move(done));
  };
  hooks.adjustStock = [](QWidget* page, ProviderContainer& container, const Item& item,
                         const std::string& unit) {
    showAdjustStock(page, container, item, item.id, unit);
  };
  hooks.settingsPanel = [](ProviderContainer& container, std::function<void()> onSaved,
                           QWidget* parent) -> QWidget* {
    return new ProductSettingsPanel(container, std::move(onSaved), parent);
  };
  return hooks;
});

}  // namespace morvane
