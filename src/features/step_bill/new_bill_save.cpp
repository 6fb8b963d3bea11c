// Saving the step bill screen: the questions before the save (lines below cost, a batch
// to choose or an expired one, serial numbers that do not fit), then either the bill
// through the repository with the prices it is to remember, or for a template its
// schedule, the template itself and one run of the repeat-bill maker. Any step that
// stops leaves the screen as it was; `saving` is set only around the repository calls.
#include "features/step_bill/new_bill_model.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <utility>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/jobs/repeat_maker.h"
#include "app/session/session_services.h"
#include "domain/batches/batch_rules.h"
#include "domain/pricing/margin.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"
#include "features/invoices/cost_margin.h"
#include "features/invoices/margin_providers.h"

namespace morvane {

// What one press of save carries from check to check: copies of the lines, their taxes and the
// product list. The checks share it by pointer because a question may be answered long after
// save() has returned, and the bill then stored is made of the lines and totals that were pressed,
// not of a list built again.
struct NewBillModel::SaveRun {
  std::vector<BillLine> lines;
  InvoiceResult taxes;
  std::vector<ItemStock> products;
};

// Starts the chain below cost, batches, serial numbers, store. Each check either calls the next
// one, hands the next one to a question as its answer, or returns and so ends the save. A press
// during a running save or stock read is dropped without a message.
void NewBillModel::save(const std::vector<BillLine>& lines, const InvoiceResult& taxes) {
  if (state_.saving || checkingSerials_) return;
  auto run = std::make_shared<SaveRun>(SaveRun{lines, taxes, products()});
  checkBelowCost(run);
}

// Runs first and for templates too; `next` is where the two ways part, so a template skips the
// batch and serial checks. With margins hidden or no line at a loss it goes straight on.
void NewBillModel::checkBelowCost(const std::shared_ptr<SaveRun>& run) {
  auto next = [this, run] {
    if (kind().repeat()) return saveTemplate(run);
    checkBatches(run, 0);
  };
  if (!showsMargins()) return next();
  const auto margins =
      marginsFor(run->lines, run->taxes, container_.read(knownAverageCostsProvider), gstMode());
  const BillMargin margin = BillMargin::of(margins);
  if (margin.lossLines.empty()) return next();
  std::vector<std::string> names;
  // lossLines holds positions in run->lines, so the margins must be worked out from that same list
  // in the same order.
  for (int index : margin.lossLines)
    names.push_back(run->lines[static_cast<std::size_t>(index)].name);
  // An unset question counts as a no: the save ends here rather than storing the loss unasked.
  if (!questions_.belowCost) return;
  questions_.belowCost(names, [alive = alive_, next](bool saveAnyway) {
    if (*alive && saveAnyway) next();
  });
}

// Walks the products from `from`, so that a yes to one expired batch resumes behind it and doesn't
// ask again. With five products and an expired batch at index 2, the yes calls this with 3; once
// the index reaches 5 the serial check follows.
void NewBillModel::checkBatches(const std::shared_ptr<SaveRun>& run, std::size_t from) {
  const std::string today = this->today();
  const bool sendsOut = args_.kind == "sale" || args_.kind == "delivery_challan";
  for (std::size_t i = from; i < run->products.size(); ++i) {
    const ItemStock& product = run->products[i];
    if (!product.item.trackBatches || qtyOf(product.item.id) <= 0) continue;
    const auto batch = batchOf(product);
    if (!batch) {
      // Only the kinds that bring goods in must name a batch. Other kinds go on without one.
      if (!kind().incoming()) continue;
      if (questions_.message) questions_.message(texts_.chooseBatch() + ": " + product.item.name);
      return;
    }
    // Expiry matters just for a sale or a delivery challan. The month shown below is read from
    // expiryOn directly, so this test must stay ahead of it.
    if (!sendsOut || !BatchRules::expired(batch->expiryOn, today)) continue;
    if (!questions_.sellExpired) return;
    const std::string body = texts_.sellExpiredBody(product.item.name, batch->number,
                                                    BatchRules::monthYear(*batch->expiryOn));
    questions_.sellExpired(body, [this, alive = alive_, run, i](bool sellAnyway) {
      if (*alive && sellAnyway) checkBatches(run, i + 1);
    });
    // The loop has to stop once it has asked, as the answer carries on the walk by itself.
    return;
  }
  checkSerials(run);
}

// Tells two cases apart: a product without any numbers gives a warning the user may accept, while
// a list of the wrong length ends the save with a message.
void NewBillModel::checkSerials(const std::shared_ptr<SaveRun>& run) {
  // Warnings in item order: a missing list where it stands, the stock warnings of a
  // typed list once the numbers in stock are read.
  struct Entry {
    std::string itemId;
    std::vector<std::string> numbers;  // empty: "Numbers not entered"
    std::string name;
  };
  std::vector<Entry> entries;
  for (const auto& product : run->products) {
    const std::string& id = product.item.id;
    const std::int64_t qty = qtyOf(id);
    if (!needsSerials(product) || qty <= 0) continue;
    const auto it = state_.chosenSerials.find(id);
    if (it == state_.chosenSerials.end() || it->second.empty()) {
      entries.push_back({id, {}, product.item.name});
      continue;
    }
    const std::int64_t count = pieces(product, qty);
    // Quantities are in thousandths, so a remainder means part of a piece. 2500 at unit size 1000
    // is two and a half pieces and leaves 500, which no list of numbers can match, whatever its
    // length.
    const bool whole = UnitConversion::stockQty(qty, unitSize(product)) % 1000 == 0;
    if (static_cast<std::int64_t>(it->second.size()) != count || !whole) {
      if (questions_.message)
        questions_.message(texts_.serialsCountMismatch(product.item.name, count));
      return;
    }
    entries.push_back({id, it->second, product.item.name});
  }
  // Without a serial-numbered product on the bill there is nothing to read or ask.
  if (entries.empty()) return saveBill(run);
  auto queries = container_.read(queriesProvider);
  std::vector<std::string> ids;
  for (const auto& e : entries)
    if (!e.numbers.empty()) ids.push_back(e.itemId);
  // Set before readOff, which can fail within the call itself; set afterwards, the flag would stay
  // on and block every later save.
  checkingSerials_ = true;  // cleared by the answer, or by fail()
  readOff(
      [queries, ids] {
        std::map<std::string, std::vector<std::string>> inStock;
        for (const auto& id : ids) inStock[id] = queries->serialsInStock(id).now();
        return inStock;
      },
      [this, run, entries](std::map<std::string, std::vector<std::string>>& inStock) {
        checkingSerials_ = false;
        const SerialFlow flow = kind().incoming() ? SerialFlow::into : SerialFlow::out;
        std::vector<std::string> warnings;
        for (const auto& e : entries) {
          if (e.numbers.empty()) {
            warnings.push_back(e.name + ": " + texts_.serialsAddLater());
            continue;
          }
          for (auto& w : serialWarnings(texts_, e.numbers, inStock[e.itemId], flow))
            warnings.push_back(std::move(w));
        }
        if (warnings.empty()) return saveBill(run);
        if (!questions_.serialWarnings) return;
        questions_.serialWarnings(warnings, [this, alive = alive_, run](bool saveAnyway) {
          if (*alive && saveAnyway) saveBill(run);
        });
      });
}

// Pairs the flag with changed(), so the screen is told both when the save begins and when it ends.
void NewBillModel::setSaving(bool saving) {
  state_.saving = saving;
  changed();
}

// Gathers everything the repository needs into copies first, so the background work reads no model
// state.
void NewBillModel::saveBill(const std::shared_ptr<SaveRun>& run) {
  BillOptions options;
  options.type = args_.kind;
  if (args_.kind == "quotation") options.validUntil = state_.validUntil;
  // A supplier number of nothing but spaces is left out of the options.
  const std::string number = text::trim(state_.supplierBillNumber);
  if (!number.empty()) options.supplierBillNumber = number;
  options.supplierBillDate = state_.supplierBillDate;
  options.partyId = state_.partyId;
  // Paid now means the full total of the tax preview; otherwise nothing is received.
  options.receivedNowPaise = state_.paidNow ? run->taxes.totalPaise : 0;
  options.dueDate = effectiveDue();
  options.receivedMode = state_.payMode;
  options.notes = state_.billNote;

  struct Updates {
    std::string itemId;
    bool includesTax;
    std::int64_t pricePaise;
    std::int64_t sizeMilli;
  };
  std::vector<Updates> updates;
  for (const auto& line : run->lines) {
    // A price is remembered only for a product line whose id was marked for it, never for a free
    // line or one that came from a source line.
    if (!line.itemId || line.sourceLineId || !state_.priceUpdateIds.count(*line.itemId)) continue;
    updates.push_back(
        {*line.itemId, line.priceIncludesTax, line.unitPricePaise, line.unitSizeMilli});
  }
  // Carries a failed price update next to the new id, since throwing it would lose the id of a
  // bill already stored.
  struct Saved {
    std::string id;
    std::exception_ptr priceError;
  };
  const bool supplierBill = kind().supplierSide();
  setSaving(true);
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, lines = run->lines, options, updates, supplierBill] {
              // Stays outside the inner try: if the bill itself fails, no price may be changed.
              // The first price that fails also skips those after it.
              Saved saved{repository->createBill(lines, options), nullptr};
              try {
                for (const auto& u : updates)
                  repository->setPriceFromLine(u.itemId, u.includesTax, u.pricePaise, supplierBill,
                                               u.sizeMilli);
              } catch (...) {
                saved.priceError = std::current_exception();
              }
              return saved;
            },
            [this, alive = alive_, supplierBill](BackgroundResult<Saved>& result) {
              // Checked before any member is touched, because the model may have been destroyed
              // while the work ran.
              if (!*alive) {
                result.error();
                return;
              }
              setSaving(false);
              if (!result.ok()) return fail(result.error());
              const Saved& saved = result.value();
              // The bill is stored: the screen goes to it even when a price was not.
              if (saved.priceError) fail(saved.priceError);
              if (questions_.go)
                questions_.go("/bill/" + saved.id + (supplierBill ? "" : "?share=1"));
            });
  } catch (...) {
    // Reached when the work could not be started. Left set, the flag would make save() return at
    // once from then on.
    setSaving(false);
    fail(std::current_exception());
  }
}

