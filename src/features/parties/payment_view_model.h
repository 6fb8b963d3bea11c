// What the payment view decides, without widgets: whether the payment is closed or in the
// recycle bin, who may cancel, delete and restore it, the lines it shows in order, which
// buttons it offers, the preview's title and the receipt's file name.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/queries/payment_records.h"
#include "domain/users/user_grid.h"
#include "l10n/app_localizations.h"

namespace morvane {

// Who is looking: the visible and the change rights, the grid for the current firm and
// whether this computer may write.
struct PaymentViewer {
  std::vector<std::string> rights;
  std::vector<std::string> editRights;
  UserGrid grid;
  bool canWrite = false;
};

class PaymentViewModel {
 public:
  PaymentViewModel(PaymentDetail detail, PaymentViewer viewer);

  const PaymentDetail& detail() const { return detail_; }
  bool isIn() const { return detail_.payment.direction == "in"; }

  bool closed() const;
  bool binned() const;
  bool cancelled() const { return closed() && !binned(); }
  bool mayCancel() const;
  // Also governs restore.
  bool mayDelete() const;
  bool offersCancel() const { return !closed() && mayCancel(); }
  bool offersDelete() const { return !closed() && mayDelete(); }
  bool offersRestore() const { return binned() && mayDelete(); }

  // The party's name, or "Walk-in customer".
  std::string heading(const AppLocalizations& texts) const;
  // "Receipt no. R-1 · 2024-05-01 · By Asha": the parts there are.
  std::string subheading(const AppLocalizations& texts) const;
  // "Received: ₹1,500" or "Paid: ₹1,500".
  std::string amountLine(const AppLocalizations& texts) const;
  // "Discount: ₹50"; none for no discount.
  std::optional<std::string> discountLine(const AppLocalizations& texts) const;
  // The mode's label and the reference.
  std::string modeLine(const AppLocalizations& texts) const;
  // The bills settled: number and formatted paise, oldest first.
  std::vector<std::pair<std::string, std::string>> billLines() const;

  // "Receipt no." or "Voucher no.", with the number when there is one.
  std::string previewTitle(const AppLocalizations& texts) const;
  std::string shareFileName() const { return "receipt-" + detail_.payment.paidOn + ".pdf"; }

 private:
  PaymentDetail detail_;
  PaymentViewer viewer_;
};

// "UPI", "Bank" or "Cash" for anything else.
std::string paymentModeLabel(const AppLocalizations& texts, const std::string& mode);

}  // namespace morvane
