// What the bill page's blocks share: the bill's lines and tax result as the page
// shows them, and RebuildOnChange, which builds a block's content afresh after each
// change of the open bills, of the language (and of what else it is told to follow), once per turn
// of the event loop, putting the keyboard focus and cursor back into the box of the same element
// key.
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

class RebuildOnChange {
 public:
  // `build` fills `host`'s fresh content widget (its layout is a QVBoxLayout).
  RebuildOnChange(QWidget* host, std::function<void(QWidget* content)> build);
  // Rebuilds after the current turn of the event loop; repeated calls coalesce.
  void schedule();
  void now();
  void follow(Subscription subscription) { watches_.push_back(std::move(subscription)); }

 private:
  QWidget* host_;
  std::function<void(QWidget*)> build_;
  QPointer<QWidget> content_;
  bool pending_ = false;
  std::vector<Subscription> watches_;
};

}  // namespace morvane
