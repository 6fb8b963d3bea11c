// Writes postings into ledger_entries, stock_movements and serial_entries, and undoes a
// version of a document by mirror rows. Every row carries a name-based id and is
// inserted only when its id is new, so a posting or reversal applied twice (here or
// after it came back through sync) adds nothing; posted rows are never changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/store/store_context.h"
#include "domain/posting/posting_drafts.h"

namespace morvane {

// Writes the posting. The journal's firm is firmId, else the firm of the stored bill
// invoiceId, else none; each movement keeps its own firm.
void _post(StoreContext& ctx, const Posting& posting,
           const std::optional<std::string>& firmId = std::nullopt,
           const std::optional<std::string>& invoiceId = std::nullopt);

// The firm_id of a stored bill's row when that row is in hand, so it is not read again.
struct StoredFirm {
  std::optional<std::string> id;
};
// _post with the journal's firm taken from the stored bill's row in hand.
void _post(StoreContext& ctx, const Posting& posting, const StoredFirm& firm,
           const std::optional<std::string>& invoiceId);

// Adds the mirror rows (reversal number n) of the stored journals and movements named;
// ids that match no row are passed over.
void _reverse(StoreContext& ctx, const std::vector<std::string>& journalIds,
              const std::vector<std::string>& movementIds, std::int64_t n,
              const std::string& documentId);

// One serial_entries row per serial ("<sourceId>:<serial>"); nothing without serials
// or with direction 0.
void _serialEntries(StoreContext& ctx, const std::string& sourceId, const std::string& itemId,
                    const std::optional<std::vector<std::string>>& serials, int direction,
                    const std::string& date, const std::string& kind,
                    const std::optional<std::string>& invoiceId = std::nullopt);

// The serial list of a stored serials column: a non-empty JSON list of texts, else none.
std::optional<std::vector<std::string>> storedSerials(const std::optional<std::string>& text);

}  // namespace morvane
