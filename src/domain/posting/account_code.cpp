// The account table: code and type of every account, in chart order.
#include "domain/posting/account_code.h"

#include <array>
#include <utility>

#include "domain/posting/unknown_code.h"

namespace morvane {

namespace {

// Backs AccountCode with one compile-time table whose row number equals the enumerator's value.
// That lets code() and type() index it directly, while from() has only a text and scans the rows
// for it. A second static array, built from the same rows, serves all(), so both orders come from
// one place.
struct AccountInfo {
  AccountCode::Value value;
  std::string_view code;
  std::string_view type;
};

constexpr std::array<AccountInfo, 22> kAccounts{{
    {AccountCode::cash, "cash", "asset"},
    {AccountCode::bank, "bank", "asset"},
    {AccountCode::receivables, "receivables", "asset"},
    {AccountCode::sales, "sales", "income"},
    {AccountCode::gstOutCgst, "gst_out_cgst", "liability"},
    {AccountCode::gstOutSgst, "gst_out_sgst", "liability"},
    {AccountCode::gstOutIgst, "gst_out_igst", "liability"},
    {AccountCode::roundOff, "round_off", "expense"},
    {AccountCode::purchases, "purchases", "expense"},
    {AccountCode::gstInCgst, "gst_in_cgst", "asset"},
    {AccountCode::gstInSgst, "gst_in_sgst", "asset"},
    {AccountCode::gstInIgst, "gst_in_igst", "asset"},
    {AccountCode::openingEquity, "opening_equity", "equity"},
    {AccountCode::salary, "salary", "expense"},
    {AccountCode::staffAdvance, "staff_advance", "asset"},
    {AccountCode::expenses, "expenses", "expense"},
    {AccountCode::discountGiven, "discount_given", "expense"},
    {AccountCode::discountReceived, "discount_received", "income"},
    {AccountCode::balanceCorrection, "balance_correction", "expense"},
    {AccountCode::commission, "commission", "expense"},
    {AccountCode::tdsReceivable, "tds_receivable", "asset"},
    {AccountCode::tcsPaid, "tcs_paid", "asset"},
}};

// AccountCode has no default constructor, so the array cannot be created empty and then filled;
// the pack expansion builds the members in one brace list.
template <std::size_t... I>
constexpr std::array<AccountCode, sizeof...(I)> membersOf(std::index_sequence<I...>) {
  return {AccountCode(kAccounts[I].value)...};
}

constexpr std::array<AccountCode, kAccounts.size()> kAll =
    membersOf(std::make_index_sequence<kAccounts.size()>{});

// The table is in enumerator order, so a member's row is its enumerator's value.
static_assert([] {
  // Fails the build when a row is out of place: with bank listed first, row 0 would hold value 1.
  // A declared size larger than the list fails too, because the spare rows hold value 0.
  for (std::size_t i = 0; i < kAccounts.size(); ++i) {
    if (static_cast<std::size_t>(kAccounts[i].value) != i) return false;
  }
  return true;
}());

}  // namespace

AccountCode AccountCode::from(std::string_view code) {
  for (const AccountInfo& a : kAccounts) {
    if (a.code == code) return a.value;
  }
  throw UnknownPostingCode();
}

// The span points at static storage, so callers may keep it.
std::span<const AccountCode> AccountCode::all() { return kAll; }

std::string_view AccountCode::code() const { return kAccounts[value_].code; }

std::string_view AccountCode::type() const { return kAccounts[value_].type; }

}  // namespace morvane
