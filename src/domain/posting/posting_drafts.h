// The results of the posting rules: a balanced journal and stock movements, with name-based
// ids, ready for the local store to insert with insert-or-ignore. A JournalDraft cannot exist
// unbalanced: making one with no entries or unequal debit and credit sums throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/morvane_error.h"
#include "domain/posting/account_code.h"
#include "domain/posting/source_type.h"
#include "domain/posting/stock_kind.h"

namespace morvane {

// A journal without entries or whose debits and credits differ; nothing may be written.
class JournalUnbalanced : public MorvaneError {
 public:
  JournalUnbalanced() : MorvaneError("journal_unbalanced", "journal_unbalanced") {}
};

// One ledger entry: exactly one of debit and credit is above 0.
struct EntryDraft {
  std::string id;
  AccountCode account = AccountCode::cash;
  std::optional<std::string> partyId;
  std::int64_t debitPaise = 0;
  std::int64_t creditPaise = 0;
  std::optional<std::string> moneyAccountId;
  bool operator==(const EntryDraft&) const = default;
};

class JournalDraft {
 public:
  // Throws JournalUnbalanced when entries is empty or debits and credits differ.
  JournalDraft(std::string id, std::string date, SourceType sourceType, std::string sourceId,
               std::vector<EntryDraft> entries);

  const std::string& id() const { return id_; }
  // The entry date of every entry.
  const std::string& date() const { return date_; }
  SourceType sourceType() const { return sourceType_; }
  // The source document's id, in lower case.
  const std::string& sourceId() const { return sourceId_; }
  const std::vector<EntryDraft>& entries() const { return entries_; }

  bool operator==(const JournalDraft&) const = default;

 private:
  std::string id_;
  std::string date_;
  SourceType sourceType_;
  std::string sourceId_;
  std::vector<EntryDraft> entries_;
};

// One stock movement; qtyMilli is positive into stock and negative out of it.
struct StockMovementDraft {
  std::string id;
  std::string itemId;
  std::int64_t qtyMilli = 0;
  StockKind kind = StockKind::invoice;
  std::string sourceId;  // the line or document it belongs to
  std::string date;
  std::optional<std::string> batchId;
  std::optional<std::vector<std::string>> serials;
  std::optional<std::string> godownId;
  std::optional<std::string> firmId;
  bool operator==(const StockMovementDraft&) const = default;
};

// What one rule gives for one document: a journal or none, and its stock movements.
struct Posting {
  std::optional<JournalDraft> journal;
  std::vector<StockMovementDraft> movements;

  // Neither a journal nor a movement: writing it changes nothing.
  bool empty() const { return !journal && movements.empty(); }
  bool operator==(const Posting&) const = default;
};

}  // namespace morvane
