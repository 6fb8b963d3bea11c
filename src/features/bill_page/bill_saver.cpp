// Each step hands on to the next through a shared Run, checking after every wait that
// the saver (and with it the page) is still there and the page shown. The store's answer
// closes the bill's tab even when the page went meanwhile: the bill is stored, and an
// open tab would invite saving it a second time.
#include "features/bill_page/bill_saver.h"

#include <QString>

#include <algorithm>
#include <utility>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "domain/billing/transaction_prefixes.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/details_model.h"
#include "features/bill_page/payment_block_model.h"
#include "features/bill_page/row_rules.h"
#include "features/godowns/godowns.h"
#include "features/invoices/margin_providers.h"
#include "features/money/account_picker.h"
#include "features/staff/salesman.h"

namespace morvane {
namespace {

bool kindIn(const std::string& kind, std::initializer_list<const char*> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return kind == k; });
}

// Kinds outside this list get no salesman: firstChecks leaves Run::salesman empty for them and
// never asks for one, so a new selling kind has to be added here to take part.
bool saleSideForSalesman(const std::string& kind) {
  return kindIn(kind, {"sale", "quotation", "proforma", "delivery_challan", "sale_order"});
}

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

// The trimmed text, or nothing when only blanks were typed, so "  " counts as no name at all and "
// Ace " comes back as "Ace".
std::optional<std::string> nonBlank(const std::string& text) {
  auto t = trimmed(text);
  if (t.empty()) return std::nullopt;
  return t;
}

const std::set<std::string>& scheduledDrugs() {
  static const std::set<std::string> kinds{"H", "H1", "X", "N"};
  return kinds;
}

// The value a provider holds now, or an empty one while it loads or failed.
template <class T>
T valueOr(const AsyncValue<T>& value) {
  // Loading, failed and truly empty look the same to the caller. While the staff list loads,
  // firstChecks sees no active staff and asks for no salesman; while the godowns load, readChecks
  // counts none.
  if (const T* v = value.valueOrNull()) return *v;
  return T{};
}

}  // namespace

// The key under which typed and stored names are matched: " Tea " and "TEA" both give "tea".
// Lower-casing goes through QString so that letters beyond ASCII fold too. Both sides of a lookup
// must be keyed by this function, or a known name is taken for a new one.
std::string typedNameKey(const std::string& text) {
  return QString::fromStdString(trimmed(text)).toLower().toStdString();
}

// emplace keeps the first entry of a key, so of two stored products whose names differ only in
// case or outer blanks, the one listed first is the one a typed name finds.
KnownNames KnownNames::of(const Queries& queries) {
  KnownNames known;
  for (const auto& p : queries.parties().now())
    known.parties.emplace(typedNameKey(p.party.name), p.party.id);
  for (const auto& i : queries.items().now())
    known.products.emplace(typedNameKey(i.item.name), i.item.id);
  return known;
}

// Turns a plan into stored records: the party first, then the products, then the bill, because the
// bill needs the ids of the other two. The plan is taken by value since the ids are written into
// it. Names already in known are reused, and each id made here is added to known. An exception
// from the repository leaves through the caller's background work and reaches its error branch.
std::string makeBill(BillingRepository& repository, BillPlan plan, KnownNames& known) {
  if (plan.party) {
    const std::string key = typedNameKey(plan.party->name);
    auto it = known.parties.find(key);
    const std::string id =
        it != known.parties.end() ? it->second : repository.addParty(*plan.party);
    known.parties.emplace(key, id);
    plan.options.partyId = id;
    // planOf filled these in while the bill had no party. With an id in place the customer is the
    // party, so the loose name and phone are dropped.
    plan.options.cashCustomerName.reset();
    plan.options.cashCustomerPhone.reset();
  }
  for (const auto& product : plan.products) {
    auto it = known.products.find(product.key);
    const std::string id =
        it != known.products.end() ? it->second : repository.addItem(product.input);
    known.products.emplace(product.key, id);
    // One product may stand on several lines: lines {0, 2} give both the same itemId. at() throws
    // on a position past the plan's lines instead of writing outside them.
    for (std::size_t line : product.lines) plan.lines.at(line).itemId = id;
  }
  return repository.createBill(plan.lines, plan.options);
}

// Until a sale price has been given, the row's own price stands in as the suggestion.
std::string salePriceText(const BillRow& row) {
  return RowRules::plain(row.salePricePaise.value_or(row.pricePaise));
}

