// Every sum is exact in thousandths; a product's rows are added up in the order the
// product is first met, so the lines of a list question follow the rows.
#include "features/bill_page/bill_checks.h"

#include <algorithm>
#include <utility>

#include "core/money/int_math.h"
#include "domain/batches/batch_rules.h"
#include "domain/pricing/margin.h"
#include "domain/units/quantity.h"
#include "features/bill_page/bill_page_model.h"
#include "features/invoices/cost_margin.h"
#include "features/invoices/serial_picker_model.h"

namespace morvane {
namespace {

bool kindIn(const std::string& kind, std::initializer_list<const char*> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return kind == k; });
}

// Product id to the summed stock quantity of the rows that pass, in first-met order.
using Needs = std::vector<std::pair<std::string, std::int64_t>>;

template <class Pass>
Needs needs(const BillDraft& bill, Pass pass) {
  Needs out;
  for (const auto& row : bill.filled()) {
    if (!row->item || !row->item->item.trackStock || !pass(*row)) continue;
    const auto& id = row->item->item.id;
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& n) { return n.first == id; });
    if (it == out.end()) {
      out.emplace_back(id, row->stockQtyMilli());
    } else {
      it->second = IntMath::add(it->second, row->stockQtyMilli());
    }
  }
  return out;
}

const CheckFacts::Stock& stockOf(const CheckFacts& facts, const std::string& id) {
  static const CheckFacts::Stock none;
  auto it = facts.stock.find(id);
  return it == facts.stock.end() ? none : it->second;
}

std::string nameOf(const BillDraft& bill, const std::string& id) {
  for (const auto& row : bill.filled())
    if (row->item && row->item->item.id == id) return row->item->item.name;
  return id;
}

std::optional<CheckStep> creditLimit(const BillDraft& bill, const InvoiceResult& result,
                                     std::int64_t paidNow, const CheckFacts& facts) {
  if (bill.kind != "sale" || !bill.partyId || !facts.parties) return std::nullopt;
  const auto& parties = *facts.parties;
  auto it = std::find_if(parties.begin(), parties.end(),
                         [&](const PartyBalance& p) { return p.party.id == *bill.partyId; });
  if (it == parties.end() || !it->party.creditLimitPaise) return std::nullopt;
  const std::int64_t owedNow = IntMath::sub(result.totalPaise, paidNow);
  const std::int64_t after = IntMath::add(it->balancePaise, owedNow);
  const std::int64_t limit = *it->party.creditLimitPaise;
  if (owedNow < 1 || limit >= after) return std::nullopt;
  CheckStep step;
  step.kind = CheckStep::Kind::creditLimit;
  step.partyName = it->party.name;
  step.limitPaise = limit;
  step.overPaise = IntMath::sub(after, limit);
  step.afterPaise = after;
  return step;
}

std::optional<CheckStep> belowCost(const BillDraft& bill, const std::vector<BillLine>& lines,
                                   const InvoiceResult& result, const CheckFacts& facts) {
  if (!facts.marginsOn || !kindIn(bill.kind, {"sale", "quotation", "proforma", "sale_order"}))
    return std::nullopt;
  const auto margin = BillMargin::of(marginsFor(lines, result, facts.averageCosts, facts.mode));
  if (margin.lossLines.empty()) return std::nullopt;
  CheckStep step;
  step.kind = CheckStep::Kind::belowCost;
  for (int i : margin.lossLines) step.lines.push_back(lines.at(static_cast<std::size_t>(i)).name);
  return step;
}

std::optional<CheckStep> lowInPlace(const AppLocalizations& t, const BillDraft& bill,
                                    const CheckFacts& facts) {
  if (!facts.placeCheck || !kindIn(bill.kind, {"sale", "delivery_challan"})) return std::nullopt;
  CheckStep step;
  step.kind = CheckStep::Kind::lowInPlace;
  for (const auto& [id, needed] : needs(bill, [](const BillRow& r) { return !r.sourceLineId; })) {
    const auto& stock = stockOf(facts, id);
    if (stock.here >= needed) continue;
    step.lines.push_back(t.lowInGodown(Quantity::format(stock.here), facts.placeName,
                                       Quantity::format(stock.all), nameOf(bill, id)));
  }
  if (step.lines.empty()) return std::nullopt;
  return step;
}

