// One staff member's page at "/staff/:id": the month's calendar, in which a day is marked
// by tapping it, the day counts and the salary, what is paid and the advance left, the
// salary and advance dialogs, every payment with cancelling, and the month's salary slip.
// The rules live in StaffMonthModel, SalaryForm and AdvanceForm; the page watches the
// live month and writes through the repository off the UI thread.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "app/state/container.h"
#include "features/staff/staff_month_model.h"

class QDialog;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class StaffMemberScreen : public QWidget {
 public:
  // open takes a route to push over this page ("/staff/<id>/edit").
  using Open = std::function<void(const std::string& uri)>;
  StaffMemberScreen(ProviderContainer& container, std::string id, Open open,
                    QWidget* parent = nullptr);

  StaffMonthModel& model() { return model_; }
  // The dialog opened last (the mark-day sheet, a payment dialog or a question), for tests.
  QDialog* openDialog() const { return dialog_; }
  void previousMonth();
  void nextMonth();

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void follow();
  void showMonth();
  QWidget* calendar(QWidget* parent);
  QWidget* moneyCard(QWidget* parent);
  QWidget* paymentTile(const StaffPaymentTile& tile, QWidget* parent);
  void markDaySheet(const StaffCalendarCell& cell);
  void salaryDialog();
  void advanceDialog();
  void cancelPayment(const std::string& paymentId);
  void shareSlip();

  ProviderContainer& container_;
  Open open_;
  StaffMonthModel model_;
  bool built_ = false;
  QLabel* title_ = nullptr;
  QToolButton* slip_ = nullptr;
  QToolButton* edit_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  QWidget* shown_ = nullptr;
  QDialog* dialog_ = nullptr;
  Subscription watch_;
  Subscription rightsWatch_;
  Subscription editRightsWatch_;
  Subscription businessWatch_;
};

}  // namespace morvane