// Text that does not parse as money falls back to the row's own price, so salePricePaise holds a
// value after each call.
void takeSalePrice(BillRow& row, const std::string& typed) {
  row.salePricePaise = Money::parsePaise(typed).value_or(row.pricePaise);
}

// What one save or preview carries from question to question. The callbacks hold it by shared_ptr,
// so it lives as long as any question or background read is pending. The figures are worked out
// again after the who-owes question, while the salesman stays as firstChecks found it.
struct BillSaver::Run {
  BillDraftPtr bill;
  BillAction action = BillAction::save;
  bool preview = false;
  BillFigures figures;
  std::optional<std::string> salesman;
};

BillSaver::BillSaver(ProviderContainer& container, BillPageModel& page, Texts texts,
                     SaverSeams seams)
    : container_(container), page_(page), texts_(std::move(texts)), seams_(std::move(seams)) {}

// The callbacks hold weak pointers to alive_ and test expired(), so they do not keep it going
// themselves. Each must make that test before it touches a member.
BillSaver::~BillSaver() { *alive_ = false; }

// Without a shown seam the page counts as shown.
bool BillSaver::shown() const { return !seams_.shown || seams_.shown(); }

// The flag is kept in the page, and onSaving_ is told about real changes only, so ending a run
// twice does no harm.
void BillSaver::setSaving(bool on) {
  if (page_.saving() == on) return;
  page_.setSaving(on);
  if (onSaving_) onSaving_();
}

// A run that stops while the saver lives must come through here. saveBill and previewBill return
// at once while a save is on, so a path that left without this call would block every later save.
void BillSaver::end() { setSaving(false); }

// Reports the error and nothing more: it does not end the run. Callers that give up call end()
// after it, while afterStore goes on to finish.
void BillSaver::fail(std::exception_ptr error) {
  if (shown() && seams_.error) seams_.error(std::move(error));
}

// Does work in the background and hands done its exception, null when work succeeded. The work
// must not touch the saver, which may be gone before it finishes, so callers give it copies and
// shared pointers and keep this for done.
void BillSaver::run(std::function<void()> work, std::function<void(std::exception_ptr)> done) {
  if (seams_.run) return seams_.run(std::move(work), std::move(done));
  container_.read(backgroundRunnerProvider)
      ->runInBackground(std::move(work), [done = std::move(done)](BackgroundResult<void>& result) {
        done(result.error());
      });
}

// Steps 2 to 5 of the save; a preview stops after the party and does the rest itself.
bool BillSaver::firstChecks(Run& r, bool beforeWhoOwes) {
  // A save passes beforeWhoOwes as true and runs through both halves in one call. A preview calls
  // twice: with true it leaves after the party check, and with false, once who owes is answered,
  // it does the salesman and split checks.
  BillDraft& bill = *r.bill;
  // Gives back false even when there is no message seam, so a failed check can show its text and
  // return in one statement.
  const auto message = [this](const std::string& text) {
    if (seams_.message) seams_.message(text);
    return false;
  };
  if (beforeWhoOwes) {
    // Filled in before anything else because the callers read figures.owed and figures.result
    // right after this returns true.
    r.figures = billFigures(page_, bill, texts_());
    if (r.figures.lines.empty() || !r.figures.result) return message(texts_().bpNothingToSave());
    const bool namedSupplier = bill.supplierSide() && nonBlank(bill.partyName).has_value();
    // Cash sales may go without a party; a credit bill that carries money, a sale order and
    // anything on the supplier side may not. A typed supplier name is enough, since planOf turns
    // it into a party, but a typed customer name on a credit sale is not: that needs a partyId.
    const bool needsParty =
        bill.supplierSide() || bill.kind == "sale_order" || (!bill.cash && bill.carriesMoney());
    if (!bill.partyId && !namedSupplier && needsParty)
      return message(bill.supplierSide() ? texts_().bpSupplierNeeded()
                                         : texts_().bpCustomerNeeded());
    if (r.preview) return true;
  }
  const std::string today = businessToday(container_);
  const auto active = activeStaff(valueOr(container_.read(allStaffProvider)), today);
  const bool saleSide = saleSideForSalesman(bill.kind);
  // A shop without active staff has nobody to choose, so it gets no salesman and no question.
  r.salesman = saleSide && !active.empty() ? page_.salesmanOf(bill) : std::nullopt;
  // A preview is not held up for a missing salesman. When the previewed bill is then saved,
  // saveBill runs these checks again with preview off.
  if (!r.preview && !r.salesman && saleSide && !active.empty()) {
    const auto shop = page_.business();
    if (shop && TransactionPrefixes::askSalesman(shop->transactionSettings))
      return message(texts_().chooseSalesman());
  }
  // No parts come back when the split payments do not make up what is paid now.
  if (bill.split() && !bill.paymentParts(r.figures.paidNow))
    return message(texts_().bpSplitNotAddingUp());
  return true;
}

