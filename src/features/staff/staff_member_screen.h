// One staff member's page at "/staff/:id": the month's calendar, in which a day is marked
// by tapping it, the day counts and the salary, what is paid and the advance left, the
// salary and advance dialogs, every payment with cancelling, and the month's salary slip.
// The rules live in StaffMonthModel, SalaryForm and AdvanceForm; the page watches the
// live month and writes through the repository off the UI thread.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "app/state/container.h"
#include "features/staff/staff_month_model.h"

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class FaceList;

class StaffMemberScreen : public QWidget {
 public:
  // open takes a route to push over this page ("/staff/<id>/edit").
  using Open = std::function<void(const std::string& uri)>;
  StaffMemberScreen(ProviderContainer& container, std::string id, Open open,
                    QWidget* parent = nullptr);

  StaffMonthModel& model() { return model_; }
  // The dialog opened last (the mark-day sheet, a payment dialog or a question), for tests.
  QDialog* openDialog() const { return dialog_; }
  // The month's payments, newest first.
  FaceList* payments() const { return payments_; }
  void previousMonth();
  void nextMonth();

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void follow();
  void buildMonth(const AppLocalizations& texts);
  QWidget* buildCalendar(const AppLocalizations& texts);
  QWidget* buildMoneyCard();
  void showMonth();
  void showCalendar();
  void showMoney(const AppLocalizations& texts, const std::string& languageCode);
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
  // A line of the money card: its label and amount, shown or hidden as a whole.
  struct MoneyLine {
    QWidget* row = nullptr;
    QLabel* label = nullptr;
    QLabel* amount = nullptr;
  };
  static constexpr int kMonthDays = 31;

  QWidget* body_ = nullptr;
  QVBoxLayout* state_ = nullptr;
  QWidget* month_ = nullptr;
  QLabel* monthName_ = nullptr;
  QToolButton* forward_ = nullptr;
  QGridLayout* calendar_ = nullptr;
  std::array<QPushButton*, kMonthDays> days_{};
  std::pair<int, int> placedShape_{-1, -1};  // the blanks before day 1 and the days placed
  QLabel* summary_ = nullptr;
  MoneyLine salaryFor_;
  MoneyLine salaryPaid_;
  MoneyLine advanceLeft_;
  MoneyLine toPay_;
  QWidget* actions_ = nullptr;
  QPushButton* pay_ = nullptr;
  QLabel* noEntries_ = nullptr;
  FaceList* payments_ = nullptr;
  QDialog* dialog_ = nullptr;
  Subscription watch_;
  Subscription rightsWatch_;
  Subscription editRightsWatch_;
  Subscription businessWatch_;
};

}  // namespace morvane