std::optional<CheckStep> reserved(const AppLocalizations& t, const BillDraft& bill,
                                  const CheckFacts& facts) {
  if (!kindIn(bill.kind, {"sale", "delivery_challan"})) return std::nullopt;
  CheckStep step;
  step.kind = CheckStep::Kind::reserved;
  for (const auto& [id, needed] : needs(bill, [](const BillRow& r) { return !r.lineId; })) {
    const auto& stock = stockOf(facts, id);
    if (stock.reserved < 1) continue;
    const std::int64_t free = IntMath::sub(stock.all, stock.reserved);
    if (free >= needed) continue;
    step.lines.push_back(t.reservedWarnLine(nameOf(bill, id), Quantity::format(free),
                                            Quantity::format(stock.reserved)));
  }
  if (step.lines.empty()) return std::nullopt;
  return step;
}

CheckStep stop(std::string message) {
  CheckStep step;
  step.kind = CheckStep::Kind::stop;
  step.lines.push_back(std::move(message));
  return step;
}

// The expired-batch questions, or a stop for a supplier row without a batch.
bool batches(const AppLocalizations& t, const BillDraft& bill, const CheckFacts& facts,
             std::vector<CheckStep>& steps) {
  const bool sellsOut = kindIn(bill.kind, {"sale", "delivery_challan"});
  for (const auto& row : bill.filled()) {
    if (!row->item || !row->item->item.trackBatches) continue;
    const auto& product = row->item->item;
    if (bill.supplierSide()) {
      if (row->batchId) continue;
      steps.push_back(stop(t.chooseBatch() + ": " + product.name));
      return false;
    }
    const auto& list = stockOf(facts, product.id).batches;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const BatchStock& b) { return row->batchId == b.id; });
    if (it == list.end() || !it->expiryOn || !sellsOut) continue;
    if (*it->expiryOn >= facts.today) continue;
    CheckStep step;
    step.kind = CheckStep::Kind::expired;
    step.lines.push_back(
        t.sellExpiredBody(product.name, it->number, BatchRules::monthYear(*it->expiryOn)));
    steps.push_back(std::move(step));
  }
  return true;
}

bool serials(const AppLocalizations& t, const BillDraft& bill, const CheckFacts& facts,
             std::vector<CheckStep>& steps) {
  CheckStep step;
  step.kind = CheckStep::Kind::serials;
  const SerialFlow flow = bill.supplierSide() ? SerialFlow::into : SerialFlow::out;
  for (const auto& row : bill.filled()) {
    if (!BillPageModel::serialRow(bill, *row)) continue;
    const auto& product = row->item->item;
    if (row->serials.empty()) {
      step.lines.push_back(product.name + ": " + t.serialsAddLater());
      continue;
    }
    const std::int64_t qty = row->stockQtyMilli();
    const std::int64_t count = qty / 1000;
    if (qty % 1000 != 0 || count != static_cast<std::int64_t>(row->serials.size())) {
      steps.push_back(stop(t.serialsCountMismatch(product.name, count)));
      return false;
    }
    for (auto& line :
         serialWarnings(t, row->serials, stockOf(facts, product.id).serialsInStock, flow))
      step.lines.push_back(std::move(line));
  }
  if (!step.lines.empty()) steps.push_back(std::move(step));
  return true;
}

}  // namespace

std::set<std::string> checkedProducts(const BillDraft& bill) {
  std::set<std::string> out;
  for (const auto& row : bill.filled())
    if (row->item) out.insert(row->item->item.id);
  return out;
}

std::vector<CheckStep> checkSteps(const AppLocalizations& texts, const BillDraft& bill,
                                  const std::vector<BillLine>& lines, const InvoiceResult& result,
                                  std::int64_t paidNowPaise, const CheckFacts& facts) {
  std::vector<CheckStep> steps;
  for (auto step :
       {creditLimit(bill, result, paidNowPaise, facts), belowCost(bill, lines, result, facts),
        lowInPlace(texts, bill, facts), reserved(texts, bill, facts)}) {
    if (step) steps.push_back(std::move(*step));
  }
  if (batches(texts, bill, facts, steps)) serials(texts, bill, facts, steps);
  return steps;
}

}  // namespace morvane