// An action already decided wins over the first one offered.
void BillSaver::save(BillAction first, std::optional<BillAction> decided) {
  saveBill(page_.draft(), decided.value_or(first));
}

// Starts a run: first checks, who owes, money back, stock and other check steps, prescription,
// edited month, sale prices, then store. The saving flag goes up before the first wait, so a
// second press while a question is open does nothing.
void BillSaver::saveBill(const BillDraftPtr& bill, BillAction action) {
  if (!bill || saving()) return;
  setSaving(true);
  auto r = std::make_shared<Run>();
  r->bill = bill;
  r->action = action;
  if (!firstChecks(*r, true)) return end();
  const auto ask = PaymentBlockModel::whoOwes(*bill, page_.shortCash(*bill, r->figures.owed));
  if (!ask.ask) return askMoneyBack(r);
  // A question that is needed but has no seam to ask it ends the run unsaved; the later steps keep
  // the same rule.
  if (!seams_.whoOwes) return end();
  std::weak_ptr<bool> alive = alive_;
  seams_.whoOwes(bill, r->figures.owed, [this, alive, r](bool yes) {
    if (alive.expired()) return;
    if (!yes) return end();
    askMoneyBack(r);
  });
}

// Asks only when more was paid than is owed. Both answers carry on: yes marks the excess as a
// refund, no keeps it as an advance. The choice is written into the bill, from where planOf copies
// it into the options.
void BillSaver::askMoneyBack(std::shared_ptr<Run> r) {
  const auto beyond = PaymentBlockModel::paidBeyond(*r->bill, r->figures.owed);
  if (!beyond) return afterWhoOwes(r);
  if (!seams_.moneyBack) return end();
  std::weak_ptr<bool> alive = alive_;
  seams_.moneyBack(*beyond, [this, alive, r](bool givenBack) {
    if (alive.expired()) return;
    r->bill->moneyBack = givenBack ? MoneyBack::refund : MoneyBack::advance;
    afterWhoOwes(r);
  });
}

void BillSaver::afterWhoOwes(std::shared_ptr<Run> r) {
  // The tab may have been closed while a question was open, and a closed bill is not saved.
  if (!shown() || !page_.bills().isOpen(*r->bill)) return end();
  // Who owes may have filled in the received amount.
  r->figures = billFigures(page_, *r->bill, texts_());
  // Later steps dereference the result without looking, so a bill that no longer has one stops
  // here.
  if (!r->figures.result) return end();
  std::weak_ptr<bool> alive = alive_;
  readChecks(r->bill, r->figures.lines, *r->figures.result, r->figures.paidNow,
             [this, alive, r](std::vector<CheckStep> steps) {
               if (alive.expired()) return;
               askSteps(r, std::make_shared<std::vector<CheckStep>>(std::move(steps)), 0);
             });
}

