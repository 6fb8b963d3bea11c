// The person's sight is watched while the list builds, so a list is
// opened again when the person's grid or the open business changes.
#include "app/live/document_providers.h"

#include "app/business/list_scope.h"
#include "app/live/live_family.h"

namespace morvane {

// Must be called while a provider is being built, since it watches the person's sight. The kind
// "sale" sets the type and leaves the status at its default; "cancelled" sets the status and
// leaves the type at its default, so "cancelled" never reaches the query as a type.
BillsArgs documentListArgs(Ref& ref, const DocumentFilter& filter, int limit) {
  BillsArgs args;
  if (filter.kind == "cancelled")
    args.status = "cancelled";  // the query's own kind, "sale", applies
  else
    args.type = filter.kind;
  // An absent limit is copied as absent, so it narrows nothing.
  args.partyId = filter.partyId;
  args.from = filter.from;
  args.to = filter.to;
  args.search = filter.search;
  args.sight = ref.watch(billSightProvider);
  args.limit = limit;
  return args;
}

const Family<StreamProvider<std::vector<BillSummary>>, std::string> documentsProvider =
    liveFamily<std::vector<BillSummary>, std::string>(
        "documentsProvider", [](Ref& ref, const Queries& q, const std::string& kind) {
          // A filter made from the kind alone leaves the other limits absent. The row limit is
          // taken from a default BillsArgs, so the number is kept in one place.
          return q.bills(documentListArgs(ref, DocumentFilter{kind}, BillsArgs{}.limit));
        });

// The whole filter is the key, compared field by field, so each different search text or date is
// an entry of its own.
const Family<StreamProvider<std::vector<BillSummary>>, DocumentFilter> filteredDocumentsProvider =
    liveFamily<std::vector<BillSummary>, DocumentFilter>(
        "filteredDocumentsProvider", [](Ref& ref, const Queries& q, const DocumentFilter& f) {
          return q.bills(documentListArgs(ref, f, 100000));
        });

const Family<StreamProvider<std::vector<BillSummary>>, std::optional<std::string>> billsProvider =
    liveFamily<std::vector<BillSummary>, std::optional<std::string>>(
        "billsProvider", [](Ref& ref, const Queries& q, const std::optional<std::string>& partyId) {
          // Kind, status, dates, search and row limit keep the defaults of BillsArgs.
          BillsArgs args;
          args.partyId = partyId;
          args.sight = ref.watch(billSightProvider);
          return q.bills(args);
        });

// The builder watches nothing itself. billProfitProvider watches this provider to learn that a
// bill has changed, so a change to how it updates also affects the profit.
const Family<StreamProvider<std::optional<BillDetail>>, std::string> billProvider =
    liveFamily<std::optional<BillDetail>, std::string>(
        "billProvider", [](Ref&, const Queries& q, const std::string& id) { return q.bill(id); });

const Family<StreamProvider<std::optional<PaymentDetail>>, std::string> paymentProvider =
    liveFamily<std::optional<PaymentDetail>, std::string>(
        "paymentProvider", [](Ref& ref, const Queries& q, const std::string& id) {
          // The sight is watched as the query is made, so an open payment is read again when the
          // person's grid changes.
          return q.payment(id, ref.watch(billSightProvider));
        });

// The direction goes to the query as given; nothing here checks it.
const Family<StreamProvider<std::vector<PaymentSummary>>, std::string> moneyProvider =
    liveFamily<std::vector<PaymentSummary>, std::string>(
        "moneyProvider",
        [](Ref&, const Queries& q, const std::string& direction) { return q.payments(direction); });

const Family<StreamProvider<std::vector<StatementRow>>, std::string> statementProvider =
    liveFamily<std::vector<StatementRow>, std::string>(
        "statementProvider",
        [](Ref& ref, const Queries& q, const std::string& partyId) {
          // As with a payment, a new sight opens the statement again. Unlike the other families
          // here, this one names its retention and does not take the default of liveFamily.
          return q.statement(partyId, ref.watch(billSightProvider));
        },
        Retention::releasedLater);

const StreamProvider<std::vector<RepeatBillRow>> repeatBillsProvider =
    liveStream<std::vector<RepeatBillRow>>("repeatBillsProvider",
                                           [](Ref&, const Queries& q) { return q.repeatBills(); });

const StreamProvider<std::vector<SyncRejection>> rejectionsProvider =
    liveStream<std::vector<SyncRejection>>("rejectionsProvider",
                                           [](Ref&, const Queries& q) { return q.rejections(); });

// A single stream without a key, like the two above, so all its readers share one count.
const StreamProvider<std::int64_t> pendingProvider = liveStream<std::int64_t>(
    "pendingProvider", [](Ref&, const Queries& q) { return q.pendingChanges(); });

}  // namespace morvane
