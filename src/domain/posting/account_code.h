// The chart of accounts: each account with the code stored in ledger_entries.account and its
// type. Every query and report matches ledger rows on these codes, so a code never changes
// once written; `all` lists the accounts in their fixed order.
#pragma once

#include <span>
#include <string_view>

namespace morvane {

class AccountCode {
 public:
  enum Value {
    cash,
    bank,
    receivables,
    sales,
    gstOutCgst,
    gstOutSgst,
    gstOutIgst,
    roundOff,
    purchases,
    gstInCgst,
    gstInSgst,
    gstInIgst,
    openingEquity,
    salary,
    staffAdvance,
    expenses,
    discountGiven,
    discountReceived,
    balanceCorrection,
    commission,
    tdsReceivable,
    tcsPaid,
  };

  // Implicit both ways, so an account reads and switches like its enumerator.
  constexpr AccountCode(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }

  // The account whose stored code equals code exactly; throws UnknownPostingCode otherwise.
  static AccountCode from(std::string_view code);
  // Every account, in chart order.
  static std::span<const AccountCode> all();

  // The stored code, e.g. "gst_out_cgst".
  std::string_view code() const;
  // "asset", "liability", "income", "expense" or "equity".
  std::string_view type() const;

 private:
  Value value_;
};

}  // namespace morvane
