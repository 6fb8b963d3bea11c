// Putting products on the bill page's rows: resolving what was typed or scanned into
// a product cell, choosing a product with its batch, serial numbers and container row,
// the new-product form and the serial question. Every read runs off the UI thread and
// every question through the widget's BillQuestions; after each wait the operation goes
// on only while the page lives and its bill is still open.
#include "features/bill_page/bill_page_model.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "core/platform/preferences_store.h"
#include "core/upi/upi_pay_link.h"
#include "data/repositories/queries/product_line.h"
#include "domain/serials/serials.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"
#include "features/counter/counter_cart.h"
#include "features/settings/scale_labels.h"

namespace morvane {

namespace {

// This computer's scale label layout, none when it is not set up or does not read.
std::optional<ScaleFormat> scaleFormat(ProviderContainer& container) {
  try {
    // Either the read or the parsing may throw. submitProduct then gets no layout and can still go
    // on to names and serials.
    return scaleFormatFromText(
        container.read(preferencesStoreProvider)->getString(kScaleLabelsKey));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool holdsProduct(const BillDraft& bill, const std::string& id) {
  for (const auto& row : bill.filled())
    if (row->item && row->item->item.id == id) return true;
  return false;
}

// The pointer leads into the given list and is good only while that list lives, which is why
// choose copies the product before it waits.
const ItemStock* byId(const std::vector<ItemStock>& products, const std::string& id) {
  for (const auto& product : products)
    if (product.item.id == id) return &product;
  return nullptr;
}

}  // namespace

// Runs work off the UI thread and hands its value to then, with the page and the bill checked in
// between. The callback holds its own copies of the alive flag and the bill pointer, so both can
// still be looked at after the page has gone.
template <class W, class T>
void BillPageModel::readFor(const BillDraftPtr& bill, W work, T then) {
  using Value = decltype(work());
  try {
    container_.read(backgroundRunnerProvider)
        ->runInBackground(std::move(work), [this, alive = alive_, bill, then = std::move(then)](
                                               BackgroundResult<Value>& result) {
          // Comes first because everything below it needs this page to exist.
          if (!*alive) {
            result.error();
            return;
          }
          // Comes before the open check, so a failed read goes to fail even when the bill was
          // closed meanwhile.
          if (!result.ok()) return fail(result.error());
          if (!bills().isOpen(*bill)) return;
          then(result.value());
        });
  } catch (...) {
    // A throw while the read is being started ends in the same fail as one inside the work.
    fail(std::current_exception());
  }
}

// The offered list is shared, never copied: the names are matched in their lowered form made
// once for the list, and the serial lookup keeps the list itself.
void BillPageModel::submitProduct(const BillDraftPtr& bill, const BillRowPtr& row,
                                  OfferedProductsPtr offered, std::function<void()> unresolved) {
  // The name cell can carry a quantity besides the name. With no name left, nothing is looked up
  // and unresolved is not called.
  const auto [qty, text] = parseQuantity(row->nameCell);
  if (text.empty()) return;
  const std::vector<ItemStock>& products = offered->products;

  const ItemStock* found = nullptr;
  // The order of the tries decides: an exact barcode wins over a scale label, a label over part of
  // a name, and a serial number comes last.
  for (const auto& product : products) {
    if (product.item.barcode && *product.item.barcode == text) {
      found = &product;
      break;
    }
  }
  if (!found) {
    if (auto hit = scaleMatch(text, products, scaleFormat(container_))) {
      // The quantity from the label is used here, not the one typed.
      choose(bill, row, hit->itemStock, hit->qtyMilli);
      return;
    }
    const std::string needle = text::lowerUnicode(text);
    const ItemStock* only = nullptr;
    int matches = 0;
    // lowerNames[i] belongs to products[i], so the two lists must keep the same order and length.
    // Part of a name is enough, but only when a single product has it: "so" with Soap and Soda
    // gives 2 matches, found stays null and the text goes on to the serial lookup.
    for (std::size_t i = 0; i < products.size(); ++i) {
      if (offered->lowerNames[i].find(needle) == std::string::npos) continue;
      ++matches;
      only = &products[i];
    }
    if (matches == 1) found = only;
  }
  if (found) {
    choose(bill, row, *found, qty);
    return;
  }

  // The row keeps what was typed; only the person makes it a new product.
  auto notFound = [unresolved = std::move(unresolved)] {
    if (unresolved) unresolved();
  };
  // The lookup below finds serials that are in stock, so it is made for the customer side only.
  if (bill->supplierSide()) {
    notFound();
    return;
  }
  const std::string serial = Serials::normalize(text);
  auto queries = container_.read(queriesProvider);
  readFor(
      bill, [queries, serial] { return queries->itemOfSerialInStock(serial); },
      [this, bill, row, offered, qty = qty, serial, notFound](std::optional<std::string>& holder) {
        const ItemStock* product = holder ? byId(offered->products, *holder) : nullptr;
        // A serial whose product is not in the offered list counts as not found too.
        if (!product) return notFound();
        choose(bill, row, *product, qty, serial);
      });
}

// For a product without batches on a sale, the row is filled before this returns; otherwise that
// happens after a background read. Callers must work with either timing.
void BillPageModel::choose(const BillDraftPtr& bill, const BillRowPtr& row,
                           const ItemStock& product, std::int64_t qtyMilli,
                           std::optional<std::string> serial) {
  // Settled before rest runs, because rest prices the row with a context made from the bill. When
  // it is settled here, a supplier bill gets false whatever the product says.
  if (!bill->pricesIncludeTax) {
    bill->pricesIncludeTax =
        !bill->supplierSide() && ProductLine(product.item).saleIncludesTax(qtyMilli);
  }
  // Captures the product as a copy: the caller's reference may point into a read's result that is
  // gone once its callback returns, as in addProduct.
  auto rest = [this, bill, row, product, qtyMilli,
               serial = std::move(serial)](std::vector<BatchStock> batches) {
    row->qtyMilli = qtyMilli;
    row->qtyCell = Quantity::format(qtyMilli);
    std::map<std::string, std::vector<BatchStock>> more;
    if (product.item.trackBatches) more[product.item.id] = std::move(batches);
    RowRules::choose(*row, product, context(*bill, more));
    row->nameCell = product.item.name;
    // Only a supplier row still at price 0 after the choice has its last purchase price looked up.
    if (!bill->supplierSide() || row->pricePaise != 0) {
      afterChoose(bill, row, product, serial);
      return;
    }
    auto queries = container_.read(queriesProvider);
    readFor(
        bill, [queries, id = product.item.id] { return queries->lastPurchasePrice(id); },
        [this, bill, row, product, serial](std::optional<std::int64_t>& last) {
          // The row may have been given another product during the read, and that one must not get
          // this price.
          if (last && row->item && row->item->item.id == product.item.id) {
            row->pricePaise = *last;
            // Kept as typed, so that repricing the row on a change of its quantity or
            // party does not take the found price away again.
            row->priceSet = true;
            row->priceCell = RowRules::plain(*last);
          }
          afterChoose(bill, row, product, serial);
        });
  };
  if (!product.item.trackBatches) {
    rest({});
    return;
  }
  auto queries = container_.read(queriesProvider);
  const bool oldestFirst = container_.read(productSettingsProvider).on("batch_oldest_first");
  readFor(
      bill,
      [queries, id = product.item.id, oldestFirst] {
        return queries->batches(id, oldestFirst).now();
      },
      [rest](std::vector<BatchStock>& batches) { rest(std::move(batches)); });
}

// Keeps a fixed order: the supplier's batch, then the serials, then the container row. The last
// two steps sit in a closure because they run either at once or from the answer to the batch
// question.
void BillPageModel::afterChoose(const BillDraftPtr& bill, const BillRowPtr& row,
                                const ItemStock& product, std::optional<std::string> serial) {
  auto serialsThenContainer = [this, bill, row, product, serial] {
    if (!stillFor(bill)) return;
    // A serial that was scanned to find the product is already known, so no question is asked for
    // it.
    if (serial) {
      row->serials = {*serial};
    } else if (serialRow(*bill, *row)) {
      // chooseSerials touches the page itself when the user answers.
      chooseSerials(bill, row);
    }
    addContainer(bill, row, product);
  };
  if (!bill->supplierSide() || !product.item.trackBatches || !questions_.batch) {
    serialsThenContainer();
    return;
  }
  questions_.batch(product.item, [this, alive = alive_, bill, row,
                                  serialsThenContainer](std::optional<std::string> batchId) {
    if (!*alive || !bills().isOpen(*bill)) return;
    // An answer without a batch clears batchId, and the remaining steps still run.
    row->batchId = std::move(batchId);
    serialsThenContainer();
  });
}

void BillPageModel::addContainer(const BillDraftPtr& bill, const BillRowPtr& row,
                                 const ItemStock& product) {
  const auto& container = product.item.containerItemId;
  const bool takesContainer = bill->kind == "sale" || bill->kind == "delivery_challan";
  // An empty container id counts as none, and a container already on the bill is not added a
  // second time.
  if (!takesContainer || !container || container->empty() || holdsProduct(*bill, *container)) {
    touch(*bill);
    productPut(bill, row);
    return;
  }
  auto queries = container_.read(queriesProvider);
  readFor(
      bill, [queries] { return queries->items().now(); },
      [this, bill, row, id = *container](std::vector<ItemStock>& items) {
        const ItemStock* crate = byId(items, id);
        // Another choice may have added the container row while the products were read.
        if (crate && !holdsProduct(*bill, id)) {
          // Must come before rows.back() is taken, so that the last row is an empty one for the
          // container.
          bill->keepEmptyRow();
          const auto& last = bill->rows.back();
          // Counted in the product's main unit: 2 boxes of 12 take 24 containers, not 2.
          last->qtyMilli = row->stockQtyMilli();
          last->qtyCell = Quantity::format(last->qtyMilli);
          RowRules::choose(*last, *crate, context(*bill));
          last->nameCell = crate->item.name;
        }
        // Runs whether or not a container row was added, since the product itself is on its row by
        // now.
        touch(*bill);
        productPut(bill, row);
      });
}

void BillPageModel::productPut(const BillDraftPtr& bill, const BillRowPtr& row) {
  if (onProductPut_) onProductPut_(bill, row);
}

void BillPageModel::addProduct(const BillDraftPtr& bill, const BillRowPtr& row) {
  if (!questions_.form) return;
  const auto [qty, text] = parseQuantity(row->nameCell);
  // Encoded so that a space or an & in the typed name does not break up the query.
  const std::string uri =
      text.empty() ? "/item/new" : "/item/new?name=" + encodeQueryComponent(text);
  questions_.form(uri, [this, alive = alive_, bill, row, qty = qty](std::optional<std::string> id) {
    if (!id || !*alive || !bills().isOpen(*bill)) return;
    auto queries = container_.read(queriesProvider);
    // Reads the products afresh, because the offered list was made before this product existed.
    // The quantity typed before the form opened goes with it.
    readFor(
        bill, [queries] { return queries->items().now(); },
        [this, bill, row, qty, id = *id](std::vector<ItemStock>& items) {
          if (const ItemStock* made = byId(items, id)) choose(bill, row, *made, qty);
        });
  });
}

void BillPageModel::addParty(const BillDraftPtr& bill) {
  if (!questions_.form) return;
  questions_.form("/party/new", [this, alive = alive_, bill](std::optional<std::string> id) {
    if (id && *alive && bills().isOpen(*bill)) setParty(bill, *id);
  });
}

// No answer leaves the row as it was, while an empty list clears its serials and keeps its
// quantity.
void BillPageModel::chooseSerials(const BillDraftPtr& bill, const BillRowPtr& row) {
  if (!row->item || !questions_.serials) return;
  const SerialFlow flow = bill->supplierSide() ? SerialFlow::into : SerialFlow::out;
  // Whole pieces only: 2500 thousandths asks for 2.
  const std::int64_t pieces = row->stockQtyMilli() / 1000;
  questions_.serials(
      *row->item, row->serials, flow, pieces,
      [this, alive = alive_, bill, row](std::optional<std::vector<std::string>> numbers) {
        if (!numbers || !*alive || !bills().isOpen(*bill)) return;
        row->serials = *numbers;
        const auto count = static_cast<std::int64_t>(numbers->size());
        // The quantity follows the serials only when it comes out exact in thousandths of the
        // row's unit. With boxes of 12 (unitSizeMilli 12000), 24 serials give 24000000 / 12000 =
        // 2000, so 2 boxes; 5 serials leave a remainder of 8000 and the quantity stays.
        if (count > 0 && row->unitSizeMilli > 0 && (count * 1'000'000) % row->unitSizeMilli == 0) {
          row->qtyMilli = count * 1'000'000 / row->unitSizeMilli;
          row->qtyCell = Quantity::format(row->qtyMilli);
          RowRules::refresh(*row, context(*bill));
        }
        touch(*bill);
      });
}

}  // namespace morvane
