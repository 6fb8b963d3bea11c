// The dialog in which a payment is linked to the party's open bills amount by amount
// ("link-payment"): the money field, Auto link and Reset, a search, one row per bill with
// its tick and linked amount, the problem that stops Done, the unused amount, Cancel and
// Done. The rules live in LinkPaymentModel; the dialog shows them. Opened with open(); it
// ends through closedWith with a LinkResult on Done, or with nothing.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "features/parties/link_payment_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class LinkPaymentDialog : public QDialog {
  Q_OBJECT

 public:
  LinkPaymentDialog(LinkPaymentModel model, QWidget* parent);

  const LinkPaymentModel& model() const { return model_; }

 signals:
  void closedWith(std::optional<LinkResult> result);

 private:
  struct Row {
    QWidget* cells[6];
    QCheckBox* tick;
    QLabel* left;
    QLineEdit* amount;
  };
  // Puts the model's link texts into the fields (after a tick, auto link or reset).
  void fillFields();
  void redraw();

  LinkPaymentModel model_;
  std::vector<Row> rows_;
  QLineEdit* money_ = nullptr;
  QLabel* problem_ = nullptr;
  QLabel* unused_ = nullptr;
  QPushButton* done_ = nullptr;
  std::optional<LinkResult> result_;
  bool filling_ = false;
  bool reported_ = false;
};

// Opens the dialog over context (deleted when closed); done gets what closedWith gives.
LinkPaymentDialog* showLinkPayment(QWidget* context, LinkPaymentModel model,
                                   std::function<void(std::optional<LinkResult>)> done);

}  // namespace morvane
