// Each rule states its journal as amount rows (signed: debit above 0, credit below) in a fixed
// order; the order of the rows is the order of the entries. Rows of 0 make no entry, and a
// journal without entries is no journal. Entry ids come from (journal, account, money account),
// so every rule keeps its rows on distinct pairs.
#include "domain/posting/posting_rules.h"

#include <algorithm>
#include <utility>

#include "core/money/int_math.h"
#include "domain/ids/deterministic_id.h"
#include "domain/ids/id_text.h"

namespace morvane {

namespace {

// Turns documents into journals and stock movements from the arguments alone, without touching a
// store. An amounts function lists a document's signed rows, makeJournal() turns them into entries
// with derived ids, and invoiceStock() or transferMove() builds the stock side. A cancellation
// posts the same rows with opposite signs under its own source type or stock kind, so it stands
// beside the original instead of replacing it. The public methods mostly choose the rows, the
// sign, the kind and the date.
struct AmountRow {
  AccountCode account;
  std::optional<std::string> partyId;
  std::int64_t amountPaise;
  std::optional<std::string> moneyAccountId;
};

using Rows = std::vector<AmountRow>;

// A row of 11800 becomes a debit of 11800 and a row of -10000 a credit of 10000. The journal id is
// made first because the entry ids are derived from it.
std::optional<JournalDraft> makeJournal(SourceType sourceType, std::string_view sourceId,
                                        std::string_view date, const Rows& rows) {
  const std::string journalId = DeterministicId::journal(sourceType, sourceId);
  std::vector<EntryDraft> entries;
  for (const AmountRow& row : rows) {
    // An entry needs a debit or a credit above 0, which a zero row cannot give.
    if (row.amountPaise == 0) continue;
    EntryDraft e;
    e.id = DeterministicId::entry(journalId, row.account, row.moneyAccountId);
    e.account = row.account;
    e.partyId = row.partyId;
    e.debitPaise = row.amountPaise > 0 ? row.amountPaise : 0;
    e.creditPaise = row.amountPaise < 0 ? -row.amountPaise : 0;
    e.moneyAccountId = row.moneyAccountId;
    entries.push_back(std::move(e));
  }
  // Must come before the draft is built: JournalDraft throws on an empty list, whereas a document
  // whose amounts are all 0 simply has no journal.
  if (entries.empty()) return std::nullopt;
  // The constructor compares the sums, so a bill whose total does not match its parts throws
  // JournalUnbalanced here and yields no posting at all.
  return JournalDraft(journalId, std::string(date), sourceType, lowerId(sourceId),
                      std::move(entries));
}

Posting journalOnly(SourceType sourceType, std::string_view sourceId, std::string_view date,
                    const Rows& rows) {
  return Posting{makeJournal(sourceType, sourceId, date, rows), {}};
}

// Works on its own copy of the rows. Negating each one keeps a zero sum at zero, so the mirror
// balances whenever the original does.
Rows mirrored(Rows rows) {
  for (AmountRow& r : rows) r.amountPaise = -r.amountPaise;
  return rows;
}

// UPI money lands in the bank account; only cash is kept apart.
AccountCode placeOf(PaymentMode mode) {
  return mode == PaymentMode::cash ? AccountCode::cash : AccountCode::bank;
}

// The party's debit equals the credits. With subtotal 10050, CGST 905, SGST 905 and round-off 40,
// the total is 11900 and the rows are 11900, -10050, -905, -905, 0 and -40, which sum to 0.
Rows invoiceAmounts(const InvoiceDoc& d) {
  return {
      {AccountCode::receivables, d.partyId, d.totalPaise, std::nullopt},
      {AccountCode::sales, std::nullopt, -d.subtotalPaise, std::nullopt},
      {AccountCode::gstOutCgst, std::nullopt, -d.cgstPaise, std::nullopt},
      {AccountCode::gstOutSgst, std::nullopt, -d.sgstPaise, std::nullopt},
      {AccountCode::gstOutIgst, std::nullopt, -d.igstPaise, std::nullopt},
      {AccountCode::roundOff, std::nullopt, -d.roundOffPaise, std::nullopt},
  };
}

Rows purchaseAmounts(const InvoiceDoc& d) {
  const std::int64_t gst = IntMath::add(IntMath::add(d.cgstPaise, d.sgstPaise), d.igstPaise);
  // Tax that cannot be claimed back is added to the purchase cost. For a subtotal of 10000 and GST
  // of 1800, the cost is 11800 with taxInCost and 10000 without.
  const std::int64_t cost = d.taxInCost ? IntMath::add(d.subtotalPaise, gst) : d.subtotalPaise;
  // Returns 0 when the tax is already in the cost; those rows then drop out in makeJournal, so the
  // tax is not counted twice.
  const auto claimable = [&](std::int64_t v) { return d.taxInCost ? 0 : v; };
  // Suppliers share the receivables account with customers, so a purchase credits the party there.
  // The round-off is a debit here, opposite to a sale.
  return {
      {AccountCode::receivables, d.partyId, -d.totalPaise, std::nullopt},
      {AccountCode::purchases, std::nullopt, cost, std::nullopt},
      {AccountCode::gstInCgst, std::nullopt, claimable(d.cgstPaise), std::nullopt},
      {AccountCode::gstInSgst, std::nullopt, claimable(d.sgstPaise), std::nullopt},
      {AccountCode::gstInIgst, std::nullopt, claimable(d.igstPaise), std::nullopt},
      {AccountCode::roundOff, std::nullopt, d.roundOffPaise, std::nullopt},
  };
}

std::vector<StockMovementDraft> invoiceStock(const InvoiceDoc& d, StockKind kind, int sign,
                                             std::string_view date) {
  std::vector<StockMovementDraft> out;
  for (const InvoiceLineDoc& line : d.lines) {
    // Free-text lines have no item, and the flag excludes lines whose stock is not to move. The
    // itemId test also guards the dereference below.
    if (!line.movesStock || !line.itemId) continue;
    StockMovementDraft m;
    // Built from the stock kind and the line id, so a line's issue and its cancellation get
    // separate movements.
    m.id = DeterministicId::stockMovement(kind, line.id);
    m.itemId = *line.itemId;
    // Line quantities carry no sign: 2500 on a sale gives -2500, and on its cancellation 2500.
    m.qtyMilli = sign * line.qtyMilli;
    m.kind = kind;
    m.sourceId = lowerId(line.id);
    m.date = std::string(date);
    m.batchId = line.batchId;
    m.serials = line.serials;
    m.godownId = d.godownId;
    m.firmId = d.firmId;
    out.push_back(std::move(m));
  }
  return out;
}

// Journal and stock share one date, which is passed in because a cancellation is dated by its
// caller and not by the bill.
Posting bill(const InvoiceDoc& d, SourceType source, const Rows& rows, StockKind kind, int sign,
             std::string_view date) {
  return Posting{makeJournal(source, d.id, date, rows), invoiceStock(d, kind, sign, date)};
}

Rows paymentAmounts(const PaymentDoc& d) {
  // s is 1 for money coming in and -1 for money going out; it turns the money and discount rows
  // around, but not the TDS and TCS rows.
  const std::int64_t s = d.direction == PaymentDirection::inward ? 1 : -1;
  const AccountCode discount = d.direction == PaymentDirection::inward
                                   ? AccountCode::discountGiven
                                   : AccountCode::discountReceived;
  const std::int64_t settled = IntMath::add(d.amountPaise, d.discountPaise);
  // Balances the other rows. Inward with 9000 paid, 500 discount and 500 TDS, the party is
  // credited 10000. Outward with 9000 paid, 500 discount and 100 TCS, the party is debited 9400.
  const std::int64_t party = IntMath::sub(IntMath::sub(-s * settled, d.tdsPaise), d.tcsPaise);
  // TDS and TCS are debits in both directions, which is why the party row subtracts them outside
  // the sign.
  return {
      {placeOf(d.mode), std::nullopt, s * d.amountPaise, d.accountId},
      {discount, std::nullopt, s * d.discountPaise, std::nullopt},
      {AccountCode::tdsReceivable, std::nullopt, d.tdsPaise, std::nullopt},
      {AccountCode::tcsPaid, std::nullopt, d.tcsPaise, std::nullopt},
      {AccountCode::receivables, d.partyId, party, std::nullopt},
  };
}

Rows expenseAmounts(const ExpenseDoc& d) {
  return {
      {AccountCode::expenses, std::nullopt, d.amountPaise, std::nullopt},
      {placeOf(d.mode), std::nullopt, -d.amountPaise, d.accountId},
  };
}

Rows staffPaymentAmounts(const StaffPaymentDoc& d) {
  // An advance is held as an asset and does not touch the salary expense until a later salary
  // payment sets it off.
  if (d.kind == StaffPaymentKind::advance) {
    return {
        {AccountCode::staffAdvance, std::nullopt, d.amountPaise, std::nullopt},
        {placeOf(d.mode), std::nullopt, -d.amountPaise, d.accountId},
    };
  }
  // The expense is the full salary, not just the money paid now. Paying 15000 with 5000 of advance
  // set off debits salary 20000 and credits the money account 15000 and the advance 5000.
  return {
      {AccountCode::salary, std::nullopt, IntMath::add(d.amountPaise, d.advanceDeductedPaise),
       std::nullopt},
      {placeOf(d.mode), std::nullopt, -d.amountPaise, d.accountId},
      {AccountCode::staffAdvance, std::nullopt, -d.advanceDeductedPaise, std::nullopt},
  };
}

Rows movementAmounts(const MoneyMovementDoc& d) {
  // Two bank accounts share one account code, so the money account ids keep the two entries' ids
  // apart. A transfer without fromKind takes the correction branch below.
  if (d.kind == MoneyMovementKind::transfer && d.fromKind) {
    return {
        {*d.fromKind, std::nullopt, -d.amountPaise, d.fromAccountId},
        {d.toKind, std::nullopt, d.amountPaise, d.toAccountId},
    };
  }
  // The amount keeps its sign: a correction of -300 credits the money account 300 and debits
  // balance_correction 300.
  return {
      {d.toKind, std::nullopt, d.amountPaise, d.toAccountId},
      {AccountCode::balanceCorrection, std::nullopt, -d.amountPaise, std::nullopt},
  };
}

// A side posting of a bill: the account debited against the party's receivables.
std::optional<Posting> sidePosting(SourceType source, AccountCode account, bool cancel,
                                   std::string_view billId, std::string_view partyId,
                                   std::string_view date, std::int64_t amount) {
  // Returns none instead of an empty posting, so the caller sees at once that there is nothing to
  // write.
  if (amount < 1) return std::nullopt;
  Rows rows{
      {account, std::nullopt, amount, std::nullopt},
      {AccountCode::receivables, std::string(partyId), -amount, std::nullopt},
  };
  // Keyed by the bill id under its own source type, so the bill's journal, its TDS and its
  // commission get separate ids.
  return journalOnly(source, billId, date, cancel ? mirrored(std::move(rows)) : rows);
}

// A positive amount debits the account against opening equity; a negative one does the reverse, as
// for a party to whom money is owed.
Rows openingAmounts(AccountCode account, std::optional<std::string> partyId,
                    std::optional<std::string> moneyAccountId, std::int64_t amount) {
  return {
      {account, std::move(partyId), amount, std::move(moneyAccountId)},
      {AccountCode::openingEquity, std::nullopt, -amount, std::nullopt},
  };
}

// The quantity arrives signed. Both legs of a transfer come from one line id, so only the kind
// tells their movement ids apart.
StockMovementDraft transferMove(const TransferDoc& d, const TransferLineDoc& line, StockKind kind,
                                std::int64_t qty, const std::optional<std::string>& godownId,
                                std::string_view date) {
  StockMovementDraft m;
  m.id = DeterministicId::stockMovement(kind, line.id);
  m.itemId = line.itemId;
  m.qtyMilli = qty;
  m.kind = kind;
  m.sourceId = lowerId(line.id);
  m.date = std::string(date);
  m.batchId = line.batchId;
  m.serials = line.serials;
  m.godownId = godownId;
  m.firmId = d.firmId;
  return m;
}

}  // namespace

Posting PostingRules::invoiceFinalized(const InvoiceDoc& d) {
  return bill(d, SourceType::invoice, invoiceAmounts(d), StockKind::invoice, -1, d.invoiceDate);
}

Posting PostingRules::invoiceCancelled(const InvoiceDoc& d, std::string_view date) {
  return bill(d, SourceType::invoiceCancel, mirrored(invoiceAmounts(d)), StockKind::invoiceCancel,
              +1, date);
}

// A credit note is a sale turned round: sales and output tax are debited, the party is credited
// and the goods come back in.
Posting PostingRules::creditNote(const InvoiceDoc& d) {
  return bill(d, SourceType::creditNote, mirrored(invoiceAmounts(d)), StockKind::creditNote, +1,
              d.invoiceDate);
}

// The credit note already posted the mirrored rows, so undoing it takes the plain invoice rows,
// and the goods go out again.
Posting PostingRules::creditNoteCancelled(const InvoiceDoc& d, std::string_view date) {
  return bill(d, SourceType::creditNoteCancel, invoiceAmounts(d), StockKind::creditNoteCancel, -1,
              date);
}

Posting PostingRules::purchaseFinalized(const InvoiceDoc& d) {
  return bill(d, SourceType::purchase, purchaseAmounts(d), StockKind::purchase, +1, d.invoiceDate);
}

Posting PostingRules::purchaseCancelled(const InvoiceDoc& d, std::string_view date) {
  return bill(d, SourceType::purchaseCancel, mirrored(purchaseAmounts(d)),
              StockKind::purchaseCancel, -1, date);
}

// The mirror of a purchase: the party is debited, cost and input tax are credited and the goods
// leave. Its cancellation therefore uses the plain purchase rows.
Posting PostingRules::debitNote(const InvoiceDoc& d) {
  return bill(d, SourceType::debitNote, mirrored(purchaseAmounts(d)), StockKind::debitNote, -1,
              d.invoiceDate);
}

Posting PostingRules::debitNoteCancelled(const InvoiceDoc& d, std::string_view date) {
  return bill(d, SourceType::debitNoteCancel, purchaseAmounts(d), StockKind::debitNoteCancel, +1,
              date);
}

// Goods leave but nothing is owed yet, so there is stock and no journal.
Posting PostingRules::challanIssued(const InvoiceDoc& d) {
  return Posting{std::nullopt, invoiceStock(d, StockKind::challan, -1, d.invoiceDate)};
}

Posting PostingRules::challanCancelled(const InvoiceDoc& d, std::string_view date) {
  return Posting{std::nullopt, invoiceStock(d, StockKind::challanCancel, +1, date)};
}

namespace {

// Tested first by both dispatchers, because a kind they do not recognise falls through to the sale
// rules.
bool postsNothing(std::string_view kind) {
  return kind == "quotation" || kind == "purchase_order" || kind == "proforma" ||
         kind == "sale_order";
}

}  // namespace

Posting PostingRules::forKind(std::string_view kind, const InvoiceDoc& doc) {
  if (postsNothing(kind)) return Posting{};
  if (kind == "purchase") return purchaseFinalized(doc);
  if (kind == "delivery_challan") return challanIssued(doc);
  if (kind == "credit_note") return creditNote(doc);
  if (kind == "debit_note") return debitNote(doc);
  // A sale has no test of its own: whatever kind reaches this line is posted as a finalized
  // invoice. A new kind that should post nothing has to be added to postsNothing.
  return invoiceFinalized(doc);
}

// Has to branch on the same kinds as forKind; otherwise a cancellation would mirror rows that were
// never posted.
Posting PostingRules::cancelForKind(std::string_view kind, const InvoiceDoc& doc,
                                    std::string_view date) {
  if (postsNothing(kind)) return Posting{};
  if (kind == "purchase") return purchaseCancelled(doc, date);
  if (kind == "delivery_challan") return challanCancelled(doc, date);
  if (kind == "credit_note") return creditNoteCancelled(doc, date);
  if (kind == "debit_note") return debitNoteCancelled(doc, date);
  return invoiceCancelled(doc, date);
}

Posting PostingRules::payment(const PaymentDoc& d) {
  return journalOnly(SourceType::payment, d.id, d.paidOn, paymentAmounts(d));
}

Posting PostingRules::paymentCancelled(const PaymentDoc& d, std::string_view date) {
  return journalOnly(SourceType::paymentCancel, d.id, date, mirrored(paymentAmounts(d)));
}

Posting PostingRules::expense(const ExpenseDoc& d) {
  return journalOnly(SourceType::expense, d.id, d.paidOn, expenseAmounts(d));
}

Posting PostingRules::expenseCancelled(const ExpenseDoc& d, std::string_view date) {
  return journalOnly(SourceType::expenseCancel, d.id, date, mirrored(expenseAmounts(d)));
}

Posting PostingRules::staffPayment(const StaffPaymentDoc& d) {
  return journalOnly(SourceType::staffPayment, d.id, d.paidOn, staffPaymentAmounts(d));
}

Posting PostingRules::staffPaymentCancelled(const StaffPaymentDoc& d, std::string_view date) {
  return journalOnly(SourceType::staffPaymentCancel, d.id, date, mirrored(staffPaymentAmounts(d)));
}

Posting PostingRules::moneyMovement(const MoneyMovementDoc& d) {
  return journalOnly(SourceType::moneyMovement, d.id, d.movedOn, movementAmounts(d));
}

Posting PostingRules::moneyMovementCancelled(const MoneyMovementDoc& d, std::string_view date) {
  return journalOnly(SourceType::moneyMovementCancel, d.id, date, mirrored(movementAmounts(d)));
}

// Debits the TDS receivable and credits the party by the same amount, so the party owes that much
// less on the bill.
std::optional<Posting> PostingRules::tds(std::string_view billId, std::string_view partyId,
                                         std::string_view date, std::int64_t amount) {
  return sidePosting(SourceType::tds, AccountCode::tdsReceivable, false, billId, partyId, date,
                     amount);
}

std::optional<Posting> PostingRules::tdsCancelled(std::string_view billId, std::string_view partyId,
                                                  std::string_view date, std::int64_t amount) {
  return sidePosting(SourceType::tdsCancel, AccountCode::tdsReceivable, true, billId, partyId, date,
                     amount);
}

std::optional<Posting> PostingRules::tcs(std::string_view billId, std::string_view partyId,
                                         std::string_view date, std::int64_t amount) {
  return sidePosting(SourceType::tcs, AccountCode::tcsPaid, false, billId, partyId, date, amount);
}

std::optional<Posting> PostingRules::tcsCancelled(std::string_view billId, std::string_view partyId,
                                                  std::string_view date, std::int64_t amount) {
  return sidePosting(SourceType::tcsCancel, AccountCode::tcsPaid, true, billId, partyId, date,
                     amount);
}

// The credit goes to the referrer's balance, not to the buyer's; the journal is still keyed by the
// bill.
std::optional<Posting> PostingRules::commission(std::string_view billId,
                                                std::string_view referrerId, std::string_view date,
                                                std::int64_t amount) {
  return sidePosting(SourceType::commission, AccountCode::commission, false, billId, referrerId,
                     date, amount);
}

std::optional<Posting> PostingRules::commissionCancelled(std::string_view billId,
                                                         std::string_view referrerId,
                                                         std::string_view date,
                                                         std::int64_t amount) {
  return sidePosting(SourceType::commissionCancel, AccountCode::commission, true, billId,
                     referrerId, date, amount);
}

// An opening has no document of its own, so the account's id serves as the journal's source id and
// also marks the money entry.
Posting PostingRules::moneyAccountOpening(std::string_view moneyAccountId, AccountCode account,
                                          std::int64_t amount, std::string_view date) {
  return journalOnly(SourceType::opening, moneyAccountId, date,
                     openingAmounts(account, std::nullopt, std::string(moneyAccountId), amount));
}

Posting PostingRules::partyOpeningBalance(std::string_view partyId, std::int64_t amount,
                                          std::string_view date) {
  return journalOnly(
      SourceType::opening, partyId, date,
      openingAmounts(AccountCode::receivables, std::string(partyId), std::nullopt, amount));
}

Posting PostingRules::openingStock(std::string_view itemId, std::int64_t qtyMilli,
                                   std::string_view date, const std::optional<std::string>& firmId,
                                   const std::optional<std::string>& godownId,
                                   const std::optional<std::string>& batchId,
                                   const std::optional<std::vector<std::string>>& serials) {
  if (qtyMilli == 0) return Posting{};
  // With a batch, the key joins item and batch, as in "a1:b7", so each batch of an item gets its
  // own opening movement. Without one, the item id alone is the key.
  const std::string key = batchId ? lowerId(itemId) + ":" + lowerId(*batchId) : std::string(itemId);
  StockMovementDraft m;
  m.id = DeterministicId::stockMovement(StockKind::opening, key);
  m.itemId = std::string(itemId);
  m.qtyMilli = qtyMilli;
  m.kind = StockKind::opening;
  m.sourceId = std::string(itemId);
  m.date = std::string(date);
  m.batchId = batchId;
  m.serials = serials;
  m.godownId = godownId;
  m.firmId = firmId;
  return Posting{std::nullopt, {std::move(m)}};
}

Posting PostingRules::stockTransfer(const TransferDoc& d) {
  Posting p;
  for (const TransferLineDoc& line : d.lines) {
    // A line of 3000 gives -3000 in the source godown and 3000 in the target, so the item's total
    // stock stays the same.
    p.movements.push_back(transferMove(d, line, StockKind::transferOut, -line.qtyMilli,
                                       d.fromGodownId, d.transferDate));
    p.movements.push_back(
        transferMove(d, line, StockKind::transferIn, line.qtyMilli, d.toGodownId, d.transferDate));
  }
  return p;
}

Posting PostingRules::stockTransferCancelled(const TransferDoc& d, std::string_view date) {
  Posting p;
  for (const TransferLineDoc& line : d.lines) {
    // The godowns stay as they were and only the signs turn; the cancel kinds give these movements
    // ids of their own.
    p.movements.push_back(
        transferMove(d, line, StockKind::transferOutCancel, line.qtyMilli, d.fromGodownId, date));
    p.movements.push_back(
        transferMove(d, line, StockKind::transferInCancel, -line.qtyMilli, d.toGodownId, date));
  }
  return p;
}

// The quantity is booked as given; godown, batch and firm stay unset.
Posting PostingRules::containerReturn(std::string_view returnId, std::string_view itemId,
                                      std::int64_t qtyMilli, std::string_view date) {
  StockMovementDraft m;
  m.id = DeterministicId::stockMovement(StockKind::containerIn, returnId);
  m.itemId = std::string(itemId);
  m.qtyMilli = qtyMilli;
  m.kind = StockKind::containerIn;
  m.sourceId = lowerId(returnId);
  m.date = std::string(date);
  return Posting{std::nullopt, {std::move(m)}};
}

std::int64_t PostingRules::commissionFor(std::string_view kind, std::int64_t value,
                                         std::int64_t base) {
  if (value < 1 || base < 1) return 0;
  if (kind == "percent") {
    // The rate is in hundredths of a percent and is capped at 10000, the whole base. A base of
    // 1020 at 250 gives 25.5, which rounds up to 26.
    return IntMath::divHalfUp(IntMath::mul(base, std::min<std::int64_t>(value, 10000)), 10000);
  }
  // Any other kind is a fixed amount, limited to the base: 700 on a base of 500 gives 500.
  return std::min(value, base);
}

std::int64_t PostingRules::returnedCommission(std::int64_t c, std::int64_t t, std::int64_t r) {
  if (c < 1 || t < 1 || r < 1) return 0;
  // Multiplying first keeps the fraction until the end: 1000 * 1000 / 3000 gives 333, where
  // dividing first would give 0. The result is cut down, not rounded, so three such returns take
  // back 999, not more than 1000. The cap holds it at c when r exceeds t.
  return std::min(IntMath::mul(c, r) / t, c);
}

}  // namespace morvane
