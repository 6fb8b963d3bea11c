// Recording money in or out wherever it starts (the frame's keys, the party page, a saved
// bill, the money lists): asks for the party when none is given, opens the payment dialog
// and hands what it returns to receivePayment or payOut off the UI thread. The dialogs are
// injected, so the flow runs without widgets in tests. It writes nothing itself and keeps
// nothing once it ends; after every wait it checks that the calling page is still there.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "data/repositories/billing_repository.h"
#include "features/parties/payment_dialog_model.h"

namespace morvane {

// The options of receivePayment or payOut for what the dialog returned.
PaymentOptions paymentOptions(const PaymentDialogResult& result, bool isIn);

struct PaymentFlowDialogs {
  template <class T>
  using Done = std::function<void(std::optional<T>)>;
  // The party picker: a party's id, an add request (addPartyRequest), or nothing.
  std::function<void(QWidget* context, bool isIn, Done<std::string> done)> pickParty;
  // The payment dialog for the party; nothing when cancelled.
  std::function<void(QWidget* context, const std::string& partyId, bool isIn,
                     std::optional<std::string> forBill, Done<PaymentDialogResult> done)>
      payment;
  // Opens the new-party form at the location; the new party's id, or nothing.
  std::function<void(QWidget* context, const std::string& location, Done<std::string> done)>
      newParty;
};

class PaymentFlow {
 public:
  PaymentFlow(ProviderContainer& container, PaymentFlowDialogs dialogs);

  // finished runs once when the flow ends: recorded, cancelled or refused.
  void recordPayment(QWidget* context, bool isIn, std::optional<std::string> partyId = std::nullopt,
                     std::optional<std::string> forBill = std::nullopt,
                     std::function<void()> finished = {});
  void pickParty(QWidget* context, bool isIn, std::function<void(std::optional<std::string>)> done);

 private:
  void pay(QPointer<QWidget> context, bool isIn, const std::string& partyId,
           std::optional<std::string> forBill, std::function<void()> finished);

  ProviderContainer& container_;
  PaymentFlowDialogs dialogs_;
};

}  // namespace morvane
