#include "features/staff/staff_pay_forms.h"

#include <algorithm>

#include "core/money/money.h"
#include "features/sharing/statements/salary_slip_pdf.h"
#include "features/staff/staff_labels.h"

namespace morvane {

namespace {

std::optional<std::int64_t> paiseOf(const QString& text) {
  return Money::parsePaise(text.toStdString());
}

std::optional<QString> amountError(const AppLocalizations& texts, const QString& text,
                                   bool allowZero) {
  const auto paise = paiseOf(text);
  if (paise && (*paise != 0 || allowZero)) return std::nullopt;
  return QString::fromStdString(texts.invalidAmount());
}

}  // namespace

SalaryForm::SalaryForm(const StaffMonth& month)
    : toPay_(SalarySlipPdf::stillToPay(month.salary.payPaise, month.paidPaise)),
      advanceLeft_(std::max<std::int64_t>(month.advanceLeftPaise, 0)) {
  const std::int64_t suggested = month.suggestedDeductionPaise();
  if (offersDeduction()) deduction = QString::fromStdString(typedRupees(suggested));
  handOver = QString::fromStdString(typedRupees(toPay_ - suggested));
}

SalaryForm::Errors SalaryForm::check(const AppLocalizations& texts) const {
  Errors e;
  if (offersDeduction()) {
    const auto taken = paiseOf(deduction);
    if (!taken || *taken > advanceLeft_)
      e.deduction = QString::fromStdString(texts.invalidAmount());
  }
  e.handOver = amountError(texts, handOver, true);
  return e;
}

std::optional<SalaryFormResult> SalaryForm::result() const {
  const auto handed = paiseOf(handOver);
  if (!handed) return std::nullopt;
  const std::int64_t taken = offersDeduction() ? paiseOf(deduction).value_or(0) : 0;
  if (*handed == 0 && taken == 0) return std::nullopt;
  return SalaryFormResult{*handed, taken, pay.mode, *handed == 0 ? std::nullopt : pay.accountId};
}

std::optional<QString> AdvanceForm::check(const AppLocalizations& texts) const {
  return amountError(texts, amount, false);
}

std::optional<AdvanceFormResult> AdvanceForm::result() const {
  const auto paise = paiseOf(amount);
  if (!paise || *paise == 0) return std::nullopt;
  return AdvanceFormResult{*paise, pay.mode, pay.accountId};
}

}  // namespace morvane
