// Document numbering: own series (firm code, kind prefix and this computer's series
// code; highest number + 1 or the start number), shared numbers from the server, firm
// codes, and the numbers shown in advance for bills and receipts. Callers that record
// a number hold the numbering lock; the advance numbers read only.
#include <algorithm>
#include <cctype>

#include "core/text/text_scanner.h"
#include "data/repositories/billing/number_text.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

// Finds the next number of a document by joining a prefix (firm code, then the kind's prefix) with
// the highest number already used. numberFor serves documents about to be recorded and hands back
// any series still to be created as an operation; nextNumber and nextReceiptNumber give only the
// printed text. Whether sharedNumbers_ is set decides between this computer's own series and
// numbers asked of the server. The dryRun flag runs through firmCode, ownSeries and
// sharedPrefixFor and keeps them from recording or creating anything. Settings are passed as views
// into a business row, so that row must outlive their use.
std::optional<std::string_view> settingsOf(const std::optional<BusinessData>& business) {
  if (!business || !business->transactionSettings) return std::nullopt;
  return std::string_view(*business->transactionSettings);
}

// Takes "-" and one or two capitals (a counter's letters) when they come next.
bool eatCounterLetters(TextScanner& scan) {
  // Works on a copy, so a "-" followed by no letters or by three or more leaves the caller's
  // scanner where it was.
  TextScanner ahead = scan;
  if (!ahead.eat('-')) return false;
  const std::size_t letters = ahead.take(TextScanner::isUpper).size();
  if (letters < 1 || letters > 2) return false;
  scan = ahead;
  return true;
}

// True for `prefix` itself or `prefix` and a counter's letters.
bool isSharedSeriesOf(std::string_view seriesPrefix, std::string_view prefix) {
  TextScanner scan(seriesPrefix);
  if (!scan.eat(prefix)) return false;
  eatCounterLetters(scan);
  // For the prefix "INV" this accepts "INV" and "INV-AB" but not "INV-ABC", where text is left
  // over.
  return scan.atEnd();
}

// The number of a receipt "base[-AB]-123" (letters only when `withLetters`), one to nine digits.
std::optional<std::int64_t> receiptNumberOf(std::string_view receipt, std::string_view base,
                                            bool withLetters) {
  TextScanner scan(receipt);
  if (!scan.eat(base)) return std::nullopt;
  if (withLetters) eatCounterLetters(scan);
  if (!scan.eat('-')) return std::nullopt;
  const std::string digits(scan.take(TextScanner::isDigit));
  // "REC-AB-12" with base "REC" gives 12 when letters are allowed and nothing otherwise. The
  // nine-digit limit also keeps stoll within range.
  if (digits.empty() || digits.size() > 9 || !scan.atEnd()) return std::nullopt;
  return std::stoll(digits);
}

// max() over no rows is NULL, which comes out here as nullopt, meaning no number used yet.
std::optional<std::int64_t> intOf(const SqlValue& v) {
  if (!std::holds_alternative<std::int64_t>(v)) return std::nullopt;
  return std::get<std::int64_t>(v);
}

Payload seriesPayload(const std::string& prefix, const std::string& kind, bool shared) {
  Payload p = {{"prefix", prefix}};
  // A sale series carries no document_type, so a missing field stands for a sale.
  if (kind != "sale") p["document_type"] = kind;
  if (shared) p["shared"] = true;
  return p;
}

// The code a firm's name gives before it is made unique.
std::string codeFromName(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : name) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((up >= 'A' && up <= 'Z') || (up >= '0' && up <= '9')) {
      word += up;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is cleared before the next word is
      // collected.
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  // Two or more words give the initials of the first three at most: "Blue Sky Paper Mart" becomes
  // "BSP".
  if (words.size() >= 2) {
    std::string code;
    for (std::size_t i = 0; i < words.size() && i < 3; ++i) code += words[i][0];
    return code;
  }
  std::string code = words.empty() ? "F" : words.front();
  // Cuts or pads to three characters: "BLUEBELL" gives "BLU", "OX" gives "OXX", and a name without
  // Latin letters or digits gives "FXX".
  code.resize(3, 'X');
  return code;
}

}  // namespace

