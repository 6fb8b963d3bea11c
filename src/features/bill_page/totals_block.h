// The totals block of the bill page: labels on the left and a value column 270 wide,
// from the discount, shipping and charge boxes through the taxes, the total, TDS/TCS,
// loyalty points, commission and the profit bar to what is paid now and still owed (or,
// on a cash bill, the cash received, pending and change). It rebuilds itself from the
// open bill on every change, keeping the focused box; the rules are TotalsModel's.
// Also here: the amount dialog (askAmount) and the points dialog (askPoints).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QDialog>
#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/totals_model.h"

namespace morvane {

class TotalsBlock : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the block.
  TotalsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 private:
  void build(QWidget* content);
  // "+ Add rate": the new rate, once stored and read back, becomes the bill's.
  void addRate(const BillDraftPtr& bill);

  ProviderContainer& container_;
  BillPageModel& page_;
  TotalsModel model_;
  RebuildOnChange rebuild_;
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
