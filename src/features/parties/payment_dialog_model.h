// What the payment dialog decides, without widgets: the open bills it is given (those with
// something due, oldest first, the bill it was opened for ticked alone), the values derived
// from the typed money, the settlement preview, the checks on Save and the payment it hands
// back. The preview gives amounts only to the ticked bills that the repository will settle:
// those of the payment's firm, the firm of the first ticked bill (or the current firm when
// that bill has none, or when every bill is ticked and so none is named).
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/queries/bill_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

using BillLinks = std::vector<std::pair<std::string, std::int64_t>>;  // bill id, paise

// The payment as typed, for receivePayment or payOut.
struct PaymentDialogResult {
  std::int64_t amountPaise = 0;
  std::int64_t discountPaise = 0;
  std::int64_t withheldPaise = 0;  // TDS on money in, TCS on money out
  std::string mode;
  std::string reference;
  std::optional<std::vector<std::string>> bills;  // none: every open bill
  std::optional<BillLinks> linked;
  std::string receiptNumber;
  std::string date;
  std::optional<std::string> accountId;
  bool operator==(const PaymentDialogResult&) const = default;
};

struct PaymentDialogErrors {
  std::optional<QString> amount;
  std::optional<QString> discount;
  std::optional<QString> withheld;
  bool any() const { return amount || discount || withheld; }
  bool operator==(const PaymentDialogErrors&) const = default;
};

class PaymentDialogModel {
 public:
  // today is the business date the payment starts on; defaultFirmId the firm that a bill
  // without a firm belongs to, currentFirmId the repository's current firm (none without firms).
  PaymentDialogModel(bool isIn, std::optional<std::string> forBill, std::string today,
                     std::optional<std::string> currentFirmId = std::nullopt,
                     std::string defaultFirmId = {});

  bool isIn() const { return isIn_; }

  // As typed.
  QString amount;
  QString discount;
  QString withheld;
  QString reference;
  QString receiptNumber;
  std::string date;
  std::optional<std::string> accountId;

  const std::string& mode() const { return mode_; }
  // A new mode clears the money account.
  void setMode(const std::string& mode);
  bool discountShown() const { return discountShown_; }
  void showDiscount() { discountShown_ = true; }
  // TDS on money in, TCS on money out.
  bool withholds() const { return withholds_; }
  void setWithholds(bool on) { withholds_ = on; }
  bool linking() const { return linking_; }
  void setLinking(bool on) { linking_ = on; }

  // The loads; each is taken once.
  void proposeReceipt(const std::string& number);
  std::optional<std::string> partyName;
  void setBills(const std::vector<BillSummary>& bills);
  bool billsLoaded() const { return billsLoaded_; }
  const std::vector<BillSummary>& openBills() const { return open_; }
  bool ticked(const std::string& billId) const { return ticked_.count(billId) > 0; }
  void setTicked(const std::string& billId, bool on);

  std::int64_t amountPaise() const;
  std::int64_t discountPaise() const;
  std::int64_t withheldPaise() const;
  // What the payment settles on bills: TDS settles like money, TCS is part of the money.
  std::int64_t settlesPaise() const;
  // Per open bill in order, what the payment would give it (0 for none).
  std::vector<std::int64_t> preview() const;

  // The links from the link dialog, once it was closed with Done.
  const std::optional<BillLinks>& links() const { return links_; }
  // Takes the link dialog's result; the amount field follows a changed amount.
  void setLinks(BillLinks links, std::int64_t amountPaise);
  std::int64_t linkedPaise() const;
  // "Not linked yet…" or "Linked ₹x · Unused ₹y".
  std::string linkSummary(const AppLocalizations& texts) const;

  PaymentDialogErrors check(const AppLocalizations& texts) const;
  // After the checks pass: lpOverTotal when the links exceed what the payment settles.
  std::optional<std::string> saveProblem(const AppLocalizations& texts) const;
  PaymentDialogResult result() const;

 private:
  std::optional<std::vector<std::string>> namedBills() const;

  bool isIn_;
  std::optional<std::string> forBill_;
  std::optional<std::string> currentFirmId_;
  std::string defaultFirmId_;
  std::string mode_ = "cash";
  bool discountShown_ = false;
  bool withholds_ = false;
  bool linking_ = false;
  bool billsLoaded_ = false;
  std::vector<BillSummary> open_;
  std::set<std::string> ticked_;
  std::optional<BillLinks> links_;
};

}  // namespace morvane
