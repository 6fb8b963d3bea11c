// The repository is taken when the dialog has closed, so a payment goes to the business
// that is open at that moment. A refusal is shown only while the calling page is there.
#include "features/parties/payment_flow.h"

#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "features/parties/party_picker_model.h"

namespace morvane {

PaymentOptions paymentOptions(const PaymentDialogResult& r, bool isIn) {
  PaymentOptions o;
  o.accountId = r.accountId;
  o.bills = r.bills;
  o.discountPaise = r.discountPaise;
  o.linked = r.linked;
  if (!r.receiptNumber.empty()) o.receiptNumber = r.receiptNumber;
  if (!r.reference.empty()) o.reference = r.reference;
  (isIn ? o.tdsPaise : o.tcsPaise) = r.withheldPaise;
  return o;
}

PaymentFlow::PaymentFlow(ProviderContainer& container, PaymentFlowDialogs dialogs)
    : container_(container), dialogs_(std::move(dialogs)) {}

void PaymentFlow::pickParty(QWidget* context, bool isIn,
                            std::function<void(std::optional<std::string>)> done) {
  QPointer<QWidget> page(context);
  dialogs_.pickParty(context, isIn, [this, page, done](std::optional<std::string> picked) {
    const auto name = picked ? addPartyName(*picked) : std::nullopt;
    if (!name) return done(std::move(picked));
    if (!page) return done(std::nullopt);
    dialogs_.newParty(page, newPartyLocation(*name), done);
  });
}

void PaymentFlow::recordPayment(QWidget* context, bool isIn, std::optional<std::string> partyId,
                                std::optional<std::string> forBill,
                                std::function<void()> finished) {
  auto end = [finished] {
    if (finished) finished();
  };
  QPointer<QWidget> page(context);
  if (partyId) return pay(page, isIn, *partyId, std::move(forBill), end);
  pickParty(context, isIn, [this, page, isIn, forBill, end](std::optional<std::string> picked) {
    if (!picked || !page) return end();
    pay(page, isIn, *picked, forBill, end);
  });
}

void PaymentFlow::pay(QPointer<QWidget> page, bool isIn, const std::string& partyId,
                      std::optional<std::string> forBill, std::function<void()> finished) {
  if (!page) return finished();
  ProviderContainer* c = &container_;
  dialogs_.payment(page, partyId, isIn, std::move(forBill),
                   [c, page, isIn, partyId, finished](std::optional<PaymentDialogResult> typed) {
                     if (!typed || !page) return finished();
                     try {
                       auto repository = c->read(repositoryProvider);
                       const PaymentDialogResult r = *typed;
                       c->read(backgroundRunnerProvider)
                           ->runInBackground(
                               [repository, r, isIn, partyId] {
                                 const PaymentOptions options = paymentOptions(r, isIn);
                                 if (isIn) {
                                   repository->receivePayment(r.amountPaise, r.date, r.mode,
                                                              partyId, options);
                                 } else {
                                   repository->payOut(r.amountPaise, r.mode, partyId,
                                                      options.reference, r.date, options);
                                 }
                               },
                               [page, finished](BackgroundResult<void>& result) {
                                 if (const auto error = result.error(); error && page)
                                   showError(page, error);
                                 finished();
                               });
                     } catch (...) {
                       if (page) showError(page, std::current_exception());
                       finished();
                     }
                   });
}

}  // namespace morvane
