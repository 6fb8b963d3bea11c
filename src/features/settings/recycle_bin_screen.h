// The recycle bin ("/settings/recycle-bin"): what was deleted and not yet brought back,
// in the lists the person may see (payments, bills, products, customers and suppliers,
// staff), each a face list of cards with a Restore button on a computer that may write,
// made once and updated in place by record id. Bills and payments open their saved page.
// Rules and texts in RecycleBinModel.
#pragma once

#include <QWidget>

#include <functional>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "features/settings/recycle_bin_model.h"

class QLabel;
class QVBoxLayout;

namespace morvane {

class BillingRepository;
class EmptyState;
class FaceList;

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
  enum class Kind { payment, bill, item, party, staff };
  struct Section {
    QLabel* heading = nullptr;
    FaceList* rows = nullptr;
  };

  void build();
  void refresh();
  void pressed(Kind kind, const std::string& id);
  void restore(std::function<void(BillingRepository&)> work, std::string done);

  ProviderContainer& container_;
  QVBoxLayout* column_ = nullptr;
  QLabel* title_ = nullptr;
  EmptyState* none_ = nullptr;
  std::string noneLanguage_;  // of the empty state's text
  QLabel* hint_ = nullptr;
  std::vector<Section> sections_;  // by Kind
  RecycleBinLists shown_;          // as drawn last
  std::vector<Subscription> watches_;
};

extern const StreamProvider<std::vector<Item>> deletedItemsProvider;
extern const StreamProvider<std::vector<Party>> deletedPartiesProvider;
extern const StreamProvider<std::vector<StaffMember>> deletedStaffProvider;
extern const StreamProvider<std::vector<BillSummary>> deletedBillsProvider;
extern const StreamProvider<std::vector<PaymentSummary>> deletedPaymentsProvider;

}  // namespace morvane