// Asks for the schedule, starting from the one held in the state; dismissing the question stores
// nothing.
void NewBillModel::saveTemplate(const std::shared_ptr<SaveRun>& run) {
  if (!questions_.schedule) return;
  questions_.schedule(
      state_.schedule, [this, alive = alive_, run](std::optional<RepeatSchedule> schedule) {
        if (!*alive || !schedule) return;
        // Kept before the repository call, so after a failed save the question opens with the
        // schedule just chosen.
        state_.schedule = *schedule;
        setSaving(true);
        try {
          auto repository = container_.read(repositoryProvider);
          container_.read(backgroundRunnerProvider)
              ->runInBackground(
                  [repository, id = args_.repeatBillId, lines = run->lines, notes = state_.billNote,
                   party = state_.partyId.value_or(std::string()), schedule = *schedule] {
                    return repository->saveRepeatBill(id, lines, notes, party, schedule);
                  },
                  [this, alive](BackgroundResult<std::string>& result) {
                    if (!*alive) {
                      result.error();
                      return;
                    }
                    setSaving(false);
                    if (!result.ok()) return fail(result.error());
                    // Runs only after the template is stored, so that the maker can find it.
                    container_.notifier(repeatMakerProvider).run();
                    if (questions_.go) questions_.go("/repeat-bills");
                  });
        } catch (...) {
          setSaving(false);
          fail(std::current_exception());
        }
      });
}

}  // namespace morvane
