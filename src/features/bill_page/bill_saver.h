// Saving the open bill of the bill page and previewing it before it is saved. BillSaver
// runs the save step by step: the lines and figures, the party, salesman and split
// checks, who owes the rest, the checks before saving, the prescription of scheduled
// medicines, editing an earlier or filed month, the sale prices of new products, and then
// the store: typed parties and products first, each by its own call (they stay when the
// bill is refused), then createBill with every field of the bill. Once the bill is stored
// its tab closes at once, whatever follows; then it is read back, printed when asked, and
// the saved bill opens. What it asks, shows and reaches goes through SaverSeams, which the
// page fills with its dialogs and tests with recorders. One save at a time: the page's
// saving flag is set from the first step, through a preview's dialog, until the save
// ends. UI thread only; the repository work runs through the run seam.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/bill_records.h"
#include "data/repositories/queries/queries.h"
#include "features/bill_page/bill_checks.h"
#include "features/bill_page/bill_page_model.h"
#include "l10n/app_localizations.h"

namespace morvane {

enum class BillAction { save, print, share };

struct SaverSeams {
  using Answer = std::function<void(bool)>;
  // Whether the page is still on screen; unset counts as shown.
  std::function<bool()> shown;
  std::function<void(const std::string& text)> message;
  std::function<void(std::exception_ptr error)> error;
  // The questions; each answers once. An unset question counts as dismissed.
  std::function<void(const BillDraftPtr& bill, std::int64_t owedPaise, Answer)> whoOwes;
  // An edited party bill paid beyond its new amount: yes when that money was given back,
  // no when it stays as the party's advance.
  std::function<void(std::int64_t beyondPaise, Answer)> moneyBack;
  std::function<void(const CheckStep& step, Answer)> check;
  std::function<void(const Prescription& current, const std::vector<std::string>& names,
                     const std::set<std::string>& schedules,
                     std::function<void(std::optional<Prescription>)>)>
      prescription;
  // filed: the filed periods, empty for a bill of an earlier month.
  std::function<void(const std::vector<std::string>& filed, Answer)> editMonth;
  // The typed rows whose products are new; the dialog fills their asked sale prices.
  std::function<void(const std::vector<BillRowPtr>& rows, Answer)> salePrices;
  // Runs work off the UI thread, then done on it with the work's failure or null. Unset:
  // the container's background runner.
  std::function<void(std::function<void()> work, std::function<void(std::exception_ptr)> done)> run;
  std::function<void(const BillDetail& bill, std::function<void()> done)> print;
  std::function<void(const BillDetail& bill, std::function<void(std::optional<BillAction>)>)>
      preview;
  // Replaces the page's route.
  std::function<void(const std::string& uri)> navigate;
};

// What make stores, prepared on the UI thread from the bill.
struct BillPlan {
  std::vector<BillLine> lines;
  BillOptions options;
  // The party to find by name or make, when the bill has no chosen party but needs one.
  std::optional<PartyInput> party;
  struct Product {
    std::string key;  // the trimmed, lower-cased typed text
    ItemInput input;
    std::vector<std::size_t> lines;  // the lines that take its id
  };
  std::vector<Product> products;
};

// Names already known, by trimmed, lower-cased name.
struct KnownNames {
  std::map<std::string, std::string> parties;
  std::map<std::string, std::string> products;
  // From the stored parties and products; any thread.
  static KnownNames of(const Queries& queries);
};

// The trimmed text, lower-cased.
std::string typedNameKey(const std::string& text);

// Finds or makes the party and products, then stores the bill; any thread. The known
// names gain what it makes.
std::string makeBill(BillingRepository& repository, BillPlan plan, KnownNames& known);

// The price text a new product's sale-price box starts with: whole rupees without
// decimals, else rupees and the paise with a trailing zero dropped.
std::string salePriceText(const BillRow& row);
// What the sale-price dialog leaves on a row: the typed amount, else the row's price.
void takeSalePrice(BillRow& row, const std::string& typed);

class BillSaver {
 public:
  using Texts = std::function<const AppLocalizations&()>;
  // texts gives the page's current table.
  BillSaver(ProviderContainer& container, BillPageModel& page, Texts texts, SaverSeams seams = {});
  ~BillSaver();
  BillSaver(const BillSaver&) = delete;
  BillSaver& operator=(const BillSaver&) = delete;

  SaverSeams& seams() { return seams_; }
  // Called whenever the saving flag changes.
  void setOnSavingChanged(std::function<void()> onChange) { onSaving_ = std::move(onChange); }
  bool saving() const { return page_.saving(); }

  void save(BillAction first = BillAction::save, std::optional<BillAction> decided = {});
  void previewBill();

  // What make would store for the bill, with the salesman given.
  BillPlan planOf(const BillDraft& bill, const std::vector<BillLine>& lines,
                  const InvoiceResult& result, const std::optional<std::string>& salesmanId);
  // The steps of the checks before saving, read for the bill; done gets them on the UI
  // thread while the saver lives.
  void readChecks(const BillDraftPtr& bill, const std::vector<BillLine>& lines,
                  const InvoiceResult& result, std::int64_t paidNowPaise,
                  std::function<void(std::vector<CheckStep>)> done);

 private:
  struct Run;

  bool shown() const;
  void setSaving(bool on);
  void end();
  void fail(std::exception_ptr error);
  void run(std::function<void()> work, std::function<void(std::exception_ptr)> done);
  // Steps 2 to 5 of the save, shared with the preview: false once a message stopped it.
  bool firstChecks(Run& r, bool beforeWhoOwes);
  void saveBill(const BillDraftPtr& bill, BillAction action);
  void afterWhoOwes(std::shared_ptr<Run> r);
  void askMoneyBack(std::shared_ptr<Run> r);
  void askSteps(std::shared_ptr<Run> r, std::shared_ptr<std::vector<CheckStep>> steps,
                std::size_t next);
  void askPrescription(std::shared_ptr<Run> r);
  void confirmEdit(std::shared_ptr<Run> r);
  void askSalePrices(std::shared_ptr<Run> r);
  void store(std::shared_ptr<Run> r);
  void afterStore(std::shared_ptr<Run> r, const std::string& id);
  void finish(std::shared_ptr<Run> r, const std::string& id, std::optional<BillDetail> detail);

  ProviderContainer& container_;
  BillPageModel& page_;
  Texts texts_;
  SaverSeams seams_;
  std::function<void()> onSaving_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvane
