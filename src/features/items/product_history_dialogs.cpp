/*
 * Builds two dialogs that list a product's reservations and the moves of one serial number. Both
 * get their frame from dialogOver, fill its rows with flat buttons and open without blocking, so
 * they return the dialog while it is still showing. The reservations are written once from the
 * vector passed in. The serial moves are rebuilt by a fill function that runs once at the start
 * and again whenever the provider it listens to reports a change.
 */
#include "features/items/product_history_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/queries/product_line.h"
#include "features/home/global_search_model.h"
#include "features/items/product_history.h"
#include "features/sharing/documents/shop_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Hands back the empty row layout through rows, which must not be null. The dialog is a child of
// page and deletes itself on closing, so callers must not delete it or keep the pointer past that.
QDialog* dialogOver(QWidget* page, const QString& key, const QString& title, QVBoxLayout** rows) {
  auto* dialog = new QDialog(page);
  dialog->setObjectName(key);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(title, dialog);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);
  auto* list = new QWidget(dialog);
  *rows = new QVBoxLayout(list);
  (*rows)->setContentsMargins(0, 0, 0, 0);
  column->addWidget(list, 1);
  auto* done =
      dialogButton(dialog, key + QStringLiteral("-done"), q(TextScope::of(page).done()), "text");
  QObject::connect(done, &QPushButton::clicked, dialog, &QDialog::accept);
  column->addWidget(done, 0, Qt::AlignRight);
  return dialog;
}

// A flat button of two lines with an icon: a list line that may be tapped.
QPushButton* lineButton(QWidget* parent, const QString& key, const QIcon& icon,
                        const QString& text) {
  auto* button = new QPushButton(icon, text, parent);
  button->setObjectName(key);
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("text-align: left;"));
  return button;
}

}  // namespace

QDialog* showReservations(QWidget* page, const Item& item,
                          const std::vector<Reservation>& reservations, OpenMoveBill openBill) {
  const auto& t = TextScope::of(page);
  QVBoxLayout* rows = nullptr;
  QDialog* dialog =
      dialogOver(page, QStringLiteral("reservations-dialog"), q(t.reservedFor(item.name)), &rows);
  const ProductLine line(item);
  for (const auto& r : reservations) {
    std::string title = ProductHistory::reservationKind(t, r.type) + " · " + r.number;
    if (!r.party.empty()) title += " · " + r.party;
    const std::string text =
        title + "    " + line.stockText(r.qtyMilli) + "\n" + ShopText::date(r.date);
    auto* button =
        lineButton(dialog, q("reserved-" + r.number),
                   dialog->style()->standardIcon(QStyle::SP_FileDialogInfoView), q(text));
    // The id is copied into the handler because r refers to the caller's vector, which need not
    // live as long as the dialog.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, openBill, id = r.documentId] {
      // Closing first keeps this dialog from staying in front of whatever openBill shows. Deletion
      // on close is deferred to the event loop, so the handler's captures are still valid on the
      // next line.
      dialog->accept();
      if (openBill) openBill(id);
    });
    rows->addWidget(button);
  }
  dialog->open();
  return dialog;
}

QDialog* showSerialHistory(QWidget* page, ProviderContainer& container, const std::string& itemId,
                           const std::string& serial, OpenMoveBill openBill) {
  QVBoxLayout* rows = nullptr;
  QDialog* dialog = dialogOver(page, QStringLiteral("serial-history-dialog"), q(serial), &rows);
  const SerialHistoryFilter filter{itemId, serial};
  ProviderContainer* c = &container;
  // Taken once, so refills use the same day even if the dialog stays open past midnight.
  const std::string today = businessToday(container);
  // Captures by value because it runs again after this function has returned. The container is
  // held by pointer and must outlive the dialog.
  auto fill = [dialog, rows, c, filter, serial, openBill, today] {
    const auto& t = TextScope::of(dialog);
    // takeAt only detaches the layout item, so both the widget and the item have to be deleted.
    // Without this, each refill would add the moves again below the old ones.
    while (auto* child = rows->takeAt(0)) {
      delete child->widget();
      delete child;
    }
    const auto value = c->read(serialHistoryProvider(filter));
    const auto* moves = value.valueOrNull();
    // While there is no value, for instance before the first load, the list stays empty until the
    // next call.
    if (!moves) return;
    // Numbering restarts at 0 on each fill, so the object names follow the position in the list
    // and not a particular move.
    int index = 0;
    for (const auto& move : ProductHistory::serialMovesOf(*moves, serial)) {
      const auto icon = dialog->style()->standardIcon(move.direction < 0 ? QStyle::SP_ArrowRight
                                                                         : QStyle::SP_ArrowLeft);
      auto* button = lineButton(dialog, QStringLiteral("serial-move-%1").arg(index++), icon,
                                q(serialMoveText(t, move, today)));
      if (move.invoiceId && move.number) {
        QObject::connect(button, &QPushButton::clicked, dialog,
                         [dialog, openBill, id = *move.invoiceId] {
                           dialog->accept();
                           if (openBill) openBill(id);
                         });
      } else {
        // A move without a bill has nothing to open, so its line is shown but cannot be tapped.
        button->setEnabled(false);
      }
      rows->addWidget(button);
    }
  };
  auto watch =
      std::make_shared<Subscription>(container.listen(serialHistoryProvider(filter), fill));
  // The handler shares ownership of the subscription, so listening goes on after this function
  // returns. Replacing it with an empty one when the dialog is destroyed stops fill from being
  // called with dangling dialog and rows pointers.
  QObject::connect(dialog, &QObject::destroyed, [watch]() mutable { *watch = Subscription(); });
  fill();
  dialog->open();
  return dialog;
}

}  // namespace morvane
