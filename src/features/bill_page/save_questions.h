// The questions of a save asked on screen: the checks before saving (credit limit, below
// cost, low stock in the place, goods reserved for others, an expired batch, serial
// numbers), the prescription, editing an earlier or filed month, the money paid beyond an
// edited bill and the sale prices of new products, as the saver's seams. Each opens over the page
// and answers nothing once the page has gone; closing a dialog without a choice answers no.
#pragma once

#include <QWidget>

#include "features/bill_page/bill_saver.h"

namespace morvane {

// Fills the question seams of a saver for a page that sits under a text scope.
void askOnScreen(QWidget* page, SaverSeams& seams);

// The questions one by one, for tests and the seams above.
QDialog* askCheck(QWidget* page, const CheckStep& step, std::function<void(bool)> done);
QDialog* askEditMonth(QWidget* page, const std::vector<std::string>& filed,
                      std::function<void(bool)> done);
// Yes when the money paid beyond an edited bill was given back, no when it stays as the
// party's advance.
QDialog* askMoneyBack(QWidget* page, std::int64_t beyondPaise, std::function<void(bool)> done);
QDialog* askSalePrices(QWidget* page, const std::vector<BillRowPtr>& rows,
                       std::function<void(bool)> done);

}  // namespace morvane
