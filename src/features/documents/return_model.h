// What the return screen decides, without widgets: how much of each line of a saved sale
// or supplier bill can still come back, the quantity steps and the serial-number choice
// of each line, the preview of the note (taxed as the repository will tax it), the late
// warning by the credit-note deadline, the check before saving and the arguments of the
// repository's createReturn. Quantities are thousandths of each line's own unit.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/bill_records.h"
#include "domain/tax/tax_calculator.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The last date for a credit note against a bill of this date: 30 November after the end
// of the bill's financial year ("2024-03-31" gives "2024-11-30", "2024-04-01"
// "2025-11-30").
std::string creditNoteDeadline(const std::string& billDate);

// The arguments of BillingRepository::createReturn, in its order.
struct ReturnRequest {
  std::string billId;
  std::map<std::string, std::int64_t> quantities;
  std::optional<std::string> notes;
  std::optional<std::string> accountId;
  std::optional<std::string> mode;
  std::map<std::string, std::vector<std::string>> serials;
};

class ReturnModel {
 public:
  ReturnModel(BillDetail bill, std::map<std::string, Returnable> returnable);

  const BillDetail& bill() const { return bill_; }
  // The live bill again; the choices made stay.
  void setBill(BillDetail bill) { bill_ = std::move(bill); }
  const std::vector<InvoiceLine>& lines() const { return bill_.lines; }
  bool purchase() const { return bill_.summary.invoice.type == "purchase"; }
  bool hasParty() const { return bill_.party.has_value(); }
  // today (year-month-day) is after the credit-note deadline of the bill's date.
  bool late(const std::string& today) const;

  std::int64_t left(const InvoiceLine& line) const;
  bool nothingLeft() const;
  std::int64_t quantity(const InvoiceLine& line) const;
  void more(const InvoiceLine& line);
  void less(const InvoiceLine& line);
  void all(const InvoiceLine& line);
  // The numbers picked for the line; the quantity follows their count when it makes a
  // whole number of thousandths of the line's unit.
  void pickSerials(const InvoiceLine& line, std::vector<std::string> serials);
  const std::vector<std::string>& serials(const InvoiceLine& line) const;

  // The note as it would be taxed; none while nothing is chosen.
  std::optional<InvoiceResult> preview() const;
  std::int64_t total() const;
  bool canSave(bool saving) const { return !saving && preview().has_value(); }

  // The message that stops the save (a serial count that does not match the pieces).
  std::optional<std::string> problem(const AppLocalizations& t) const;
  // The refund account and mode go only with a bill without a party or with money back now.
  ReturnRequest request(const std::string& reason, bool moneyBackNow, const std::string& mode,
                        const std::optional<std::string>& accountId) const;

 private:
  void set(const InvoiceLine& line, std::int64_t quantity);

  BillDetail bill_;
  std::map<std::string, Returnable> returnable_;
  std::map<std::string, std::int64_t> quantities_;
  std::map<std::string, std::vector<std::string>> serials_;
};

}  // namespace morvane