// Works in three parts: what the page and providers know is gathered here, the stock is read in
// the background, and checkSteps then turns both into the questions to ask. done is called only
// when the reading succeeded; otherwise the error is shown and the run ended.
void BillSaver::readChecks(const BillDraftPtr& bill, const std::vector<BillLine>& lines,
                           const InvoiceResult& result, std::int64_t paidNowPaise,
                           std::function<void(std::vector<CheckStep>)> done) {
  auto facts = std::make_shared<CheckFacts>();
  facts->today = businessToday(container_);
  // Only the bill's party is looked up, so only its entry is taken along.
  const auto parties = page_.parties();
  if (const auto* list = parties->valueOrNull()) {
    // The list is created even if the party is not found in it, so checkSteps can tell "parties
    // not loaded" (no list) from "loaded, no such party" (an empty list).
    facts->parties.emplace();
    for (const auto& entry : *list)
      if (bill->partyId && entry.party.id == *bill->partyId) facts->parties->push_back(entry);
  }
  facts->marginsOn = container_.read(marginsOnProvider);
  if (facts->marginsOn) facts->averageCosts = container_.read(knownAverageCostsProvider);
  const auto firm = page_.firmOf(*bill);
  facts->mode = container_.read(firmGstModeProvider(firm));
  const auto shop = page_.business();
  const bool multiFirm = shop && shop->multiFirm;
  // Where the goods lie matters once the shop has several firms or at least one godown.
  facts->placeCheck = multiFirm || !valueOr(container_.read(godownsProvider)).empty();
  // This call may write the default godown into the bill itself, as the caller's bill is passed
  // and not a copy.
  const std::optional<std::string> godown = page_.godownOf(*bill);
  // Stock is narrowed to a firm only in a shop with several; otherwise no firm is passed on.
  const std::optional<std::string> placeFirm = multiFirm ? firm : std::nullopt;
  const std::string firstFirm = shop ? firstFirmId(shop->id) : std::string();
  // The document this bill is made from is passed to the reservations query as the exception, so
  // that goods held for that document do not count against the bill that delivers them.
  const std::optional<std::string> except = bill->fromDocumentId;
  const std::set<std::string> products = checkedProducts(*bill);
  const std::shared_ptr<const Queries> queries = container_.read(queriesProvider);
  // Written by the background work and read by the callback after it; shared ownership lets it
  // outlive this function, as with facts.
  auto godowns = std::make_shared<std::vector<Godown>>();
  std::weak_ptr<bool> alive = alive_;
  run(
      [facts, godowns, queries, products, godown, placeFirm, firstFirm, except] {
        *godowns = queries->godowns(true).now();
        // Adds up all reservations of a product: 2000 and 500 thousandths give 2500. Products that
        // are not on the bill are passed over.
        std::map<std::string, std::int64_t> reserved;
        if (!products.empty()) {
          for (const auto& r : queries->reservations(except))
            if (products.count(r.itemId)) reserved[r.itemId] += r.qtyMilli;
        }
        // Each checked product gets an entry, even one with no stock or reservation; reserved[id]
        // then yields 0.
        for (const auto& id : products) {
          auto& stock = facts->stock[id];
          for (const auto& [place, qty] : queries->stockByGodown(id).now()) stock.all += qty;
          stock.here = queries->stockHere(id, placeFirm, godown, firstFirm);
          stock.reserved = reserved[id];
          stock.serialsInStock = queries->serialsInStock(id).now();
          stock.batches = queries->batches(id, true).now();
        }
      },
      [this, alive, facts, godowns, godown, bill, lines, result, paidNowPaise,
       done = std::move(done)](std::exception_ptr error) {
        if (alive.expired()) return;
        if (error) {
          fail(error);
          return end();
        }
        facts->placeName = godownName(texts_(), *godowns, godown);
        done(checkSteps(texts_(), *bill, lines, result, paidNowPaise, *facts));
      });
}

// Asks the steps one at a time, each yes calling this again with the next index. With three steps
// it runs for 0, 1 and 2, and at 3 moves on to the prescription; an empty list moves on at once.
void BillSaver::askSteps(std::shared_ptr<Run> r, std::shared_ptr<std::vector<CheckStep>> steps,
                         std::size_t next) {
  if (!shown()) return end();
  if (next >= steps->size()) return askPrescription(r);
  const CheckStep& step = steps->at(next);
  // A stop step cannot be answered: it shows its first line and ends the run, so it must carry at
  // least one line.
  if (step.kind == CheckStep::Kind::stop) {
    if (seams_.message) seams_.message(step.lines.front());
    return end();
  }
  if (!seams_.check) return end();
  std::weak_ptr<bool> alive = alive_;
  seams_.check(step, [this, alive, r, steps, next](bool yes) {
    if (alive.expired()) return;
    if (!yes) return end();
    askSteps(r, steps, next + 1);
  });
}

