// The party prices page ("/items/party-prices", query "party" and "item"): by customer,
// a table of every product with its universal price and the customer's own price box,
// changed in bulk for ticked rows and saved together; by product, the customers with an
// own price for one product. Rules live in PartyPricesModel; a save goes through
// partyPriceWriterProvider off the UI thread.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "features/items/party_prices_model.h"

class QVBoxLayout;

namespace morvane {

class LazyRows;

// Writes own prices; tests hold a write back or fail it. Runs off the UI thread.
using PartyPriceWriter = std::function<void(const std::vector<PartyPriceEntry>&)>;
extern const Provider<PartyPriceWriter> partyPriceWriterProvider;

class PartyPricesScreen : public QWidget {
  Q_OBJECT

 public:
  PartyPricesScreen(ProviderContainer& container, std::optional<std::string> partyId,
                    std::optional<std::string> itemId, QWidget* parent = nullptr);

  const PartyPricesModel& model() const { return model_; }

 private:
  void follow();
  void followParty();
  void scheduleRedraw();
  void redraw();
  void buildTable(QVBoxLayout* column);
  void buildByProduct(QVBoxLayout* column);
  QWidget* makeRow(int index, QWidget* parent);
  void refreshRows();
  void updateBars();
  // Runs then when nothing is pending or the user chose to leave.
  void afterLeaveCheck(std::function<void()> then);
  void tickedAction(const std::string& action);
  void save();
  bool editable() const;

  ProviderContainer& container_;
  PartyPricesModel model_;
  std::vector<Subscription> watches_;
  Subscription ownWatch_;
  Subscription itemWatch_;
  std::vector<Party> customers_;
  std::vector<Item> shown_;
  bool saving_ = false;
  bool redrawQueued_ = false;
  QVBoxLayout* page_ = nullptr;
  QWidget* body_ = nullptr;
  LazyRows* rows_ = nullptr;
};

}  // namespace morvane
