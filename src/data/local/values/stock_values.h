// The value sets that the operation log writes to the stock tables: posted movements,
// their reversals and stock adjustments, the serial entries of a movement, a transfer
// with its lines and its cancelling, and a container return. Serial lists are stored
// as none when empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "data/local/tables.h"

namespace morvane {

// The place and identity of one movement.
struct StockMovementInput {
  std::string id{};
  std::string itemId{};
  std::int64_t qtyDeltaMilli = 0;
  std::string kind{};
  std::optional<std::string> sourceId{};
  std::optional<std::string> batchId{};
  std::vector<std::string> serials{};
  std::string occurredOn{};
  std::optional<std::string> godownId{};
  std::optional<std::string> firmId{};
};

// A movement posted for a document, transfer, opening or container return: the
// required columns with source, batch, serials, godown and firm present. Inserted with
// insert-or-ignore.
StockMovementsCompanion postedMovementValues(const StockMovementInput& movement);

// A stock adjustment: kind "adjustment" and no source, with the note and the user;
// `movement.kind` and `movement.sourceId` are not used. Written by insert-or-update.
StockMovementsCompanion adjustmentValues(const StockMovementInput& movement,
                                         std::optional<std::string> note,
                                         std::optional<std::string> createdBy);

// The reversal of `reversed` under `id`: the same item, kind, source, batch, serials,
// date, godown and firm with the quantity negated, and no note or user.
StockMovementsCompanion movementReversalValues(std::string id, const StockMovement& reversed);

// One serial entry per serial number of the movement, with its direction from the
// quantity's sign; none when the quantity is 0 or there is no serial list.
std::vector<SerialEntriesCompanion> serialEntryValues(const StockMovement& movement,
                                                      std::optional<std::string> invoiceId);

struct StockTransferInput {
  std::optional<std::string> firmId{};
  std::string id{};
  std::string number{};
  std::string transferDate{};
  std::optional<std::string> fromGodownId{};
  std::optional<std::string> toGodownId{};
  std::optional<std::string> note{};
  std::optional<std::string> createdBy{};
};
// The transfer row; status and cancelled_at are left to their defaults.
StockTransfersCompanion stockTransferValues(const StockTransferInput& transfer);

struct StockTransferLineInput {
  std::string id{};
  std::string itemId{};
  std::int64_t qtyMilli = 0;
  std::optional<std::string> batchId{};
  std::vector<std::string> serials{};
};
// A transfer line; `position` counts from 0 in the operation's order.
StockTransferLinesCompanion stockTransferLineValues(const StockTransferLineInput& line,
                                                    std::string transferId, std::int64_t position);

StockTransfersCompanion stockTransferCancelValues(DateTime cancelledAt);

struct ContainerReturnInput {
  std::string id{};
  std::string partyId{};
  std::string itemId{};
  std::int64_t qtyMilli = 0;
  std::string returnedOn{};
  std::optional<std::string> note{};
};
ContainerReturnsCompanion containerReturnValues(const ContainerReturnInput& containerReturn);

}  // namespace morvane
