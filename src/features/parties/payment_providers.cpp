// Each run of the flow owns its PaymentFlow until the flow ends, so the dialogs' answers
// always reach a living flow; the container outlives every page that starts one.
#include "features/parties/payment_providers.h"

#include <memory>

#include "app/router/router_provider.h"
#include "features/parties/party_picker.h"
#include "features/parties/payment_dialog.h"

namespace morvane {

PaymentFlowDialogs paymentFlowDialogs(ProviderContainer& container) {
  ProviderContainer* c = &container;
  PaymentFlowDialogs dialogs;
  dialogs.pickParty = [c](QWidget* context, bool isIn, auto done) {
    showPartyPicker(context, *c, isIn, std::move(done));
  };
  dialogs.payment = [c](QWidget* context, const std::string& partyId, bool isIn,
                        std::optional<std::string> forBill, auto done) {
    showPaymentDialog(context, *c, partyId, isIn, std::move(forBill), std::move(done));
  };
  dialogs.newParty = [c](QWidget* context, const std::string& location, auto done) {
    const auto router = c->read(routerProvider);
    if (!router) return done(std::nullopt);
    router->push<std::string>(location, std::move(done), context);
  };
  return dialogs;
}

const Provider<RecordPayment> recordPaymentProvider(
    "recordPaymentProvider", [](Ref&) -> RecordPayment {
      return [](ProviderContainer& container, QWidget* context, bool isIn,
                std::optional<std::string> partyId, std::optional<std::string> forBill) {
        auto flow = std::make_shared<PaymentFlow>(container, paymentFlowDialogs(container));
        flow->recordPayment(context, isIn, std::move(partyId), std::move(forBill),
                            [flow]() mutable { flow.reset(); });
      };
    });

const Provider<PickParty> pickPartyProvider("pickPartyProvider", [](Ref&) -> PickParty {
  return [](ProviderContainer& container, QWidget* context, bool isIn,
            std::function<void(std::optional<std::string>)> done) {
    auto flow = std::make_shared<PaymentFlow>(container, paymentFlowDialogs(container));
    flow->pickParty(context, isIn, [flow, done](std::optional<std::string> party) mutable {
      auto keep = std::move(flow);  // the flow lives until its answer has been handed on
      if (done) done(std::move(party));
    });
  };
});

}  // namespace morvane
