// The state of the bill page for one route: which open bill it shows (reusing an
// untouched tab of the route's kind, or opening one), the number shown for it, choosing
// or clearing the party, and filling a bill from a saved document or for an edit. Reads
// run off the UI thread; a result that arrives after the page went, after its bill was
// closed or after the bill's party changed again is dropped. The widget builds one per
// page, calls open() once it is shown, and rebuilds on every change of the open bills
// and on `onChanged`. UI thread only.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/queries/bill_records.h"
#include "domain/batches/batch_stock.h"
#include "domain/billing/bill_fields.h"
#include "domain/tax/tax_calculator.h"
#include "features/bill_page/bill_draft.h"
#include "features/bill_page/entry_suggestions.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/row_rules.h"
#include "features/invoices/cost_margin.h"
#include "features/invoices/serial_picker_model.h"

namespace morvane {

// What the page asks the user while it puts a product on a row. The widget fills them
// in; each calls done once, with nothing when the user dismissed it. A question left
// empty counts as dismissed.
struct BillQuestions {
  using BatchDone = std::function<void(std::optional<std::string>)>;
  using SerialsDone = std::function<void(std::optional<std::vector<std::string>>)>;
  using FormDone = std::function<void(std::optional<std::string>)>;
  std::function<void(const Item& product, BatchDone done)> batch;  // new batches allowed
  std::function<void(const ItemStock& product, const std::vector<std::string>& current,
                     SerialFlow flow, std::int64_t pieces, SerialsDone done)>
      serials;
  // Opens the form at uri and gives back the id of what it made.
  std::function<void(const std::string& uri, FormDone done)> form;
};

// What the route gives the page.
struct BillRoute {
  std::string kind = "sale";
  std::optional<std::string> id = std::nullopt;  // a saved bill to edit
  std::optional<std::string> party = std::nullopt;
  std::optional<std::string> from = std::nullopt;  // a saved document to make the bill from
  std::optional<bool> cash = std::nullopt;
};

class BillPageModel {
 public:
  // Stays true while the model lives: for work, such as a dialog over the window, that
  // may end after its page is gone.
  std::shared_ptr<const bool> aliveToken() const { return alive_; }
  BillPageModel(ProviderContainer& container, BillRoute route);
  ~BillPageModel();
  BillPageModel(const BillPageModel&) = delete;
  BillPageModel& operator=(const BillPageModel&) = delete;

  const BillRoute& route() const { return route_; }
  bool saving() const { return saving_; }
  void setSaving(bool saving) { saving_ = saving; }
  // The next number of the active bill's kind and firm, or the edited bill's number.
  const std::optional<std::string>& numberText() const { return numberText_; }
  OpenBills& bills();
  // The active bill, or null while none is open.
  BillDraftPtr draft();

  // Finds or opens the route's bill and fills it; then loads its number.
  void open();
  void loadNumber();
  void fillFromDocument(const BillDraftPtr& bill, const std::string& sourceId);
  void fillForEdit(const std::string& savedId);
  void setParty(const BillDraftPtr& bill, std::optional<std::string> partyId);
  // Keeps an empty last row on the active bill and republishes the open bills.
  void touch();
  // What the row rules know of the bill, from what the providers hold now; prices and
  // batches still loading count as none. `more` adds or replaces batch lists.
  RowContext context(const BillDraft& bill,
                     const std::map<std::string, std::vector<BatchStock>>& more = {});

  // ---- The bill's figures, computed afresh on each call. Values still loading count
  // as empty. Only salesmanOf and godownOf write their defaults back into the bill.
  // The business row, none while it loads.
  std::optional<BusinessData> business();
  // The firm chosen on the bill, else the current firm.
  std::optional<std::string> firmOf(const BillDraft& bill);
  // The place chosen on the bill, else the party's state, else the business's.
  std::optional<std::string> place(const BillDraft& bill);
  // The taxes of the lines as the bill stands; none without lines or when the tax
  // calculator refuses them.
  std::optional<InvoiceResult> preview(const BillDraft& bill, const std::vector<BillLine>& lines);
  // Whether TDS (a sale) or TCS (a purchase) can be changed, and whether it shows.
  bool withholdOn(const BillDraft& bill);
  bool withholdShown(const BillDraft& bill);
  std::int64_t tdsTcs(const BillDraft& bill, const std::optional<InvoiceResult>& result);
  // The total, plus a purchase's TCS, less any other bill's TDS.
  std::int64_t owed(const BillDraft& bill, const std::optional<InvoiceResult>& result);
  std::int64_t paidNow(const BillDraft& bill, std::int64_t owedPaise);
  // What a cash counter sale received when that is less than the amount, else none; for an
  // edited cash bill, what was paid on it when that is less.
  std::optional<std::int64_t> shortCash(const BillDraft& bill, std::int64_t amountPaise);
  // The parties that can earn a commission, in the parties list's order.
  std::vector<Party> referrers();
  // The parties with their balances as the provider holds them now, read once for each
  // change of the list and shared by the page's blocks and its save.
  using PartyList = std::shared_ptr<const AsyncValue<std::vector<PartyBalance>>>;
  PartyList parties();
  // The products' average costs as knownAverageCostsProvider holds them, read once for each
  // change and shared likewise.
  std::shared_ptr<const AverageCosts> averageCosts();
  std::int64_t commission(const BillDraft& bill, const std::optional<InvoiceResult>& result);
  std::optional<std::string> salesmanOf(BillDraft& bill);
  std::optional<std::string> godownOf(BillDraft& bill);
  // The custom bill fields of the bill's kind, by slot.
  BillFieldMap billFields(const BillDraft& bill);
  // Whether typed rows are made products when the bill is saved.
  static bool typedBecomesProduct(const BillDraft& bill, const std::vector<std::string>& rights);
  static bool serialRow(const BillDraft& bill, const BillRow& row);

