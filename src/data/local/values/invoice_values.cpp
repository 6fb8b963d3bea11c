// The bill tables' value sets, built from typed values.
#include "data/local/values/invoice_values.h"

#include <algorithm>
#include <utility>

#include "data/local/values/invoice_json_columns.h"
#include "data/local/values/json_text.h"
#include "data/local/values/line_details.h"
#include "data/local/values/string_lists.h"

namespace morvane {

// The comparison is exact, so a type outside these three, even an unknown one, counts as not being
// on the supplier side.
bool isSupplierSide(std::string_view type) {
  return type == "purchase" || type == "purchase_order" || type == "debit_note";
}

// Tax goes into cost where a supplier document's tax is not handled under regular GST with a
// GSTIN. A "purchase" in "regular" mode gives false with a GSTIN and true without one; in another
// mode it gives true either way. Other types give false.
bool taxInCostFor(std::string_view type, std::string_view gstMode, bool firmHasGstin) {
  return isSupplierSide(type) && (gstMode != "regular" || !firmHasGstin);
}

// The columns that finalizing and editing have in common. Id, type, series, number, status,
// version and the created, edited and binned columns stay absent here, so an edit does not
// overwrite them by accident; each caller adds the ones it means to write.
InvoicesCompanion invoiceHeaderValues(const InvoiceHeader& h) {
  InvoicesCompanion c;
  c.supplierBillNumber = h.supplierBillNumber;
  c.supplierBillDate = h.supplierBillDate;
  c.validUntil = h.validUntil;
  c.sourceDocumentId = h.sourceDocumentId;
  c.dueDate = h.dueDate;
  c.repeatBillId = h.repeatBillId;
  c.cashCustomerName = h.cashCustomerName;
  c.cashCustomerPhone = h.cashCustomerPhone;
  c.billingAddress = h.billingAddress;
  c.shippingAddress = h.shippingAddress;
  // Both flags are tied to the type and written even when false, so an update clears a flag that
  // does not belong to the document.
  c.reservesStock = h.reservesStock && h.type == "delivery_challan";
  c.taxInCost = h.taxInCost && isSupplierSide(h.type);
  // When nothing is set, the result is a present value holding none, not an absent one, so an edit
  // that empties the fields also clears the stored text. The same goes for transport and
  // prescription.
  c.customFields = customFieldsJson(h.customFields);
  c.salesmanId = h.salesmanId;
  c.referrerId = h.referrerId;
  c.commissionPaise = h.commissionPaise;
  c.godownId = h.godownId;
  c.firmId = h.firmId;
  c.transport = transportJson(h.transport);
  c.prescription = prescriptionJson(h.prescription);
  c.pointsRedeemed = h.pointsRedeemed;
  c.tdsRateId = h.tdsRateId;
  c.tdsMilliPct = h.tdsMilliPct;
  c.tdsPaise = h.tdsPaise;
  c.tcsRateId = h.tcsRateId;
  c.tcsMilliPct = h.tcsMilliPct;
  c.tcsPaise = h.tcsPaise;
  c.partyId = h.partyId;
  c.invoiceDate = h.invoiceDate;
  c.placeOfSupply = h.placeOfSupply;
  c.subtotalPaise = h.subtotalPaise;
  c.cgstPaise = h.cgstPaise;
  c.sgstPaise = h.sgstPaise;
  c.igstPaise = h.igstPaise;
  c.roundOffPaise = h.roundOffPaise;
  c.totalPaise = h.totalPaise;
  c.notes = h.notes;
  return c;
}

// Adds to the common columns those that are fixed when the bill gets its number. Later edits
// through invoiceEditValues leave them alone.
InvoicesCompanion invoiceFinalizeValues(const InvoiceHeader& header, std::string id,
                                        std::string seriesId, std::int64_t number,
                                        DateTime finalizedAt, const ActingUser& creator) {
  return invoiceHeaderValues(header).copyWith({
      .id = std::move(id),
      .type = header.type,
      .seriesId = std::move(seriesId),
      .number = number,
      .finalizedAt = finalizedAt,
      .createdBy = creator.id,
      .createdByName = creator.name,
  });
}

// The header's type is not written here, yet it still decides reservesStock and taxInCost, so it
// must be the type of the stored bill. The version goes up by one from the stored one: 3 becomes
// 4.
InvoicesCompanion invoiceEditValues(const InvoiceHeader& header, std::int64_t storedVersion,
                                    DateTime editedAt, const ActingUser& editor,
                                    bool storedEditedAfterFiling, bool inFiledMonth) {
  return invoiceHeaderValues(header).copyWith({
      .version = storedVersion + 1,
      .editedAt = std::optional<DateTime>(editedAt),
      .editedBy = editor.id,
      .editedByName = editor.name,
      .editedAfterFiling = storedEditedAfterFiling || inFiledMonth,
  });
}

// Only the status and the cancellation columns are written; version and amounts stay as they are.
// Without a reason, the column is written as none.
InvoicesCompanion invoiceCancelValues(DateTime cancelledAt, std::optional<std::string> reason) {
  InvoicesCompanion c;
  c.status = std::string("cancelled");
  c.cancelledAt = std::optional<DateTime>(cancelledAt);
  c.cancelReason = std::move(reason);
  return c;
}

// Binning changes the status and keeps the row with its series, number and amounts, so
// invoiceRestoreValues can bring it back. It counts as a change: the version goes up, and the
// filing mark is kept or set as in an edit.
InvoicesCompanion invoiceBinValues(std::int64_t storedVersion, DateTime binnedAt,
                                   const ActingUser& binnedBy, bool storedEditedAfterFiling,
                                   bool inFiledMonth) {
  InvoicesCompanion c;
  c.status = std::string("deleted");
  c.version = storedVersion + 1;
  c.editedAfterFiling = storedEditedAfterFiling || inFiledMonth;
  c.binnedAt = std::optional<DateTime>(binnedAt);
  c.binnedBy = binnedBy.id;
  c.binnedByName = binnedBy.name;
  return c;
}

// Undoes invoiceBinValues but does not take the version back: a bill at 4 is at 5 once binned and
// at 6 once restored. The status becomes "final" without regard to the one before.
InvoicesCompanion invoiceRestoreValues(std::int64_t storedVersion, bool storedEditedAfterFiling,
                                       bool inFiledMonth) {
  InvoicesCompanion c;
  c.status = std::string("final");
  c.version = storedVersion + 1;
  c.editedAfterFiling = storedEditedAfterFiling || inFiledMonth;
  // Assigning nullopt makes a present value holding none, which clears the column. Leaving these
  // three unset would keep the old bin details on a restored bill.
  c.binnedAt = std::nullopt;
  c.binnedBy = std::nullopt;
  c.binnedByName = std::nullopt;
  return c;
}

InvoicesCompanion invoiceRenumberValues(std::string seriesId, std::int64_t number) {
  InvoicesCompanion c;
  c.seriesId = std::move(seriesId);
  c.number = number;
  return c;
}

// The first group holds the columns a new line must be given, the second those that may be left
// out. The invoice id and position come from the caller, as the line input does not decide them. A
// line without a unit size is stored with 1000, not with none.
InvoiceLinesCompanion invoiceLineValues(const InvoiceLineInput& line, std::string invoiceId,
                                        std::int64_t position) {
  return InvoiceLinesCompanion::insert(
      {
          .id = line.id,
          .invoiceId = std::move(invoiceId),
          .position = position,
          .name = line.name,
          .unit = line.unit,
          .qtyMilli = line.qtyMilli,
          .unitPricePaise = line.unitPricePaise,
          .discountPaise = line.discountPaise,
          .priceIncludesTax = line.priceIncludesTax,
          .taxRateBp = line.taxRateBp,
          .taxablePaise = line.taxablePaise,
          .cgstPaise = line.cgstPaise,
          .sgstPaise = line.sgstPaise,
          .igstPaise = line.igstPaise,
          .totalPaise = line.totalPaise,
      },
      {
          .sourceLineId = line.sourceLineId,
          .itemId = line.itemId,
          .hsnSac = line.hsnSac,
          .unitSizeMilli = line.unitSizeMilli.value_or(1000),
          .batchId = line.batchId,
          .serials = serialsJson(line.serials),
          .details = lineDetailsJson(line.details),
      });
}

// Takes the lines by value, so sorting does not disturb the caller's list. The stable sort keeps
// lines with the same position in the order given.
std::string invoiceSnapshotText(const Invoice& invoice, std::vector<InvoiceLine> lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  nlohmann::ordered_json snapshot = nlohmann::ordered_json::object();
  snapshot["invoice"] = invoice.toJson();
  // Set before the loop so that a bill without lines still has "lines" as an empty array.
  snapshot["lines"] = nlohmann::ordered_json::array();
  for (const auto& line : lines) snapshot["lines"].push_back(line.toJson());
  return json_text::compact(snapshot);
}

// Must be given the bill and lines as they were before the change, because the row is filed under
// the replaced version's own number. When an edit takes a bill from 3 to 4, this row holds version
// 3.
InvoiceVersionsCompanion invoiceVersionValues(std::string id, const Invoice& replaced,
                                              const std::vector<InvoiceLine>& lines,
                                              const ActingUser& replacedBy, DateTime replacedAt) {
  return InvoiceVersionsCompanion::insert(
      {
          .id = std::move(id),
          .invoiceId = replaced.id,
          .version = replaced.version,
          .snapshot = invoiceSnapshotText(replaced, lines),
          .replacedAt = replacedAt,
      },
      {.replacedBy = replacedBy.id, .replacedByName = replacedBy.name});
}

// Looks a value up under the field name first and then under the column name, so a record keyed
// either way can be read. The result is JSON null when neither key is there or the record is not
// an object.
nlohmann::ordered_json snapshotValue(const nlohmann::ordered_json& record,
                                     std::string_view fieldName, std::string_view columnName) {
  if (!record.is_object()) return nullptr;
  for (const std::string_view key : {fieldName, columnName}) {
    const auto it = record.find(std::string(key));
    // A key that is present ends the search even if it holds null, so the column name is not tried
    // then, and the caller cannot tell a null from a missing key.
    if (it != record.end()) return *it;
  }
  return nullptr;
}

}  // namespace morvane