// Only a sale with a scheduled drug on a filled row asks for a prescription. The names follow the
// rows and may repeat, while each schedule is listed once. No answer ends the run; an answer is
// kept in the bill, so it is still there if a later question is turned down.
void BillSaver::askPrescription(std::shared_ptr<Run> r) {
  BillDraft& bill = *r->bill;
  std::vector<std::string> names;
  std::set<std::string> schedules;
  if (bill.kind == "sale") {
    for (const auto& row : bill.filled()) {
      if (!row->item || !row->item->item.drugSchedule) continue;
      const std::string& schedule = *row->item->item.drugSchedule;
      if (!scheduledDrugs().count(schedule)) continue;
      names.push_back(row->item->item.name);
      schedules.insert(schedule);
    }
  }
  if (names.empty()) return confirmEdit(r);
  if (!seams_.prescription) return end();
  std::weak_ptr<bool> alive = alive_;
  seams_.prescription(bill.prescription, names, schedules,
                      [this, alive, r](std::optional<Prescription> given) {
                        if (alive.expired()) return;
                        if (!given || !shown()) return end();
                        r->bill->prescription = std::move(*given);
                        confirmEdit(r);
                      });
}

// Only an edited bill can be stopped here. It asks when a GST filing covers the month the bill was
// stored in or the month of its date now, or when the stored month is already past. Checking both
// months also catches a bill moved from an open month into a filed one.
void BillSaver::confirmEdit(std::shared_ptr<Run> r) {
  if (!r->bill->editing) return askSalePrices(r);
  // The first seven characters of the date are its year and month, and in that form comparing text
  // orders the months correctly.
  const std::string stored = r->bill->editing->invoiceDate.substr(0, 7);
  const std::string chosen = r->bill->date.value_or(r->bill->editing->invoiceDate).substr(0, 7);
  const std::string thisMonth = businessToday(container_).substr(0, 7);
  auto filed = std::make_shared<std::vector<std::string>>();
  const std::shared_ptr<const Queries> queries = container_.read(queriesProvider);
  std::weak_ptr<bool> alive = alive_;
  run(
      [queries, filed, stored, chosen] {
        for (const auto& f : queries->gstFilings().now()) {
          // Deleted filings do not count, and a period filed more than once is listed once.
          if (f.deletedAt || (f.period != stored && f.period != chosen)) continue;
          if (std::find(filed->begin(), filed->end(), f.period) == filed->end())
            filed->push_back(f.period);
        }
      },
      [this, alive, r, filed, stored, thisMonth](std::exception_ptr error) {
        if (alive.expired()) return;
        if (error) {
          fail(error);
          return end();
        }
        if (!shown()) return end();
        // An older bill with no filing still asks, with an empty list given to the seam.
        if (filed->empty() && stored >= thisMonth) return askSalePrices(r);
        if (!seams_.editMonth) return end();
        seams_.editMonth(*filed, [this, alive, r](bool yes) {
          if (alive.expired()) return;
          if (!yes) return end();
          askSalePrices(r);
        });
      });
}

// Only a supplier-side bill whose typed rows become products needs this step, as the price on such
// a row is what was paid and not what the product sells for. Everything else goes straight to
// store.
void BillSaver::askSalePrices(std::shared_ptr<Run> r) {
  BillDraft& bill = *r->bill;
  const auto typed = bill.typed();
  if (!bill.supplierSide() || typed.empty() ||
      !BillPageModel::typedBecomesProduct(bill, container_.read(rightsProvider)))
    return store(r);
  // The products are read as they stand off the UI thread: a typed row named like one of
  // them becomes no new product and needs no sale price.
  auto known = std::make_shared<std::set<std::string>>();
  const std::shared_ptr<const Queries> queries = container_.read(queriesProvider);
  std::weak_ptr<bool> alive = alive_;
  run(
      [queries, known] {
        for (const auto& item : queries->items().now()) known->insert(typedNameKey(item.item.name));
      },
      [this, alive, r, known](std::exception_ptr error) {
        if (alive.expired()) return;
        if (error) {
          fail(error);
          return end();
        }
        if (!shown()) return end();
        std::vector<BillRowPtr> fresh;
        for (const auto& row : r->bill->typed())
          if (!known->count(typedNameKey(row->text))) fresh.push_back(row);
        // All typed names turned out to be known products, so there is no price to ask for.
        if (fresh.empty()) return store(r);
        if (!seams_.salePrices) return end();
        seams_.salePrices(fresh, [this, alive, r](bool yes) {
          if (alive.expired()) return;
          if (!yes) return end();
          store(r);
        });
      });
}