// Callers see one kind of failure: any other exception from the request is replaced by
// NeedsInternetToNumber, while one already of that type passes through unchanged.
SharedNumber BillingRepository::ask(const std::string& kind, const std::string& prefix,
                                    std::optional<std::int64_t> start) {
  if (!sharedNumbers_) throw NeedsInternetToNumber();
  try {
    return (*sharedNumbers_)(kind, prefix, start);
  } catch (const NeedsInternetToNumber&) {
    throw;
  } catch (...) {
    throw NeedsInternetToNumber();
  }
}

std::optional<std::string> BillingRepository::firmCode(const std::optional<std::string>& firmId,
                                                       bool dryRun) {
  // No firm, the business's default firm and an unknown firm all give no code, so their prefixes
  // start directly with the kind's part.
  if (!firmId || *firmId == DeterministicId::firm(businessId_)) return std::nullopt;
  const auto firm = firmOf(firmId);
  if (!firm) return std::nullopt;
  if (firm->code && !firm->code->empty()) return firm->code;

  const std::string wanted = codeFromName(firm->name);
  std::set<std::string> taken;
  for (const auto& row : db_.query("SELECT code FROM firms WHERE code IS NOT NULL")) {
    taken.insert(std::get<std::string>(row.begin()->second));
  }
  std::string code = wanted;
  const std::string stem = wanted.substr(0, std::min<std::size_t>(2, wanted.size()));
  // A taken code keeps its first two characters and gets a counter from 2: with "BSP" in use the
  // next tries are "BS2", then "BS3".
  for (int counter = 2; taken.count(code) > 0; ++counter) code = stem + std::to_string(counter);
  // The new code is recorded at once, not handed back like a series operation, so later calls find
  // it on the firm.
  if (!dryRun) store_.record(op("firm", "update", *firmId, {{"code", code}}));
  return code;
}

OwnSeries BillingRepository::ownSeries(const std::string& kind,
                                       const std::optional<std::string>& firmId, bool dryRun) {
  const auto business = businessRow();
  const auto code = firmCode(firmId, dryRun);
  const PrefixMap prefixes = TransactionPrefixes::parse(settingsOf(business));
  const std::string prefix = (code ? *code + "-" : std::string()) +
                             TransactionPrefixes::seriesPrefix(kind, prefixes, seriesCode_);
  const auto rows = db_.select(db_.invoiceSeries(), "WHERE prefix = ? LIMIT 1", {prefix});
  // A series is found by its full prefix, so changing the prefix in the settings leads to another
  // series with its own count.
  if (!rows.empty()) return {rows.front().id, prefix, std::nullopt};
  if (dryRun) return {"", prefix, std::nullopt};
  const std::string id = newId();
  // The new series is only described here; recording the operation is left to the caller.
  return {id, prefix, op("invoice_series", "create", id, seriesPayload(prefix, kind, false))};
}

// Returns the number and, only for a series without numbers whose start is 2 or more, that start
// again. A highest number of 41 gives 42 and no start; an empty series gives 100 and 100 for a
// start of 100, or 1 and no start for a start of 1.
std::pair<std::int64_t, std::optional<std::int64_t>> BillingRepository::nextIn(
    const std::string& seriesId, const std::string& kind) {
  const auto rows =
      db_.query("SELECT max(number) AS n FROM invoices WHERE series_id = ?", {seriesId});
  if (const auto highest = intOf(rows.front().begin()->second)) {
    return {*highest + 1, std::nullopt};
  }
  // The business row is a temporary that lives until the end of this statement, long enough for
  // the view settingsOf takes of it.
  const std::int64_t start = TransactionPrefixes::startFor(kind, settingsOf(businessRow()));
  return {start, start >= 2 ? std::optional<std::int64_t>(start) : std::nullopt};
}

std::string BillingRepository::sharedPrefixFor(const std::string& kind,
                                               const std::optional<std::string>& firmId,
                                               bool dryRun) {
  const auto business = businessRow();
  const auto code = firmCode(firmId, dryRun);
  return (code ? *code + "-" : std::string()) +
         TransactionPrefixes::sharedPrefix(kind, TransactionPrefixes::parse(settingsOf(business)));
}

