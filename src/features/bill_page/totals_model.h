// The rules of the bill page's totals block: what the discount, shipping and charge
// boxes write into the open bill, the bill's additional-charge rows kept in step with
// the business's settings, which lines the block shows and with what values, the
// TDS/TCS rate entries, the loyalty points and the checks of the points and amount
// dialogs. The figures themselves (taxes, TDS/TCS, owed, paid now, short cash,
// commission) are the page model's; this class only decides what of them shows. The
// loyalty balance of a party is read off the UI thread once per party and counts as 0
// until it arrives. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/loyalty/loyalty_settings.h"
#include "domain/pricing/margin.h"
#include "domain/tax/tax_calculator.h"
#include "features/bill_page/bill_draft.h"
#include "features/bill_page/bill_page_model.h"
#include "l10n/app_localizations.h"

namespace morvane {

class TotalsModel {
 public:
  TotalsModel(ProviderContainer& container, BillPageModel& page);
  ~TotalsModel();
  TotalsModel(const TotalsModel&) = delete;
  TotalsModel& operator=(const TotalsModel&) = delete;

  // ---- The boxes. Each keeps its own text on the bill; a blank or unreadable text is
  // no discount, 0 shipping or a 0 charge. The discount box typed last decides.
  static void setDiscountPercent(BillDraft& bill, std::string text);
  static void setDiscountAmount(BillDraft& bill, std::string text);
  static void setShipping(BillDraft& bill, std::string text);
  static void setChargeValue(BillDraft& bill, std::size_t row, std::string text);

  bool gstShown(const BillDraft& bill);
  // The business's shipping switch; on while its row loads.
  bool shippingOn();
  struct RateChoice {
    std::string label;
    std::int64_t rateBp = 0;
    bool operator==(const RateChoice&) const = default;
  };
  // "No GST", then each distinct active rate above 0 in the rates' order.
  std::vector<RateChoice> shippingRates(const AppLocalizations& texts);

  // Brings the bill's charge rows in line with the settings; nothing while the business
  // row loads.
  void charges(BillDraft& bill);
  // "Making charges (% of goods) + GST 3%".
  static std::string chargeLabel(const AppLocalizations& texts, const DraftCharge& charge,
                                 bool gstShown);
  // What a percent charge comes to on the bill's goods.
  static std::int64_t chargeAmount(const BillDraft& bill, const DraftCharge& charge);

  // ---- The lines of the block.
  enum class Paid { none, box, split, cashBox };
  struct View {
    bool hasResult = false;
    bool gstShown = false;
    std::optional<std::int64_t> cgst, sgst, igst;  // set when the line shows
    std::string sgstLabel = "SGST";
    std::optional<std::int64_t> roundOff;  // none without a result
    std::int64_t total = 0;
    bool withholdShown = false;
    bool withholdOn = false;
    std::string withholdKind = "tds";
    std::int64_t withheld = 0;
    std::int64_t owed = 0;
    bool pointsShown = false;
    bool commissionShown = false;
    std::string referrerName;
    std::int64_t commission = 0;
    std::optional<BillMargin> margin;
    Paid paid = Paid::none;
    std::int64_t paidNow = 0;
    std::int64_t balance = 0;
    std::optional<std::int64_t> pending;
    std::optional<std::int64_t> change;
  };
  // `lines` and `result` are the bill's lines and the page's tax result of them.
  View view(BillDraft& bill, const std::vector<BillLine>& lines,
            const std::optional<InvoiceResult>& result);

  // ---- TDS/TCS.
  static std::string withholdKind(const BillDraft& bill);
  struct RateEntry {
    std::string label;
    std::optional<std::string> rateId;  // none for the empty value
    bool addRate = false;               // the "+ Add rate" entry
  };
  std::vector<RateEntry> rateEntries(const AppLocalizations& texts, const BillDraft& bill);
  // The entry the dropdown shows: the bill's rate while an active rate has it, else 0.
  static std::size_t shownEntry(const BillDraft& bill, const std::vector<RateEntry>& entries);
  // None for the empty value.
  static void chooseRate(BillDraft& bill, const std::optional<TdsTcsRate>& rate);
  static void setWithheld(BillDraft& bill, std::int64_t paise);

  // ---- Loyalty points.
  LoyaltySettings loyalty();
  struct Points {
    std::int64_t available = 0;
    std::int64_t availableValue = 0;
    // The most the bill can take: what is available, at most the goods after the other
    // discounts divided by the point value.
    std::int64_t most = 0;
    bool canUse = false;
    bool used = false;
    // An edited bill's saved points: their value lies in the saved lines' discounts, so
    // they are neither undone nor used again on the edit.
    bool kept = false;
  };
  // Starts reading the party's balance when it is not known yet.
  Points points(const BillDraft& bill);
  // A whole number from the minimum (and 1) up to `available`, the most the bill takes.
  static std::optional<std::int64_t> checkPoints(const std::string& text, std::int64_t available,
                                                 const LoyaltySettings& settings);
  static void usePoints(BillDraft& bill, std::int64_t count, const LoyaltySettings& settings);
  static void undoPoints(BillDraft& bill);

  // The amount dialog's text of an amount: two decimals with paise, none when whole.
  static std::string amountText(std::int64_t paise);

  // Called when a read has arrived (the loyalty balance).
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

 private:
  ProviderContainer& container_;
  BillPageModel& page_;
  std::map<std::string, LoyaltyBalance> balances_;
  std::set<std::string> reading_;
  std::function<void()> onChanged_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvane
