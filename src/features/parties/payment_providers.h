// The payment flow under provider names, as the desktop frame (its money-in and money-out
// keys), the saved bills, the documents list's party filter and the money lists reach it:
// recordPaymentProvider starts recording money in or out, pickPartyProvider asks for a
// party. By default they run PaymentFlow over the widget dialogs; tests of the callers
// override them with recorders.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "app/state/providers.h"
#include "features/parties/payment_flow.h"

namespace morvane {

// Records a payment from the calling page: asks for the party when none is given, opens the
// payment dialog (with forBill ticked alone when it is open) and records what it returns.
using RecordPayment =
    std::function<void(ProviderContainer& container, QWidget* context, bool isIn,
                       std::optional<std::string> partyId, std::optional<std::string> forBill)>;
// Asks for a party (adding one through the party form when chosen); done gets its id or
// nothing.
using PickParty = std::function<void(ProviderContainer& container, QWidget* context, bool isIn,
                                     std::function<void(std::optional<std::string>)> done)>;

extern const Provider<RecordPayment> recordPaymentProvider;
extern const Provider<PickParty> pickPartyProvider;

// The flow's dialogs as widgets: the party picker, the payment dialog, and the party form
// pushed on the router for its result.
PaymentFlowDialogs paymentFlowDialogs(ProviderContainer& container);

}  // namespace morvane
