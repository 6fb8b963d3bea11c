// The badge's line chosen from status, outbox and refusals; the refusal titles and
// reasons, a change that lost to another counter's included; which rows of the needs-attention list
// offer buttons; and the renumber run's outcome over seams that record what it called.
#include "features/home/sync_badge_model.h"

#include <gtest/gtest.h>

#include "core/ui/format/medium_date.h"
#include "data/repositories/billing/repository_errors.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Built while the program starts, before any test runs, so the lookup cannot count on anything
// that main sets up.
const AppLocalizations texts = lookupAppLocalizations("en");

// The entity id is always "doc-1", which the route test at the end relies on. Details and time are
// left as the type sets them; tests that need them fill them in afterwards.
SyncRejection refusal(std::string opId, std::string entity, std::optional<std::string> payload,
                      std::string reason = "forbidden", std::string opType = "create") {
  SyncRejection r;
  r.opId = std::move(opId);
  r.entity = std::move(entity);
  r.entityId = "doc-1";
  r.opType = std::move(opType);
  r.reason = std::move(reason);
  r.payload = std::move(payload);
  return r;
}

SyncStatus status(SyncPhase phase, std::optional<std::string> message = std::nullopt) {
  SyncStatus s;
  s.phase = phase;
  s.message = std::move(message);
  return s;
}

TEST(SyncBadgeModel, TheFirstMatchingLineChoosesIconAndText) {
  struct Case {
    std::optional<SyncStatus> status;
    std::optional<std::int64_t> waiting;
    std::size_t refusals;
    SyncBadgeIcon icon;
    std::string text;
  };
  // The cases fix the order of precedence. Refusals win over any status, then syncing, offline and
  // error win over the waiting count, and only then does waiting work show. A missing status or
  // count reads as nothing to report. An error shows its own message when it has one, while
  // offline keeps its fixed text and ignores "no route".
  const Case cases[] = {
      {status(SyncPhase::syncing), 4, 3, SyncBadgeIcon::needsAttention, "3 changes need attention"},
      {status(SyncPhase::error, "x"), 0, 1, SyncBadgeIcon::needsAttention,
       "1 change needs attention"},
      {std::nullopt, std::nullopt, 0, SyncBadgeIcon::done, "Everything is saved online"},
      {status(SyncPhase::idle), 0, 0, SyncBadgeIcon::done, "Everything is saved online"},
      {status(SyncPhase::syncing), 2, 0, SyncBadgeIcon::syncing, "Syncing…"},
      {status(SyncPhase::offline, "no route"), 2, 0, SyncBadgeIcon::offline,
       "Offline. Your work is saved and will sync later."},
      {status(SyncPhase::error), 0, 0, SyncBadgeIcon::offline,
       "Something went wrong. Please try again."},
      {status(SyncPhase::error, "Server said no"), 0, 0, SyncBadgeIcon::offline, "Server said no"},
      {status(SyncPhase::idle), 2, 0, SyncBadgeIcon::upload, "2 changes waiting to sync"},
      {std::nullopt, 1, 0, SyncBadgeIcon::upload, "1 change waiting to sync"},
  };
  for (const auto& c : cases) {
    const auto s = SyncBadgeModel::state(texts, c.status, c.waiting, c.refusals);
    EXPECT_EQ(s.icon, c.icon) << c.text;
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.opensNeedsAttention, c.refusals > 0) << c.text;
  }
}

TEST(SyncBadgeModel, ATapOpensTheListWithRefusalsElseShowsTheTextAndSyncsOnce) {
  std::vector<std::string> calls;
  // The three calls write to one list, so the test sees their order and number as well as which
  // were made: the text is shown before the sync starts, and a tap that opens the list does
  // neither.
  const SyncBadgeModel::Tap tap{[&] { calls.push_back("open"); },
                                [&](const std::string& t) { calls.push_back("show " + t); },
                                [&] { calls.push_back("sync"); }};
  SyncBadgeModel::tap(SyncBadgeModel::state(texts, std::nullopt, 2, 0), tap);
  EXPECT_EQ(calls, (std::vector<std::string>{"show 2 changes waiting to sync", "sync"}));
  calls.clear();
  SyncBadgeModel::tap(SyncBadgeModel::state(texts, std::nullopt, 2, 1), tap);
  EXPECT_EQ(calls, (std::vector<std::string>{"open"}));
}

