/*
 * Turns stored versions and refused changes into display entries, and works out the count and
 * button text that lead to them. The list and the count both filter through lostToAnotherCounter.
 * billHistory does not look at the bill's id, so its caller passes rows of one bill, while
 * lostChangesOf picks them out itself.
 */
#include "features/documents/bill_history.h"

#include <algorithm>

#include "core/money/money.h"
#include "core/ui/format/medium_date.h"
#include "features/home/sync_badge_model.h"

namespace morvane {

std::vector<BillHistoryEntry> billHistory(const AppLocalizations& t,
                                          const std::vector<InvoiceVersion>& versions,
                                          const std::vector<SyncRejection>& lost) {
  // Points into the caller's vector, which must stay unchanged until the entries are built.
  std::vector<const SyncRejection*> kept;
  for (const SyncRejection& r : lost) {
    if (lostToAnotherCounter(r)) kept.push_back(&r);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const SyncRejection* a, const SyncRejection* b) {
    return a->at.unixSeconds() > b->at.unixSeconds();
  });
  std::vector<BillHistoryEntry> out;
  for (const SyncRejection* r : kept) {
    BillHistoryEntry entry;
    entry.key = "lost-" + r->opId;
    entry.heading = t.changeNotKept(rejectionTitle(t, *r));
    entry.changed = rejectionReason(t, *r);
    // Other kinds of change, and an edit without a payload, keep the default snapshot.
    if (r->opType == "edit" && r->payload) entry.snapshot = BillSnapshot::read(*r->payload);
    entry.notKept = true;
    out.push_back(std::move(entry));
  }
  std::vector<const InvoiceVersion*> ordered;
  for (const InvoiceVersion& v : versions) ordered.push_back(&v);
  std::stable_sort(
      ordered.begin(), ordered.end(),
      [](const InvoiceVersion* a, const InvoiceVersion* b) { return a->version > b->version; });
  for (const InvoiceVersion* v : ordered) {
    BillHistoryEntry entry;
    entry.key = "version-" + std::to_string(v->version);
    entry.snapshot = BillSnapshot::read(v->snapshot);
    // The total comes from the snapshot, so that has to be read first.
    entry.heading = t.versionLine(v->version, Money(entry.snapshot.totalPaise).format());
    entry.changed = t.versionReplaced(mediumDateTime(v->replacedAt, t),
                                      v->replacedByName.value_or(std::string()));
    out.push_back(std::move(entry));
  }
  return out;
}

std::size_t lostChangesOf(const std::string& billId, const std::vector<SyncRejection>& rejections) {
  return static_cast<std::size_t>(
      std::count_if(rejections.begin(), rejections.end(), [&](const SyncRejection& r) {
        return r.entity == "invoice" && r.entityId == billId && lostToAnotherCounter(r);
      }));
}

std::optional<std::string> billHistoryButton(const AppLocalizations& t, std::int64_t version,
                                             std::size_t lostChanges) {
  // Version 3 has 3 - 1 = 2 earlier ones. Versions win over lost changes, which are named here
  // only for a bill still at version 1.
  if (version > 1) return t.earlierVersions(version - 1);
  if (lostChanges > 0) return t.changesNotKept(static_cast<std::int64_t>(lostChanges));
  return std::nullopt;
}

}  // namespace morvane
