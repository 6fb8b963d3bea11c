/*
 * Fills one row from the pending lines of an order, once on construction and again on each notice
 * from the provider. The row exists before the subscription is made, because redraw() writes into
 * it.
 */
#include "features/documents/order_bill_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "app/router/router_provider.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "features/documents/document_lookups.h"
#include "features/documents/document_widgets.h"
#include "features/parties/page_column.h"

namespace morvane {

OrderBillButton::OrderBillButton(ProviderContainer& container, std::string orderId, QWidget* parent)
    : QWidget(parent), container_(container), orderId_(std::move(orderId)) {
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  watches_.push_back(container_.listen(orderPendingProvider(orderId_), [this] { redraw(); }));
  redraw();
}

void OrderBillButton::redraw() {
  // Emptying the row comes before the value is read, so the early return below leaves it blank
  // instead of keeping an outdated button.
  clearColumn(row_);
  const auto value = container_.read(orderPendingProvider(orderId_));
  const auto* lines = value.valueOrNull();
  if (!lines) return;  // not known yet (or failed): nothing to press and nothing to claim
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // Counts lines, not goods: pending amounts of 2500, 0 and 400 thousandths give 2. An empty list
  // gives 0 as well and so shows the delivered chip.
  const auto pending = std::count_if(lines->begin(), lines->end(),
                                     [](const OrderPending& p) { return p.pendingMilli > 0; });
  if (pending == 0) {
    auto* chip =
        new QLabel(QStringLiteral("\u2713 ") + QString::fromStdString(t.orderDelivered()), this);
    chip->setObjectName(QStringLiteral("order-delivered"));
    chip->setProperty("chip", true);
    row_->addWidget(chip);
    return;
  }
  auto* button = actionButton(this, QStringLiteral("make-bill"),
                              t.makeBill() + " · " + t.orderPendingLines(pending),
                              QStyle::SP_FileIcon, "tonal");
  connect(button, &QPushButton::clicked, this,
          [this] { container_.read(routerProvider)->push("/bill/new?from=" + orderId_); });
  row_->addWidget(button);
}

}  // namespace morvane
