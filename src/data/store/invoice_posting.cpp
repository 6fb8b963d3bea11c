// Bill posting inputs and the side postings of bills.
#include "data/store/invoice_posting.h"

#include <set>
#include <string_view>

#include "data/store/payload_readers.h"
#include "data/store/posting_writer.h"
#include "data/store/row_writes.h"
#include "data/store/store_errors.h"
#include "domain/posting/bill_versions.h"
#include "domain/posting/posting_rules.h"
#include "domain/units/unit_conversion.h"

namespace morvane::invoice_posting {
namespace {

// Throws when the id has no row, so the functions that work by bill id stop here instead of
// posting from a blank bill.
Invoice storedBill(StoreContext& ctx, const std::string& billId) {
  auto bills = ctx.db.select(ctx.db.invoices(), "WHERE id = ?", {billId});
  if (bills.empty()) throw MissingRowError("No stored bill " + billId);
  return std::move(bills.front());
}

// Whether the items named track stock (deleted ones included; false for an id that is not
// stored), through the page's lookups or, outside a page, a lookup of their own.
class TrackedItems {
 public:
  // With no lookups in the context, flags_ refers to own_, which is declared first and so is
  // already built when the body calls learn(). Learning the full list of ids here is what lets
  // operator() answer: tracks() throws for an id that was not learnt.
  TrackedItems(StoreContext& ctx, const std::vector<std::string_view>& ids)
      : flags_(ctx.itemStock != nullptr ? *ctx.itemStock : own_) {
    flags_.learn(ctx.db, ids);
  }
  // A copy's flags_ could still refer to the own_ of the object it was copied from, and dangle
  // once that one is gone.
  TrackedItems(const TrackedItems&) = delete;
  TrackedItems& operator=(const TrackedItems&) = delete;
  bool operator()(std::string_view id) const { return flags_.tracks(id); }

