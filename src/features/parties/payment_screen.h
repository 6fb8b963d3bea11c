// The payment view ("/payment/:id"): one saved payment, money in (a receipt) or money out
// (a voucher), followed live through paymentProvider. It shares, previews and prints the
// receipt, and cancels, deletes and restores the payment through the repository off the
// UI thread, each after its question. The rules live in PaymentViewModel. The body is
// made once per language and a live change sets its texts in place: the state card and
// the rows of settled bills are made again only when they change, and a button only when
// it comes to be offered, so a change elsewhere keeps the focus and the scroll.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/queries/payment_records.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class BillingRepository;
class FlowLayout;
class PaymentViewModel;

class PaymentScreen : public QWidget {
  Q_OBJECT

 public:
  PaymentScreen(ProviderContainer& container, std::string paymentId, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Status { none, loading, failed, missing, shown };

  void scheduleRefresh();
  void refresh();
  // Puts view (the spinner, the error or the empty state) where the body goes, or shows
  // the body for null.
  void showStatus(Status status, QWidget* view);
  void buildBody();
  void showCard(const PaymentViewModel& model);
  void showBills(const PaymentViewModel& model);
  void showButtons(const PaymentViewModel& model);
  void share();
  void print();
  void preview();
  void askCancel();
  void askDelete();
  // Runs a repository change off the UI thread; done runs on success while the page is there.
  void change(void (*operation)(BillingRepository&, const std::string&),
              std::function<void()> done);

  ProviderContainer& container_;
  std::string paymentId_;
  std::vector<Subscription> watches_;
  bool refreshQueued_ = false;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
  // The payment as last shown; the buttons read it when pressed.
  std::optional<PaymentDetail> shown_;

  QLabel* title_ = nullptr;
  QWidget* statusView_ = nullptr;
  Status status_ = Status::none;
  QWidget* body_ = nullptr;
  QVBoxLayout* cardBox_ = nullptr;
  std::optional<std::pair<int, bool>> cardShown_;  // the card's kind and its restore button
  QLabel* heading_ = nullptr;
  QLabel* subheading_ = nullptr;
  QLabel* amount_ = nullptr;
  QLabel* discount_ = nullptr;
  QLabel* mode_ = nullptr;
  QLabel* against_ = nullptr;
  QWidget* bills_ = nullptr;
  std::optional<std::vector<std::pair<std::string, std::string>>> billsShown_;
  QWidget* buttonRow_ = nullptr;
  FlowLayout* buttonFlow_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* delete_ = nullptr;
};

}  // namespace morvane
