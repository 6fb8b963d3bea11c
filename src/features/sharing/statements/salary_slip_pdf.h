// A staff member's one-page A4 salary slip for a month: the shop header with the month, the
// pay rate, the attendance counts and days paid for, the month's pay, the salary payments
// made against it and what is still to pay, with signature lines at the foot of the page.
// Called by the staff page's share action.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

#include "data/repositories/queries/setup_records.h"

namespace morvane {

class SalarySlipPdf {
 public:
  // month is "2025-06"; only the active salary payments of that month are listed.
  static QByteArray build(const BusinessData& business, const StaffMonth& staffMonth,
                          const std::string& month, const std::string& monthLabel);
  // Paid half-day units as days: 51 gives "25.5", 50 gives "25".
  static std::string daysPaid(std::int64_t units);
  // The pay less what is already paid, never below 0.
  static std::int64_t stillToPay(std::int64_t payPaise, std::int64_t paidPaise);
};

}  // namespace morvane
