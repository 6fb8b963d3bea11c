// The value sets that the operation log writes to the bill tables: the header of a
// finalize or edit, the finalize, edit, cancel, recycle-bin and restore sets, the
// repository's renumbering, a line's insert set and a replaced version's insert set.
// Each takes typed values; reading them from an operation's payload is the caller's.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/time/date_time.h"
#include "data/local/tables.h"
#include "data/local/values/acting_user.h"

namespace morvane {

// "purchase", "purchase_order" and "debit_note".
bool isSupplierSide(std::string_view type);
// The GST of a supplier-side document is part of the cost when the business is not
// registered as "regular", or the document's firm has no GSTIN.
bool taxInCostFor(std::string_view type, std::string_view gstMode, bool firmHasGstin = true);

// The header columns of a bill as an operation gives them.
struct InvoiceHeader {
  // The document kind. It decides whether reservesStock and taxInCost may hold; the
  // header set itself does not write it, since an edit keeps the stored kind.
  std::string type = "sale";
  std::optional<std::string> supplierBillNumber{};
  std::optional<std::string> supplierBillDate{};
  std::optional<std::string> validUntil{};
  std::optional<std::string> sourceDocumentId{};
  std::optional<std::string> dueDate{};
  std::optional<std::string> repeatBillId{};
  std::optional<std::string> cashCustomerName{};
  std::optional<std::string> cashCustomerPhone{};
  std::optional<std::string> billingAddress{};
  std::optional<std::string> shippingAddress{};
  bool reservesStock = false;  // as asked; stored only on a delivery challan
  bool taxInCost = false;      // as worked out (taxInCostFor); stored only supplier-side
  std::map<std::string, std::string> customFields{};  // slot to typed value
  std::optional<std::string> salesmanId{};
  std::optional<std::string> referrerId{};
  std::int64_t commissionPaise = 0;
  std::optional<std::string> godownId{};
  std::optional<std::string> firmId{};
  nlohmann::ordered_json transport{};     // an object, or null for none
  nlohmann::ordered_json prescription{};  // an object, or null for none
  std::int64_t pointsRedeemed = 0;
  std::optional<std::string> tdsRateId{};
  std::int64_t tdsMilliPct = 0;
  std::int64_t tdsPaise = 0;
  std::optional<std::string> tcsRateId{};
  std::int64_t tcsMilliPct = 0;
  std::int64_t tcsPaise = 0;
  std::optional<std::string> partyId{};
  std::string invoiceDate{};
  std::optional<std::string> placeOfSupply{};
  std::int64_t subtotalPaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  std::int64_t igstPaise = 0;
  std::int64_t roundOffPaise = 0;
  std::int64_t totalPaise = 0;
  std::optional<std::string> notes{};
};

// Columns 3 to 12, reserves_stock, tax_in_cost, 23 to 37, party_id, invoice_date,
// place_of_supply, the six totals and notes, every one present (none as a present
// none). Never written alone.
InvoicesCompanion invoiceHeaderValues(const InvoiceHeader& header);

// The header with id, type, series, number, finalized_at and the creator: written as an
// insert that updates the row on a clash of id, so status and version keep their
// defaults on a new row and their values on an existing one.
InvoicesCompanion invoiceFinalizeValues(const InvoiceHeader& header, std::string id,
                                        std::string seriesId, std::int64_t number,
                                        DateTime finalizedAt, const ActingUser& creator);

// The header with the next version and the editor. edited_after_filing stays true once
// set, and becomes true when the old or new month of the bill is a filed month.
InvoicesCompanion invoiceEditValues(const InvoiceHeader& header, std::int64_t storedVersion,
                                    DateTime editedAt, const ActingUser& editor,
                                    bool storedEditedAfterFiling, bool inFiledMonth);

InvoicesCompanion invoiceCancelValues(DateTime cancelledAt, std::optional<std::string> reason);

// Status "deleted", the next version and who moved it, edited_after_filing as for edits.
InvoicesCompanion invoiceBinValues(std::int64_t storedVersion, DateTime binnedAt,
                                   const ActingUser& binnedBy, bool storedEditedAfterFiling,
                                   bool inFiledMonth);
// Status "final", the next version and the three bin columns cleared.
InvoicesCompanion invoiceRestoreValues(std::int64_t storedVersion, bool storedEditedAfterFiling,
                                       bool inFiledMonth);

// A new series and number after the server refused the bill's number.
InvoicesCompanion invoiceRenumberValues(std::string seriesId, std::int64_t number);

// One line of a finalize or edit.
struct InvoiceLineInput {
  std::string id{};
  std::optional<std::string> sourceLineId{};
  std::optional<std::string> itemId{};
  std::string name{};
  std::optional<std::string> hsnSac{};
  std::string unit{};
  std::int64_t qtyMilli = 0;
  std::optional<std::int64_t> unitSizeMilli{};  // 1000 when not given
  std::optional<std::string> batchId{};
  std::vector<std::string> serials{};
  nlohmann::ordered_json details{};  // an object, or null for none
  std::int64_t unitPricePaise = 0;
  std::int64_t discountPaise = 0;
  bool priceIncludesTax = false;
  std::int64_t taxRateBp = 0;
  std::int64_t taxablePaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  std::int64_t igstPaise = 0;
  std::int64_t totalPaise = 0;
};

// All 22 columns present: `position` counts from 1 in the operation's order; an empty
// serial list and an empty details object are stored as none. Written as an insert that
// updates the row on a clash of id.
InvoiceLinesCompanion invoiceLineValues(const InvoiceLineInput& line, std::string invoiceId,
                                        std::int64_t position);

// {"invoice": the bill's JSON form, "lines": its lines' JSON forms by position}, compact.
std::string invoiceSnapshotText(const Invoice& invoice, std::vector<InvoiceLine> lines);

// The replaced version of a bill as a row of invoice_versions; `id` is the name-based id
// of the bill and its version. Written as an insert that is ignored when the id exists.
InvoiceVersionsCompanion invoiceVersionValues(std::string id, const Invoice& replaced,
                                              const std::vector<InvoiceLine>& lines,
                                              const ActingUser& replacedBy, DateTime replacedAt);

// A value of a snapshot's record under its field name, else under its column name;
// null when it has neither.
nlohmann::ordered_json snapshotValue(const nlohmann::ordered_json& record,
                                     std::string_view fieldName, std::string_view columnName);

}  // namespace morvane
