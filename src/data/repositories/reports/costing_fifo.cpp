// The FIFO book of the reports: every stock movement up to a date, priced by its own
// purchase line, the purchase line it returns or the item's opening cost (its typed
// purchase price where it has no opening cost), replayed by the
// domain's FifoBook. The movements are streamed from one pass over them straight into the
// book's loader, so a large business's movements are never held as rows; only those priced
// by a line wait, a few of them, until their lines are read by id. Books are cached
// per date and item id for the life of the report object, so one report asking for the
// same date many times loads it once.
#include <algorithm>
#include <cstdlib>
#include <future>
#include <variant>

#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/costing/text_ids.h"

namespace morvane {
namespace {

// One movement row as the statement of loadFifoBook gives it; texts are borrowed from the
// row for as long as it is read.
struct MovementRow {
  std::string_view id;
  std::string_view itemId;
  std::optional<std::string_view> firmId;
  std::int64_t q = 0;
  std::string_view kind;
  std::optional<std::string_view> sourceId;
  std::optional<std::string_view> batchId;
  std::string_view occurredOn;
  std::optional<std::string_view> src;
  std::optional<std::int64_t> amt, pamt, lq, plq, oc;
  std::int64_t bs = 1000;
  // The purchase price typed on the item, per whole unit of stock: what opening stock
  // without a cost of its own is worth.
  std::optional<std::int64_t> typed;
};

// amount x quantity / line quantity; none when a column is missing or the line has none.
std::optional<std::int64_t> lineShare(std::optional<std::int64_t> amount,
                                      std::optional<std::int64_t> lineQty, std::int64_t qtyMilli) {
  if (!amount || !lineQty || *lineQty == 0) return std::nullopt;
  return costing::share(*amount, qtyMilli, *lineQty);
}

// The cost move of a movement; none for a change of 0. `keyText` holds the item key when
// the movement belongs to a firm of its own; `firstFirmId()` gives the first firm's id, asked
// only for a movement that carries a firm.
template <class FirstFirmId>
std::optional<FifoBook::MoveView> moveOf(const MovementRow& row, const FirstFirmId& firstFirmId,
                                         std::string& keyText) {
  if (row.q == 0) return std::nullopt;
  FifoBook::MoveView move;
  move.id = row.id;
  move.itemKey = row.itemId;
  if (row.firmId && *row.firmId != firstFirmId()) {
    keyText.assign(row.itemId).append("|").append(*row.firmId);
    move.itemKey = keyText;
  }
  move.date = row.occurredOn;
  move.qtyMilli = std::llabs(row.q);
  move.lineId = row.sourceId.value_or(row.id);
  move.batchId = row.batchId;

  const std::string_view kind = row.kind;
  const bool in = row.q > 0;
  auto lotIn = [&](std::string_view lotKind, std::optional<std::int64_t> cost) {
    move.step = CostStep::lotIn;
    move.lotKind = lotKind;
    move.costPaise = cost;
  };
  if (kind == "purchase" || kind == "purchase_cancel") {
    if (in) {
      lotIn("purchase", lineShare(row.amt, row.lq, move.qtyMilli));
    } else {
      move.step = CostStep::lotUndo;
    }
  } else if (kind == "opening") {
    if (in) {
      std::optional<std::int64_t> cost;
      if (row.oc) {
        cost = IntMath::checked((IntMath::product(move.qtyMilli, *row.oc) + row.bs / 2) / row.bs);
      } else if (row.typed) {
        // Opening stock typed without its cost is worth the product's purchase price: else
        // the whole product, bought units and all, would have no value while it lasts.
        cost = costing::share(*row.typed, move.qtyMilli, 1000);
      }
      lotIn("opening", cost);
    } else {
      move.step = CostStep::lotUndo;
    }
  } else if (kind == "debit_note" || kind == "debit_note_cancel") {
    if (in) {
      lotIn("purchase", lineShare(row.pamt, row.plq, move.qtyMilli));
    } else {
      move.step = CostStep::lotUndo;
      move.returnOf = row.src;
    }
  } else if (kind == "credit_note") {
    move.step = in ? CostStep::outUndo : CostStep::out;
    if (in) move.returnOf = row.src;
  } else if (kind == "invoice" || kind == "invoice_cancel" || kind == "challan" ||
             kind == "challan_cancel" || kind == "credit_note_cancel") {
    move.step = in ? CostStep::outUndo : CostStep::out;
  } else if (in) {
    lotIn(kind == "adjustment" ? "adjustment" : "return", std::nullopt);
  } else {
    move.step = CostStep::out;
  }
  return move;
}

// Whether the cost of a movement of the kind reads its own line or that line's source line.
bool linePriced(std::string_view kind) {
  return kind == "purchase" || kind == "purchase_cancel" || kind == "debit_note" ||
         kind == "debit_note_cancel" || kind == "credit_note";
}

// Whether a movement is one between godowns: its kind begins "transfer", ASCII letters in
// either case, as SQL's LIKE 'transfer%' tells it.
bool isTransfer(std::string_view kind) {
  constexpr std::string_view prefix = "transfer";
  if (kind.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = kind[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
  }
  return true;
}

// An item's opening unit cost, base size and typed purchase price per unit.
struct ItemFacts {
  std::optional<std::int64_t> oc;
  std::int64_t bs = 1000;
  std::optional<std::int64_t> typed;
};

// A movement's own line: its source line, amount and base quantity, and those of the
// source line.
struct LineFacts {
  std::optional<std::string> src;
  std::optional<std::int64_t> amt, pamt, lq, plq;
};

// A movement priced by its line, held from the scan until its line is read: its texts kept
// in the scan's store, its item and line by their places in the scan's tables.
struct PricedRow {
  std::string_view id, kind, occurredOn;
  std::optional<std::string_view> firmId, batchId;
  std::int64_t q = 0;
  std::uint32_t item = 0;  // among the items' ids and facts
  std::uint32_t line = 0;  // among the lines the priced movements name

  static PricedRow of(const MovementRow& row, std::uint32_t item, std::uint32_t line,
                      TextStore& texts) {
    const auto keep = [&texts](const std::optional<std::string_view>& v) {
      return v ? std::optional<std::string_view>(texts.keep(*v)) : std::nullopt;
    };
    return {texts.keep(row.id),
            texts.keep(row.kind),
            texts.keep(row.occurredOn),
            keep(row.firmId),
            keep(row.batchId),
            row.q,
            item,
            line};
  }
  // The movement row again, its texts borrowed from the store and the tables.
  MovementRow view(const TextIds& itemIds, const std::vector<ItemFacts>& items,
                   const TextIds& lineIds) const {
    MovementRow row;
    row.id = id;
    row.itemId = itemIds.text(item);
    row.firmId = firmId;
    row.q = q;
    row.kind = kind;
    row.sourceId = lineIds.text(line);
    row.batchId = batchId;
    row.occurredOn = occurredOn;
    row.oc = items[item].oc;
    row.bs = items[item].bs;
    return row;
  }
};

// How many lines one read of the priced movements' lines asks for.
constexpr std::uint32_t kLinesPerRead = 500;

// A text column of a held row as a view into it; none for null or a missing column.
std::optional<std::string_view> viewOf(const ResultRow& row, std::string_view column) {
  const auto it = row.find(column);
  if (it == row.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&it->second)) return std::string_view(*text);
  return std::nullopt;
}

std::optional<std::string> owned(const std::optional<std::string_view>& text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::int64_t ReportQueries::DatedBook::stockOf(std::string_view itemId) const {
  const std::uint32_t item = itemIds.find(itemId);
  return item == TextIds::kNone ? 0 : movedMilli[item];
}

std::shared_ptr<const FifoBook> ReportQueries::fifoBook(
    const std::string& date, const std::optional<std::string>& itemId) const {
  std::shared_ptr<const DatedBook> dated = datedBook(date, itemId);
  const FifoBook* book = &dated->book;
  return {std::move(dated), book};
}

std::shared_ptr<const ReportQueries::DatedBook> ReportQueries::datedBook(
    const std::string& date, const std::optional<std::string>& itemId) const {
  const std::string key = date + "/" + itemId.value_or(std::string());
  std::promise<std::shared_ptr<const DatedBook>> promise;
  BookFuture future;
  bool loads = false;
  {
    std::lock_guard lock(cacheMutex_);
    const auto found = bookCache_.find(key);
    if (found != bookCache_.end()) {
      future = found->second;
    } else {
      future = promise.get_future().share();
      bookCache_.emplace(key, future);
      loads = true;
    }
  }
  if (loads) {
    // Loaded outside the lock: other keys stay available, and callers of this key wait
    // on the shared future. A failure stays cached like a book.
    try {
      promise.set_value(std::make_shared<const DatedBook>(loadDatedBook(date)));
    } catch (...) {
      promise.set_exception(std::current_exception());
    }
  }
  return future.get();
}

FifoBook ReportQueries::loadFifoBook(const std::string& date) const {
  return std::move(loadDatedBook(date).book);
}

ReportQueries::DatedBook ReportQueries::loadDatedBook(const std::string& date) const {
  return loadBook(date, std::nullopt);
}

ReportQueries::DatedBook ReportQueries::loadItemsBook(
    const std::string& date, const std::vector<std::string>& itemIds) const {
  return loadBook(date, itemIds);
}

ReportQueries::DatedBook ReportQueries::loadBook(
    const std::string& date, const std::optional<std::vector<std::string>>& onlyItems) const {
  SqlArgs itemArgs;
  const std::string itemList = onlyItems ? costing::boundList(*onlyItems, itemArgs) : "";
  const costing::BusinessFacts facts = costing::businessFacts(*db_);
  const auto firstFirmId = [&facts]() -> const std::string& { return facts.firstFirmId(); };
  const std::string amount = costing::lineAmount(facts.gstMode, "l");
  const std::string sourceAmount = costing::lineAmount(facts.gstMode, "pl");

  // What prices a movement but is not the movement itself, read apart from the movements so
  // that the long scan joins nothing: every item's opening cost and base size (a movement
  // of an item that is not there is not costed), and after the scan the own and source
  // line figures of the movements of the only kinds that use them.
  // The same statement gives the typed unit prices the fallback costs use (typedCost), so
  // that a book's reader needs no statement of its own for them.
  TextIds itemIds;
  std::vector<ItemFacts> items;
  std::vector<std::optional<std::int64_t>> typedUnit;
  eachRow(
      "SELECT it.id, it.opening_unit_cost_paise AS oc, coalesce(it.base_size_milli, 1000) "
      "AS bs, it.purchase_price_paise AS price, " +
          typedUnitSql(facts.gstMode) +
          " AS typed FROM items it LEFT JOIN tax_rates tr ON tr.id = it.tax_rate_id" +
          (onlyItems ? " WHERE it.id IN (" + itemList + ")" : std::string()),
      itemArgs, [&](const RowCursor& r) {
        if (itemIds.intern(r.text(0)) != items.size()) return;
        const std::optional<std::int64_t> price = r.optInteger(3);
        const std::optional<std::int64_t> typed = r.optInteger(4);
        // Opening stock is worth a price that is not negative; the fallback takes any typed
        // price, a unit that cannot be worked out as 0.
        items.push_back(
            ItemFacts{r.optInteger(1), r.integer(2), price && *price >= 0 ? typed : std::nullopt});
        typedUnit.push_back(price ? std::optional<std::int64_t>(typed.value_or(0)) : std::nullopt);
      });

  FifoBook::Loader loader;
  std::vector<std::int64_t> movedMilli(items.size(), 0);
  std::vector<std::int64_t> openingPaise(items.size(), 0), openingMilli(items.size(), 0);
  std::string keyText;
  std::vector<PricedRow> priced;
  TextStore pricedTexts;
  TextIds lineIds;  // the lines the priced movements name
  // Every movement counts for the stock; movements between godowns are not costed.
  SqlArgs movementArgs{date};
  movementArgs.insert(movementArgs.end(), itemArgs.begin(), itemArgs.end());
  eachRow(
      "SELECT m.id, m.item_id, m.firm_id, m.qty_delta_milli AS q, m.kind, m.source_id, "
      "m.batch_id, m.occurred_on FROM stock_movements m WHERE m.occurred_on <= ?" +
          (onlyItems ? " AND m.item_id IN (" + itemList + ")" : std::string()),
      movementArgs, [&](const RowCursor& r) {
        const auto itemId = r.optText(1);
        const std::uint32_t item = itemId ? itemIds.find(*itemId) : TextIds::kNone;
        if (item == TextIds::kNone) return;
        MovementRow row;
        row.q = r.integer(3);
        if (!r.isNull(3)) movedMilli[item] = IntMath::add(movedMilli[item], row.q);
        const auto kind = r.optText(4);
        if (kind == "opening" && row.q > 0 && items[item].oc) {
          // Rounded per movement, half up, as the average cost's own statement does.
          const std::int64_t bs = items[item].bs;
          openingPaise[item] =
              IntMath::add(openingPaise[item],
                           IntMath::add(IntMath::product(row.q, *items[item].oc), bs / 2) / bs);
          openingMilli[item] = IntMath::add(openingMilli[item], row.q);
        }
        if (!kind || isTransfer(*kind)) return;
        row.id = r.text(0);
        row.itemId = *itemId;
        row.firmId = r.optText(2);
        row.kind = *kind;
        row.sourceId = r.optText(5);
        row.batchId = r.optText(6);
        row.occurredOn = r.text(7);
        row.oc = items[item].oc;
        row.bs = items[item].bs;
        row.typed = items[item].typed;
        if (row.q != 0 && row.sourceId && linePriced(row.kind)) {
          // Costed once its line is read; the book orders moves by themselves, not by arrival.
          priced.push_back(PricedRow::of(row, item, lineIds.intern(*row.sourceId), pricedTexts));
          return;
        }
        if (const auto move = moveOf(row, firstFirmId, keyText)) loader.add(*move);
      });

  // The named lines by id, a bounded number at a time: far fewer rows than a second pass
  // over the movements would read.
  std::vector<LineFacts> lines(lineIds.size());
  for (std::uint32_t first = 0; first < lineIds.size(); first += kLinesPerRead) {
    const std::uint32_t end =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(lineIds.size()), first + kLinesPerRead);
    SqlArgs ids;
    std::string marks;
    for (std::uint32_t k = first; k < end; ++k) {
      ids.emplace_back(std::string(lineIds.text(k)));
      marks += k == first ? "?" : ", ?";
    }
    eachRow("SELECT l.id, l.source_line_id AS src, " + amount + " AS amt, " + sourceAmount +
                " AS pamt, ((l.qty_milli * l.unit_size_milli + 500) / 1000) AS lq, "
                "((pl.qty_milli * pl.unit_size_milli + 500) / 1000) AS plq FROM invoice_lines l "
                "LEFT JOIN invoice_lines pl ON pl.id = l.source_line_id WHERE l.id IN (" +
                marks + ")",
            ids, [&](const RowCursor& r) {
              const std::uint32_t line = lineIds.find(r.text(0));
              if (line == TextIds::kNone) return;
              lines[line] = LineFacts{owned(r.optText(1)), r.optInteger(2), r.optInteger(3),
                                      r.optInteger(4), r.optInteger(5)};
            });
  }
  for (const PricedRow& p : priced) {
    MovementRow row = p.view(itemIds, items, lineIds);
    const LineFacts& f = lines[p.line];
    if (f.src) row.src = *f.src;
    row.amt = f.amt;
    row.pamt = f.pamt;
    row.lq = f.lq;
    row.plq = f.plq;
    if (const auto move = moveOf(row, firstFirmId, keyText)) loader.add(*move);
  }
  // The waiting movements and their lines are in the loader now: freed before its replay,
  // the book's largest moment.
  std::vector<PricedRow>().swap(priced);
  pricedTexts = TextStore();
  std::vector<LineFacts>().swap(lines);
  lineIds = TextIds();
  return DatedBook{
      std::move(loader).run(), std::move(itemIds), std::move(movedMilli), std::move(openingPaise),
      std::move(openingMilli), onlyItems,          std::move(typedUnit),  facts.gstMode};
}

std::optional<CostMove> ReportQueries::costMove(const ResultRow& row,
                                                const std::string& firstFirmId) {
  const std::string empty;
  const MovementRow movement{viewOf(row, "id").value_or(empty),
                             viewOf(row, "item_id").value_or(empty),
                             viewOf(row, "firm_id"),
                             sql::intOf(row, "q"),
                             viewOf(row, "kind").value_or(empty),
                             viewOf(row, "source_id"),
                             viewOf(row, "batch_id"),
                             viewOf(row, "occurred_on").value_or(empty),
                             viewOf(row, "src"),
                             sql::optIntOf(row, "amt"),
                             sql::optIntOf(row, "pamt"),
                             sql::optIntOf(row, "lq"),
                             sql::optIntOf(row, "plq"),
                             sql::optIntOf(row, "oc"),
                             sql::intOf(row, "bs"),
                             sql::optIntOf(row, "typed")};
  std::string keyText;
  const auto move = moveOf(
      movement, [&firstFirmId]() -> const std::string& { return firstFirmId; }, keyText);
  if (!move) return std::nullopt;
  return CostMove{
      std::string(move->id), std::string(move->itemKey), std::string(move->date), move->step,
      move->qtyMilli,        std::string(move->lineId),  owned(move->returnOf),   move->costPaise,
      owned(move->batchId),  std::string(move->lotKind)};
}

std::optional<std::int64_t> ReportQueries::stockLotsUnitCost(const FifoBook& book,
                                                             const std::string& itemId) {
  return costing::heldUnitCost(book.figuresOf(itemId));
}

std::map<std::string, std::int64_t> ReportQueries::stockUnitCost(const std::string& date) const {
  const auto book = fifoBook(date);
  std::map<std::string, std::int64_t> out;
  for (const std::string& item : book->items()) {
    if (const auto unit = costing::heldUnitCost(book->figuresOf(item))) out.emplace(item, *unit);
  }
  return out;
}

}  // namespace morvane