Numbering BillingRepository::numberFor(const std::string& kind,
                                       const std::optional<std::string>& firm) {
  if (!sharedNumbers_) {
    OwnSeries series = ownSeries(kind, firm, false);
    const auto [number, start] = nextIn(series.id, kind);
    return {series.id, std::move(series.seriesOp), number, start};
  }
  const std::string prefix = sharedPrefixFor(kind, firm, false);
  const auto settings = businessRow();
  const std::int64_t start = TransactionPrefixes::startFor(kind, settingsOf(settings));
  // A preview works out its number from local rows and returns before the server is asked.
  if (previewing()) {
    const auto rows = db_.select(db_.invoiceSeries(), "WHERE prefix = ? LIMIT 1", {prefix});
    if (rows.empty()) {
      const std::string id = newId();
      return {id, op("invoice_series", "create", id, seriesPayload(prefix, kind, false)), start,
              std::nullopt};
    }
    return {rows.front().id, std::nullopt, nextIn(rows.front().id, kind).first, std::nullopt};
  }
  const SharedNumber answer = ask(kind, prefix, start);
  // A number without a series id cannot be attached to a series, so it is treated like no answer
  // at all.
  if (!answer.seriesId || answer.seriesId->empty()) throw NeedsInternetToNumber();
  std::optional<SyncOp> seriesOp;
  // A series not yet known here is created under the server's id and with the prefix from its
  // answer, not the one asked for, and is marked shared.
  if (db_.select(db_.invoiceSeries(), "WHERE id = ?", {*answer.seriesId}).empty()) {
    seriesOp =
        op("invoice_series", "create", *answer.seriesId, seriesPayload(answer.prefix, kind, true));
  }
  // No start is returned, as it already went to the server with the request.
  return {*answer.seriesId, std::move(seriesOp), answer.number, std::nullopt};
}

std::string BillingRepository::nextNumber(const std::string& kind,
                                          const std::optional<std::string>& firm) {
  const std::optional<std::string> f = firm ? firm : firmId_;
  if (!sharedNumbers_) {
    const OwnSeries series = ownSeries(kind, f, true);
    return numberText(series.prefix, nextIn(series.id, kind).first);
  }
  const std::string prefix = sharedPrefixFor(kind, f, true);
  // The guess is the larger of the start number and the highest number + 1 across the matching
  // series: with start 1, "INV" at 12 and "INV-B" at 30, it is 31. A start of 100 would win here,
  // whereas nextIn ignores the start once a number exists.
  std::int64_t guess = TransactionPrefixes::startFor(kind, settingsOf(businessRow()));
  for (const auto& series : db_.select(db_.invoiceSeries())) {
    if (!isSharedSeriesOf(series.prefix, prefix)) continue;
    const auto rows = db_.query("SELECT max(number) FROM invoices WHERE series_id = ? AND type = ?",
                                {series.id, kind});
    if (const auto highest = intOf(rows.front().begin()->second)) {
      guess = std::max(guess, *highest + 1);
    }
  }
  return numberText(prefix, guess);
}

std::string BillingRepository::nextReceiptNumber(const std::string& direction) {
  // Any direction other than "in" is counted as money paid out.
  const std::string kind = direction == "in" ? "payment_in" : "payment_out";
  const auto business = businessRow();
  const PrefixMap prefixes = TransactionPrefixes::parse(settingsOf(business));
  const std::string base = sharedNumbers_
                               ? TransactionPrefixes::sharedPrefix(kind, prefixes)
                               : TransactionPrefixes::seriesPrefix(kind, prefixes, seriesCode_);
  // LIKE only narrows the rows; receiptNumberOf then decides which texts really belong to this
  // base.
  const auto rows =
      db_.query("SELECT receipt_number FROM payments WHERE direction = ? AND receipt_number LIKE ?",
                {direction, base + "-%"});
  // Without earlier receipts the value is one below the start, so a start of 50 gives 49 and then
  // prints 50. Once a row matches, the start no longer counts and the highest number read decides.
  std::int64_t value =
      rows.empty() ? TransactionPrefixes::startFor(kind, settingsOf(business)) - 1 : 0;
  for (const auto& row : rows) {
    const auto& v = row.begin()->second;
    if (!std::holds_alternative<std::string>(v)) continue;
    if (const auto number =
            receiptNumberOf(std::get<std::string>(v), base, sharedNumbers_.has_value()))
      value = std::max(value, *number);
  }
  return numberText(base, value + 1);
}

}  // namespace morvane
