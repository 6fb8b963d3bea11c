// The two small dialogs of the product page: the reservations of a product as they were
// when it opened, and the moves of one serial number (exactly that number, not longer
// ones that contain it), which follow the live serial history. A tap on a line that
// leads to a bill closes the dialog and hands the bill's id to openBill.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/local/tables.h"
#include "data/repositories/queries/item_records.h"

namespace morvane {

using OpenMoveBill = std::function<void(const std::string& documentId)>;

QDialog* showReservations(QWidget* page, const Item& item,
                          const std::vector<Reservation>& reservations, OpenMoveBill openBill);

QDialog* showSerialHistory(QWidget* page, ProviderContainer& container, const std::string& itemId,
                           const std::string& serial, OpenMoveBill openBill);

}  // namespace morvane
