// The state and rules of the step bill screen, which makes a return without a bill, a
// repeat-bill template or any other document kind in two steps: the party, then the
// products tapped or scanned onto the bill, saved from the bottom bar. It decides by the
// document kind, prices each product line from the product, the party's last prices and
// the latest purchase bill, builds the bill's lines and their tax preview, and saves them
// through the repository. Questions, messages and navigation go through StepQuestions,
// which the widget fills in; every read runs off the UI thread, and nothing is applied
// once the model is gone. UI thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/background/background_runner.h"
#include "app/session/session_services.h"
#include "app/state/container.h"
#include "data/repositories/billing/bill_inputs.h"
#include "data/repositories/queries/item_records.h"
#include "data/repositories/queries/party_records.h"
#include "domain/batches/batch_stock.h"
#include "domain/repeat/repeat_schedule.h"
#include "domain/tax/gst_mode.h"
#include "domain/tax/line_discount.h"
#include "domain/tax/tax_calculator.h"
#include "features/invoices/serial_picker_model.h"
#include "l10n/app_localizations.h"

namespace morvane {

// What the route gives the screen.
struct StepBillArgs {
  std::string kind = "sale";  // a document kind, or "repeat" for a template
  std::optional<std::string> partyId = std::nullopt;
  std::optional<std::string> repeatBillId = std::nullopt;
};

// The tests on the kind that decide what the screen offers.
struct StepKind {
  std::string kind;

  bool repeat() const { return kind == "repeat"; }
  bool purchase() const { return kind == "purchase"; }
  bool supplierSide() const { return kind == "purchase" || kind == "purchase_order"; }
  bool incoming() const { return supplierSide() || kind == "credit_note"; }
  bool carriesMoney() const {
    return kind == "sale" || kind == "purchase" || kind == "credit_note";
  }
  bool fallsDue() const { return kind == "sale" || kind == "purchase"; }
  bool marginKind() const {
    return kind == "sale" || kind == "quotation" || kind == "proforma" || kind == "repeat";
  }
  bool serialKind() const {
    return kind == "sale" || kind == "purchase" || kind == "delivery_challan" ||
           kind == "credit_note" || kind == "debit_note";
  }
};

// The screen's title and save button of a kind.
std::string stepBillTitle(const AppLocalizations& texts, const StepBillArgs& args);
std::string stepBillSaveLabel(const AppLocalizations& texts, const std::string& kind);

// What the line dialog hands back; quantity 0 takes the product off the bill.
struct LineEdit {
  bool updateProduct = false;
  std::int64_t qtyMilli = 0;
  std::int64_t pricePaise = 0;
  std::optional<LineDiscount> discount;
  std::int64_t sizeMilli = 1000;
  std::optional<nlohmann::ordered_json> details;
  bool operator==(const LineEdit&) const = default;
};

// The unit price in paise of a quantity in a unit of a size.
using LinePriceFn = std::function<std::int64_t(std::int64_t qtyMilli, std::int64_t sizeMilli)>;

// What the line dialog opens with.
struct LineDialogArgs {
  bool mayUpdateProduct = false;
  bool updateProduct = false;
  ItemStock product;
  std::int64_t qtyMilli = 0;
  std::int64_t pricePaise = 0;
  std::optional<LineDiscount> discount;
  std::int64_t sizeMilli = 1000;
  std::optional<nlohmann::ordered_json> details;
  LinePriceFn priceFn;
};

// NewBillScreenState: what the screen holds while a bill is typed.
struct NewBillState {
  std::optional<std::string> partyId;
  bool customerChosen = false;
  std::string searchText;
  std::map<std::string, std::int64_t> quantities;
  std::map<std::string, std::int64_t> typedPrices;
  std::map<std::string, std::optional<LineDiscount>> discountOverrides;
  std::map<std::string, std::int64_t> sizeOverrides;
  std::map<std::string, std::optional<nlohmann::ordered_json>> detailOverrides;
  std::map<std::string, std::string> chosenBatches;
  std::map<std::string, std::vector<std::string>> chosenSerials;
  std::set<std::string> priceUpdateIds;
  std::vector<BillLine> extraLines;
  std::optional<std::string> billNote;
  std::string supplierBillNumber;
  std::optional<std::string> notFoundText;
  std::optional<std::string> supplierBillDate;
  std::optional<RepeatSchedule> schedule;
  std::string validUntil;
  bool paidNow = false;
  bool dueChosen = false;
  std::optional<std::string> chosenDue;
  std::string payMode = "cash";
  bool saving = false;
};

// The screen's questions, messages and navigation. Each question calls done once, with
// nothing (or false) when dismissed; a question left empty counts as dismissed.
struct StepQuestions {
  std::function<void(const Item& product, std::optional<std::string> current, bool allowNew,
                     std::function<void(std::optional<std::string>)> done)>
      batch;
  std::function<void(const ItemStock& product, const std::vector<std::string>& current,
                     SerialFlow flow, std::optional<std::int64_t> pieces,
                     std::function<void(std::optional<std::vector<std::string>>)> done)>
      serials;
  std::function<void(LineDialogArgs args, std::function<void(std::optional<LineEdit>)> done)>
      lineDialog;
  // Opens a form at uri and gives back the id of what it made.
  std::function<void(const std::string& uri, std::function<void(std::optional<std::string>)> done)>
      form;
  std::function<void(const std::vector<std::string>& names, std::function<void(bool)> done)>
      belowCost;
  std::function<void(const std::string& body, std::function<void(bool)> done)> sellExpired;
  std::function<void(const std::vector<std::string>& warnings, std::function<void(bool)> done)>
      serialWarnings;
  std::function<void(const std::optional<RepeatSchedule>& current,
                     std::function<void(std::optional<RepeatSchedule>)> done)>
      schedule;
  std::function<void(const std::string& text)> message;
  std::function<void(std::exception_ptr error)> error;
  // Replaces the screen by the page at uri.
  std::function<void(const std::string& uri)> go;
};

class NewBillModel {
 public:
  // Follows the providers the screen shows; onChanged runs after each of their changes.
  NewBillModel(ProviderContainer& container, StepBillArgs args);
  ~NewBillModel();
  NewBillModel(const NewBillModel&) = delete;
  NewBillModel& operator=(const NewBillModel&) = delete;

