// Updating the bill page's blocks in place from the open bill. A block builds its controls
// once and, after each change, shows the bill through these: a text box takes a new text
// only while the person is not typing in it (or once the page shows another bill, whose
// box it then is), a drop-down shows its entries through showChoices, and a part that
// comes and goes with the bill is kept through keepPart.
// RefreshSoon runs a block's update once per turn of the event loop however many changes arrived in
// it. changeOpenBill is how a control changes the bill it shows.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "core/ui/widgets/combo_choices.h"
#include "core/ui/widgets/kept_part.h"
#include "core/ui/widgets/shown_values.h"
#include "features/bill_page/bill_page_model.h"

class QLineEdit;
class QObject;
class QWidget;

namespace morvane {

class RefreshSoon {
 public:
  RefreshSoon(QObject* owner, std::function<void()> refresh);
  // Repeated calls before the update runs coalesce.
  void schedule();
  void now();

 private:
  QObject* owner_;
  std::function<void()> refresh_;
  bool pending_ = false;
};

// Runs the change on the bill while it is still open, then touches the page.
void changeOpenBill(BillPageModel& page, const BillDraftPtr& bill,
                    const std::function<void(BillDraft&)>& change);

// Sets the text unless the box has the focus; `otherBill` forces it, the box being then
// another bill's. Nothing changes (cursor, selection) when the text is already shown.
void showTyped(QLineEdit* box, const std::string& text, bool otherBill);

}  // namespace morvane
