// The rules of the recycle bin ("/settings/recycle-bin"): which of the five deleted
// lists a person sees (by the visible rights, and for bills and payments by the owner
// right or the permission grid), whether restore buttons show (a computer that may
// write), and the texts of each card.
#pragma once

#include <string>
#include <vector>

#include "data/repositories/queries/bill_records.h"
#include "data/repositories/queries/payment_records.h"
#include "domain/users/user_grid.h"

namespace morvane {

class AppLocalizations;

struct RecycleBinLists {
  std::vector<PaymentSummary> payments;
  std::vector<BillSummary> bills;
  std::vector<Item> items;
  std::vector<Party> parties;
  std::vector<StaffMember> staff;
};

class RecycleBinModel {
 public:
  RecycleBinModel(std::vector<std::string> rights, UserGrid grid, bool canWrite);

  bool showsItems() const { return has("items"); }
  bool showsParties() const { return has("parties"); }
  bool showsStaff() const { return has("attendance"); }
  bool showsRestore() const { return canWrite_; }
  bool billShown(const BillSummary& bill) const;
  bool paymentsShown() const;

  // What the person sees of all that is deleted: the lists they may not see are empty.
  RecycleBinLists visible(const RecycleBinLists& all) const;
  static bool empty(const RecycleBinLists& lists);

  // "Money in · R-7 · Ravi"
  static std::string paymentTitle(const AppLocalizations& t, const PaymentSummary& payment);
  // "10/02/2025 · ₹500.00"
  static std::string paymentSubtitle(const PaymentSummary& payment);
  // "A-0007 · Ravi", the cash customer's name or the walk-in text without a party.
  static std::string billTitle(const AppLocalizations& t, const BillSummary& bill);
  // The date and total, then on a second line who deleted it and when, when that is known.
  static std::string billSubtitle(const AppLocalizations& t, const BillSummary& bill);
  // "Deleted on Feb 10, 2025", or nothing when the time is not known.
  static std::string deletedOn(const AppLocalizations& t, const std::optional<DateTime>& at);

 private:
  bool has(const char* right) const;
  bool owner() const { return has("owner"); }

  std::vector<std::string> rights_;
  UserGrid grid_;
  bool canWrite_;
};

}  // namespace morvane
