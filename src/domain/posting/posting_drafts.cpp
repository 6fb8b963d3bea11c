// The balance check of a journal, made once when the journal is built.
#include "domain/posting/posting_drafts.h"

#include <utility>

#include "core/money/int_math.h"

namespace morvane {

JournalDraft::JournalDraft(std::string id, std::string date, SourceType sourceType,
                           std::string sourceId, std::vector<EntryDraft> entries)
    : id_(std::move(id)),
      date_(std::move(date)),
      sourceType_(sourceType),
      sourceId_(std::move(sourceId)),
      entries_(std::move(entries)) {
  if (entries_.empty()) throw JournalUnbalanced();
  // Summed wide so that no pair of stored amounts can overflow the comparison.
  ExactInt debits = 0;
  ExactInt credits = 0;
  for (const EntryDraft& e : entries_) {
    debits += e.debitPaise;
    credits += e.creditPaise;
  }
  if (debits != credits) throw JournalUnbalanced();
}

}  // namespace morvane
