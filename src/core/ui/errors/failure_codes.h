// The error codes by which the screens recognise the failures they have a text for,
// and the details each failure carries for that text. The subsystems that raise these
// failures (the server client, the document repository) use the same codes.
#pragma once

namespace morvane::failure {

// A server request failed. Details: "status" (decimal; 0 when the request could not be
// sent), "field_errors" (a JSON object from field name to a list of message texts, in
// the server's order; absent when there are none). The message is the server's.
inline constexpr const char* kApi = "api_exception";
inline constexpr const char* kNeedsInternetToNumber = "needs_internet_to_number";
inline constexpr const char* kReadOnlyDevice = "read_only_device";
inline constexpr const char* kWaitingForRestoreSync = "waiting_for_restore_sync";
inline constexpr const char* kNotAllowed = "not_allowed";
inline constexpr const char* kBarcodeTaken = "barcode_taken";
inline constexpr const char* kAccountHasBalance = "account_has_balance";
inline constexpr const char* kFirmsInUse = "firms_in_use";
inline constexpr const char* kGodownsNeedFirms = "godowns_need_firms";
inline constexpr const char* kGodownsHoldStock = "godowns_hold_stock";
// Details: "delete" is "true" when the refused action was a delete, else a cancel.
inline constexpr const char* kBillHasReturns = "bill_has_returns";
inline constexpr const char* kSlipBilled = "slip_billed";
// A payment of a walk-in bill that stands, which only the bill's edit or cancel gives back.
inline constexpr const char* kWalkInBillMoney = "walk_in_bill_money";
inline constexpr const char* kBecomesService = "becomes_service";
inline constexpr const char* kHasStockForVariants = "has_stock_for_variants";
inline constexpr const char* kInRecycleBin = "in_recycle_bin";
// The record a page was opened for is not in the business (deleted, or a stale link).
inline constexpr const char* kNotFound = "not_found";
// A print job that could not start (no such printer, it cannot be opened, painting
// cannot begin, an unreadable document, fewer than one copy).
inline constexpr const char* kPrintFailed = "print_failed";
// Details: "date", the business date (year-month-day) up to which the books are closed.
inline constexpr const char* kPeriodClosed = "period_closed";
inline constexpr const char* kSampleDataRefused = "sample_data_refused";
// Details: "available", the loyalty points the party still has; "value_paise", their worth.
inline constexpr const char* kPointsNotAvailable = "points_not_available";
// A backup that opened with its password but whose contents cannot be restored.
inline constexpr const char* kBackupDamaged = "backup_damaged";

}  // namespace morvane::failure
