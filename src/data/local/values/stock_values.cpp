// The stock tables' value sets.
#include "data/local/values/stock_values.h"

#include <utility>

#include "data/local/values/string_lists.h"

namespace morvane {

// The quantity is signed: serialEntryValues reads above 0 as direction 1 and below 0 as -1, so
// callers must pass the sign with the amount. Note and user are left out here; only
// adjustmentValues sets them.
StockMovementsCompanion postedMovementValues(const StockMovementInput& m) {
  return StockMovementsCompanion::insert({.id = m.id,
                                          .itemId = m.itemId,
                                          .qtyDeltaMilli = m.qtyDeltaMilli,
                                          .kind = m.kind,
                                          .occurredOn = m.occurredOn},
                                         {.sourceId = m.sourceId,
                                          .batchId = m.batchId,
                                          .serials = serialsJson(m.serials),
                                          .godownId = m.godownId,
                                          .firmId = m.firmId});
}

// The source is set to none instead of being left out, so that writing over an existing row also
// clears a source it held. The kind is fixed for the same call, whatever the input says.
StockMovementsCompanion adjustmentValues(const StockMovementInput& m,
                                         std::optional<std::string> note,
                                         std::optional<std::string> createdBy) {
  return StockMovementsCompanion::insert({.id = m.id,
                                          .itemId = m.itemId,
                                          .qtyDeltaMilli = m.qtyDeltaMilli,
                                          .kind = "adjustment",
                                          .occurredOn = m.occurredOn},
                                         {.sourceId = std::nullopt,
                                          .batchId = m.batchId,
                                          .serials = serialsJson(m.serials),
                                          .note = std::move(note),
                                          .createdBy = std::move(createdBy),
                                          .godownId = m.godownId,
                                          .firmId = m.firmId});
}

// Original and reversal add up to 0: +3000 is answered by -3000 on the same date. The original row
// stays, so `id` must be a new one. The serials are already stored text and are copied as they
// are, without another pass through serialsJson. Serial entries built from the reversal get the
// opposite direction.
StockMovementsCompanion movementReversalValues(std::string id, const StockMovement& r) {
  return StockMovementsCompanion::insert({.id = std::move(id),
                                          .itemId = r.itemId,
                                          .qtyDeltaMilli = -r.qtyDeltaMilli,
                                          .kind = r.kind,
                                          .occurredOn = r.occurredOn},
                                         {.sourceId = r.sourceId,
                                          .batchId = r.batchId,
                                          .serials = r.serials,
                                          .godownId = r.godownId,
                                          .firmId = r.firmId});
}

// Works from a stored movement row, so the serial list is parsed back from its text; an entry in
// it that is not text makes serialsFrom throw, and no entries are returned.
std::vector<SerialEntriesCompanion> serialEntryValues(const StockMovement& movement,
                                                      std::optional<std::string> invoiceId) {
  std::vector<SerialEntriesCompanion> out;
  // A quantity of 0 has no sign to take a direction from. The list is not even parsed in this
  // case.
  if (movement.qtyDeltaMilli == 0) return out;
  for (const std::string& serial : serialsFrom(movement.serials)) {
    // The id is built from movement and serial, so the same movement gives the same ids each time.
    // Movement "m1" with quantity -2000 and serials A and B gives "m1:A" and "m1:B", both with
    // direction -1. A serial listed twice would give the same id twice, so the list must hold
    // distinct numbers.
    out.push_back(SerialEntriesCompanion::insert({.id = movement.id + ":" + serial,
                                                  .itemId = movement.itemId,
                                                  .serial = serial,
                                                  .direction = movement.qtyDeltaMilli > 0 ? 1 : -1,
                                                  .occurredOn = movement.occurredOn,
                                                  .kind = movement.kind},
                                                 {.invoiceId = invoiceId}));
  }
  return out;
}

// Builds only the head of a transfer; the lines point back to it through `transferId`. Either
// godown may be none and is passed on that way.
StockTransfersCompanion stockTransferValues(const StockTransferInput& t) {
  return StockTransfersCompanion::insert(
      {.id = t.id, .number = t.number, .transferDate = t.transferDate},
      {.firmId = t.firmId,
       .fromGodownId = t.fromGodownId,
       .toGodownId = t.toGodownId,
       .note = t.note,
       .createdBy = t.createdBy});
}

// The line input knows neither its transfer nor its place, so the caller hands over both and must
// count the positions itself.
StockTransferLinesCompanion stockTransferLineValues(const StockTransferLineInput& line,
                                                    std::string transferId, std::int64_t position) {
  return StockTransferLinesCompanion::insert(
      {.id = line.id,
       .transferId = std::move(transferId),
       .itemId = line.itemId,
       .position = position,
       .qtyMilli = line.qtyMilli},
      {.batchId = line.batchId, .serials = serialsJson(line.serials)});
}

// Marks the head only. Lines and stock movements are not touched by this value set.
StockTransfersCompanion stockTransferCancelValues(DateTime cancelledAt) {
  return {.status = std::string("cancelled"), .cancelledAt = std::optional<DateTime>(cancelledAt)};
}

// The quantity is stored with the sign it came with. This row does not change stock by itself;
// that takes a movement of its own.
ContainerReturnsCompanion containerReturnValues(const ContainerReturnInput& r) {
  return ContainerReturnsCompanion::insert({.id = r.id,
                                            .partyId = r.partyId,
                                            .itemId = r.itemId,
                                            .qtyMilli = r.qtyMilli,
                                            .returnedOn = r.returnedOn},
                                           {.note = r.note});
}

}  // namespace morvane
