/*
 * Open orders are fetched by a background job, chosen from in a dialog and turned into bills by a
 * second job. billsFromOrders starts the first read; its callback shows a message for an empty
 * list or calls openDialog, and accepting that dialog hands the ticked ids to makeBills. Both
 * callbacks return early once the page is gone. The container is carried along as a plain pointer
 * or reference, so it has to outlive the dialog and the first job's callback.
 */
#include "features/documents/bills_from_orders.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/list_scope.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/pending_open.h"
#include "domain/billing/calendar_day.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

void makeBills(QPointer<QWidget> page, ProviderContainer& container,
               std::vector<std::string> orderIds) {
  try {
    auto repository = container.read(repositoryProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground([repository, orderIds] { return repository->billsFromOrders(orderIds); },
                          [page](BackgroundResult<std::vector<std::string>>& made) {
                            if (!page) return;
                            if (!made.ok()) return showError(page, made.error());
                            // Counts the ids the repository returned, not the ones ticked: with 5
                            // ticked and 3 returned, the message says 3.
                            const auto count = static_cast<std::int64_t>(made.value().size());
                            showMessage(page, q(TextScope::ofOrEnglish(page).billsMade(count)));
                          },
                          page);
  } catch (...) {
    showError(page, std::current_exception());
  }
}

void openDialog(QPointer<QWidget> page, ProviderContainer& container,
                const std::vector<BillSummary>& orders) {
  const AppLocalizations t = TextScope::ofOrEnglish(page);
  // Shared ownership, because the boxes, relabel and the accept handler go on using the set after
  // this function has returned. It starts full to match boxes that start ticked.
  auto chosen = std::make_shared<std::set<std::string>>();
  for (const auto& o : orders) chosen->insert(o.invoice.id);
  auto* dialog = new QDialog(page);
  dialog->setObjectName(QStringLiteral("bills-from-orders-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.billsFromOrders()));
  auto* column = new QVBoxLayout(dialog);
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFixedWidth(480);
  auto* list = new QWidget(scroll);
  auto* listColumn = new QVBoxLayout(list);
  auto* make = dialogButton(dialog, QStringLiteral("make-bills"), {});
  // Label and enabled state both follow the set's size: 3 orders with one unticked give a count of
  // 2, and with none left the button is disabled. t is captured by value since the local one is
  // gone when a box is toggled.
  auto relabel = [make, chosen, t] {
    make->setText(q(t.makeBills(static_cast<std::int64_t>(chosen->size()))));
    make->setEnabled(!chosen->empty());
  };
  for (const auto& order : orders) {
    auto* box = new QCheckBox(q(order.number + " · " + order.partyName.value_or(std::string()) +
                                "\n" + CalendarDay::dayMonthYear(order.invoice.invoiceDate)),
                              list);
    box->setObjectName(q("order-" + order.number));
    // Ticked before the connection is made, so this does not run the handler; the id is already in
    // the set.
    box->setChecked(true);
    const std::string id = order.invoice.id;
    QObject::connect(box, &QCheckBox::toggled, dialog, [chosen, id, relabel](bool on) {
      if (on)
        chosen->insert(id);
      else
        chosen->erase(id);
      relabel();
    });
    listColumn->addWidget(box);
  }
  listColumn->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel =
      dialogButton(dialog, QStringLiteral("bills-from-orders-cancel"), q(t.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addWidget(make);
  QObject::connect(make, &QPushButton::clicked, dialog, &QDialog::accept);
  column->addLayout(buttons);
  // make was created without text, so this first call gives it its label and state before the
  // dialog opens.
  relabel();
  ProviderContainer* c = &container;
  QObject::connect(dialog, &QDialog::accepted, page, [page, c, chosen, orders] {
    // Walking the orders instead of the set passes the ids on in list order, not in the sorted
    // order of std::set.
    std::vector<std::string> ids;
    for (const auto& o : orders)
      if (chosen->count(o.invoice.id)) ids.push_back(o.invoice.id);
    makeBills(page, *c, std::move(ids));
  });
  dialog->open();
}

}  // namespace

void billsFromOrders(QWidget* page, ProviderContainer& container) {
  auto mark = pendingOpenOf(*page, "bills-from-orders").begin();
  if (!mark) return;
  QPointer<QWidget> alive(page);
  try {
    auto queries = container.read(queriesProvider);
    // Read here and copied into the job, so the container is not touched from the background
    // thread.
    const BillSight sight = container.read(billSightProvider);
    ProviderContainer* c = &container;
    container.read(backgroundRunnerProvider)
        ->runInBackground([queries, sight] { return queries->openOrders(sight); },
                          [alive, c, mark](BackgroundResult<std::vector<BillSummary>>& orders) {
                            if (!alive) return;
                            if (!orders.ok()) return showError(alive, orders.error());
                            if (orders.value().empty()) {
                              return showMessage(alive,
                                                 q(TextScope::ofOrEnglish(alive).noOpenOrders()));
                            }
                            openDialog(alive, *c, orders.value());
                          },
                          page);
  } catch (...) {
    showError(page, std::current_exception());
  }
}

}  // namespace morvane