TEST(SyncBadgeModel, TheRefreshMessageFollowsTheStatusAsItNowStands) {
  EXPECT_EQ(SyncBadgeModel::refreshMessage(texts, status(SyncPhase::offline)),
            "Offline. Your work is saved and will sync later.");
  EXPECT_EQ(SyncBadgeModel::refreshMessage(texts, status(SyncPhase::error)),
            "Something went wrong. Please try again.");
  EXPECT_EQ(SyncBadgeModel::refreshMessage(texts, status(SyncPhase::error, "Bad token")),
            "Bad token");
  // Differs from the badge, which shows "Syncing…" for this phase: the refresh message speaks up
  // only for offline and error.
  EXPECT_EQ(SyncBadgeModel::refreshMessage(texts, status(SyncPhase::syncing)),
            "Everything is saved online");
}

TEST(RejectionTexts, TitlesNameTheKindAndTheAmountWhenItIsAnInteger) {
  struct Case {
    std::string entity;
    std::optional<std::string> payload;
    std::string title;
  };
  // Amounts are in paise, so 12345 reads ₹123.45, and only a JSON integer counts: the text "12345"
  // and the number 1.5 leave the amount out. Payments read amount_paise and invoices total_paise.
  // A payload that is absent, unreadable or not an object still gives a title, falling back to
  // "Money in" or "Bill". An unknown kind shows its own name with the underscore as a space.
  const Case cases[] = {
      {"payment", R"({"direction":"out","amount_paise":12345})", "Money out ₹123.45"},
      {"payment", R"({"direction":"in","amount_paise":"12345"})", "Money in"},
      {"payment", R"({"amount_paise":1.5})", "Money in"},
      {"payment", std::nullopt, "Money in"},
      {"payment", R"([{"direction":"out"}])", "Money in"},
      {"payment", "not json", "Money in"},
      {"invoice", R"({"type":"credit_note","total_paise":100})", "Customer return ₹1.00"},
      {"invoice", R"({"type":"debit_note"})", "Return to supplier"},
      {"invoice", R"({"type":"sale","total_paise":5000})", "Bill ₹50.00"},
      {"invoice", "42", "Bill"},
      {"stock_adjustment", "{}", "Change (stock adjustment)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rejectionTitle(texts, refusal("op", c.entity, c.payload)), c.title)
        << c.payload.value_or("null");
  }
}

TEST(RejectionTexts, ReasonsByCodeWithTheCodeItselfForAnyOther) {
  EXPECT_EQ(rejectionReason(texts, "forbidden"), "Not allowed for the person who made it");
  EXPECT_EQ(rejectionReason(texts, "totals_mismatch"), "Some details were not accepted");
  EXPECT_EQ(rejectionReason(texts, "number_out_of_sequence"), "Bill number out of order");
  // A code without a text of its own is shown as it is, so a new code from the server still tells
  // the reader something.
  EXPECT_EQ(rejectionReason(texts, "number_not_given"), "Not accepted (number_not_given)");
}

TEST(RejectionTexts, AChangeThatLostSaysWhatItChangedOnWhichDocumentAndWhenTheOtherWon) {
  struct Case {
    std::string entity;
    std::string opType;
    std::optional<std::string> payload;
    std::optional<std::string> details;
    std::string title;
  };
  // Details describe the change that won and the document it touched. The first part of won_hlc is
  // a time in milliseconds padded with zeros: 0001744000000000 is 1,744,000,000,000.
  const std::string bill =
      R"({"won_op_type":"cancel","won_hlc":"0001744000000000-0003-b","document_type":"sale",)"
      R"("document_number":"A-0012","document_paise":5900})";
  // The payload tells what the lost change wanted, the details which document it was. The edit
  // shows ₹177.00 from its own payload, not the 5900 paise in the details. The cancelled payment
  // has no amount in its payload, so ₹59.00 comes from document_paise. Missing or unreadable
  // details leave the title with the kind alone.
  const Case cases[] = {
      {"invoice", "edit", R"({"type":"sale","total_paise":17700})", bill,
       "Edit of Bill A-0012 ₹177.00"},
      {"invoice", "cancel", R"({"cancelled_at":"2025-04-13T10:00:00Z"})", bill,
       "Cancelling Bill A-0012"},
      {"invoice", "delete", R"({"base_version":1})",
       R"({"document_type":"credit_note","document_number":"CN-0002"})",
       "Moving Customer return CN-0002 to the Recycle bin"},
      {"invoice", "restore", "{}", std::nullopt, "Restoring Bill"},
      {"payment", "cancel", R"({"cancelled_at":"2025-04-13T10:00:00Z"})",
       R"({"document_direction":"out","document_paise":5900})", "Cancelling Money out ₹59.00"},
      {"payment", "delete", "{}", "not json", "Moving Money in to the Recycle bin"},
  };
  const std::string won = mediumDateTime(DateTime::fromUnixMillis(1'744'000'000'000), texts);
  for (const auto& c : cases) {
    SyncRejection r = refusal("op", c.entity, c.payload, "another_counter_first", c.opType);
    r.details = c.details;
    // Given in seconds, and 1,000,000 seconds later than the winner's time, about eleven and a
    // half days, so that the two cannot be mistaken for each other in the text.
    r.at = DateTime(1'745'000'000);
    EXPECT_EQ(rejectionTitle(texts, r), c.title) << c.opType;
    // Only the bill details carry won_hlc. The other cases have no winner's time to show, so the
    // reason falls back to the time of the refusal itself.
    const std::string when =
        c.details == bill ? won : mediumDateTime(DateTime(1'745'000'000), texts);
    EXPECT_EQ(rejectionReason(texts, r),
              "Another counter changed it first, on " + when + "; this change was not kept")
        << c.opType;
  }
  // The list's rows read the same.
  SyncRejection r = refusal("op", "invoice", "{}", "another_counter_first", "cancel");
  r.details = bill;
  // No callback is passed, so building the rows must work without one for a change that lost.
  const auto rows = NeedsAttentionModel::rows(texts, {r}, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].title, "Cancelling Bill A-0012");
  EXPECT_EQ(rows[0].reason,
            "Another counter changed it first, on " + won + "; this change was not kept");
}

TEST(NeedsAttentionModel, ARefusalWithoutPayloadCannotBeRetriedAndOffersNoButtons) {
  const std::vector<SyncRejection> list{
      refusal("op-1", "invoice", std::nullopt, "number_not_given", "finalize"),
      refusal("op-2", "invoice", "{}", "number_not_given", "finalize"),
      refusal("op-3", "payment", "{}", "forbidden")};
  std::vector<std::string> asked;
  // Stands in for the check whether a refusal can get a new number, and notes whom it was asked
  // about.
  const auto rows = NeedsAttentionModel::rows(texts, list, [&](const SyncRejection& r) {
    asked.push_back(r.opId);
    return r.reason == "number_not_given";
  });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cannotRetry, "Refused before this app update: it cannot be sent again");
  EXPECT_FALSE(rows[0].retry);
  EXPECT_FALSE(rows[0].renumber);
  EXPECT_TRUE(rows[1].cannotRetry.empty());
  EXPECT_TRUE(rows[1].retry);
  EXPECT_TRUE(rows[1].renumber);
  EXPECT_TRUE(rows[2].retry);
  EXPECT_FALSE(rows[2].renumber);
  // The refusal without a payload is never asked about: with nothing to send again, a new number
  // would not help, so the payload is checked first.
  EXPECT_EQ(asked, (std::vector<std::string>{"op-2", "op-3"}));
}

// A change kept as lost is in the log already, or rests on a change that is not: it is
// not sent again, only dismissed; the money given back with it is named.
TEST(NeedsAttentionModel, AChangeKeptAsLostOffersDismissNotTryAgainAndNamesItsRefund) {
  SyncRejection lost = refusal("op-1", "invoice", "{}", "another_counter_first", "cancel");
  // An empty won_hlc gives no winner's time, yet the refund is still read: 5900 paise becomes
  // ₹59.00 on a line of its own.
  lost.details = R"({"won_hlc":"","refund_paise":5900})";
  const std::vector<SyncRejection> list{
      lost, refusal("op-2", "invoice", "{}", "rests_on_refused", "edit"),
      refusal("op-3", "invoice", "{}", "forbidden", "edit")};
  const auto rows =
      NeedsAttentionModel::rows(texts, list, [](const SyncRejection&) { return true; });
  ASSERT_EQ(rows.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_TRUE(rows[i].dismiss) << i;
    EXPECT_FALSE(rows[i].retry) << i;
    EXPECT_FALSE(rows[i].renumber) << i;
  }
  EXPECT_FALSE(rows[2].dismiss);
  EXPECT_TRUE(rows[2].retry);
  // Only the refund line is searched for, because the text before it holds a date.
  EXPECT_NE(rows[0].reason.find("\n₹59.00 given back at another counter too"), std::string::npos)
      << rows[0].reason;
  EXPECT_EQ(rows[1].reason,
            "It was made on a change the server did not accept, so it was not kept");
}

TEST(NeedsAttentionModel, RenumberRunsStopAtNeedsInternetAndElseSendAgainAndReadTheRefusals) {
  std::vector<std::string> sent;
  std::vector<SyncRejection> after;
  // The calls run in this order: take a new number, send the listed changes again, then read what
  // is still refused. The last two hold references to sent and after, so the test can change the
  // refusals between runs.
  NeedsAttentionModel::RenumberCalls calls{
      [](const std::string& opId) {
        return Renumbered{"INV-0003", "INV-0009", {opId, "op-x"}};
      },
      [&](const std::vector<std::string>& ids) { sent = ids; }, [&] { return after; }};

  auto outcome = NeedsAttentionModel::renumber(calls, "op-1");
  EXPECT_FALSE(outcome.needsInternet);
  EXPECT_FALSE(outcome.stillRefused);
  // Both ids go out, not just the one asked for: the new number may touch further changes, and the
  // renumber call says which.
  EXPECT_EQ(sent, (std::vector<std::string>{"op-1", "op-x"}));
  EXPECT_EQ(NeedsAttentionModel::newNumberText(texts, outcome),
            "INV-0003 is now INV-0009. If the customer has a printed copy, print or share it "
            "again.");

  // The same change is refused again after sending. The new number stands all the same, so the
  // message keeps its text and adds the bad news at the end.
  after = {refusal("op-1", "invoice", "{}")};
  outcome = NeedsAttentionModel::renumber(calls, "op-1");
  EXPECT_TRUE(outcome.stillRefused);
  EXPECT_TRUE(
      NeedsAttentionModel::newNumberText(texts, outcome).ends_with("\n\nStill not accepted"));

  // Emptied so that the check below speaks of this run alone and not of the ids left by the
  // earlier ones.
  sent.clear();
  // The exception does not reach the caller: the run catches it, sets needsInternet and stops
  // before sending.
  calls.renumberRefused = [](const std::string&) -> Renumbered { throw NeedsInternetToNumber(); };
  outcome = NeedsAttentionModel::renumber(calls, "op-1");
  EXPECT_TRUE(outcome.needsInternet);
  EXPECT_TRUE(sent.empty()) << "nothing is sent again without a new number";
}

TEST(NeedsAttentionModel, TheRenumberedDocumentOpensAsABillOrAPayment) {
  // The entity alone chooses the route, and the id comes from the refused document, not from the
  // refused change "op".
  EXPECT_EQ(NeedsAttentionModel::documentRoute(refusal("op", "invoice", "{}")), "/bill/doc-1");
  EXPECT_EQ(NeedsAttentionModel::documentRoute(refusal("op", "payment", "{}")), "/payment/doc-1");
}

}  // namespace
}  // namespace morvane
