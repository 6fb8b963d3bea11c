// The new-transfer page: the date, the two places, the products with their quantities,
// batches and serial numbers, the note and Save, through TransferFormModel. Follows the
// godowns and the products live (the matches as a face list updated in place, so a stock
// change keeps the current match and the focus); everything typed lives only while the
// page is open.
#pragma once

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/godowns/transfer_form_model.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class FaceList;
class GodownDropdown;

class TransferFormScreen : public QWidget {
 public:
  using Open = std::function<void(const std::string& uri)>;
  // saved runs after the transfer is recorded (the page goes back).
  TransferFormScreen(ProviderContainer& container, Open open, std::function<void()> saved,
                     QWidget* parent = nullptr);

  const TransferFormModel& model() const { return model_; }
  // Adds the product as _add does: the batch picker, then the serial picker, when tracked.
  void add(const Item& item);

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  std::vector<Godown> godowns() const;
  void showPlaces();
  void showMatches();
  void showLines();
  void showSaveState();
  void append(const Item& item, std::optional<std::string> batchId,
              std::vector<std::string> serials);
  void pickDate();
  void addGodown();
  void save();

  ProviderContainer& container_;
  Open open_;
  std::function<void()> saved_;
  TransferFormModel model_;
  bool built_ = false;
  QWidget* empty_ = nullptr;
  QWidget* form_ = nullptr;
  QPushButton* date_ = nullptr;
  GodownDropdown* from_ = nullptr;
  GodownDropdown* to_ = nullptr;
  QLineEdit* search_ = nullptr;
  FaceList* matches_ = nullptr;
  std::vector<Item> matched_;  // the products the matches show, in their order
  QVBoxLayout* lineList_ = nullptr;
  QWidget* linesPart_ = nullptr;
  QLineEdit* note_ = nullptr;
  QPushButton* save_ = nullptr;
  std::vector<std::size_t> badLines_;
  std::vector<Subscription> watches_;
  // What each chosen batch's line says of it ("Batch B12 · Exp 03/27"), by batch id.
  std::map<std::string, std::string> batchTexts_;
  // The batch lists read for a line whose batch text had not come yet, by product id.
  std::map<std::string, Subscription> batchWatches_;
  // The chosen batch's text, none until the product's batches were read.
  std::optional<std::string> batchTextOf(const std::string& itemId, const std::string& batchId);
};

}  // namespace morvane
