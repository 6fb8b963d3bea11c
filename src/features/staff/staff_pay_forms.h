// What the salary and advance dialogs of a staff member's month decide, without widgets:
// their fields and first values, the checks run on Save and the result they close with.
// A dialog writes nothing itself; the page records the result. Modes are "cash", "upi"
// and "bank"; choosing another mode clears the chosen account.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "data/repositories/queries/setup_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct SalaryFormResult {
  std::int64_t amountPaise = 0;           // the money handed over
  std::int64_t advanceDeductedPaise = 0;  // taken off the advance
  std::string mode;
  std::optional<std::string> accountId;
  bool operator==(const SalaryFormResult&) const = default;
};

struct AdvanceFormResult {
  std::int64_t amountPaise = 0;
  std::string mode;
  std::optional<std::string> accountId;
  bool operator==(const AdvanceFormResult&) const = default;
};

// The payment mode and the money account it is paid from.
struct StaffPayMode {
  std::string mode = "cash";
  std::optional<std::string> accountId;

  void choose(std::string next) {
    if (next != mode) accountId.reset();
    mode = std::move(next);
  }
};

class SalaryForm {
 public:
  // Offers the month's suggested deduction and the rest of what is still to pay.
  explicit SalaryForm(const StaffMonth& month);

  std::int64_t toPayPaise() const { return toPay_; }
  std::int64_t advanceLeftPaise() const { return advanceLeft_; }
  // The deduction field is offered only while an advance is left.
  bool offersDeduction() const { return advanceLeft_ > 0; }

  QString deduction;  // "Take off from advance"
  QString handOver;   // "Money to hand over"
  StaffPayMode pay;

  struct Errors {
    std::optional<QString> deduction;
    std::optional<QString> handOver;
    bool any() const { return deduction || handOver; }
  };
  Errors check(const AppLocalizations& texts) const;
  // The result of Save once the checks pass; none while both amounts are 0, when the
  // dialog stays open. Nothing handed over is paid from no account.
  std::optional<SalaryFormResult> result() const;

 private:
  std::int64_t toPay_;
  std::int64_t advanceLeft_;
};

class AdvanceForm {
 public:
  QString amount;
  StaffPayMode pay;

  std::optional<QString> check(const AppLocalizations& texts) const;
  // The result once the check passes.
  std::optional<AdvanceFormResult> result() const;
};

}  // namespace morvane
