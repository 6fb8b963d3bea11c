// The badge's first matching line wins, refusals before every phase, so a change the
// server refused stays in view while a sync runs.
#include "features/home/sync_badge_model.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/clock/hlc.h"
#include "core/money/money.h"
#include "core/ui/format/medium_date.h"
#include "data/repositories/billing/repository_errors.h"
#include "data/sync/lost_refund.h"

namespace morvane {

namespace {

// An empty message counts as none, so the badge and the message bar do not end up with a blank
// text.
std::string failureText(const AppLocalizations& texts, const SyncStatus& status) {
  return status.message && !status.message->empty() ? *status.message : texts.somethingWrong();
}

// A missing text, malformed JSON and JSON that is not an object, such as "[1]", all become an
// empty object. Callers can therefore look up keys without further checks. With exceptions off, a
// failed parse gives a discarded value, which is_object() turns down.
nlohmann::json payloadObject(const std::optional<std::string>& payload) {
  if (!payload) return nlohmann::json::object();
  auto parsed = nlohmann::json::parse(*payload, nullptr, /*allow_exceptions=*/false);
  return parsed.is_object() ? parsed : nlohmann::json::object();
}

// The leading space belongs to the result, so callers append it directly and get no stray space
// when there is no amount. An integer 5900 gives " ₹59.00"; a missing key, 59.5 or "5900" gives an
// empty string.
std::string amountPart(const nlohmann::json& payload, const char* key) {
  const auto it = payload.find(key);
  if (it == payload.end() || !it->is_number_integer()) return {};
  return " " + Money(it->get<std::int64_t>()).format();
}

std::string stringAt(const nlohmann::json& payload, const char* key) {
  const auto it = payload.find(key);
  return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

SyncBadgeState SyncBadgeModel::state(const AppLocalizations& texts,
                                     const std::optional<SyncStatus>& status,
                                     std::optional<std::int64_t> waiting, std::size_t refusals) {
  if (refusals >= 1) {
    return {SyncBadgeIcon::needsAttention, texts.needsAttention(std::int64_t(refusals)), true};
  }
  // A missing status counts as idle, so waiting changes are still shown before the first status
  // arrives.
  const SyncPhase phase = status ? status->phase : SyncPhase::idle;
  switch (phase) {
    case SyncPhase::syncing:
      return {SyncBadgeIcon::syncing, texts.syncing(), false};
    case SyncPhase::offline:
      return {SyncBadgeIcon::offline, texts.offline(), false};
    case SyncPhase::error:
      // Reading *status is valid here: a missing status became idle above, so the error phase can
      // only come from a real one.
      return {SyncBadgeIcon::offline, failureText(texts, *status), false};
    case SyncPhase::idle:
      break;
  }
  // The waiting count matters only when idle; offline with 3 changes waiting still reads offline.
  // An unknown count and 0 both give the synced text.
  const std::int64_t w = waiting.value_or(0);
  if (w < 1) return {SyncBadgeIcon::done, texts.synced(), false};
  return {SyncBadgeIcon::upload, texts.pendingChanges(w), false};
}

void SyncBadgeModel::tap(const SyncBadgeState& state, const Tap& tap) {
  if (state.opensNeedsAttention) {
    tap.openNeedsAttention();
    return;
  }
  // The text comes first and is the one the badge was showing, before the sync it starts can
  // change the phase.
  tap.showText(state.text);
  tap.syncNow();
}

std::string SyncBadgeModel::refreshMessage(const AppLocalizations& texts,
                                           const std::optional<SyncStatus>& status) {
  if (status && status->phase == SyncPhase::offline) return texts.offline();
  if (status && status->phase == SyncPhase::error) return failureText(texts, *status);
  return texts.synced();
}

std::string rejectionReason(const AppLocalizations& texts, const std::string& code) {
  if (code == "forbidden") return texts.reasonForbidden();
  if (code == "over_returned") return texts.reasonOverReturned();
  if (code == "period_closed") return texts.reasonPeriodClosed();
  if (code == "invalid_payload" || code == "invalid_data" || code == "totals_mismatch") {
    return texts.reasonInvalid();
  }
  if (code == "number_out_of_sequence") return texts.reasonNumber();
  // An unknown code is passed into the text, so a new code from the server still shows up in the
  // row.
  return texts.reasonOther(code);
}

namespace {

// Whatever is not a credit or debit note reads as a bill, including the empty type of an
// unreadable payload.
std::string invoiceKind(const AppLocalizations& texts, const std::string& type) {
  return type == "credit_note"  ? texts.customerReturn()
         : type == "debit_note" ? texts.returnToSupplier()
                                : texts.bill();
}

std::string paymentKind(const AppLocalizations& texts, const std::string& direction) {
  // Only "out" is money out; a missing direction reads as money in.
  return direction == "out" ? texts.moneyOut() : texts.moneyIn();
}

// "Bill A-0012" or "Money in ₹59.00": the document as it stood when the change lost.
std::string lostDocument(const AppLocalizations& texts, const SyncRejection& rejection,
                         const nlohmann::json& payload, const nlohmann::json& details) {
  // The details are asked first and the payload fills in only the direction or the type. The
  // amount and the number have no such fallback: the payload carries the values of the losing
  // change, not those of the document. Without them the title is just the kind.
  if (rejection.entity == "payment") {
    std::string direction = stringAt(details, "document_direction");
    if (direction.empty()) direction = stringAt(payload, "direction");
    return paymentKind(texts, direction) + amountPart(details, "document_paise");
  }
  std::string type = stringAt(details, "document_type");
  if (type.empty()) type = stringAt(payload, "type");
  const std::string number = stringAt(details, "document_number");
  return invoiceKind(texts, type) + (number.empty() ? std::string() : " " + number);
}

std::string lostTitle(const AppLocalizations& texts, const SyncRejection& rejection) {
  const nlohmann::json payload = payloadObject(rejection.payload);
  const std::string document =
      lostDocument(texts, rejection, payload, payloadObject(rejection.details));
  // The document part comes from the details and the amount from the payload. An edit of bill
  // A-0012 that set the total to 5900 thus names the bill as it stood and ends in " ₹59.00", the
  // total the edit wanted.
  if (rejection.opType == "edit") {
    return texts.changeEditOf(document) + amountPart(payload, "total_paise");
  }
  if (rejection.opType == "cancel") return texts.changeCancelOf(document);
  if (rejection.opType == "delete") return texts.changeBinOf(document);
  if (rejection.opType == "restore") return texts.changeRestoreOf(document);
  // Other operation types get the document's name without a phrase around it.
  return document;
}

}  // namespace

bool lostToAnotherCounter(const SyncRejection& rejection) {
  return rejection.reason == "another_counter_first";
}

namespace {

// A change that changes nothing any more: it lost to another counter's, or it was made on
// a change the server refused.
bool keptAsLost(const SyncRejection& rejection) {
  return lostToAnotherCounter(rejection) || rejection.reason == "rests_on_refused";
}

}  // namespace

std::string rejectionTitle(const AppLocalizations& texts, const SyncRejection& rejection) {
  // Has to come before the plain titles, which would name the document by kind and amount and not
  // tell what the lost change did. Other entities that lost fall through to the general title at
  // the end.
  if (lostToAnotherCounter(rejection) &&
      (rejection.entity == "invoice" || rejection.entity == "payment")) {
    return lostTitle(texts, rejection);
  }
  const nlohmann::json payload = payloadObject(rejection.payload);
  if (rejection.entity == "payment") {
    return paymentKind(texts, stringAt(payload, "direction")) + amountPart(payload, "amount_paise");
  }
  if (rejection.entity == "invoice") {
    return invoiceKind(texts, stringAt(payload, "type")) + amountPart(payload, "total_paise");
  }
  // The entity's own name is made readable: "price_list" becomes "price list".
  std::string name = rejection.entity;
  std::replace(name.begin(), name.end(), '_', ' ');
  return texts.changeOther(name);
}

std::string rejectionReason(const AppLocalizations& texts, const SyncRejection& rejection) {
  // Tested before the lookup by code, which does not know this reason and would show the bare code
  // through reasonOther.
  if (rejection.reason == "rests_on_refused") return texts.reasonRestsOnRefused();
  if (!lostToAnotherCounter(rejection)) return rejectionReason(texts, rejection.reason);
  // The refusal's own time is the fallback; when won_hlc can be parsed, the time of the winning
  // change replaces it.
  DateTime when = rejection.at;
  const nlohmann::json details = payloadObject(rejection.details);
  const std::string won = stringAt(details, "won_hlc");
  if (const auto parts = Hlc::parse(won); parts && !won.empty()) {
    when = DateTime::fromUnixMillis(parts->millis);
  }
  std::string text = texts.reasonAnotherCounterFirst(mediumDateTime(when, texts));
  // The money given back with the lost change still stands, beside the winner's.
  if (const std::int64_t refund = refundStanding(rejection); refund > 0) {
    text += "\n" + texts.givenBackAtAnotherCounterToo(Money(refund).format());
  }
  return text;
}

std::vector<NeedsAttentionModel::Row> NeedsAttentionModel::rows(
    const AppLocalizations& texts, const std::vector<SyncRejection>& rejections,
    const std::function<bool(const SyncRejection&)>& canRenumber) {
  std::vector<Row> out;
  out.reserve(rejections.size());
  for (const auto& r : rejections) {
    Row row;
    row.opId = r.opId;
    row.title = rejectionTitle(texts, r);
    row.reason = rejectionReason(texts, r);
    // The three branches exclude each other: a lost change can only be dismissed, one without a
    // payload offers no button, and the rest can be sent again. The order matters, since a lost
    // change is dismissed whether or not it has a payload.
    if (keptAsLost(r)) {
      // Nothing to send: it is in the log, or rests on what is not. It stays in view until
      // the person has read it.
      row.dismiss = true;
    } else if (!r.payload) {
      row.cannotRetry = texts.cannotRetry();
    } else {
      row.retry = true;
      // The function is tested first because calling an empty std::function throws. It is asked
      // only about changes that can be sent.
      row.renumber = canRenumber && canRenumber(r);
    }
    out.push_back(std::move(row));
  }
  return out;
}

// Matches by operation, so other refusals in the list do not count. The list must be read after
// the attempt; an empty one means the change is no longer refused.
bool NeedsAttentionModel::stillRefused(const std::vector<SyncRejection>& after,
                                       const std::string& opId) {
  return std::any_of(after.begin(), after.end(),
                     [&](const SyncRejection& r) { return r.opId == opId; });
}

std::string NeedsAttentionModel::retryMessage(const AppLocalizations& texts, bool stillRefused) {
  return stillRefused ? texts.stillRefused() : texts.sentAgain();
}

std::string NeedsAttentionModel::newNumberText(const AppLocalizations& texts,
                                               const RenumberOutcome& outcome) {
  std::string text = texts.newNumberBody(outcome.renumbered.from, outcome.renumbered.to);
  // The new number stands even when the server refuses again, so this is added below the number
  // text and does not replace it.
  if (outcome.stillRefused) text += "\n\n" + texts.stillRefused();
  return text;
}

std::string NeedsAttentionModel::documentRoute(const SyncRejection& rejection) {
  // Anything but an invoice is routed as a payment, so pass only those two entities. An invoice
  // with id 42 gives "/bill/42".
  return (rejection.entity == "invoice" ? "/bill/" : "/payment/") + rejection.entityId;
}

NeedsAttentionModel::RenumberOutcome NeedsAttentionModel::renumber(const RenumberCalls& calls,
                                                                   const std::string& opId) {
  RenumberOutcome outcome;
  // Only this one exception becomes an outcome; others leave the function and fail the job. The
  // early return means nothing is sent again without a new number.
  try {
    outcome.renumbered = calls.renumberRefused(opId);
  } catch (const NeedsInternetToNumber&) {
    outcome.needsInternet = true;
    return outcome;
  }
  // The order counts: the number is given first, that step names the operations to resend, and the
  // refusals are read last. The outcome speaks of opId alone, even when several operations were
  // resent.
  calls.retryAll(outcome.renumbered.resend);
  outcome.stillRefused = stillRefused(calls.readRejections(), opId);
  return outcome;
}

}  // namespace morvane
