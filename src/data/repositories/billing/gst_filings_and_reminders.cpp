// Three small record keepers: GST filing marks (one name-based record per month and
// return, so marking it again anywhere meets the same row), returnable containers a party
// brings back, and the done or postponed service of a sold line (one record per line).
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

Payload orNull(const std::optional<std::string>& v) { return v ? Payload(*v) : Payload(nullptr); }

}  // namespace

void BillingRepository::markGstFiled(const std::optional<std::string>& arn,
                                     const std::string& filedOn, const std::string& period,
                                     const std::string& returnType) {
  if (!can("owner")) throw NotAllowed({"owner"});
  Payload p = {{"period", period}, {"return_type", returnType}, {"filed_on", filedOn}};
  if (arn && !trimmed(*arn).empty()) p["arn"] = trimmed(*arn);
  store_.record(
      op("gst_filing", "create", DeterministicId::gstFiling(period, returnType), std::move(p)));
}

void BillingRepository::unmarkGstFiled(const std::string& id) {
  if (!can("owner")) throw NotAllowed({"owner"});
  store_.record(op("gst_filing", "delete", id, Payload::object()));
}

void BillingRepository::containerReturn(const std::string& itemId, const std::string& partyId,
                                        std::int64_t qtyMilli) {
  require({"billing", "stock"});
  store_.record(op("container_return", "create", newId(),
                   {{"party_id", partyId},
                    {"item_id", itemId},
                    {"qty_milli", qtyMilli},
                    {"returned_on", today()}}));
}

void BillingRepository::serviceReminder(const std::string& invoiceLineId,
                                        const std::optional<std::string>& doneOn,
                                        const std::optional<std::string>& snoozedUntil) {
  require({"billing", "collection"});
  store_.record(op("service_reminder", "create", DeterministicId::serviceReminder(invoiceLineId),
                   {{"invoice_line_id", invoiceLineId},
                    {"done_on", orNull(doneOn)},
                    {"snoozed_until", orNull(snoozedUntil)}}));
}

}  // namespace morvane
