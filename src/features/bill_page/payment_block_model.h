// The rules of the bill page's payment block: which parts it shows for a bill, adding,
// changing and removing payment rows (at most four), the rest of a split cash sale, the
// hint while a split does not add up, the bill's note, and whether and how to ask who
// owes what a walk-in cash sale leaves unpaid. Everything works on the open bill in
// place; the block widget only shows it. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "features/bill_page/bill_draft.h"

namespace morvane {

class PaymentBlockModel {
 public:
  static constexpr std::size_t kMaxRows = 4;

  enum class Shape {
    noteOnly,  // a kind that carries no money
    editNote,  // an edit: the text that payments stay, then the note
    rows,      // the payment rows, the add button and the note
  };
  static Shape shape(const BillDraft& bill);

  static bool canAdd(const BillDraft& bill) { return bill.payments.size() < kMaxRows; }
  // Appends "bank" when a row already pays by UPI, else "upi"; nothing at four rows.
  static void add(BillDraft& bill);
  // An empty mode counts as "cash"; any change of mode forgets the row's account.
  static void setMode(BillDraft& bill, std::size_t row, const std::string& mode);
  static void setAccount(BillDraft& bill, std::size_t row, std::optional<std::string> accountId);
  static void setAmount(BillDraft& bill, std::size_t row, std::string text);
  // Only while two or more rows are shown; any row, the first included.
  static void remove(BillDraft& bill, std::size_t row);

  // Whether the last row of a split cash sale shows the rest instead of an amount box.
  static bool showsRest(const BillDraft& bill, std::size_t row);
  // The rest the last row takes, or none while the typed rows do not add up.
  static std::optional<std::int64_t> rest(const BillDraft& bill, std::int64_t paidNowPaise);
  // Money::format of the rest, or "—".
  static std::string restText(const BillDraft& bill, std::int64_t paidNowPaise);

  enum class Hint { none, cash, credit };
  static Hint hint(const BillDraft& bill, std::int64_t paidNowPaise);

  // Trimmed; an empty note is none.
  static void setNote(BillDraft& bill, const std::string& text);

  // The question before saving a cash sale that is not paid in full: a walk-in's rest must
  // be paid or put on a named customer; a named customer's is asked about only when nothing
  // was typed as received, since an empty box reads as nothing paid.
  struct WhoOwes {
    bool ask = false;
    bool offerPaidInFull = false;  // only while the received box is blank
    bool named = false;            // the rest may stay pending on the customer named
  };
  // `shortCash` is the page's shortCash of what is owed.
  static WhoOwes whoOwes(const BillDraft& bill, std::optional<std::int64_t> shortCash);
  // What an edited bill of a named party was paid beyond what it now asks, the question of
  // whether that money was given back or stays as the party's advance; none when nothing is
  // over. A walk-in's is always given back and not asked.
  static std::optional<std::int64_t> paidBeyond(const BillDraft& bill, std::int64_t owedPaise);
  // "Paid in full": the received box takes the whole amount as rupees and two paise digits.
  static void payInFull(BillDraft& bill, std::int64_t owedPaise);
  // 12345 gives "123.45", 5000 gives "50.00".
  static std::string rupeesText(std::int64_t paise);
};

}  // namespace morvane
