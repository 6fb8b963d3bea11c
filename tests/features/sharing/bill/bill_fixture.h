// A small saved bill for the bill facts tests: a GST shop's sale of two lines, built in
// code so each test changes only what it is about. Header only.
#pragma once

#include <string>

#include "features/sharing/bill/bill_facts_input.h"

namespace morvane::bill_fixture {

inline InvoiceLine line(const std::string& id, const std::string& name, std::int64_t qtyMilli,
                        std::int64_t pricePaise, std::int64_t rateBp = 0,
                        const std::string& details = "") {
  InvoiceLine l;
  l.id = id;
  l.invoiceId = "bill-1";
  l.name = name;
  l.unit = "pcs";
  l.qtyMilli = qtyMilli;
  l.unitSizeMilli = 1000;
  l.unitPricePaise = pricePaise;
  l.taxRateBp = rateBp;
  l.taxablePaise = qtyMilli * pricePaise / 1000;
  l.cgstPaise = l.taxablePaise * rateBp / 20000;
  l.sgstPaise = l.cgstPaise;
  l.totalPaise = l.taxablePaise + l.cgstPaise + l.sgstPaise;
  if (!details.empty()) l.details = details;
  return l;
}

inline BillFactsInput sale(const std::string& gstMode = "regular") {
  BillFactsInput in;
  in.shop.id = "biz";
  in.shop.name = "Sharma Stores";
  in.shop.gstMode = gstMode;
  in.invoice.id = "bill-1";
  in.invoice.type = "sale";
  in.invoice.seriesId = "s1";
  in.invoice.number = 1;
  in.invoice.invoiceDate = "2025-04-01";
  in.invoice.status = "final";
  in.numberText = "INV-0001";
  in.lines = {line("l1", "Rice", 2000, 5000, 500), line("l2", "Soap", 1000, 3000, 1800)};
  for (const InvoiceLine& l : in.lines) {
    in.invoice.subtotalPaise += l.taxablePaise;
    in.invoice.cgstPaise += l.cgstPaise;
    in.invoice.sgstPaise += l.sgstPaise;
    in.invoice.totalPaise += l.totalPaise;
  }
  return in;
}

}  // namespace morvane::bill_fixture
