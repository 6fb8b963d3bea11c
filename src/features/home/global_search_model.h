// The rules of the global search: the query as typed (trimmed), which bill read its bill
// rows belong to (only the one started for the latest query; a later answer of an older
// read is dropped), the four sections with their limits, serial moves grouped by item
// and serial, which rows open and where, and what Enter opens. Pure: the dialog
// (global_search.h) reads the lists and hands them in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/repositories/queries/queries.h"

namespace morvane {

class AppLocalizations;

// The moves of one serial number of one product, in the order they arrived.
struct SerialGroup {
  std::string itemId;
  std::string serial;
  std::vector<SerialMove> moves;
};

// Groups by (item, serial): groups in the order of their first move.
std::vector<SerialGroup> serialGroups(const std::vector<SerialMove>& moves);

// The page a serial leads to: the bill of its last move that names a document with a
// number, else the product's page.
std::string serialRoute(const std::vector<SerialMove>& moves);

// One line about one move: its kind, the document number, the party, the date and, for a
// sale out with a warranty, whether the warranty still runs on today (year-month-day).
std::string serialMoveText(const AppLocalizations& texts, const SerialMove& move,
                           std::string_view today);

class GlobalSearchModel {
 public:
  static constexpr std::size_t kPartyRows = 5;
  static constexpr std::size_t kItemRows = 5;

  // Stores the trimmed text. Returns the ticket of the bill read to start for it, or
  // none when the query is empty (the bill rows are then empty at once).
  std::optional<std::uint64_t> setQuery(std::string_view text);
  const std::string& query() const { return query_; }

  // The answer of a bill read; false (and nothing kept) when a newer query has started.
  bool billsAnswered(std::uint64_t ticket, std::vector<BillSummary> bills);

  // The live lists for the current query, as they stand (empty while loading).
  void setParties(std::vector<PartyBalance> parties);
  void setItems(std::vector<ItemStock> items);
  void setSerials(const std::vector<SerialMove>& moves);
  // What the person may see: the documents of the bill and serial rows (bills they may not
  // see are left out, serial moves on such bills too), party balances and sale prices.
  void setSight(BillSight sight, bool balances, bool salePrices);
  bool showsBalances() const { return balances_; }
  bool showsSalePrices() const { return salePrices_; }
  // The computer may write and the person may see items or stock.
  void setMayOpenProducts(bool may) { mayOpenProducts_ = may; }
  bool mayOpenProducts() const { return mayOpenProducts_; }

  const std::vector<BillSummary>& bills() const { return bills_; }
  const std::vector<PartyBalance>& parties() const { return parties_; }
  const std::vector<ItemStock>& items() const { return items_; }
  const std::vector<SerialGroup>& serials() const { return serials_; }

  bool empty() const;

  static std::string billRoute(const BillSummary& bill);
  static std::string partyRoute(const PartyBalance& party);
  static std::string itemRoute(const ItemStock& item);

  // What Enter opens: the first openable row, in section order; none when there is none.
  std::optional<std::string> enterTarget() const;

 private:
  std::string query_;
  std::uint64_t ticket_ = 0;
  std::vector<BillSummary> bills_;
  std::vector<PartyBalance> parties_;
  std::vector<ItemStock> items_;
  std::vector<SerialGroup> serials_;
  bool mayOpenProducts_ = false;
  BillSight sight_;
  bool balances_ = true;
  bool salePrices_ = true;
};

}  // namespace morvane
