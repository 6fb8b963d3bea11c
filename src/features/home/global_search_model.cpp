/*
 * Holds the state behind the search rows and decides what they contain and where they lead. A new
 * text raises the ticket and empties the bill rows; the bill answer is then let in only with that
 * ticket, while the other lists are handed in again whenever they change. The sight filters bills
 * both on arrival and when it changes, but serial moves only on arrival, so it must be set before
 * they are.
 */
#include "features/home/global_search_model.h"

#include <map>
#include <utility>

#include "domain/service/warranty.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

// Returns a view into the caller's text, so the result must be copied before that text goes;
// setQuery() does so at once. Only the four listed characters count as blank.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

void keepSeen(std::vector<BillSummary>& bills, const BillSight& sight) {
  std::erase_if(bills, [&](const BillSummary& b) {
    return !sight.sees({b.invoice.type, b.invoice.firmId, b.invoice.createdBy});
  });
}

}  // namespace

std::vector<SerialGroup> serialGroups(const std::vector<SerialMove>& moves) {
  std::vector<SerialGroup> groups;
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  for (const auto& move : moves) {
    const auto key = std::make_pair(move.itemId, move.serial);
    // The map holds positions in groups. For moves of (A, 1), (B, 1), (A, 1) the first two are
    // added at 0 and 1, and the third finds 0 again, so A ends with two moves and B with one. The
    // size is read before the push, which makes it the new group's position.
    const auto [it, added] = index.emplace(key, groups.size());
    if (added) groups.push_back({move.itemId, move.serial, {}});
    groups[it->second].moves.push_back(move);
  }
  return groups;
}

std::string serialRoute(const std::vector<SerialMove>& moves) {
  if (moves.empty()) return {};
  // The last move is the fallback when none names a numbered bill. For an opening, a sale on bill
  // 7 and an adjustment, the backward search passes the adjustment and gives /bill/7; without the
  // sale it gives the product's page.
  const SerialMove* chosen = &moves.back();
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    if (it->invoiceId && it->number) {
      chosen = &*it;
      break;
    }
  }
  if (chosen->invoiceId && chosen->number) return "/bill/" + *chosen->invoiceId;
  return "/item/" + chosen->itemId;
}

std::string serialMoveText(const AppLocalizations& texts, const SerialMove& move,
                           std::string_view today) {
  std::vector<std::string> parts;
  if (move.kind == "opening") {
    parts.push_back(texts.openingStockRow());
  } else if (move.kind == "adjustment") {
    parts.push_back(texts.stockAdjusted());
  } else {
    parts.push_back(move.direction < 1 ? texts.serialOut() : texts.serialIn());
  }
  if (move.number) parts.push_back(*move.number);
  if (move.party) parts.push_back(*move.party);
  parts.push_back(move.occurredOn);
  if (move.direction < 0 && move.docType == std::optional<std::string>("sale") &&
      move.warrantyMonths) {
    const std::string end = Warranty::until(move.occurredOn, *move.warrantyMonths);
    const std::string shown = Warranty::show(end);
    // Both dates are compared as text, which matches the calendar only in year-month-day form. A
    // warranty that ends today is still shown as running, because only an earlier end counts as
    // over.
    parts.push_back(end < today ? texts.warrantyOver(shown) : texts.warrantyTill(shown));
  }
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += " · ";
    out += part;
  }
  return out;
}

std::optional<std::uint64_t> GlobalSearchModel::setQuery(std::string_view text) {
  query_ = std::string(trimmed(text));
  // Raised for an empty text too, so that a read still under way cannot bring bills back into a
  // cleared search.
  ++ticket_;
  bills_.clear();
  if (query_.empty()) {
    parties_.clear();
    items_.clear();
    serials_.clear();
    return std::nullopt;
  }
  return ticket_;
}

bool GlobalSearchModel::billsAnswered(std::uint64_t ticket, std::vector<BillSummary> bills) {
  // After "a" got ticket 1 and "ab" ticket 2, an answer with ticket 1 is refused, however late or
  // early it comes.
  if (ticket != ticket_) return false;
  // The read already kept to the sight; a sight that changed since is applied here.
  keepSeen(bills, sight_);
  bills_ = std::move(bills);
  return true;
}

void GlobalSearchModel::setSight(BillSight sight, bool balances, bool salePrices) {
  sight_ = std::move(sight);
  balances_ = balances;
  salePrices_ = salePrices;
  keepSeen(bills_, sight_);
}

void GlobalSearchModel::setParties(std::vector<PartyBalance> parties) {
  // A list that arrives after the field was cleared is discarded, so no rows appear without a
  // query.
  if (query_.empty()) parties.clear();
  if (parties.size() > kPartyRows) parties.resize(kPartyRows);
  parties_ = std::move(parties);
}

void GlobalSearchModel::setItems(std::vector<ItemStock> items) {
  if (query_.empty()) items.clear();
  if (items.size() > kItemRows) items.resize(kItemRows);
  items_ = std::move(items);
}

// Filters the moves before grouping, so a serial whose moves are all hidden forms no group. Moves
// without a document, which have no kind to check, are kept.
void GlobalSearchModel::setSerials(const std::vector<SerialMove>& moves) {
  std::vector<SerialMove> seen;
  for (const auto& move : moves)
    if (!move.docType || sight_.seesKind(*move.docType)) seen.push_back(move);
  serials_ = query_.empty() ? std::vector<SerialGroup>() : serialGroups(seen);
}

bool GlobalSearchModel::empty() const {
  return bills_.empty() && parties_.empty() && items_.empty() && serials_.empty();
}

std::string GlobalSearchModel::billRoute(const BillSummary& bill) {
  return "/bill/" + bill.invoice.id;
}
std::string GlobalSearchModel::partyRoute(const PartyBalance& party) {
  return "/party/" + party.party.id;
}
std::string GlobalSearchModel::itemRoute(const ItemStock& item) { return "/item/" + item.item.id; }

// Products are passed over when they may not be opened, and Enter goes on to the serials.
std::optional<std::string> GlobalSearchModel::enterTarget() const {
  if (!bills_.empty()) return billRoute(bills_.front());
  if (!parties_.empty()) return partyRoute(parties_.front());
  if (mayOpenProducts_ && !items_.empty()) return itemRoute(items_.front());
  if (!serials_.empty()) return serialRoute(serials_.front().moves);
  return std::nullopt;
}

}  // namespace morvane