  const StepBillArgs& args() const { return args_; }
  StepKind kind() const { return StepKind{args_.kind}; }
  NewBillState& state() { return state_; }
  const NewBillState& state() const { return state_; }
  void setQuestions(StepQuestions questions) { questions_ = std::move(questions); }
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
  // The language of the save's messages and questions; English until set.
  void setTexts(AppLocalizations texts) { texts_ = std::move(texts); }

  // ---- what the providers hold now; values still loading count as empty
  std::vector<ItemStock> products() const;
  // Counts the product list's changes, so that a screen holding a copy knows it is current.
  std::uint64_t productsVersion() const { return productsVersion_; }
  std::optional<PartyBalance> party() const;
  std::optional<std::string> partyName() const;
  GstMode gstMode() const;
  bool showsMargins() const;
  bool scannerOn() const;
  std::optional<std::int64_t> paymentTermsDays() const;
  std::string today() const;

  // ---- the template: a screen given a template id reads it once it is shown
  enum class TemplateLoad { none, loading, failed, done };
  TemplateLoad templateLoad() const { return templateLoad_; }
  std::exception_ptr templateError() const { return templateError_; }
  void loadTemplate();

  // ---- the customer step
  void chooseParty(std::optional<std::string> partyId);
  void addCustomer();
  // Back to the customer step, keeping everything typed.
  void changeParty();

  // ---- line rules
  std::int64_t unitSize(const ItemStock& product) const;
  std::int64_t pieces(const ItemStock& product, std::int64_t qtyMilli) const;
  std::optional<BatchStock> batchOf(const ItemStock& product) const;
  bool needsSerials(const ItemStock& product) const;
  std::int64_t qtyOf(const std::string& id) const;

  // ---- price rules
  bool usesCustomerPrices() const;
  std::optional<LastPrice> lastFor(const std::string& productId, std::int64_t sizeMilli) const;
  std::int64_t defaultPrice(const ItemStock& product, std::int64_t qtyMilli,
                            std::int64_t sizeMilli) const;
  std::int64_t priceOf(const ItemStock& product) const;
  std::optional<LineDiscount> discountOf(const ItemStock& product) const;
  std::optional<nlohmann::ordered_json> detailsOf(const ItemStock& product) const;
  bool includesTax(const ItemStock& product) const;

