// The postings of bills and goods documents: the posting input read back from a stored
// bill, the rule chosen by the bill's kind, the ids of successive versions, and the
// bill's TDS, TCS and referrer commission as journals of their own. Every id comes
// from the document, its lines and its version, so a repeated posting adds nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/tables.h"
#include "data/store/posting_writer.h"
#include "data/store/store_context.h"
#include "domain/posting/posting_documents.h"

namespace morvane::invoice_posting {

// The stored bill as posting input; fails with MissingRowError when it is not stored.
InvoiceDoc _invoiceDoc(StoreContext& ctx, const std::string& billId);
// The posting input of a bill and its lines given as rows (stored or not).
InvoiceDoc docOf(StoreContext& ctx, const Invoice& bill, const std::vector<InvoiceLine>& lines);

// The posting of a bill of this kind under the ids of `version`. The journal's firm is
// `firm` when the stored bill's row is in hand, else read from the stored bill.
void postByKind(StoreContext& ctx, std::string_view kind, const InvoiceDoc& doc,
                std::int64_t version, const std::string& invoiceId,
                const std::optional<StoredFirm>& firm = std::nullopt);
// The cancel posting of the kind, dated `date`, under fixed ids.
void postCancelByKind(StoreContext& ctx, std::string_view kind, const InvoiceDoc& doc,
                      const std::string& date, const std::string& invoiceId);

// The bill's TDS or TCS (for a credit or debit note, the share of its bill's that it gives
// back) and its referrer commission; by id they read the stored bill (MissingRowError when
// there is none).
void _postTdsTcs(StoreContext& ctx, const std::string& billId, const std::string& date,
                 bool cancelled, std::int64_t version = 1);
void _postCommission(StoreContext& ctx, const std::string& billId, const std::string& date,
                     bool cancelled, std::int64_t version = 1);
// Given the bill; `firm` as for postByKind.
void postTdsTcs(StoreContext& ctx, const Invoice& bill, const std::string& date, bool cancelled,
                std::int64_t version, const std::optional<StoredFirm>& firm = std::nullopt);
void postCommission(StoreContext& ctx, const Invoice& bill, const std::string& date, bool cancelled,
                    std::int64_t version, const std::optional<StoredFirm>& firm = std::nullopt);

// The posting input of a goods operation's payload.
InvoiceDoc goodsDoc(StoreContext& ctx, const SyncOp& op);
void _goodsInTcs(StoreContext& ctx, const SyncOp& op, const InvoiceDoc& doc, bool cancelled,
                 const std::string& date, std::int64_t version = 1);

}  // namespace morvane::invoice_posting
