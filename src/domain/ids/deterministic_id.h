// Name-based (version-5) ids of every row the system derives from an operation: journals and
// entries, stock movements, batches, attendance days, prices, the first firm, filings, repeat
// bills, saved bill versions and reversal rows. Every computer derives the same id from the same
// key, so replays and independent creations meet in one row. kNamespace must never change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/posting/account_code.h"
#include "domain/posting/source_type.h"
#include "domain/posting/stock_kind.h"

namespace morvane {

class DeterministicId {
 public:
  // The namespace of every derived id; every stored derived row is keyed through it.
  static constexpr std::string_view kNamespace = "9cd7659e-cfbe-4e87-b570-6406004e9ff0";

  // The version-5 UUID of the name's UTF-8 bytes under kNamespace, lower-case 8-4-4-4-12.
  static std::string uuid5(std::string_view name);

  // "journal:", the source code, ":", the source id in lower case.
  static std::string journal(SourceType sourceType, std::string_view sourceId);
  // "stock:", the kind code, ":", the key in lower case.
  static std::string stockMovement(StockKind kind, std::string_view key);
  // The id in lower case for version 1 or less; else uuid5 of "v", n, ":", the id in lower case.
  static std::string versioned(std::int64_t version, std::string_view id);
  // "batch:", the item id in lower case, ":", batchNumber of the number.
  static std::string batch(std::string_view itemId, std::string_view batchNumber);
  // "attendance:", the staff id in lower case, ":", the date.
  static std::string attendance(std::string_view staffId, std::string_view date);
  // "service:", the invoice line id in lower case.
  static std::string serviceReminder(std::string_view invoiceLineId);
  // "listprice:", the price list id and the item id, both in lower case.
  static std::string listPrice(std::string_view priceListId, std::string_view itemId);

  // "entry:", the journal id in lower case, ":", the account code, and for an entry on a money
  // account ":" and that account's id in lower case.
  static std::string entry(std::string_view journalId, AccountCode account,
                           const std::optional<std::string>& moneyAccountId);
  // "partyprice:", the party id and the item id, both in lower case.
  static std::string partyPrice(std::string_view partyId, std::string_view itemId);
  // "firm:" and the business id exactly as stored (not lower-cased).
  static std::string firm(std::string_view businessId);
  // "gstfiling:", the period, ":", the return type, both unchanged.
  static std::string gstFiling(std::string_view period, std::string_view returnType);
  // "repeat:", the template id in lower case, ":", the due date.
  static std::string repeat(std::string_view templateId, std::string_view dueDate);
  // "version:", the bill id in lower case, ":", the number of the version being replaced.
  static std::string version(std::string_view billId, std::int64_t replacedVersion);
  // "edit:", the new version number, ":", the reversed row's (or journal's) id in lower case.
  static std::string edit(std::int64_t newVersion, std::string_view reversedId);

  // The stored form of a batch number: trimmed, inner runs of white space made one blank,
  // upper case; "  ab \t 12 " becomes "AB 12".
  static std::string batchNumber(std::string_view number);
};

}  // namespace morvane
