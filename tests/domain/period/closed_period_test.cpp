// Tests of the closed-books test: which operations carry a date, how it is read, and the
// closed-books date itself being closed.
#include "domain/period/closed_period.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
// The last closed day, itself included. ISO dates keep the boundary readable: 2024-03-31 is
// refused and 2024-04-01 passes.
const std::optional<std::string> kClosed = "2024-03-31";

TEST(ClosedPeriod, TheClosingDayIsClosedAndTheNextIsOpen) {
  EXPECT_TRUE(
      ClosedPeriod::refuses("invoice", "finalize", {{"invoice_date", "2024-03-31"}}, kClosed));
  EXPECT_FALSE(
      ClosedPeriod::refuses("invoice", "finalize", {{"invoice_date", "2024-04-01"}}, kClosed));
  // An edit is held to the closed date just as finalizing is.
  EXPECT_TRUE(ClosedPeriod::refuses("invoice", "edit", {{"invoice_date", "2023-12-01"}}, kClosed));
  // Without a closed-books date nothing is closed, whatever the document's date.
  EXPECT_FALSE(
      ClosedPeriod::refuses("invoice", "finalize", {{"invoice_date", "2024-03-31"}}, std::nullopt));
}

// A time after the date is cut off, so "2024-03-15T10:00:00" is read as "2024-03-15". Reading the
// wrong key would let a closed date through unnoticed, so each entity is tried with its own key
// and with a foreign one.
TEST(ClosedPeriod, EachDatedOperationReadsItsOwnKey) {
  struct Case {
    const char* entity;
    const char* op;
    const char* key;
  };
  const Case cases[] = {
      {"payment", "create", "paid_on"},
      {"expense", "create", "paid_on"},
      {"staff_payment", "create", "paid_on"},
      {"money_movement", "create", "moved_on"},
      {"stock_transfer", "create", "transfer_date"},
      {"container_return", "create", "returned_on"},
  };
  for (const Case& c : cases) {
    // The assertions are shared by all cases, so the trace is what tells which entity failed.
    SCOPED_TRACE(c.entity);
    EXPECT_EQ(ClosedPeriod::dateOf(c.entity, c.op, {{c.key, "2024-03-15T10:00:00"}}), "2024-03-15");
    EXPECT_TRUE(ClosedPeriod::refuses(c.entity, c.op, {{c.key, "2024-03-15"}}, kClosed));
    // Another key of the same payload does not count.
    EXPECT_EQ(ClosedPeriod::dateOf(c.entity, c.op, {{"invoice_date", "2024-03-15"}}), std::nullopt);
  }
}

TEST(ClosedPeriod, UndatedOperationsAreNeverRefused) {
  // Both keys hold closed dates, so a pass can only come from the entity and operation not being
  // dated ones.
  const Json dated = {{"invoice_date", "2024-01-01"}, {"paid_on", "2024-01-01"}};
  for (const auto& [entity, op] :
       std::vector<std::pair<const char*, const char*>>{{"invoice", "cancel"},
                                                        {"invoice", "delete"},
                                                        {"invoice", "restore"},
                                                        {"payment", "cancel"},
                                                        {"payment", "delete"},
                                                        {"party", "create"},
                                                        {"item", "update"}}) {
    EXPECT_FALSE(ClosedPeriod::refuses(entity, op, dated, kClosed)) << entity << " " << op;
  }
  // Finalizing an invoice is a dated operation, but here no date can be read: the key is missing,
  // blank, null or a number, or the payload is an array. Such payloads are let through, without an
  // exception.
  for (const Json& payload :
       {Json::object(), Json{{"invoice_date", ""}}, Json{{"invoice_date", nullptr}},
        Json{{"invoice_date", 20240301}}, Json::array()}) {
    EXPECT_FALSE(ClosedPeriod::refuses("invoice", "finalize", payload, kClosed)) << payload;
  }
}

// India is 5:30 ahead of UTC. 20:00Z on 31 March is 01:30 on 1 April there, hence open, while
// 18:00Z is 23:30 on 31 March, hence closed. Taking the first ten characters of the timestamp
// would get the first case wrong.
TEST(ClosedPeriod, StockAdjustmentsFileUnderTheirDayInIndia) {
  const auto adjustment = [](const char* at) { return Json{{"occurred_at", at}}; };
  EXPECT_EQ(ClosedPeriod::dateOf("stock_adjustment", "create", adjustment("2024-03-31T20:00:00Z")),
            "2024-04-01");
  EXPECT_FALSE(ClosedPeriod::refuses("stock_adjustment", "create",
                                     adjustment("2024-03-31T20:00:00Z"), kClosed));
  EXPECT_TRUE(ClosedPeriod::refuses("stock_adjustment", "create",
                                    adjustment("2024-03-31T18:00:00Z"), kClosed));
  // A bare date is judged by that date.
  EXPECT_TRUE(
      ClosedPeriod::refuses("stock_adjustment", "create", adjustment("2024-03-31"), kClosed));
}

}  // namespace
}  // namespace morvane
