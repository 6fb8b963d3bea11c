// The shop the step bill tests type bills in: products of every kind the screen treats
// apart (a plain one with a barcode, one sold in dozens, one in batches, one with serial
// numbers, one with purchase price and discount), a customer and a supplier, and a model
// whose questions the test answers and records.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/jobs/repeat_maker.h"
#include "features/invoices/margin_providers.h"
#include "features/step_bill/new_bill_model.h"

namespace morvane::business_test {

// Gives each test a shop with items and parties in a database, and a bill model whose dialogs are
// replaced by callbacks. A test sets the answer fields, calls open() and works the model; the
// callbacks note each question in asked and reply at once from those fields. Messages, errors and
// page changes are collected in their own lists. The callbacks capture the fixture, so a model
// must not outlive it.
class StepBillTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  // Atomic because the maker may count while the test reads the number on the UI thread.
  std::atomic<int> makerRuns = 0;  // runs of the repeat-bill maker, counted off the UI thread
  AverageCosts costs;              // the items' average costs, as read when first asked
  // Declared after base, makerRuns and costs. Members are built in this order and destroyed in
  // reverse, so what env starts from, and what its overrides use, exists for as long as env does.
  BusinessEnv env{
      base,
      {overrideWithValue(repeatBillsRunProvider, RepeatBillsRun([this](BillingRepository&) {
                           // Stands in for the maker: it counts the run and reports no bills, so
                           // no bill appears that the test did not make.
                           ++makerRuns;
                           return std::vector<std::string>{};
                         })),
       overrideWith(knownAverageCostsProvider,
                    Provider<AverageCosts>([this](Ref&) { return costs; }))}};
  // Refers into env and is valid only as long as env is.
  ProviderContainer& c = env.container();

