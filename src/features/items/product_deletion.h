// Moves products to the recycle bin for the item list and the product form. The item
// repository has no delete of its own, so each product's "item"/"delete" operation is
// checked, stamped and recorded here, one product per transaction in the order given;
// the first failure stops the rest and the products before it stay deleted.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/local/tables.h"

namespace morvane {

class BillingRepository;

class ProductDeletion {
 public:
  // The engine steps, off the UI thread: per id the right check for "items", the grid's
  // "delete" on "items", the stamped operation and its record. Throws the first failure.
  static void record(BillingRepository& repository, const std::vector<std::string>& itemIds);
};

// This computer may write, the edit rights hold "items" and the grid in force allows
// "delete" on "items". Reads once; a page follows the three providers to stay current.
bool canDeleteProducts(ProviderContainer& container);

// Asks once over page, then deletes the products in the background. done gets true when
// every product was deleted (then "N moved to the Recycle bin" shows on the page); an
// empty list, a "no" or a failure (shown on the page) give false. Nothing is shown and
// done is still called when the page has gone meanwhile.
void deleteProducts(QWidget* page, ProviderContainer& container, const std::vector<Item>& items,
                    std::function<void(bool deleted)> done = {});

}  // namespace morvane
