// Payload builders for the operations the reliability tests make: balanced bills of a
// few lines, payments against them and stock moves. Shared by the convergence test,
// the crash-safety writer process and the apply benchmark's callers; header only, so
// every program that includes it builds it alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/store/sync_op.h"

namespace morvane::reliability {

struct BillLineSpec {
  std::string id;
  std::string itemId;
  std::int64_t qtyMilli = 1000;
  std::int64_t unitPricePaise = 5000;
};

// A sale bill at 18 % GST split evenly; every figure is exact, so its journal balances.
inline Payload billPayload(const std::vector<BillLineSpec>& lines, const std::string& seriesId,
                           std::int64_t number, const std::string& partyId, const std::string& date,
                           const std::string& finalizedAt) {
  Payload out = {{"type", "sale"},      {"series_id", seriesId},
                 {"number", number},    {"finalized_at", finalizedAt},
                 {"party_id", partyId}, {"invoice_date", date}};
  std::int64_t subtotal = 0;
  std::int64_t half = 0;
  Payload items = Payload::array();
  for (const BillLineSpec& l : lines) {
    // Whole paise: quantities are whole units and prices even, so 9 % of it is exact.
    const std::int64_t taxable = l.qtyMilli / 1000 * l.unitPricePaise;
    const std::int64_t tax = taxable * 9 / 100;
    subtotal += taxable;
    half += tax;
    items.push_back({{"id", l.id},
                     {"item_id", l.itemId},
                     {"name", "Line " + l.id},
                     {"unit", "pcs"},
                     {"qty_milli", l.qtyMilli},
                     {"unit_price_paise", l.unitPricePaise},
                     {"discount_paise", 0},
                     {"price_includes_tax", false},
                     {"tax_rate_bp", 1800},
                     {"taxable_paise", taxable},
                     {"cgst_paise", tax},
                     {"sgst_paise", tax},
                     {"igst_paise", 0},
                     {"total_paise", taxable + 2 * tax}});
  }
  out["subtotal_paise"] = subtotal;
  out["cgst_paise"] = half;
  out["sgst_paise"] = half;
  out["igst_paise"] = 0;
  out["round_off_paise"] = 0;
  out["total_paise"] = subtotal + 2 * half;
  out["made_by_name"] = "Asha";
  out["lines"] = std::move(items);
  return out;
}

inline Payload paymentPayload(const std::string& partyId, std::int64_t amountPaise,
                              const std::string& paidOn, const std::string& allocationId,
                              const std::string& invoiceId) {
  Payload p = {{"party_id", partyId},         {"direction", "in"}, {"mode", "cash"},
               {"amount_paise", amountPaise}, {"paid_on", paidOn}, {"made_by_name", "Asha"}};
  if (!invoiceId.empty()) {
    p["allocations"] = {
        {{"id", allocationId}, {"invoice_id", invoiceId}, {"amount_paise", amountPaise}}};
  }
  return p;
}

}  // namespace morvane::reliability
