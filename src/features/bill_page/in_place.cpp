/*
 * Carries a control's change to the open draft and then touches the page, gathers the refreshes
 * that follow into one per event loop turn, and writes texts back without disturbing typing.
 */
#include "features/bill_page/in_place.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace morvane {

RefreshSoon::RefreshSoon(QObject* owner, std::function<void()> refresh)
    : owner_(owner), refresh_(std::move(refresh)) {}

void RefreshSoon::schedule() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, owner_, [this] {
    // A direct now() in the meantime has cleared the flag, so the timer then does nothing.
    if (pending_) now();
  });
}

void RefreshSoon::now() {
  pending_ = false;
  refresh_();
}

void changeOpenBill(BillPageModel& page, const BillDraftPtr& bill,
                    const std::function<void(BillDraft&)>& change) {
  if (!bill || !page.bills().isOpen(*bill)) return;
  change(*bill);
  page.touch();
}

void showTyped(QLineEdit* box, const std::string& text, bool otherBill) {
  if (!box || (box->hasFocus() && !otherBill)) return;
  const QString value = QString::fromStdString(text);
  if (box->text() != value) box->setText(value);
}

}  // namespace morvane