// Gathers everything the store needs without storing anything. It reads the page and the
// providers, so it is called before run() and only the finished plan goes to the background. The
// lines must stand in the order of bill.filled(), because products point to them by position.
BillPlan BillSaver::planOf(const BillDraft& bill, const std::vector<BillLine>& lines,
                           const InvoiceResult& result,
                           const std::optional<std::string>& salesmanId) {
  BillPlan plan;
  plan.lines = lines;
  BillOptions& o = plan.options;
  const bool withParty = bill.partyId.has_value();
  const auto shop = page_.business();
  o.type = bill.kind;
  o.partyId = bill.partyId;
  const std::int64_t owed = page_.owed(bill, result);
  const std::int64_t paidNow = page_.paidNow(bill, owed);
  o.receivedNowPaise = paidNow;
  // The bill must have at least one payment: the first gives the mode and account even when the
  // payment is split.
  o.receivedMode = bill.payments.front().mode;
  o.receivedAccountId =
      accountToSave(container_, bill.payments.front().mode, bill.payments.front().accountId);
  if (bill.split()) {
    if (auto parts = bill.paymentParts(paidNow)) {
      for (const auto& [payment, amount] : *parts)
        o.receivedParts.push_back(PaymentPart{
            payment.mode, amount, accountToSave(container_, payment.mode, payment.accountId)});
    }
  }
  o.notes = bill.notes;
  o.date = bill.date;
  DetailsFacts facts;
  facts.today = businessToday(container_);
  if (shop) facts.defaultTermsDays = shop->paymentTermsDays;
  const DetailsModel details(bill, facts);
  // Only a credit bill that carries money is given a due date.
  o.dueDate = bill.carriesMoney() && !bill.cash ? details.dueDateToSave() : std::nullopt;
  o.validUntil = details.validity();
  o.sourceDocumentId = bill.fromDocumentId;
  o.supplierBillNumber = nonBlank(bill.supplierBillNumber);
  o.supplierBillDate = bill.supplierBillDate;
  // Kept as plain text on the bill; makeBill clears both again if the name becomes a party.
  if (!withParty) {
    o.cashCustomerName = bill.partyName;
    o.cashCustomerPhone = bill.phone;
  }
  // With a party, the address is passed on only if it differs from the one filled in for the bill,
  // blanks at the ends aside. Without a party it is always passed on.
  if (!withParty || trimmed(bill.billingAddress) != trimmed(bill.billingFilled.value_or("")))
    o.billingAddress = bill.billingAddress;
  if (!bill.supplierSide()) o.shippingAddress = bill.shippingAddress;
  o.roundOff = bill.roundOff;
  o.placeOfSupply = bill.placeOfSupply;
  // Values are asked for only under the slots the page gives for this bill.
  std::vector<std::string> slotNames;
  for (const auto& [slot, field] : page_.billFields(bill)) slotNames.push_back(slot);
  for (auto& [slot, value] : bill.fieldValues(slotNames)) o.customFields.emplace_back(slot, value);
  o.salesmanId = salesmanId;
  if (bill.kind == "sale") o.referrerId = bill.referrerId;
  o.commissionPaise = page_.commission(bill, result);
  // Orders and quotations move nothing, so they are given neither godown nor transport.
  const bool movesGoods = kindIn(bill.kind, {"sale", "purchase", "delivery_challan"});
  // godownOf writes the computer's default into the bill, so it is read on a copy.
  BillDraft probe = bill;
  if (movesGoods) o.godownId = page_.godownOf(probe);
  o.firmId = page_.firmOf(bill);
  if (movesGoods) o.transport = bill.transport;
  if (bill.kind == "sale") o.prescription = bill.prescription;
  if (bill.kind == "sale" && withParty) o.pointsRedeemed = bill.pointsRedeemed;
  const std::int64_t withheld = page_.tdsTcs(bill, result);
  // Below one paisa nothing is withheld, and the options then carry no TDS or TCS choice.
  if (withheld >= 1) o.tdsTcs = TdsTcsChoice{bill.tdsTcsRateId, bill.tdsTcsMilliPct, withheld};
  o.editing = bill.editing;
  o.moneyBack = bill.moneyBack;

  const bool namedSupplier = bill.supplierSide() && !withParty && nonBlank(bill.partyName);
  // A named walk-in becomes a party only when the cash falls short of the total, since someone
  // must then owe the rest. If the total is paid in full, the name stays as the cash customer's
  // name.
  const bool namedWalkIn = !bill.supplierSide() && !withParty && nonBlank(bill.partyName) &&
                           page_.shortCash(bill, result.totalPaise).has_value();
  if (namedSupplier || namedWalkIn) {
    PartyInput party;
    party.name = trimmed(bill.partyName);
    party.phone = nonBlank(bill.phone);
    party.address = nonBlank(bill.billingAddress);
    party.type = bill.supplierSide() ? "supplier" : "customer";
    plan.party = std::move(party);
  }

  const auto rights = container_.read(rightsProvider);
  // Where typed rows do not become products, their lines go to the store without an itemId from
  // here.
  if (!BillPageModel::typedBecomesProduct(bill, rights)) return plan;
  const auto taxRates = valueOr(container_.read(taxRatesProvider));
  const auto filled = bill.filled();
  for (const auto& row : bill.typed()) {
    // The row's place among the filled rows is also its line's place in plan.lines.
    const auto at =
        static_cast<std::size_t>(std::find(filled.begin(), filled.end(), row) - filled.begin());
    const std::string key = typedNameKey(row->text);
    auto it = std::find_if(plan.products.begin(), plan.products.end(),
                           [&](const BillPlan::Product& p) { return p.key == key; });
    // Rows with the same name share one product: "Tea" in place 0 and "tea " in place 2 give a
    // single entry with lines {0, 2}. Price, unit and tax rate come from the first of them.
    if (it != plan.products.end()) {
      it->lines.push_back(at);
      continue;
    }
    BillPlan::Product product;
    product.key = key;
    product.lines.push_back(at);
    ItemInput& in = product.input;
    // The purchase price is recorded only for a user with the purchases right. It counts as before
    // tax unless the bill says otherwise.
    if (bill.supplierSide() && holds(rights, "purchases")) {
      in.fields["purchase_price_paise"] = row->pricePaise;
      in.fields["purchase_price_includes_tax"] = bill.pricesIncludeTax.value_or(false);
    }
    in.name = trimmed(row->text);
    // On the supplier side this is the price given in askSalePrices, or the row's price if none
    // was given; on the sale side the row's price is the sale price.
    in.salePricePaise =
        bill.supplierSide() ? row->salePricePaise.value_or(row->pricePaise) : row->pricePaise;
    // The first active rate with the same basis points is taken, 1800 being 18%. If none matches,
    // the product gets no tax rate id.
    auto rate = std::find_if(taxRates.begin(), taxRates.end(), [&](const TaxRate& t) {
      return t.isActive && t.rateBp == row->taxRateBp;
    });
    if (rate != taxRates.end()) in.taxRateId = rate->id;
    in.trackStock = true;
    in.unit = row->unitName();
    // A sale price given on the supplier side is always taken as including tax, whatever the
    // bill's purchase prices do. On the sale side the bill decides, and an unset choice means
    // included.
    in.priceIncludesTax = bill.supplierSide() ? true : bill.pricesIncludeTax.value_or(true);
    plan.products.push_back(std::move(product));
  }
  return plan;
}

