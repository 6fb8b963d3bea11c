// The rules of the payment dialog, the link dialog and the party picker: the open bills
// and their ticks, the checks, the settlement preview, what a payment hands back, the
// links per bill and the add request.
#include <gtest/gtest.h>

#include "features/parties/link_payment_model.h"
#include "features/parties/party_picker_model.h"
#include "features/parties/payment_dialog_model.h"

namespace morvane {
namespace {

// Exercises three models of the payment flow directly, with no widgets made. Small builders make
// bills and wrap them in a payment dialog model or a link model. A test then types into public
// text fields or calls setters, and reads back what the model derives: errors, previews, summaries
// and the final result. Amounts are typed as rupee text but compared as paise, so "250.5" in a
// field becomes 25050 in a result. State carries from step to step inside a test, so the order of
// its calls matters.
const AppLocalizations en = lookupAppLocalizations("en");

// The due is stored as the invoice total with no payment against it, so a due of 0 makes a bill
// that is not open. The number is the id behind "S-", which the search and bill number tests count
// on.
BillSummary bill(const std::string& id, const std::string& date, std::int64_t due,
                 std::optional<std::string> firm = std::nullopt, const std::string& type = "sale") {
  BillSummary b;
  b.invoice.id = id;
  b.invoice.invoiceDate = date;
  b.invoice.totalPaise = due;
  b.invoice.status = "final";
  b.invoice.type = type;
  b.invoice.firmId = std::move(firm);
  b.number = "S-" + id;
  return b;
}

// No bill is named to open for, so the given bills that still owe money start ticked and the
// amount stays as passed. The last constructor argument, "firm0", is the firm that a bill without
// one belongs to.
PaymentDialogModel dialogWith(std::vector<BillSummary> bills, const QString& amount,
                              bool isIn = true,
                              std::optional<std::string> currentFirm = std::nullopt) {
  PaymentDialogModel m(isIn, std::nullopt, "2026-12-19", std::move(currentFirm), "firm0");
  m.setBills(bills);
  m.amount = amount;
  return m;
}

TEST(PaymentDialogModel, TheBillItWasOpenedForIsTickedAloneWithItsDue) {
  // Given newest first and with a settled bill among them, so that both the sorting and the
  // dropping of bills without a due show.
  const std::vector<BillSummary> bills{bill("b2", "2026-02-01", 70000),
                                       bill("b1", "2026-01-01", 150000),
                                       bill("paid", "2025-01-01", 0)};
  // A bill that is no longer open cannot be ticked alone: "paid" falls back to the same state as
  // naming no bill, with both ticks on and the amount empty.
  struct Case {
    std::optional<std::string> forBill;
    std::int64_t due;
    std::vector<bool> ticks;  // b1, b2
    QString amount;
  } cases[] = {
      {"b1", 150000, {true, false}, "1500"},
      {"b1", 150050, {true, false}, "1500.50"},
      {"paid", 150000, {true, true}, ""},
      {std::nullopt, 150000, {true, true}, ""},
  };
  for (const auto& c : cases) {
    auto given = bills;
    // Index 1 is b1 in the order given here, though the model lists it first. A due of 150050
    // paise must fill "1500.50", while 150000 fills "1500" without decimals.
    given[1].invoice.totalPaise = c.due;
    PaymentDialogModel m(true, c.forBill, "2026-12-19");
    m.setBills(given);
    ASSERT_EQ(m.openBills().size(), 2u);
    EXPECT_EQ(m.openBills()[0].invoice.id, "b1") << "oldest first";
    EXPECT_EQ((std::vector<bool>{m.ticked("b1"), m.ticked("b2")}), c.ticks);
    EXPECT_EQ(m.amount, c.amount);
  }
}

TEST(PaymentDialogModel, ChecksTheAmountDiscountAndTax) {
  struct Case {
    const char* name;
    bool isIn;
    QString amount, discount, withheld;
    PaymentDialogErrors errors;
  };
  const QString invalid = "Enter an amount like 120 or 120.50";
  const std::optional<QString> ok;
  const QString tcs = "TCS cannot be more than the money paid";
  // Errors stand in the order amount, discount, tax. An empty or zero amount passes only when
  // something else settles a bill, such as a discount of 50 or a TDS of 100. TCS is part of the
  // money paid, so it cannot stand in for it: 10 of TCS with no amount gives two errors, and 10 of
  // TCS on 10 of money is just allowed.
  const Case cases[] = {
      {"zero with a discount", true, "0", "50", "", {ok, ok, ok}},
      {"empty alone", true, "", "", "", {invalid, ok, ok}},
      {"zero alone", true, "0", "", "", {invalid, ok, ok}},
      {"TDS alone on money in", true, "", "", "100", {ok, ok, ok}},
      {"TCS alone on money out", false, "", "", "10", {invalid, ok, tcs}},
      {"TCS above the money", false, "5", "", "10", {ok, ok, tcs}},
      {"TCS equal to the money", false, "10", "", "10", {ok, ok, ok}},
      {"bad discount", true, "10", "1.234", "", {ok, invalid, ok}},
      {"bad tax", true, "10", "", "x", {ok, ok, invalid}},
  };
  for (const auto& c : cases) {
    PaymentDialogModel m(c.isIn, std::nullopt, "2026-12-19");
    // The tax counts only while withholding is on, so it is switched on for each case before the
    // field is filled.
    m.setWithholds(true);
    m.showDiscount();
    m.amount = c.amount;
    m.discount = c.discount;
    m.withheld = c.withheld;
    EXPECT_EQ(m.check(en), c.errors) << c.name;
  }
}

// TDS adds to what settles: no money and 100 of TDS settle 10000 paise. TCS comes off it: 110 paid
// with 10 of TCS inside settles 10000 as well.
TEST(PaymentDialogModel, WhatSettlesTdsLikeMoneyAndTcsNot) {
  PaymentDialogModel in(true, std::nullopt, "2026-12-19");
  in.setWithholds(true);
  in.withheld = "100";
  EXPECT_EQ(in.settlesPaise(), 10000);
  PaymentDialogModel out(false, std::nullopt, "2026-12-19");
  out.setWithholds(true);
  out.amount = "110";
  out.withheld = "10";
  EXPECT_EQ(out.settlesPaise(), 10000);
  out.setWithholds(false);
  EXPECT_EQ(out.settlesPaise(), 11000) << "no TCS while it is off";
}

TEST(PaymentDialogModel, ThePreviewSpreadsOverTheTickedBillsOfThePaymentsFirmOldestFirst) {
  // The preview has one figure per open bill, in the order of the open bills. From 100000 paise
  // the older bill takes its whole 60000 and the newer one the 40000 left. With the older one
  // unticked, the newer takes no more than its due of 70000 and the rest stays unspread.
  auto m = dialogWith({bill("old", "2026-01-01", 60000), bill("new", "2026-02-01", 70000)}, "1000");
  EXPECT_EQ(m.preview(), (std::vector<std::int64_t>{60000, 40000}));
  m.setTicked("old", false);
  EXPECT_EQ(m.preview(), (std::vector<std::int64_t>{0, 70000}));

  // Two firms ticked: only the first ticked bill's firm, as the repository settles it.
  auto firms =
      dialogWith({bill("x1", "2026-01-01", 30000, "fx"), bill("y1", "2026-01-02", 30000, "fy"),
                  bill("x2", "2026-01-03", 30000, "fx"), bill("y2", "2026-01-04", 30000)},
                 "2000", true, std::string("fy"));
  // y1 is now the first ticked bill, so the payment is of "fy". x2 is of "fx" and y2, having no
  // firm, counts as "firm0", so both get nothing although they are ticked and money is left.
  firms.setTicked("x1", false);
  EXPECT_EQ(firms.preview(), (std::vector<std::int64_t>{0, 30000, 0, 0}));
  firms.setTicked("x1", true);
  firms.setTicked("y1", false);
  EXPECT_EQ(firms.preview(), (std::vector<std::int64_t>{30000, 0, 30000, 0}));
  // With x1 ticked as well, the first ticked bill would give "fx", but a full set of ticks is sent
  // as no choice of bills and the current firm "fy" decides instead.
  firms.setTicked("y1", true);
  EXPECT_EQ(firms.preview(), (std::vector<std::int64_t>{0, 30000, 0, 0}))
      << "every bill ticked names none: the current firm";
}

// The two empty forms differ: no value means that no choice was made, while an empty list says
// that every bill was unticked. Mixing them up would turn a refusal of all bills into a payment
// spread over them.
TEST(PaymentDialogModel, AllTickedSendsNoBillsNoneTickedAnEmptyList) {
  auto m = dialogWith({bill("a", "2026-01-01", 100), bill("b", "2026-01-02", 100)}, "1");
  EXPECT_EQ(m.result().bills, std::nullopt);
  m.setTicked("a", false);
  m.setTicked("b", false);
  EXPECT_EQ(m.result().bills, std::vector<std::string>{});
  m.setTicked("b", true);
  EXPECT_EQ(m.result().bills, std::vector<std::string>{"b"});
  EXPECT_EQ(PaymentDialogModel(true, std::nullopt, "d").result().bills, std::nullopt)
      << "before the bills arrive";
}

TEST(PaymentDialogModel, TheResultKeepsWhatTheModeAndAmountAllow) {
  PaymentDialogModel m(true, std::nullopt, "2026-12-19");
  m.amount = " 250.5 ";
  m.receiptNumber = " R-0007 ";
  m.setMode("upi");
  // The account is set after the mode, because a change of mode clears it.
  m.accountId = "acc";
  m.reference = " UPI123 ";
  EXPECT_EQ(m.result().reference, "UPI123");
  EXPECT_EQ(m.result().accountId, "acc");
  m.setMode("cash");
  EXPECT_EQ(m.accountId, std::nullopt) << "a new mode clears the account";
  const auto r = m.result();
  EXPECT_EQ(r.reference, "") << "a reference is not sent under cash";
  EXPECT_EQ(r.amountPaise, 25050);
  EXPECT_EQ(r.receiptNumber, "R-0007");
  EXPECT_EQ(r.date, "2026-12-19");
  m.proposeReceipt("R-0008");
  EXPECT_EQ(m.receiptNumber, " R-0007 ") << "a typed number stays";
  // The account is set again here, so its absence from the result comes from the zero amount and
  // not from the earlier change of mode.
  m.amount = "0";
  m.accountId = "acc";
  EXPECT_EQ(m.result().accountId, std::nullopt) << "no account without money";
}

TEST(PaymentDialogModel, LinksAreSentOnlyWhileLinkingAndNotAboveWhatSettles) {
  auto m = dialogWith({bill("a", "2026-01-01", 100000)}, "900");
  m.setLinking(true);
  EXPECT_EQ(m.linkSummary(en), "Not linked yet: it settles the oldest bills first");
  EXPECT_EQ(m.result().linked, std::nullopt);
  // The second argument is the money in paise as the link dialog left it, and it replaces the
  // typed 900. Of 120000 paise 90000 are linked, which leaves 30000 unused.
  m.setLinks({{"a", 90000}}, 120000);
  EXPECT_EQ(m.amount, "1200") << "the link dialog changed the money";
  EXPECT_EQ(m.linkSummary(en), "Linked ₹900.00 · Unused ₹300.00");
  EXPECT_EQ(m.result().linked, (BillLinks{{"a", 90000}}));
  // The links keep their 90000 paise when the amount drops to 80000, so saving is stopped until
  // the money covers them again or linking is switched off.
  m.amount = "800";
  EXPECT_EQ(m.saveProblem(en), "Linked more than the money. Lower an amount or untick a bill.");
  m.setLinking(false);
  EXPECT_EQ(m.saveProblem(en), std::nullopt);
  EXPECT_EQ(m.result().linked, std::nullopt);
}

// The extra is what settles besides the money, in paise: above zero it adds to what can be linked,
// below zero it takes away from it, as TCS does.
LinkPaymentModel linkOf(std::vector<BillSummary> bills, std::int64_t amount, std::int64_t extra,
                        bool isIn = true, BillLinks linked = {}) {
  return LinkPaymentModel("Ram", isIn, std::move(bills), amount, extra, linked, "firm0");
}

std::vector<QString> fields(const LinkPaymentModel& m) {
  std::vector<QString> out;
  for (std::size_t i = 0; i < m.bills().size(); ++i) out.push_back(m.typed(i));
  return out;
}

TEST(LinkPaymentModel, AutoLinkFillsTheFirstFirmsBillsOldestFirst) {
  const std::vector<BillSummary> ab{bill("a", "2026-01-01", 50000), bill("b", "2026-01-02", 80000)};
  struct Case {
    std::int64_t extra;
    std::vector<QString> fields;
    std::int64_t unused;
  } cases[] = {{0, {"500", "500"}, 0}, {10000, {"500", "600"}, 0}, {-100000, {"", ""}, 0}};
  for (const auto& c : cases) {
    auto m = linkOf(ab, 100000, c.extra);
    m.autoLink();
    EXPECT_EQ(fields(m), c.fields) << c.extra;
    EXPECT_EQ(m.unused(), c.unused) << c.extra;
  }
  auto firms = linkOf({bill("x1", "2026-01-01", 100, "fx"), bill("y1", "2026-01-02", 100, "fy"),
                       bill("x2", "2026-01-03", 100, "fx")},
                      100000, 0);
  // The typed link would make "fy" the linked firm. Auto link drops it and starts again from the
  // first bill, so x1 and x2 are filled and y1 is emptied.
  firms.setTyped(1, "1");
  firms.autoLink();
  EXPECT_EQ(fields(firms), (std::vector<QString>{"1", "", "1"}));
}

TEST(LinkPaymentModel, MoneyOutLessItsTcsIsAvailable) {
  auto m = linkOf({}, 101800, -1800, false);
  EXPECT_EQ(m.available(), 100000);
}

TEST(LinkPaymentModel, TickingLinksWhatIsLeftOrTheWholeDueAndShowsTheProblem) {
  auto m = linkOf({bill("a", "2026-01-01", 50000), bill("b", "2026-01-02", 80000),
                   bill("c", "2026-01-03", 30000)},
                  100000, 0, true, {{"a", 50000}});
  EXPECT_EQ(m.typed(0), "500") << "earlier links come back";
  // Bill a already holds 50000 of the 100000 paise, so b gets the 50000 left and not its due of
  // 80000.
  m.tick(1, true);
  EXPECT_EQ(m.typed(1), "500");
  EXPECT_EQ(m.problem(en), std::nullopt);
  // Nothing is left for c, so it gets its whole due of 30000. That makes 130000 linked against
  // 100000, and the overrun is shown rather than the tick refused.
  m.tick(2, true);
  EXPECT_EQ(m.typed(2), "300");
  EXPECT_EQ(m.unused(), -30000);
  EXPECT_EQ(m.problem(en), "Linked more than the money. Lower an amount or untick a bill.");
  EXPECT_FALSE(m.canFinish());
  m.tick(2, false);
  EXPECT_EQ(m.typed(2), "");
  EXPECT_TRUE(m.canFinish());
}

TEST(LinkPaymentModel, AnAmountAboveItsDueStopsDone) {
  auto m = linkOf({bill("a", "2026-01-01", 50000)}, 100000, 0);
  // 60000 paise is within the 100000 available, so it is the bill's own due of 50000 that stops
  // it.
  m.setTyped(0, "600");
  EXPECT_TRUE(m.overDue(0));
  EXPECT_EQ(m.problem(en), "An amount is more than its bill still owes");
  EXPECT_FALSE(m.canFinish());
}

TEST(LinkPaymentModel, OnceAFirmIsLinkedOtherFirmsBillsAreClosedButBillsWithoutAFirmJoinTheFirst) {
  auto m = linkOf({bill("x1", "2026-01-01", 100, "fx"), bill("y1", "2026-01-02", 100, "fy"),
                   bill("n1", "2026-01-03", 100), bill("d1", "2026-01-04", 100, "firm0")},
                  100000, 0);
  EXPECT_FALSE(m.otherFirm(0));
  // Linking y1 settles the firm as "fy". That closes x1, and n1 too, since a bill without a firm
  // counts as "firm0".
  m.setTyped(1, "1");
  EXPECT_EQ(m.firm(), "fy");
  EXPECT_TRUE(m.otherFirm(0));
  EXPECT_FALSE(m.otherFirm(1));
  EXPECT_TRUE(m.otherFirm(2));
  // Emptying the links frees the firm again; without this, "fy" would still be linked when d1 is
  // typed.
  m.reset();
  m.setTyped(3, "1");
  EXPECT_FALSE(m.otherFirm(2)) << "a bill without a firm is of the first firm";
  EXPECT_TRUE(m.otherFirm(0));
}

TEST(LinkPaymentModel, ASearchNeverHidesALinkedBill) {
  auto m = linkOf({bill("a", "2026-01-01", 50000), bill("b", "2026-01-02", 80000)}, 100000, 0);
  m.setTyped(1, "1");
  m.search = " zzz ";
  EXPECT_FALSE(m.shown(0));
  EXPECT_TRUE(m.shown(1));
  m.search = "s-A";
  EXPECT_TRUE(m.shown(0)) << "by number, in any case";
  m.search = "500.00";
  EXPECT_TRUE(m.shown(0)) << "by its due";
}

TEST(LinkPaymentModel, ResetThenDoneLinksNothingAndTheMoneyFieldIsHandedBack) {
  auto m = linkOf({bill("a", "2026-01-01", 50000)}, 100000, 0, true, {{"a", 50000}});
  // The amount is parsed into the result and survives a reset, which empties only the links.
  m.amount = "1200";
  EXPECT_EQ(m.result(), (LinkResult{120000, {{"a", 50000}}}));
  m.reset();
  EXPECT_EQ(m.result(), (LinkResult{120000, {}}));
}

TEST(LinkPaymentModel, MoneyOutShowsTheSuppliersOwnNumberWhenItDiffers) {
  auto b = bill("p", "2026-01-01", 100, std::nullopt, "purchase");
  // The supplier's number is trimmed before use. It is shown only for money out, and left off when
  // it equals the bill's own number.
  b.invoice.supplierBillNumber = " INV-9 ";
  EXPECT_EQ(linkOf({b}, 0, 0, false).billNo(0), "S-p · INV-9");
  EXPECT_EQ(linkOf({b}, 0, 0, true).billNo(0), "S-p");
  b.invoice.supplierBillNumber = "S-p";
  EXPECT_EQ(linkOf({b}, 0, 0, false).billNo(0), "S-p");
}

TEST(PartyPicker, TheAddRequestCarriesTheTypedNameBehindItsMarker) {
  const std::string request = addPartyRequest(" Ram Lal ");
  EXPECT_EQ(request[0], '\0');
  EXPECT_EQ(addPartyName(request), "Ram Lal");
  EXPECT_EQ(addPartyName("add:Ram"), std::nullopt) << "an id is never an add request";
  EXPECT_EQ(newPartyLocation("Ram Lal"), "/party/new?name=Ram+Lal");
  // A space is written as "+", so a plus sign in the name has to be escaped or it would be read
  // back as a space.
  EXPECT_EQ(newPartyLocation("A+B"), "/party/new?name=A%2BB");
  EXPECT_EQ(newPartyLocation(""), "/party/new");

  EXPECT_FALSE(canAddParty({"reports", "collection"}));
  EXPECT_TRUE(canAddParty({"reports", "orders"}));

  PartyPickerModel picker(true, true);
  EXPECT_EQ(picker.title(en), "Who is it from?");
  EXPECT_EQ(PartyPickerModel(false, true).title(en), "Who did you pay?");
  EXPECT_EQ(picker.enter(), std::nullopt) << "while loading";
  picker.setParties(std::vector<PartyBalance>{});
  EXPECT_EQ(picker.enter(), std::nullopt) << "no match";
  PartyBalance first;
  first.party.id = "p1";
  // Two parties are given, so Enter has to choose the first of several matches and not merely the
  // only one.
  picker.setParties(std::vector<PartyBalance>{first, PartyBalance{}});
  EXPECT_EQ(picker.enter(), "p1");
}

}  // namespace
}  // namespace morvane
