// The bills of a sales or purchase register as a screen lists them, read in one pass in
// register order together with the period's summary: each bill's date, type, number, party,
// total, what it owes, what was paid and by which modes. Nothing of its addresses, notes or
// fields is read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/repositories/reports/report_queries.h"

namespace morvane {

// Gives `use` each final bill (or return) of one side in the period under the filter, as
// saleTransactions lists it, without its phone, GSTIN, addresses, notes, fields and what it
// was made from; returns the side's summary of the period, as sales() gives it.
SalesReport readRegister(const ReportQueries& reports, const DateRange& range,
                         const SaleFilter& filter, bool purchases,
                         const std::function<void(const SaleTransaction&)>& use);

// The net total of one side's period under the filter, as sales() gives it: the final bills'
// total less the final returns' total.
std::int64_t netSalesTotal(const ReportQueries& reports, const DateRange& range,
                           const SaleFilter& filter, const std::string& type);

}  // namespace morvane
