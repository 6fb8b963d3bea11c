// What the link dialog decides, without widgets: the amount typed per open bill, what is
// linked and left over, the one fault that stops Done, the bills a search shows (a linked
// bill always), ticking, linking oldest first, and the LinkResult handed back. All links
// stay on bills of one firm, a bill without a firm counting as the business's first
// firm, as the repository requires.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/bill_records.h"
#include "features/parties/payment_dialog_model.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct LinkResult {
  std::int64_t amountPaise = 0;
  BillLinks linked;  // bills linked for at least 1 paisa, in the dialog's order
  bool operator==(const LinkResult&) const = default;
};

class LinkPaymentModel {
 public:
  LinkPaymentModel(std::string partyName, bool isIn, std::vector<BillSummary> bills,
                   std::int64_t amountPaise, std::int64_t extraPaise, const BillLinks& linked,
                   std::string defaultFirmId);

  const std::string& partyName() const { return partyName_; }
  bool isIn() const { return isIn_; }
  const std::vector<BillSummary>& bills() const { return bills_; }

  QString amount;  // the money field
  QString search;
  // The linked amount field of each bill, by position.
  const QString& typed(std::size_t bill) const { return typed_.at(bill); }
  void setTyped(std::size_t bill, const QString& text) { typed_.at(bill) = text; }

  std::int64_t linkedOn(std::size_t bill) const;
  std::int64_t linkedTotal() const;
  std::int64_t available() const;
  std::int64_t unused() const { return available() - linkedTotal(); }
  // The firm of the first linked bill; none while nothing is linked.
  std::optional<std::string> firm() const;
  bool otherFirm(std::size_t bill) const;
  bool overDue(std::size_t bill) const;
  std::optional<std::string> problem(const AppLocalizations& texts) const;
  bool canFinish() const;

  // The bill number, on money out with the supplier's own number when it differs.
  std::string billNo(std::size_t bill) const;
  bool shown(std::size_t bill) const;

  void tick(std::size_t bill, bool on);
  void autoLink();
  void reset();
  LinkResult result() const;

 private:
  std::string firmOf(std::size_t bill) const;

  std::string partyName_;
  bool isIn_;
  std::vector<BillSummary> bills_;
  std::int64_t extraPaise_;
  std::string defaultFirmId_;
  std::vector<QString> typed_;
};

// Paise as a link field shows them: empty for 0, else as typed rupees.
QString linkText(std::int64_t paise);

}  // namespace morvane
