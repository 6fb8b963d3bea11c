// Renumbering of documents the server refused for their shared number: a new number
// for the bill or receipt, the stored row and the refused operation's payload
// rewritten locally, the old number remembered on this computer, and the refused
// operations to send again, the renumbered one first.
#include <algorithm>

#include "data/repositories/billing/number_text.h"
#include "data/repositories/billing_repository.h"
#include "data/store/store_errors.h"
#include "domain/billing/transaction_prefixes.h"

namespace morvane {
namespace {

std::optional<std::string> seriesPrefixOf(AppDatabase& db, const std::string& seriesId) {
  const auto rows = db.query("SELECT prefix FROM invoice_series WHERE id = ?", {seriesId});
  if (rows.empty()) return std::nullopt;
  return std::get<std::string>(rows.front().begin()->second);
}

// A key that is absent or not a string gives none, so the callers below can fall back to a
// default.
std::optional<std::string> stringAt(const Payload& p, const char* key) {
  const auto it = p.find(key);
  if (it == p.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

// Only the operations that carry a number qualify: finalizing an invoice and creating a payment.
// The refused payload must still be stored, since renumbering rewrites it.
bool BillingRepository::canRenumber(const SyncRejection& r) const {
  if (!sharedNumbers_) return false;
  if (r.reason != "number_out_of_sequence" && r.reason != "number_not_given") return false;
  if (!r.payload || r.payload->empty()) return false;
  return (r.entity == "invoice" && r.opType == "finalize") ||
         (r.entity == "payment" && r.opType == "create");
}

// Reads the old number that renumberRefused keeps under the document's id. A second renumbering
// overwrites it, so it is the number before the latest change.
std::optional<std::string> BillingRepository::renumberedFrom(const std::string& documentId) {
  return db_.stateValue("renumbered:" + documentId);
}

Renumbered BillingRepository::renumberRefused(const std::string& opId) {
  // Held across taking the new number and the local writes, so no other bill or receipt saved
  // meanwhile can take the same number.
  auto lock = holdNumbering();
  auto found = db_.select(db_.syncRejections(), "WHERE op_id = ?", {opId});
  if (found.empty()) throw MissingRowError("No refusal " + opId);
  const SyncRejection rejection = std::move(found.front());
  if (!canRenumber(rejection)) {
    throw RepositoryArgumentError("This change cannot take a new number.");
  }
  Payload payload = Payload::parse(*rejection.payload);
  if (!payload.is_object()) {
    throw RepositoryArgumentError("This change cannot take a new number.");
  }
  const std::string& documentId = rejection.entityId;
  Renumbered out;

  if (rejection.entity == "invoice") {
    // The old number is rebuilt from the refused payload, not from the stored row. A series not
    // stored here gives an empty prefix.
    const std::string oldSeries = stringAt(payload, "series_id").value_or("");
    const std::int64_t oldNumber = payload.value("number", std::int64_t{0});
    out.from = numberText(seriesPrefixOf(db_, oldSeries).value_or(""), oldNumber);
    const std::string kind = stringAt(payload, "type").value_or("sale");
    Numbering numbering = numberFor(kind, stringAt(payload, "firm_id"));
    std::string prefix = seriesPrefixOf(db_, numbering.seriesId).value_or("");
    // The new number may need a series that does not exist yet. Its prefix is then read from the
    // operation that creates it, and that operation is recorded before the bill is pointed at the
    // series.
    if (numbering.seriesOp) {
      prefix = numbering.seriesOp->payload.value("prefix", prefix);
      store_.record(*numbering.seriesOp);
    }
    out.to = numberText(prefix, numbering.number);
    payload["series_id"] = numbering.seriesId;
    payload["number"] = numbering.number;
    payload.erase("series_start");
    // The row, the refused payload and the remembered number change together. If only one were
    // written, the bill would show one number here and be sent again with another.
    db_.transaction([&] {
      InvoicesCompanion change;
      change.seriesId = numbering.seriesId;
      change.number = numbering.number;
      db_.updateByKey(db_.invoices(), change, documentId);
      SyncRejectionsCompanion kept;
      kept.payload = std::optional<std::string>(payload.dump());
      db_.updateByKey(db_.syncRejections(), kept, opId);
      db_.setState("renumbered:" + documentId, out.from);
    });
  } else {
    out.from = stringAt(payload, "receipt_number").value_or("");
    // Any direction other than "out", a missing one included, is numbered as money received.
    const std::string kind = stringAt(payload, "direction") == std::optional<std::string>("out")
                                 ? "payment_out"
                                 : "payment_in";
    const std::string prefix = sharedPrefixFor(kind, stringAt(payload, "firm_id"), false);
    const auto business = businessRow();
    const auto settings = business && business->transactionSettings
                              ? std::optional<std::string_view>(*business->transactionSettings)
                              : std::nullopt;
    const SharedNumber answer = ask(kind, prefix, TransactionPrefixes::startFor(kind, settings));
    // The prefix of the answer is used rather than the one asked for, as the two may differ.
    out.to = numberText(answer.prefix, answer.number);
    payload["receipt_number"] = out.to;
    db_.transaction([&] {
      PaymentsCompanion change;
      change.receiptNumber = std::optional<std::string>(out.to);
      db_.updateByKey(db_.payments(), change, documentId);
      SyncRejectionsCompanion kept;
      kept.payload = std::optional<std::string>(payload.dump());
      db_.updateByKey(db_.syncRejections(), kept, opId);
      db_.setState("renumbered:" + documentId, out.from);
    });
  }

  // After the renumbered operation come, oldest first, the other refusals of the same document and
  // those whose payload contains its id anywhere in the text, such as one for a payment linked to
  // the bill.
  out.resend.push_back(opId);
  const auto others = db_.query(
      "SELECT op_id FROM sync_rejections WHERE op_id <> ? AND (entity_id = ? OR instr(payload, "
      "?) > 0) ORDER BY at, rowid",
      {opId, documentId, documentId});
  for (const auto& row : others) out.resend.push_back(std::get<std::string>(row.begin()->second));
  return out;
}

}  // namespace morvane