void BillSaver::store(std::shared_ptr<Run> r) {
  if (!shown()) return end();
  auto plan = std::make_shared<BillPlan>(
      planOf(*r->bill, r->figures.lines, *r->figures.result, r->salesman));
  auto id = std::make_shared<std::string>();
  const std::shared_ptr<BillingRepository> repository = container_.read(repositoryProvider);
  const std::shared_ptr<const Queries> queries = container_.read(queriesProvider);
  // The callback below uses the container even after the saver is gone, so it takes this pointer
  // and not the member. The container must outlive the work.
  ProviderContainer* container = &container_;
  std::weak_ptr<bool> alive = alive_;
  run(
      [repository, queries, plan, id] {
        // The names are read just before storing, so a party or product added while the questions
        // were open is found and not made twice.
        KnownNames known = KnownNames::of(*queries);
        *id = makeBill(*repository, std::move(*plan), known);
      },
      [this, alive, container, r, id](std::exception_ptr error) {
        if (error) {
          if (alive.expired()) return;
          fail(error);
          return end();
        }
        // Stored: whatever happens next, this bill is not saved again from its tab.
        if (r->salesman) container->notifier(lastSalesmanProvider).set(*r->salesman);
        // Looked up through the container because page_ may be gone by now; the tab may also have
        // been closed already, hence the isOpen test.
        auto& open = container->notifier(openBillsProvider);
        if (open.isOpen(*r->bill)) open.close(*r->bill);
        // Nothing above this point in the success path may use a member of the saver.
        if (alive.expired()) return;
        afterStore(r, *id);
      });
}

