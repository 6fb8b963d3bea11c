// The builders of the tax reports: the GST summary (GSTR-3B figures, the set-off, the
// problems to fix and the GSTR-1 tables), the purchases that carry input tax credit, and
// the TDS and TCS cut on bills and payments. Each reads one tax query of its run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "features/reports/report_defs.h"

namespace morvane {

// A GST rate in basis points as "18%", "2.5%", "0.25%" or "0%".
std::string gstRatePercent(std::int64_t rateBp);
// "UTGST" when the home state is a union territory, else the SGST text.
std::string stateTaxHeading(const AppLocalizations& t, const std::optional<std::string>& state);
// The problem's text in the given language.
std::string gstr1ProblemText(const AppLocalizations& t, Gstr1Problem problem);

// Only the not-registered note for a business that is not on regular GST.
ReportDoc buildGstReport(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t);
// Suppliers without a GSTIN carry no credit and appear nowhere.
ReportDoc buildGstPurchasesReport(const ReportQueries& q, const ReportParams& p,
                                  const AppLocalizations& t);
// Party totals follow a section's rows when they belong to more than one party.
ReportDoc buildTdsTcsReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t);

}  // namespace morvane
