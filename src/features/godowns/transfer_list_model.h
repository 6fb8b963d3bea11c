// What the stock transfers page decides, without widgets: a transfer's title and the line
// under it, whether it may be cancelled, the details read from the business database (the
// lines with their items and batches), the lines as shown and the slip as a report
// document with its file name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/item_records.h"
#include "features/reports/document/report_doc.h"

namespace morvane {

class AppDatabase;
class AppLocalizations;

// A transfer line as shown: the product's name (empty when the item is gone), the batch
// number and the serials joined by " · ", and the quantity with the item's unit.
struct ShownTransferLine {
  std::string name;
  std::string detail;
  std::string quantity;
  bool operator==(const ShownTransferLine&) const = default;
};

// The stored lines of one transfer with the items and batches they name.
struct TransferDetails {
  StockTransfer transfer;
  std::vector<StockTransferLine> lines;
  std::vector<Item> items;
  std::vector<Batche> batches;
};

class TransferListModel {
 public:
  // "TRF-A-0001 · Main Godown → Back room"; a godown not found has an empty name.
  static std::string title(const AppLocalizations& texts, const StockTransfer& transfer,
                           const std::vector<Godown>& godowns);
  // The date as day/month/year, the line count, "Cancelled" and the note, joined by " · ".
  static std::string subtitle(const AppLocalizations& texts, const TransferSummary& summary);
  static bool canChangeStock(const std::vector<std::string>& editRights, bool canWrite);
  static bool canCancel(const std::vector<std::string>& editRights, bool canWrite,
                        const StockTransfer& transfer);

  // Reads the transfer's lines in stored order and the items and batches they name.
  static TransferDetails load(AppDatabase& db, const StockTransfer& transfer);
  static std::vector<ShownTransferLine> shownLines(const TransferDetails& details);

  // "Transfer slip TRF-A-0007" with the date and both places, one numbered row per line.
  static ReportDoc slip(const AppLocalizations& texts, const TransferDetails& details,
                        const std::vector<Godown>& godowns);
  static std::string slipFileName(const StockTransfer& transfer) {
    return transfer.number + ".pdf";
  }
};

}  // namespace morvane
