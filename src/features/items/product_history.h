// The movement history of one product as the product page shows and exports it: the
// search over numbers and party names, the grouping of a bill's lines into one history
// line, the type, status and quantity labels, the texts of each line, and the history
// CSV, written with the English table whatever the screen's language. Plain functions
// over ProductMove values; no state.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/item_records.h"
#include "features/reports/document/report_doc.h"

namespace morvane {

class AppLocalizations;

// One line of the history list: a group of moves told by its first move.
struct HistoryLine {
  std::string key;  // "move-" and the group's index
  std::string title;
  std::string subtitle;  // lines separated by "\n"
  std::string trailing;
  bool out = false;  // the first move takes goods out
  bool cancelled = false;
  std::optional<std::string> documentId;  // set when tapping opens the bill
  bool operator==(const HistoryLine&) const = default;
};

class ProductHistory {
 public:
  ProductHistory() = delete;

  // Groups in the order of their first move: the lines of one document join one group,
  // every other move is a group of its own.
  static std::vector<std::vector<ProductMove>> grouped(const std::vector<ProductMove>& moves);
  // The moves whose number (without "-") or party name holds the search, ignoring case;
  // every move for a blank search.
  static std::vector<ProductMove> shown(const std::vector<ProductMove>& moves,
                                        const std::string& search);

  static std::string typeLabel(const AppLocalizations& texts, const ProductMove& move);
  static std::string statusLabel(const AppLocalizations& texts, const ProductMove& move);
  // "2 box (24 pcs)": the unsigned quantity in the move's unit, the stock quantity after
  // it when the move's unit is not the stock unit.
  static std::string qtyLabel(const ProductMove& move, const std::string& unit);

  // The history lines of the groups; item gives the stock unit and the unit levels.
  static std::vector<HistoryLine> lines(const AppLocalizations& texts, const Item& item,
                                        const std::vector<std::vector<ProductMove>>& groups);

  // The CSV of every move, in English, titled with the product's name and dated today.
  static ReportDoc csvDoc(const Item& item, const std::vector<ProductMove>& moves,
                          const std::string& today);
  static QByteArray csv(const Item& item, const std::vector<ProductMove>& moves,
                        const std::string& today);
  // "product-" and the name with each run of other characters than A-Z, a-z and 0-9 made
  // one "-", in lower case, and ".csv".
  static std::string csvFileName(const std::string& productName);

  // The moves of exactly this serial number, in the given order.
  static std::vector<SerialMove> serialMovesOf(const std::vector<SerialMove>& moves,
                                               const std::string& serial);
  // The kind of a reservation's document: "Price quote", "Sale order", "Advance bill" or
  // "Delivery slip".
  static std::string reservationKind(const AppLocalizations& texts, const std::string& type);
};

}  // namespace morvane
