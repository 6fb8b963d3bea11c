// Recording a stock adjustment of one product: the batch first for a batch-tracked
// product, then the dialog with the direction, the quantity in one or several count
// levels, the note and the godown (this computer's counter godown at first), the serial
// numbers for a whole number of pieces of a serial-tracked product, and one adjustStock
// of the repository off the UI thread. The pickers, the dialog and the messages are steps
// the caller hands in, so that tests drive the flow without dialogs. A flow runs once and
// ends silently whenever the page that started it is gone, a step is dismissed or the
// quantity is missing, not a quantity or zero.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/local/tables.h"
#include "domain/products/product_settings.h"
#include "features/invoices/serial_picker.h"
#include "features/items/count_levels.h"

namespace morvane {

class AppLocalizations;

// What the adjustment dialog opens with.
struct StockAdjustSetup {
  std::string title;  // the product name, or the id without a product
  std::vector<CountLevel> levels;
  bool showsGodown = false;
  std::optional<std::string> godownId;  // none: the shop
};

// What the dialog closed with Save gives.
struct StockAdjustAnswer {
  bool added = true;
  std::vector<std::string> texts;  // one per count level
  std::string note;
  std::optional<std::string> godownId;
};

class StockAdjustmentFlow : public std::enable_shared_from_this<StockAdjustmentFlow> {
 public:
  template <class T>
  using Reply = std::function<void(T)>;

  struct Steps {
    std::function<void(const Item&, Reply<std::optional<std::string>>)> pickBatch;
    std::function<void(const StockAdjustSetup&, Reply<std::optional<StockAdjustAnswer>>)> dialog;
    std::function<void(SerialPickerArgs, Reply<std::optional<std::vector<std::string>>>)>
        pickSerials;
    std::function<void(const std::string&)> message;
    std::function<void(std::exception_ptr)> error;
  };

  // Starts the flow over page; done, when given, runs once when it has ended in any way.
  static void start(QWidget* page, ProviderContainer& container, std::optional<Item> item,
                    std::string itemId, std::string unit, Steps steps,
                    std::function<void()> done = {});

  // The single level (unit, 1000) without a product, else its count levels.
  static std::vector<CountLevel> levelsFor(const std::optional<Item>& item, const std::string& unit,
                                           const ProductSettings& settings);
  // The typed quantity in thousandths of the stock unit: one level reads as a quantity,
  // several add up their filled fields; none when a field is not a quantity.
  static std::optional<std::int64_t> quantityOf(const std::vector<CountLevel>& levels,
                                                const std::vector<std::string>& texts);
  // A serial-tracked product and a whole number of pieces.
  static bool asksSerials(const std::optional<Item>& item, std::int64_t qtyMilli);
  // The levels and the godown choice as the container gives them now.
  static StockAdjustSetup setupFor(ProviderContainer& container, const std::optional<Item>& item,
                                   const std::string& itemId, const std::string& unit);

  StockAdjustmentFlow(QWidget* page, ProviderContainer& container, std::optional<Item> item,
                      std::string itemId, std::string unit, Steps steps,
                      std::function<void()> done);

 private:
  void run();
  bool placesLoaded() const;
  void openDialog();
  void answered(const StockAdjustAnswer& answer, std::int64_t qty);
  void save(std::int64_t delta, const StockAdjustAnswer& answer, std::vector<std::string> serials);
  void finish();
  const AppLocalizations& texts() const;

  QPointer<QWidget> page_;
  ProviderContainer& container_;
  std::optional<Item> item_;
  std::string itemId_;
  std::string unit_;
  Steps steps_;
  std::function<void()> done_;
  std::optional<std::string> batchId_;
  std::vector<Subscription> waits_;
};

// The adjustment with the real pickers and dialog, messages in the page's message bar.
void showAdjustStock(QWidget* page, ProviderContainer& container, std::optional<Item> item,
                     const std::string& itemId, const std::string& unit);

}  // namespace morvane
