// A form opened without a router (or one that closes without handing back an id) answers
// nothing, as a cancelled form does.
#include "features/bill_page/bill_questions.h"

#include <QPointer>

#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "features/invoices/batch_picker.h"
#include "features/invoices/serial_picker.h"

namespace morvane {

// Each closure holds the context through a QPointer, which turns null when the widget is
// destroyed, but the container by reference, so the container must outlive the returned questions.
BillQuestions billQuestions(QWidget* context, ProviderContainer& container) {
  QPointer<QWidget> guard(context);
  BillQuestions questions;
  questions.batch = [guard, &container](const Item& product, BillQuestions::BatchDone done) {
    // With the context gone, the callback is dropped without being called, so no caller may wait
    // on an answer.
    if (!guard) return;
    pickBatch(guard, container, product, std::move(done), true);
  };
  questions.serials = [guard, &container](const ItemStock& product,
                                          const std::vector<std::string>& current, SerialFlow flow,
                                          std::int64_t pieces, BillQuestions::SerialsDone done) {
    if (!guard) return;
    SerialPickerArgs args;
    args.itemId = product.item.id;
    args.itemName = product.item.name;
    args.current = current;
    args.flow = flow;
    args.pieces = pieces;
    pickSerials(guard, container, std::move(args), std::move(done));
  };
  questions.form = [guard, &container](const std::string& uri, BillQuestions::FormDone done) {
    if (!guard) return;
    auto router = container.read(routerProvider);
    if (!router) {
      // Without a router the answer comes at once, before the question itself has returned, so the
      // caller must be ready for it by then.
      done(std::nullopt);
      return;
    }
    router->push<std::string>(uri, std::move(done), guard.data());
  };
  return questions;
}

}  // namespace morvane