// Reads the stored bill back, which printing needs. The bill is already stored, so a failed read
// is shown but does not stop the run: finish gets no detail and goes on to the bill's page.
void BillSaver::afterStore(std::shared_ptr<Run> r, const std::string& id) {
  if (!shown()) return end();
  auto detail = std::make_shared<std::optional<BillDetail>>();
  const std::shared_ptr<const Queries> queries = container_.read(queriesProvider);
  std::weak_ptr<bool> alive = alive_;
  run([queries, detail, id] { *detail = queries->billNow(id); },
      [this, alive, r, detail, id](std::exception_ptr error) {
        if (alive.expired()) return;
        if (error) fail(error);
        finish(r, id, error ? std::nullopt : *detail);
      });
}

void BillSaver::finish(std::shared_ptr<Run> r, const std::string& id,
                       std::optional<BillDetail> detail) {
  if (!shown()) return end();
  // Sharing is for the customer's side; on a supplier-side bill the share action opens the page
  // without "?share=1".
  const bool share = r->action == BillAction::share && !r->bill->supplierSide();
  const std::string uri = "/bill/" + id + (share ? "?share=1" : "");
  std::weak_ptr<bool> alive = alive_;
  // Handed to print as its follow-up, so the saving flag stays up until printing calls back.
  // Without a detail or a print seam it runs at once.
  auto open = [this, alive, uri] {
    if (alive.expired()) return;
    end();
    if (shown() && seams_.navigate) seams_.navigate(uri);
  };
  if (r->action == BillAction::print && detail && seams_.print) return seams_.print(*detail, open);
  open();
}

// Runs the checks in two halves around the who-owes question, then shows the bill. Money back,
// stock, prescription, edited month and sale prices are not asked here; they come when the
// previewed bill is saved.
void BillSaver::previewBill() {
  auto bill = page_.draft();
  if (!bill || saving()) return;
  setSaving(true);
  auto r = std::make_shared<Run>();
  r->bill = bill;
  r->preview = true;
  if (!firstChecks(*r, true)) return end();
  std::weak_ptr<bool> alive = alive_;
  // Shared by both ways on: straight away when nobody needs to be asked who owes, or after a yes.
  auto afterAsk = [this, alive, r] {
    if (alive.expired()) return;
    if (!shown() || !page_.bills().isOpen(*r->bill)) return end();
    r->figures = billFigures(page_, *r->bill, texts_());
    if (!r->figures.result || !firstChecks(*r, false)) return end();
    auto plan = std::make_shared<BillPlan>(
        planOf(*r->bill, r->figures.lines, *r->figures.result, r->salesman));
    auto detail = std::make_shared<std::optional<BillDetail>>();
    const std::shared_ptr<BillingRepository> repository = container_.read(repositoryProvider);
    const std::shared_ptr<const Queries> queries = container_.read(queriesProvider);
    run(
        [repository, queries, plan, detail] {
          // makeBill runs inside previewBill, so the preview takes the same party, product and
          // line steps as a real save.
          KnownNames known = KnownNames::of(*queries);
          *detail = repository->previewBill([&] { return makeBill(*repository, *plan, known); });
        },
        [this, alive, r, detail](std::exception_ptr error) {
          if (alive.expired()) return;
          if (error) {
            fail(error);
            return end();
          }
          // No detail, a page no longer shown or no preview seam ends the run without a message.
          if (!*detail || !shown() || !seams_.preview) return end();
          seams_.preview(**detail, [this, alive, r](std::optional<BillAction> action) {
            if (alive.expired()) return;
            // The flag must come down before saveBill below, which returns at once while a save is
            // on.
            end();
            if (!action || !shown() || !page_.bills().isOpen(*r->bill)) return;
            // The previewed bill is saved, whichever tab is active now.
            saveBill(r->bill, *action);
          });
        });
  };
  const auto ask = PaymentBlockModel::whoOwes(*bill, page_.shortCash(*bill, r->figures.owed));
  if (!ask.ask) return afterAsk();
  if (!seams_.whoOwes) return end();
  seams_.whoOwes(bill, r->figures.owed, [this, alive, afterAsk](bool yes) {
    if (alive.expired()) return;
    if (!yes) return end();
    afterAsk();
  });
}

}  // namespace morvane