  std::vector<std::string> asked;  // the questions put, in order
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<std::string> wentTo;
  // The answers; unset questions are dismissed.
  std::optional<std::string> batchAnswer;
  std::optional<std::vector<std::string>> serialAnswer;
  std::optional<LineEdit> lineAnswer;
  // What the line dialog was last opened with; a later question overwrites it.
  std::optional<LineDialogArgs> lineAsked;
  // One answer shared by the below-cost, expired and serial-warning questions. To answer them
  // differently, a test has to change it between them.
  bool confirm = false;
  std::optional<RepeatSchedule> scheduleAnswer;

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO business (id, name, state_code, payment_terms_days) "
        "VALUES (?, 'Shop A', '07', 30)",
        {std::string(kShopA)});
    // Prices are in paise, so tea at 10000 costs ₹100.00. Sizes are in thousandths, so the dozen
    // of egg, 12000, is 12 pieces. Egg tracks serial numbers as fan does, oil tracks batches, and
    // the prices of oil and rice are without tax.
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax, barcode, "
        "track_stock, track_serials, track_batches, purchase_price_paise, sale_discount_kind, "
        "sale_discount_value, mid_unit, mid_size_milli) VALUES "
        "('tea', 'Tea', 'pcs', 10000, 1, '0123', 0, 0, 0, NULL, NULL, NULL, NULL, NULL), "
        "('soap', 'Soap', 'pcs', 3000, 1, NULL, 0, 0, 0, 2000, 'percent', 1000, NULL, NULL), "
        "('soapbar', 'Soap bar', 'pcs', 2000, 1, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, NULL), "
        "('egg', 'Egg', 'pcs', 600, 1, NULL, 1, 1, 0, NULL, NULL, NULL, 'dozen', 12000), "
        "('fan', 'Fan', 'pcs', 200000, 1, NULL, 1, 1, 0, NULL, NULL, NULL, NULL, NULL), "
        "('oil', 'Oil', 'L', 15000, 0, NULL, 1, 0, 1, NULL, NULL, NULL, NULL, NULL), "
        "('rice', 'Rice', 'kg', 5000, 0, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, NULL)");
    // Gives fan one serial number that came in by purchase, F9; egg has none.
    db->execute(
        "INSERT INTO serial_entries (id, item_id, serial, direction, occurred_on, kind) VALUES "
        "('e1', 'fan', 'F9', 1, '2025-04-01', 'purchase')");
    // The parties have the shop's own state code, 07, so bills with them stay within one state.
    db->execute(
        "INSERT INTO parties (id, name, type, state_code) VALUES "
        "('c1', 'Asha', 'customer', '07'), ('s1', 'Mills', 'supplier', '07'), "
        "('s2', 'Traders', 'supplier', '07')");
  }

  std::unique_ptr<NewBillModel> open(StepBillArgs args) {
    auto model = std::make_unique<NewBillModel>(c, std::move(args));
    StepQuestions q;
    q.batch = [this](const Item& item, std::optional<std::string>, bool,
                     std::function<void(std::optional<std::string>)> done) {
      // Noted before the answer is given: done() may lead straight to the next question, and asked
      // has to keep them in order.
      asked.push_back("batch " + item.id);
      done(batchAnswer);
    };
    q.serials = [this](const ItemStock& item, const std::vector<std::string>&, SerialFlow,
                       std::optional<std::int64_t>,
                       std::function<void(std::optional<std::vector<std::string>>)> done) {
      asked.push_back("serials " + item.item.id);
      done(serialAnswer);
    };
    q.lineDialog = [this](LineDialogArgs args, std::function<void(std::optional<LineEdit>)> done) {
      asked.push_back("line " + args.product.item.id);
      lineAsked = args;
      done(lineAnswer);
    };
    q.belowCost = [this](const std::vector<std::string>&, std::function<void(bool)> done) {
      asked.push_back("below cost");
      done(confirm);
    };
    q.sellExpired = [this](const std::string& body, std::function<void(bool)> done) {
      asked.push_back("expired: " + body);
      done(confirm);
    };
    q.serialWarnings = [this](const std::vector<std::string>& warnings,
                              std::function<void(bool)> done) {
      // Two warnings "a" and "b" are noted as "serials: a b". The colon keeps this apart from the
      // request for numbers, which reads "serials fan".
      std::string all = "serials:";
      for (const auto& w : warnings) all += " " + w;
      asked.push_back(all);
      done(confirm);
    };
    q.schedule = [this](const std::optional<RepeatSchedule>&,
                        std::function<void(std::optional<RepeatSchedule>)> done) {
      asked.push_back("schedule");
      done(scheduleAnswer);
    };
    q.message = [this](const std::string& text) { messages.push_back(text); };
    q.error = [this](std::exception_ptr e) {
      try {
        // An exception_ptr gives access to its exception only by throwing it again, hence the try
        // around it.
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        errors.push_back(x.what());
      }
    };
    q.go = [this](const std::string& uri) { wentTo.push_back(uri); };
    model->setQuestions(std::move(q));
    // The product list loads later, and a test that looks one up needs it filled. EXPECT is used
    // because ASSERT returns without a value, which a function with a result cannot do.
    EXPECT_TRUE(env.waitFor([&] { return !model->products().empty(); }));
    return model;
  }

  // Returns a copy, which stays valid when the model reloads its list. An unknown id marks the
  // test as failed but lets it run on with an empty product.
  ItemStock product(const NewBillModel& model, const std::string& id) {
    for (auto& p : model.products())
      if (p.item.id == id) return p;
    ADD_FAILURE() << id;
    return {};
  }

  // Runs an asynchronous operation of the model and waits until it has ended.
  template <class F>
  bool finish(F start) {
    // Shared with the callback, so the flag still exists if the operation ends after the wait has
    // given up and this function has returned.
    auto ended = std::make_shared<bool>(false);
    start([ended] { *ended = true; });
    return env.waitFor([ended] { return *ended; });
  }
};

}  // namespace morvane::business_test
