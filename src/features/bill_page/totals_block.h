// The totals block of the bill page: labels on the left and a value column 270 wide,
// from the discount, shipping and charge boxes through the taxes, the total, TDS/TCS,
// loyalty points, commission and the profit bar to what is paid now and still owed (or,
// on a cash bill, the cash received, pending and change). Each line has its own row of
// the grid and is made the first time the bill shows it; after a change of the open
// bill, of the business, the tax rates or the language the lines are updated in place,
// so a box being typed in, its selection and an open drop-down stay as they are. The
// rules are TotalsModel's. Also here: the amount dialog (askAmount) and the points dialog
// (askPoints).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/in_place.h"
#include "features/bill_page/totals_model.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class BillMarginBar;

class TotalsBlock : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the block.
  TotalsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 private:
  // A label and its value, on one row of the grid while the bill shows them.
  struct Line {
    QLabel* label = nullptr;
    QWidget* value = nullptr;
  };
  struct ChargeLine {
    Line line;
    QLineEdit* box = nullptr;
    QLabel* comes = nullptr;
  };

  void refresh();
  // Keeps the line on its row while wanted, with make() giving its value the first time;
  // true when it was made now.
  bool keepLine(Line& line, int row, bool wanted, const QString& label,
                const std::function<QWidget*()>& make);
  // A holder of the value column laying out its parts side by side.
  QWidget* holder();
  // Writes what the person typed into the bill shown and touches the page.
  void typed(QLineEdit* box, std::function<void(BillDraft&, const std::string&)> set);
  void showDiscounts(const BillDraft& bill, bool otherBill);
  void showShipping(const BillDraft& bill, const TotalsModel::View& view, bool otherBill);
  void showCharges(const BillDraft& bill, const TotalsModel::View& view, bool otherBill);
  void showTaxes(const BillDraft& bill, const TotalsModel::View& view);
  void showWithholding(const BillDraft& bill, const TotalsModel::View& view);
  void showPoints(const BillDraft& bill, const TotalsModel::View& view);
  void showCommission(const TotalsModel::View& view);
  void showMargin(const TotalsModel::View& view);
  void showPaid(const BillDraft& bill, const TotalsModel::View& view, bool otherBill);
  void chooseRate(int index);
  // "+ Add rate": the new rate, once stored and read back, becomes the bill's.
  void addRate(const BillDraftPtr& bill);

  ProviderContainer& container_;
  BillPageModel& page_;
  TotalsModel model_;
  RefreshSoon refresh_;
  std::vector<Subscription> watches_;
  // The bill the block shows, and the one it showed before the last refresh.
  BillDraftPtr shown_;
  QGridLayout* grid_ = nullptr;

  Line discount_;
  QLineEdit* discountPercent_ = nullptr;
  QLineEdit* discountAmount_ = nullptr;
  Line shipping_;
  QLineEdit* shippingBox_ = nullptr;
  QComboBox* shippingRate_ = nullptr;
  std::array<ChargeLine, 3> charges_;
  Line cgst_, sgst_, igst_;
  Line roundOff_;
  QLabel* roundOffValue_ = nullptr;
  QCheckBox* roundOffBox_ = nullptr;
  QWidget* divider_ = nullptr;
  Line total_;
  Line withhold_;
  QComboBox* rates_ = nullptr;
  QPushButton* withheld_ = nullptr;
  std::vector<TotalsModel::RateEntry> rateEntries_;
  std::int64_t withheldPaise_ = 0;
  Line withholdOwed_;
  Line points_;
  QPushButton* usePoints_ = nullptr;
  QPushButton* undoPoints_ = nullptr;
  TotalsModel::Points pointsNow_;
  Line commission_;
  std::int64_t commissionPaise_ = 0;
  BillMarginBar* margin_ = nullptr;
  Line received_;
  Line receivedSplit_;
  Line balance_;
  Line cashGiven_;
  Line pending_;
  Line change_;
};

// "amount-input" filled with the amount, "amount-done"; `done` gets the typed paise, and
// is not called when the text is no amount or the dialog is cancelled.
QDialog* askAmount(QWidget* context, const std::string& title, std::int64_t paise,
                   std::function<void(std::int64_t)> done);
// "points-input" (filled with `most`, the most the bill can take) and "points-done"; the
// hint names the `available` points; stays open, saying the bounds, until a valid count.
QDialog* askPoints(QWidget* context, std::int64_t most, std::int64_t available,
                   const LoyaltySettings& settings, std::function<void(std::int64_t)> done);

}  // namespace morvane
