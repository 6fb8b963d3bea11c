// The warnings asked before a bill of the bill page is stored, decided as a plain list:
// the credit limit, selling below cost, stock in the chosen place, stock promised to
// others, expired batches and serial numbers, in that order. checkSteps turns the bill
// and what was read for it (CheckFacts) into the questions to ask and, where a row cannot
// be saved as it is, a final stop with its message; the saver asks them one by one.
// Figures still loading count as empty. Quantities are thousandths of the main unit.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/repositories/queries/party_records.h"
#include "domain/batches/batch_stock.h"
#include "domain/tax/gst_mode.h"
#include "domain/tax/tax_calculator.h"
#include "features/bill_page/bill_draft.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct CheckFacts {
  std::string today;  // year-month-day
  // The live party list; none while it loads.
  std::optional<std::vector<PartyBalance>> parties;
  bool marginsOn = false;
  std::map<std::string, std::int64_t> averageCosts;
  GstMode mode = GstMode::regular;
  // Several firms are on, or the shop keeps godowns.
  bool placeCheck = false;
  std::string placeName;
  struct Stock {
    std::int64_t all = 0;       // every place
    std::int64_t here = 0;      // the bill's firm and godown
    std::int64_t reserved = 0;  // promised by other documents
    std::vector<std::string> serialsInStock;
    std::vector<BatchStock> batches;
  };
  std::map<std::string, Stock> stock;  // by product id
};

struct CheckStep {
  enum class Kind { creditLimit, belowCost, lowInPlace, reserved, expired, serials, stop };
  Kind kind = Kind::stop;
  // The list of a list question, the body of the expired-batch question, the message of a stop.
  std::vector<std::string> lines;
  // The credit-limit question.
  std::string partyName;
  std::int64_t limitPaise = 0;
  std::int64_t overPaise = 0;
  std::int64_t afterPaise = 0;
  bool operator==(const CheckStep&) const = default;
};

// The products whose stock, reservations, batches and serial numbers the checks read.
std::set<std::string> checkedProducts(const BillDraft& bill);

// The questions in order; a stop, when there is one, is last. lines are the bill's lines
// in row order (the filled rows first) and result their tax result.
std::vector<CheckStep> checkSteps(const AppLocalizations& texts, const BillDraft& bill,
                                  const std::vector<BillLine>& lines, const InvoiceResult& result,
                                  std::int64_t paidNowPaise, const CheckFacts& facts);

}  // namespace morvane