  // ---- the bill
  bool hasLines() const;
  std::vector<BillLine> lines(const std::vector<ItemStock>& products) const;
  std::vector<BillLine> lines() const { return lines(products()); }
  // Throws InvalidTaxInput when the calculator refuses the lines.
  InvoiceResult preview(const std::vector<BillLine>& lines) const;
  std::optional<std::string> effectiveDue() const;
  // Sets the chosen due date: none, or today plus the days.
  void chooseDue(std::optional<std::int64_t> days);
  void chooseDueDate(std::string date);

  // ---- the items step
  // Puts the product on the bill (addMilli instead of one unit), asking what it needs.
  void tapItem(const ItemStock& product, std::int64_t addMilli = 1000,
               std::function<void()> done = {});
  void bump(const std::string& productId, std::int64_t deltaMilli);
  std::optional<std::int64_t> qtyFor(const ItemStock& product, std::int64_t count) const;
  void chooseSerials(const ItemStock& product,
                     std::function<void(std::optional<std::vector<std::string>>)> done = {});
  void chooseBatch(const ItemStock& product, std::function<void()> done = {});
  // done runs once the scan has done what it does (not when it did nothing).
  void onScan(const std::string& text, const std::vector<ItemStock>& products,
              std::function<void()> done = {});
  void editLine(const ItemStock& product, std::function<void()> done = {});
  void applyEdit(const ItemStock& product, const LineEdit& edit);
  void addExtraLine(BillLine line);
  void removeExtraLine(std::size_t index);
  void setNote(const std::string& text);

  // ---- saving
  void save(const std::vector<BillLine>& lines, const InvoiceResult& taxes);

 private:
  struct SaveRun;

  void changed();
  void fail(std::exception_ptr error);
  void follow();
  void followParty();
  void checkLinkedParty();
  void followBatches();
  bool alive() const { return *alive_; }
  template <class W, class T>
  void readOff(W work, T then);
  LinePriceFn priceFnFor(const ItemStock& product) const;
  void afterBatch(const ItemStock& product, std::int64_t addMilli, std::function<void()> done);
  void afterSerials(const ItemStock& product, std::optional<std::int64_t> serialQty,
                    std::int64_t addMilli, std::function<void()> done);
  void supplierTap(const ItemStock& product, std::optional<std::int64_t> serialQty,
                   std::int64_t addMilli, std::function<void()> done);
  void scanned(const ItemStock* product, std::int64_t qtyMilli, const std::string& rest,
               std::function<void()> done);
  void checkBelowCost(const std::shared_ptr<SaveRun>& run);
  void checkBatches(const std::shared_ptr<SaveRun>& run, std::size_t from);
  void checkSerials(const std::shared_ptr<SaveRun>& run);
  void saveTemplate(const std::shared_ptr<SaveRun>& run);
  void saveBill(const std::shared_ptr<SaveRun>& run);
  void setSaving(bool saving);

  ProviderContainer& container_;
  StepBillArgs args_;
  NewBillState state_;
  StepQuestions questions_;
  AppLocalizations texts_ = lookupAppLocalizations("en");
  std::function<void()> onChanged_;
  std::uint64_t productsVersion_ = 0;
  TemplateLoad templateLoad_ = TemplateLoad::none;
  std::exception_ptr templateError_;
  std::vector<Subscription> watches_;
  std::vector<Subscription> partyWatches_;
  // The bill's party as last looked up in the party list (none: not in it), by its id;
  // dropped when the list changes. Every redraw asks for it several times.
  mutable std::optional<std::pair<std::string, std::optional<PartyBalance>>> foundParty_;
  std::map<std::string, Subscription> batchWatches_;
  std::vector<Subscription> waits_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The party given by the link is kept only once the parties show it exists.
  bool linkedPartyChecked_ = false;
  // A save waits for the serial numbers in stock; another press meanwhile starts nothing.
  bool checkingSerials_ = false;
};

// Runs work off the UI thread; then gets its value while the model lives, a failure goes
// to the error question.
template <class W, class T>
void NewBillModel::readOff(W work, T then) {
  using Value = decltype(work());
  try {
    container_.read(backgroundRunnerProvider)
        ->runInBackground(std::move(work), [this, alive = alive_, then = std::move(then)](
                                               BackgroundResult<Value>& result) {
          if (!*alive) {
            result.error();
            return;
          }
          if (!result.ok()) return fail(result.error());
          then(result.value());
        });
  } catch (...) {
    fail(std::current_exception());
  }
}

}  // namespace morvane
