// The handlers of payments: create with allocations, cancel, and moves to and from the
// recycle bin. A payment is posted as one journal; a move raises its version, mirrors
// the current version's journal or posts it again under the next version's ids.
#pragma once

#include "data/store/store_context.h"
#include "domain/posting/posting_documents.h"

namespace morvane::payment_ops {

// The posting input of a create's payload.
PaymentDoc _paymentDoc(const std::string& id, const Payload& payload);

void createPayment(StoreContext& ctx, const SyncOp& op);
void cancelPayment(StoreContext& ctx, const SyncOp& op);
void binPayment(StoreContext& ctx, const SyncOp& op);

// Gives the party the payments of a walk-in bill that has just become the party's: the
// payments and the receivable lines of their journals, every version and reversal of
// them, so the money taken on the bill stands on the party's ledger as the bill does.
// Applied with the bill's edit, on every computer alike.
void _givePaymentsToParty(StoreContext& ctx, const std::string& billId,
                          const std::string& partyId);

}  // namespace morvane::payment_ops