  // ---- Products on rows. Each ends by touching the page; reads and questions are
  // awaited in order, and nothing more happens once the page or the bill is gone.
  void setQuestions(BillQuestions questions) { questions_ = std::move(questions); }
  // Puts the product on the row; the first product on a bill fixes its tax inclusion.
  void choose(const BillDraftPtr& bill, const BillRowPtr& row, const ItemStock& product,
              std::int64_t qtyMilli = 1000, std::optional<std::string> serial = std::nullopt);
  // Resolves the row's product text: a barcode, a scale label, the one name match, a
  // serial number in stock on the sale side. When none of them finds a product the row is
  // left as typed and `unresolved` runs, so that the person picks a product or chooses
  // to add one: an entry that matches nothing never becomes a product by itself.
  void submitProduct(const BillDraftPtr& bill, const BillRowPtr& row, OfferedProductsPtr offered,
                     std::function<void()> unresolved = {});
  // Opens the new-product form with the typed name and puts what it made on the row.
  void addProduct(const BillDraftPtr& bill, const BillRowPtr& row);
  // Opens the new-party form and sets the party it made on the bill.
  void addParty(const BillDraftPtr& bill);
  void chooseSerials(const BillDraftPtr& bill, const BillRowPtr& row);

  // Called after the model changed something the page shows outside the open bills
  // (the number), or once a read has been applied.
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
  // Called once choose has put a product on a row and touched the page, so that the page
  // can move on to where the next product goes.
  void setOnProductPut(std::function<void(const BillDraftPtr&, const BillRowPtr&)> onPut) {
    onProductPut_ = std::move(onPut);
  }
  // Failures of the model's reads; without a handler they go to the error log.
  void setOnError(std::function<void(std::exception_ptr)> onError) {
    onError_ = std::move(onError);
  }
  // A saved bill that cannot be opened for editing (the closed books hold it): the refusal,
  // given before anything is typed; no tab is opened for it.
  void setOnEditRefused(std::function<void(std::exception_ptr)> refused) {
    onEditRefused_ = std::move(refused);
  }

 private:
  struct Source;

  // Reads a saved document with its pending order quantities and the products; `then`
  // runs on the UI thread while the page lives and the document exists.
  void readSaved(const std::string& id, std::function<void(const Source&)> then);
  static void takeSaved(BillDraft& bill, const BillDetail& detail);
  void touch(BillDraft& bill);
  void changed();
  void fail(std::exception_ptr error);
  void applyParty(const BillDraftPtr& bill, const std::string& partyId, const Party& party);
  void fillDefaultTds(const BillDraftPtr& bill, const std::string& partyId,
                      const std::string& rateId);
  void followPartyPrices(const BillDraftPtr& bill, const std::string& partyId);
  // Calls `then` once the provider holds a value or a failure (at once when it does).
  template <class X, class F>
  void whenLoaded(const X& provider, F then);
  bool stillFor(const BillDraftPtr& bill) { return *alive_ && bills().isOpen(*bill); }
  // Runs work off the UI thread; then gets its value while the bill is still open.
  template <class W, class T>
  void readFor(const BillDraftPtr& bill, W work, T then);
  // The steps of choose after its reads: questions, the container row, touch.
  void afterChoose(const BillDraftPtr& bill, const BillRowPtr& row, const ItemStock& product,
                   std::optional<std::string> serial);
  void addContainer(const BillDraftPtr& bill, const BillRowPtr& row, const ItemStock& product);
  void productPut(const BillDraftPtr& bill, const BillRowPtr& row);

  ProviderContainer& container_;
  BillRoute route_;
  bool saving_ = false;
  std::optional<std::string> numberText_;
  std::function<void()> onChanged_;
  std::function<void(std::exception_ptr)> onError_;
  std::function<void(std::exception_ptr)> onEditRefused_;
  std::function<void(const BillDraftPtr&, const BillRowPtr&)> onProductPut_;
  std::vector<Subscription> waits_;
  // By bill key: the listening to the prices of the bill's party.
  std::map<std::uint64_t, std::vector<Subscription>> partyWatches_;
  BillQuestions questions_;
  PartyList parties_;
  Subscription partiesWatch_;
  std::shared_ptr<const AverageCosts> costs_;
  Subscription costsWatch_;
  bool costsWatched_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvane
