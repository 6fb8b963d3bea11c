// The party prices page ("/items/party-prices", query "party" and "item"): by customer,
// a table of every product with its universal price and the customer's own price box,
// changed in bulk for ticked rows and saved together; by product, the customers with an
// own price for one product; a spreadsheet import of many customers' prices. Rules live in
// PartyPricesModel and PartyPriceImportFlow; saves go through partyPriceWriterProvider off
// the UI thread.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "features/items/party_price_import_flow.h"
#include "features/items/party_prices_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class LazyRows;
template <class W>
class KeptWidgets;

// Writes own prices; tests hold a write back or fail it. Runs off the UI thread.
using PartyPriceWriter = std::function<void(const std::vector<PartyPriceEntry>&)>;
extern const Provider<PartyPriceWriter> partyPriceWriterProvider;

class PartyPricesScreen : public QWidget, public AsksBeforeLeaving {
  Q_OBJECT

 public:
  PartyPricesScreen(ProviderContainer& container, std::optional<std::string> partyId,
                    std::optional<std::string> itemId, QWidget* parent = nullptr);
  ~PartyPricesScreen() override;

  const PartyPricesModel& model() const { return model_; }
  // What the back action does when nothing is pending or the user chose to leave; the
  // router's pop unless replaced.
  std::function<void()> onLeave;
  // The back action: leaves at once without pending changes, else asks first.
  void requestBack() { leaveThen({}); }
  void leaveThen(std::function<void()> next) override;

 private:
  void follow();
  void followParty();
  void scheduleRedraw();
  void redraw();
  // Whether the person may change the prices, set on the page's controls in place.
  void showAccess();
  void buildTable(QVBoxLayout* column);
  void buildByProduct(QVBoxLayout* column);
  // The customers' own prices of the product, set in place as they change: a row stays
  // while its customer has a price, and the picker and the rest of the page stay.
  void showByProduct();
  // The product the by-product view shows; null while none is chosen or it is gone.
  const Item* chosenItem() const;
  QWidget* makeRow(int index, QWidget* parent);
  // A kept row shows the model again without ending an edit in its box.
  void updateRow(int index, QWidget* row);
  void styleBox(QLineEdit* box, const std::string& itemId);
  // The customers or the products changed: followed in place while a customer's table
  // shows, so the box being typed in keeps its text, the focus and the scroll.
  void scheduleLists();
  void followLists();
  void fillPicker();
  // The rows again from the model: refreshRows keeps the made rows and the scroll,
  // refilterRows starts from the top after a new search or filter.
  void refreshRows();
  void refilterRows();
  std::vector<QString> rowKeys() const;
  void updateBars();
  // Runs then when nothing is pending or the user chose to leave.
  void afterLeaveCheck(std::function<void()> then);
  void tickedAction(const std::string& action);
  void save();
  // The spreadsheet import: leave check, pick, read off the UI thread, preview, write.
  void importPrices();
  void showPreview(const PartyPriceImportFlow& flow, const PartyPriceSheet& sheet);
  // One write through partyPriceWriterProvider off the UI thread while saving_ is set;
  // saved runs after a success while the page is open, a failure is shown.
  void write(std::vector<PartyPriceEntry> entries, std::function<void()> saved);
  bool editable() const;

  ProviderContainer& container_;
  PartyPricesModel model_;
  std::vector<Subscription> watches_;
  Subscription ownWatch_;
  Subscription itemWatch_;
  std::vector<Party> customers_;
  std::vector<Item> shown_;
  bool saving_ = false;  // a save or an import's write is running
  bool redrawQueued_ = false;
  bool listsQueued_ = false;
  QVBoxLayout* page_ = nullptr;
  QWidget* body_ = nullptr;
  LazyRows* rows_ = nullptr;
  QComboBox* picker_ = nullptr;
  QToolButton* import_ = nullptr;
  std::unique_ptr<KeptWidgets<QWidget>> itemRows_;  // the by-product view's rows
  QLabel* itemUniversal_ = nullptr;
  QLabel* itemNone_ = nullptr;
  std::vector<PartyOwnPrice> itemPrices_;  // as the rows show them
  QLabel* ownHeading_ = nullptr;           // the customer's name, once the customers have arrived
};

}  // namespace morvane
