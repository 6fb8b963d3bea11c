// Builds the readable key of each derived row and hashes it under the fixed namespace.
#include "domain/ids/deterministic_id.h"

#include "core/ids/uuid.h"
#include "domain/ids/id_text.h"

namespace morvane {

namespace {

// Joins a fixed prefix and the parts of a row's identity into one text and hashes it with uuid5.
// The prefix keeps rows of different sorts apart even when their ids are equal, and lower-casing
// makes two spellings of one id meet. Parts used unchanged, such as dates, must arrive in one
// spelling. journal, stockMovement and entry build their key in a per-thread buffer, so each key
// must be hashed before the next one is begun. Changing a prefix, a separator or the order of
// parts changes the ids derived from it.
const UuidBytes& namespaceBytes() {
  static const UuidBytes bytes = *Uuid::parse(DeterministicId::kNamespace);
  return bytes;
}

// Appends the id in lower case, as lowerId gives it.
void appendLower(std::string& out, std::string_view id) {
  // Lowering starts at the old end, so the prefix and code already in the key keep their case.
  const std::size_t at = out.size();
  out += id;
  for (std::size_t i = at; i < out.size(); ++i) {
    const char c = out[i];
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
  }
}

// The text the keys of the ids postings derive by the dozen are built in: emptied for each
// key, it keeps its room, so building a key allocates nothing once it has grown.
std::string& keyBuffer() {
  // Each thread has its own buffer, but a second call on the same thread empties the text an
  // earlier reference still points to.
  thread_local std::string key;
  key.clear();
  return key;
}

// "<prefix><code>:<id in lower case>", the key of a journal or a stock movement.
const std::string& codeKey(std::string_view prefix, std::string_view code, std::string_view id) {
  std::string& key = keyBuffer();
  key += prefix;
  key += code;
  key += ':';
  appendLower(key, id);
  return key;
}

// Only these six ASCII characters count, whatever the locale; the bytes of a non-breaking space in
// UTF-8 stay part of the text.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string DeterministicId::uuid5(std::string_view name) {
  return Uuid::v5(namespaceBytes(), name);
}

std::string DeterministicId::journal(SourceType sourceType, std::string_view sourceId) {
  return uuid5(codeKey("journal:", sourceType.code(), sourceId));
}

std::string DeterministicId::stockMovement(StockKind kind, std::string_view key) {
  return uuid5(codeKey("stock:", kind.code(), key));
}

std::string DeterministicId::versioned(std::int64_t version, std::string_view id) {
  if (version <= 1) return lowerId(id);
  return uuid5("v" + std::to_string(version) + ":" + lowerId(id));
}

std::string DeterministicId::batch(std::string_view itemId, std::string_view number) {
  // The number is normalised first, so "ab  12" and "AB 12" lead to the same batch row.
  return uuid5("batch:" + lowerId(itemId) + ":" + batchNumber(number));
}

std::string DeterministicId::attendance(std::string_view staffId, std::string_view date) {
  return uuid5("attendance:" + lowerId(staffId) + ":" + std::string(date));
}

std::string DeterministicId::serviceReminder(std::string_view invoiceLineId) {
  return uuid5("service:" + lowerId(invoiceLineId));
}

std::string DeterministicId::listPrice(std::string_view priceListId, std::string_view itemId) {
  return uuid5("listprice:" + lowerId(priceListId) + ":" + lowerId(itemId));
}

std::string DeterministicId::entry(std::string_view journalId, AccountCode account,
                                   const std::optional<std::string>& moneyAccountId) {
  const std::string_view code = account.code();
  std::string& key = keyBuffer();
  key += "entry:";
  appendLower(key, journalId);
  key += ':';
  key += code;
  // Without a money account the separator is left out too. An account that is present but empty
  // would add a final ":" and so give a different id.
  if (moneyAccountId) {
    key += ':';
    appendLower(key, *moneyAccountId);
  }
  return uuid5(key);
}

std::string DeterministicId::partyPrice(std::string_view partyId, std::string_view itemId) {
  return uuid5("partyprice:" + lowerId(partyId) + ":" + lowerId(itemId));
}

std::string DeterministicId::firm(std::string_view businessId) {
  return uuid5("firm:" + std::string(businessId));
}

std::string DeterministicId::gstFiling(std::string_view period, std::string_view returnType) {
  return uuid5("gstfiling:" + std::string(period) + ":" + std::string(returnType));
}

std::string DeterministicId::repeat(std::string_view templateId, std::string_view dueDate) {
  return uuid5("repeat:" + lowerId(templateId) + ":" + std::string(dueDate));
}

std::string DeterministicId::version(std::string_view billId, std::int64_t replacedVersion) {
  return uuid5("version:" + lowerId(billId) + ":" + std::to_string(replacedVersion));
}

std::string DeterministicId::edit(std::int64_t newVersion, std::string_view reversedId) {
  return uuid5("edit:" + std::to_string(newVersion) + ":" + lowerId(reversedId));
}

std::string DeterministicId::batchNumber(std::string_view number) {
  std::string out;
  out.reserve(number.size());
  bool pendingBlank = false;
  for (const char c : number) {
    if (isSpace(c)) {
      // While out is empty the flag stays false, which drops leading blanks. A trailing run sets
      // it, but no character follows to write the blank.
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    // Only a to z change; the bytes of multi-byte characters pass through as they are.
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

}  // namespace morvane