 private:
  ItemStockFlags own_;
  ItemStockFlags& flags_;
};

// The views point into the lines' own itemId strings, so the lines must outlive them and stay
// unchanged while they are used. Lines without an item are skipped; repeated items stay repeated,
// as ItemStockFlags::learn asks for each only once.
template <class Lines>
std::vector<std::string_view> itemIdsOf(const Lines& lines) {
  std::vector<std::string_view> ids;
  ids.reserve(lines.size());
  for (const auto& line : lines) {
    if (line.itemId) ids.emplace_back(*line.itemId);
  }
  return ids;
}

// Source lines that belong to a delivery challan which does not reserve stock: that
// challan already moved the goods, so the sale made from its lines must not.
std::set<std::string> linesOfMovingChallans(StoreContext& ctx,
                                            const std::vector<InvoiceLine>& lines) {
  SqlArgs args;
  for (const auto& line : lines) {
    if (line.sourceLineId) args.emplace_back(*line.sourceLineId);
  }
  std::set<std::string> out;
  // When no line names a source line there is nothing to ask, and the IN list would be empty.
  if (args.empty()) return out;
  for (const auto& row :
       ctx.db.query("SELECT l.id FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
                    "WHERE i.type = 'delivery_challan' AND i.reserves_stock = 0 AND l.id IN (" +
                        rows::placeholders(args.size()) + ")",
                    args)) {
    out.insert(*rows::textOf(row, "id"));
  }
  return out;
}

// An empty posting writes nothing, so callers hand over what the rules gave them unchecked. From
// version 2 on the ids are renamed, which keeps an edited bill's new posting apart from the one
// under the first version's ids.
void postVersioned(StoreContext& ctx, const std::optional<Posting>& posting, std::int64_t version,
                   const std::string& invoiceId, const std::optional<StoredFirm>& firm = {}) {
  if (!posting) return;
  // The first version's ids are the posting's own: it is written as it is, uncopied.
  const Posting renamed = version > 1 ? BillVersions::versioned(*posting, version) : Posting{};
  const Posting& written = version > 1 ? renamed : *posting;
  if (firm) {
    _post(ctx, written, *firm, invoiceId);
  } else {
    _post(ctx, written, std::nullopt, invoiceId);
  }
}

}  // namespace

InvoiceDoc _invoiceDoc(StoreContext& ctx, const std::string& billId) {
  const Invoice bill = storedBill(ctx, billId);
  return docOf(
      ctx, bill,
      ctx.db.select(ctx.db.invoiceLines(), "WHERE invoice_id = ? ORDER BY position", {billId}));
}

// Everything about the bill comes from the arguments; the database is asked only for the items'
// stock flags and, for a sale, the challans behind its source lines. That is why rows not stored
// yet can be passed.
InvoiceDoc docOf(StoreContext& ctx, const Invoice& bill, const std::vector<InvoiceLine>& lines) {
  const TrackedItems track(ctx, itemIdsOf(lines));
  const bool sale = bill.type == "sale";
  const auto challanLines = sale ? linesOfMovingChallans(ctx, lines) : std::set<std::string>{};
  // Goods move once along a challan and the sale made from it. With reserves_stock = 1 the
  // challan's lines move nothing and the sale's lines do; with reserves_stock = 0 the challan
  // moves them and linesOfMovingChallans holds the sale's lines back.
  const bool reservingChallan = bill.type == "delivery_challan" && bill.reservesStock;

  InvoiceDoc doc;
  doc.id = bill.id;
  doc.partyId = bill.partyId;
  doc.invoiceDate = bill.invoiceDate;
  doc.subtotalPaise = bill.subtotalPaise;
  doc.cgstPaise = bill.cgstPaise;
  doc.sgstPaise = bill.sgstPaise;
  doc.igstPaise = bill.igstPaise;
  doc.roundOffPaise = bill.roundOffPaise;
  doc.totalPaise = bill.totalPaise;
  doc.godownId = bill.godownId;
  doc.firmId = bill.firmId;
  doc.taxInCost = bill.taxInCost;
  for (const InvoiceLine& line : lines) {
    InvoiceLineDoc out;
    out.id = line.id;
    out.itemId = line.itemId;
    if (reservingChallan) {
      out.movesStock = false;
    } else if (sale && line.sourceLineId && challanLines.contains(*line.sourceLineId)) {
      // Decided line by line: a sale with two lines from a moving challan and one added line moves
      // stock only for the added one, if its item tracks stock.
      out.movesStock = false;
    } else if (line.itemId) {
      out.movesStock = track(*line.itemId);
    }
    // A bill line counts in its own unit, so the quantity goes through the unit size; goodsDoc
    // takes qty_milli from the payload as it is.
    out.qtyMilli = UnitConversion::stockQty(line.qtyMilli, line.unitSizeMilli);
    out.batchId = line.batchId;
    out.serials = storedSerials(line.serials);
    doc.lines.push_back(std::move(out));
  }
  return doc;
}

void postByKind(StoreContext& ctx, std::string_view kind, const InvoiceDoc& doc,
                std::int64_t version, const std::string& invoiceId,
                const std::optional<StoredFirm>& firm) {
  postVersioned(ctx, PostingRules::forKind(kind, doc), version, invoiceId, firm);
}

void postCancelByKind(StoreContext& ctx, std::string_view kind, const InvoiceDoc& doc,
                      const std::string& date, const std::string& invoiceId) {
  // Goes past postVersioned, so the cancel's ids do not depend on which version of the bill is
  // cancelled.
  _post(ctx, PostingRules::cancelForKind(kind, doc, date), std::nullopt, invoiceId);
}

void _postTdsTcs(StoreContext& ctx, const std::string& billId, const std::string& date,
                 bool cancelled, std::int64_t version) {
  postTdsTcs(ctx, storedBill(ctx, billId), date, cancelled, version);
}

void _postCommission(StoreContext& ctx, const std::string& billId, const std::string& date,
                     bool cancelled, std::int64_t version) {
  postCommission(ctx, storedBill(ctx, billId), date, cancelled, version);
}

void postTdsTcs(StoreContext& ctx, const Invoice& bill, const std::string& date, bool cancelled,
                std::int64_t version, const std::optional<StoredFirm>& firm) {
  const std::string& billId = bill.id;
  // The tax is posted against a party, so a bill without one posts nothing, and the dereferences
  // below rely on this check.
  if (!bill.partyId) return;
  // Stays empty for a type not named below, and postVersioned then writes nothing.
  std::optional<Posting> posting;
  // Take a sale with tdsPaise 1000 and a credit note on it with 400: the sale posts tds 1000, the
  // note tdsCancelled 400, and cancelling the note posts tds 400, which brings the full 1000 back.
  // Each passes its own bill id to the rules, so the note's journals are kept apart from the
  // sale's.
  if (bill.type == "sale") {
    posting = cancelled ? PostingRules::tdsCancelled(billId, *bill.partyId, date, bill.tdsPaise)
                        : PostingRules::tds(billId, *bill.partyId, date, bill.tdsPaise);
  } else if (bill.type == "purchase") {
    posting = cancelled ? PostingRules::tcsCancelled(billId, *bill.partyId, date, bill.tcsPaise)
                        : PostingRules::tcs(billId, *bill.partyId, date, bill.tcsPaise);
  } else if (bill.type == "credit_note") {
    // A return gives back its share of the bill's TDS or TCS; cancelling it takes it again.
    posting = cancelled ? PostingRules::tds(billId, *bill.partyId, date, bill.tdsPaise)
                        : PostingRules::tdsCancelled(billId, *bill.partyId, date, bill.tdsPaise);
  } else if (bill.type == "debit_note") {
    posting = cancelled ? PostingRules::tcs(billId, *bill.partyId, date, bill.tcsPaise)
                        : PostingRules::tcsCancelled(billId, *bill.partyId, date, bill.tcsPaise);
  }
  postVersioned(ctx, posting, version, billId, firm);
}

void postCommission(StoreContext& ctx, const Invoice& bill, const std::string& date, bool cancelled,
                    std::int64_t version, const std::optional<StoredFirm>& firm) {
  const std::string& billId = bill.id;
  std::optional<Posting> posting;
  if (bill.type == "sale" && bill.referrerId) {
    posting = cancelled
                  ? PostingRules::commissionCancelled(billId, *bill.referrerId, date,
                                                      bill.commissionPaise)
                  : PostingRules::commission(billId, *bill.referrerId, date, bill.commissionPaise);
  } else if (bill.type == "credit_note" && bill.sourceDocumentId) {
    // A note's referrer and commission come from the sale it returns, not from its own row. When
    // that sale is not stored or has no referrer, there is nothing to take back.
    const auto sales = ctx.db.select(ctx.db.invoices(), "WHERE id = ?", {*bill.sourceDocumentId});
    if (sales.empty() || !sales.front().referrerId) return;
    const Invoice& sale = sales.front();
    const std::int64_t amount = PostingRules::returnedCommission(
        sale.commissionPaise, sale.subtotalPaise, bill.subtotalPaise);
    // The note takes back its share of the commission; cancelling the note gives it back.
    posting = cancelled ? PostingRules::commission(billId, *sale.referrerId, date, amount)
                        : PostingRules::commissionCancelled(billId, *sale.referrerId, date, amount);
  }
  postVersioned(ctx, posting, version, billId, firm);
}

InvoiceDoc goodsDoc(StoreContext& ctx, const SyncOp& op) {
  const auto& p = op.payload;
  const auto lines = payload::objectsIn(p, "lines");
  InvoiceDoc doc;
  doc.id = op.entityId;
  doc.totalPaise = payload::integer(p, "total_paise");
  // The payload is read for one amount only, so a total_paise of 50000 is also the subtotal, and
  // the tax and round-off fields stay at their defaults.
  doc.subtotalPaise = doc.totalPaise;
  doc.partyId = payload::optText(p, "party_id");
  doc.invoiceDate = payload::text(p, "invoice_date");
  doc.godownId = payload::optText(p, "godown_id");
  doc.firmId = payload::optText(p, "firm_id");
  for (const Payload* line : lines) {
    InvoiceLineDoc out;
    out.id = payload::text(*line, "id");
    out.itemId = payload::optText(*line, "item_id");
    out.qtyMilli = payload::integer(*line, "qty_milli");
    out.batchId = payload::optText(*line, "batch_id");
    if (const auto* serials = payload::find(*line, "serials")) out.serials = _serials(*serials);
    doc.lines.push_back(std::move(out));
  }
  // Comes after the loop because the ids are views into doc.lines: a push_back could move the
  // strings they point at. It also keeps the lookup to one call for the whole document.
  const TrackedItems track(ctx, itemIdsOf(doc.lines));
  for (InvoiceLineDoc& line : doc.lines) {
    if (line.itemId) line.movesStock = track(*line.itemId);
  }
  return doc;
}

void _goodsInTcs(StoreContext& ctx, const SyncOp& op, const InvoiceDoc& doc, bool cancelled,
                 const std::string& date, std::int64_t version) {
  // A missing tcs_paise counts as 0, and 0 or less posts nothing.
  const std::int64_t amount = payload::optInteger(op.payload, "tcs_paise").value_or(0);
  if (amount <= 0 || !doc.partyId) return;
  // `date` is used only for a cancel; otherwise the journal takes the document's own invoice date,
  // whatever the caller passed.
  const auto posting = cancelled
                           ? PostingRules::tcsCancelled(op.entityId, *doc.partyId, date, amount)
                           : PostingRules::tcs(op.entityId, *doc.partyId, doc.invoiceDate, amount);
  postVersioned(ctx, posting, version, op.entityId);
}

}  // namespace morvane::invoice_posting
