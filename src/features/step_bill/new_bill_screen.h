// NewBillScreen: the step bill screen at "/return/new", "/repeat-bills/new" and
// "/repeat-bills/:id/edit" (and for any document kind): the app bar with its title and
// margin button, the customer step, the items step with the party strip, the scan field,
// the product rows and the extra lines, and the bottom bar with its totals, payment and
// due-date choices and the save button. NewBillModel holds every rule; the widget shows
// it, forwards input and answers the model's questions with the shared dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/state/container.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "core/ui/views/kept_widgets.h"
#include "data/repositories/queries/party_records.h"
#include "domain/pricing/margin.h"
#include "features/invoices/cost_margin.h"
#include "features/step_bill/new_bill_model.h"
#include "features/step_bill/step_item_rows.h"

class QCheckBox;
class QLabel;
class QListView;
class QScrollArea;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class BillMarginBar;
class FaceList;
class SegmentedSwitch;

class NewBillScreen : public QWidget, public AsksBeforeLeaving {
 public:
  NewBillScreen(ProviderContainer& container, StepBillArgs args, QWidget* parent = nullptr);
  ~NewBillScreen() override;

  NewBillModel& model() { return *model_; }
  // Back: leaves at once without lines, else asks "Leave this bill?".
  void goBack();
  void leaveThen(std::function<void()> next) override;
  // How the screen is left; the router's page below when not set.
  void setLeave(std::function<void()> leave) { leave_ = std::move(leave); }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ensureBuilt();
  StepQuestions questions();
  void refresh();
  void showCustomerStep();
  // The customer step: made once, then its party rows follow the live list in place.
  void buildCustomerStep();
  void showParties();
  void showItemsStep();
  // The items step: made once with its head (party strip, dates, scan field), its tail
  // (extra lines, quick item, note) and its bottom bar, which are then set in place.
  void buildItemsStep();
  void buildItemsHead(QVBoxLayout* stepColumn);
  void showItemsHead();
  void buildItemsTail(QVBoxLayout* stepColumn);
  void showItemsTail();
  // `sameList`: the products are the ones the kept rows were made from.
  void showProducts(const std::vector<ItemStock>& products, bool sameList);
  // margin: the product's line margin, shown only when margins are; none without one.
  StepItemRow rowOf(const AppLocalizations& t, const ItemStock& product,
                    const std::optional<LineMargin>* margin) const;
  // What the row of every product off the bill is made from besides the product itself.
  struct SharedRowInputs {
    const AppLocalizations* texts = nullptr;
    std::string locale;
    std::optional<std::string> partyId;
    std::optional<std::string> partyName;
    std::optional<std::vector<LastPrice>> lastPrices;
    bool margins = false;
    AverageCosts costs;
    bool operator==(const SharedRowInputs&) const = default;
  };
  SharedRowInputs sharedRowInputs(const AppLocalizations& t, bool margins) const;
  // Whether the product's row is made from the product and the shared inputs alone.
  bool plainRow(const std::string& id) const;
  // The widget over a row of a product on the bill.
  QWidget* productRow(const StepItemRow& shown, const ItemStock& product,
                      const std::optional<LineMargin>* margin, QWidget* parent);
  // Sets the bar's parts in place; a part comes and goes with the bill, the kind and the
  // party, and the bar is laid out again only when which parts it holds changes.
  void showBottomBar();
  void chooseDue();
  void editNote();
  void leave();

  ProviderContainer& container_;
  std::unique_ptr<NewBillModel> model_;
  std::function<void()> leave_;
  bool built_ = false;
  bool shownOnce_ = false;
  bool refreshing_ = false;
  bool itemsShown_ = false;  // the items step was shown by the last rebuild
  QVBoxLayout* body_ = nullptr;
  QWidget* shown_ = nullptr;
  QPointer<QWidget> customerStep_;  // while it lives
  QVBoxLayout* partyState_ = nullptr;
  QScrollArea* partyScroll_ = nullptr;
  FaceList* partyRows_ = nullptr;
  QWidget* itemsStep_ = nullptr;  // compared with shown_ only: the items step while shown
  struct ItemsHead {
    QVBoxLayout* column = nullptr;
    QLabel* who = nullptr;
    QPushButton* validUntil = nullptr;
    QPushButton* supplierDate = nullptr;
    QWidget* missing = nullptr;  // while a scanned code matched nothing
    QLabel* missingText = nullptr;
  };
  ItemsHead head_;
  std::unique_ptr<KeptWidgets<QWidget>> extras_;  // the extra lines' rows, by place
  QLabel* noteText_ = nullptr;
  QLabel* noteLabel_ = nullptr;
  struct BottomBar {
    QWidget* frame = nullptr;
    QLabel* hint = nullptr;
    QLabel* taxError = nullptr;
    QWidget* sums = nullptr;
    QLabel* count = nullptr;
    QLabel* gst = nullptr;
    QLabel* total = nullptr;
    BillMarginBar* margin = nullptr;
    QCheckBox* paid = nullptr;
    QPushButton* due = nullptr;
    SegmentedSwitch* modes = nullptr;
    std::vector<std::string> modeValues;
    QPushButton* save = nullptr;
    std::vector<QWidget*> laidOut;
    // What Save saves: the lines and taxes the bar shows.
    std::vector<BillLine> lines;
    InvoiceResult taxes;
  };
  BottomBar bar_;
  QListView* items_ = nullptr;
  QWidget* noItems_ = nullptr;
  StepItemRows* itemRows_ = nullptr;
  StepItemDelegate* itemDelegate_ = nullptr;
  // The products of the list as last read, and which of them the rows show, in order.
  AsyncValue<std::vector<ItemStock>> shownProducts_ = AsyncValue<std::vector<ItemStock>>::loading();
  std::uint64_t shownProductsVersion_ = 0;
  std::vector<std::size_t> listed_;
  std::vector<std::optional<std::optional<LineMargin>>> listedMargins_;
  // The rows of products off the bill as last made, by product id, with the product they
  // were made from; all are dropped when the shared inputs change. A tap or a keystroke
  // then remakes only the rows of the products it touched.
  struct KeptRow {
    ItemStock product;
    std::string lowerName;  // what the search matches
    StepItemRow row;
  };
  std::unordered_map<std::string, KeptRow> keptRows_;
  SharedRowInputs keptFor_;
  QLineEdit* partySearch_ = nullptr;
  QLineEdit* scan_ = nullptr;
  QLineEdit* supplierNumber_ = nullptr;
  Subscription partiesWatch_;
  Subscription gridWatch_;
  std::string watchedSearch_ = "\x01";
};

}  // namespace morvane
