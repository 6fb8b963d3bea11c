// What the bill page's blocks and dialogs share: the bill's lines and tax result as the page
// shows them, and the frame of a small dialog of the page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "l10n/app_localizations.h"

class QBoxLayout;
class QPushButton;

namespace morvane {

struct BillFigures {
  std::vector<BillLine> lines;
  std::optional<InvoiceResult> result;
  std::int64_t owed = 0;
  std::int64_t paidNow = 0;
};
// The shipping line carries the business's own label when it has one.
BillFigures billFigures(BillPageModel& page, BillDraft& bill, const AppLocalizations& texts);

// A dialog over the context under its element key that deletes itself once closed.
QDialog* pageDialog(QWidget* context, const QString& key, const std::string& title);
// The row of "Cancel" (which rejects) and "Done" under the keys prefix-cancel and
// prefix-done; the caller connects Done.
QPushButton* cancelAndDone(QDialog* dialog, QBoxLayout* column, const QString& prefix);

// A frameless scrolling area added to outer; its content widget is returned, laid out by a
// QVBoxLayout.
QWidget* scrollingBody(QWidget* dialog, QBoxLayout* outer);

QString moneyText(std::int64_t paise);

}  // namespace morvane
