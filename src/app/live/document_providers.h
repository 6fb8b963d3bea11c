// Live lists and details of documents, payments and the sync queue. The two document
// lists are limited to the firms the person may see and, for a person who sees only
// their own, to the documents they made; a party's bills are not limited.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

// A document list's filter: the kind (or "cancelled") and the optional limits.
struct DocumentFilter {
  std::string kind;
  std::optional<std::string> partyId = std::nullopt;
  std::optional<std::string> from = std::nullopt;
  std::optional<std::string> to = std::nullopt;
  std::optional<std::string> search = std::nullopt;
  bool operator==(const DocumentFilter&) const = default;
};

// By kind, or "cancelled" for cancelled sale bills; at most 200, newest first.
extern const Family<StreamProvider<std::vector<BillSummary>>, std::string> documentsProvider;
// The same with the filter's limits and up to 100000 rows.
extern const Family<StreamProvider<std::vector<BillSummary>>, DocumentFilter>
    filteredDocumentsProvider;
// A party's sale bills (every sale bill without one).
extern const Family<StreamProvider<std::vector<BillSummary>>, std::optional<std::string>>
    billsProvider;
extern const Family<StreamProvider<std::optional<BillDetail>>, std::string> billProvider;
extern const Family<StreamProvider<std::optional<PaymentDetail>>, std::string> paymentProvider;
// "in" or "out".
extern const Family<StreamProvider<std::vector<PaymentSummary>>, std::string> moneyProvider;
extern const Family<StreamProvider<std::vector<StatementRow>>, std::string> statementProvider;
extern const StreamProvider<std::vector<RepeatBillRow>> repeatBillsProvider;
extern const StreamProvider<std::vector<SyncRejection>> rejectionsProvider;
extern const StreamProvider<std::int64_t> pendingProvider;

// The query arguments of a document list (exposed for tests of the limits).
BillsArgs documentListArgs(Ref& ref, const DocumentFilter& filter, int limit);

}  // namespace morvane
