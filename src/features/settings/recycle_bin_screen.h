// The recycle bin ("/settings/recycle-bin"): what was deleted and not yet brought back,
// in the lists the person may see (payments, bills, products, customers and suppliers,
// staff), each card with a Restore button on a computer that may write. Bills and
// payments open their saved page. Rules and texts in RecycleBinModel.
#pragma once

#include <QWidget>

#include <functional>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "features/settings/recycle_bin_model.h"

class QVBoxLayout;

namespace morvane {

class BillingRepository;

class RecycleBinScreen : public QWidget {
  Q_OBJECT

 public:
  explicit RecycleBinScreen(ProviderContainer& container, QWidget* parent = nullptr);

  RecycleBinModel model() const;
  // Every list as the providers hold it now (empty while one is loading).
  RecycleBinLists lists() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void restore(std::function<void(BillingRepository&)> work, std::string done);

  ProviderContainer& container_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;  // rebuilt on every change
  std::vector<Subscription> watches_;
};

extern const StreamProvider<std::vector<Item>> deletedItemsProvider;
extern const StreamProvider<std::vector<Party>> deletedPartiesProvider;
extern const StreamProvider<std::vector<StaffMember>> deletedStaffProvider;
extern const StreamProvider<std::vector<BillSummary>> deletedBillsProvider;
extern const StreamProvider<std::vector<PaymentSummary>> deletedPaymentsProvider;

}  // namespace morvane
