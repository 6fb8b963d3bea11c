// The rules of the bill page's details block for one open bill: which lines it shows,
// the bill date, the payment terms and the due date that follows from them, the number
// labels of a purchase, and the validity of a quotation or sale order. It reads the bill
// and what the page knows of the business; the pick and choose calls change the bill in
// place. Dates are year-month-day texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/bill_page/bill_draft.h"

namespace morvane {

// What the details block knows beyond the bill itself.
struct DetailsFacts {
  std::string today;
  std::optional<std::int64_t> defaultTermsDays = std::nullopt;
  bool ownPurchaseNumber = true;
  bool placeOfSupply = false;
  bool activeStaff = false;
  bool multiFirm = false;
  bool godowns = false;
  bool referrers = false;
  // The closed-books date and the months ("2025-04") whose GST return is marked filed.
  std::optional<std::string> booksClosedUntil = std::nullopt;
  std::vector<std::string> filedMonths = {};
};

class DetailsModel {
 public:
  static constexpr std::int64_t kQuoteDays = 15;
  static constexpr std::int64_t kDeliverStartDays = 3;

  enum class Line {
    number,
    supplierNumber,
    supplierDate,
    billDate,
    terms,
    dueDate,
    state,
    deliverBy,
    validUntil,
    salesman,
    firm,
    godown,
    transport,
    referrer,
  };

  DetailsModel(const BillDraft& bill, DetailsFacts facts);

  // The lines in the order they show; the custom fields follow them.
  std::vector<Line> lines() const;
  bool ownNumbering() const;
  std::string billDate() const;
  // What stands under the date of a bill being made: the closed books' refusal when the
  // date is on or before their date (Save would refuse it), else the warning of a GST
  // return already filed for its month. None for an edit, whose Save asks.
  enum class DateWarning { none, closedBooks, filedMonth };
  DateWarning dateWarning() const;
  // No terms for a bill without them: a cash bill, a kind that carries no money, or the
  // user's "No due date".
  bool showsTerms() const;
  std::optional<std::int64_t> terms() const;
  // The picked due date, else the bill date plus the terms.
  std::optional<std::string> dueDate() const;
  // The due date the bill is saved with.
  std::optional<std::string> dueDateToSave() const;
  // A quotation's picked validity or today plus 15 days; a sale order's delivery date.
  std::optional<std::string> validity() const;
  // The entries of the terms dropdown: the standard days, the bill's own when it is
  // another number, and none for "No due date" last.
  std::vector<std::optional<std::int64_t>> termChoices() const;

  static void pickBillDate(BillDraft& bill, const std::string& date);
  static void chooseTerms(BillDraft& bill, std::optional<std::int64_t> days);
  static void pickDueDate(BillDraft& bill, const std::string& date);

  // The day `days` after a year-month-day text.
  static std::string plusDays(const std::string& date, std::int64_t days);

 private:
  const BillDraft& bill_;
  DetailsFacts facts_;
};

}  // namespace morvane
