// The payment view ("/payment/:id"): one saved payment, money in (a receipt) or money out
// (a voucher), followed live through paymentProvider. It shares, previews and prints the
// receipt, and cancels, deletes and restores the payment through the repository off the
// UI thread, each after its question. The rules live in PaymentViewModel.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/queries/payment_records.h"

class QVBoxLayout;

namespace morvane {

class BillingRepository;

class PaymentScreen : public QWidget {
  Q_OBJECT

 public:
  PaymentScreen(ProviderContainer& container, std::string paymentId, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();
  QWidget* body(const PaymentDetail& detail, QWidget* parent);
  void share(const PaymentDetail& detail);
  void print(const PaymentDetail& detail);
  void preview(const PaymentDetail& detail);
  void askCancel();
  void askDelete();
  // Runs a repository change off the UI thread; done runs on success while the page is there.
  void change(void (*operation)(BillingRepository&, const std::string&),
              std::function<void()> done);

  ProviderContainer& container_;
  std::string paymentId_;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
