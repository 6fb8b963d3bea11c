// Every known failure code has its own text; anything else the generic one. The error
// view adds a technical line for the failures a user cannot act on.
#include "core/ui/errors/friendly_error.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <stdexcept>

#include "core/errors/morvane_error.h"
#include "core/ui/errors/failure_codes.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/error_view.h"
#include "data/repositories/billing/sample_business.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Wraps a MorvaneError in an exception_ptr without a throw and catch. Details travel as text,
// numbers, booleans and JSON included, so a status is "422" and a flag "true". The default message
// "internal" is in none of the expected texts, so a case that let it through to the user would
// fail.
std::exception_ptr failure(const char* code, std::map<std::string, std::string> details = {},
                           const std::string& message = "internal") {
  return std::make_exception_ptr(MorvaneError(code, message, std::move(details)));
}

// A plain pointer, which is compared by content here because the other side is a std::string or a
// QString.
const char* kGeneric = "Something went wrong. Please try again.";

TEST(FriendlyError, GivesEachKnownFailureItsOwnText) {
  namespace f = failure;
  // The table is asked for by language, so the expected texts don't depend on the language of the
  // computer running the test.
  const AppLocalizations en = lookupAppLocalizations("en");
  // An exception_ptr lets coded failures, standard exceptions, a thrown int and a null pointer
  // share one table.
  struct Case {
    std::exception_ptr error;
    const char* text;
  };
  // The first rows fix how a server failure picks its text. Status 0 means no connection, even
  // with field errors present. Status 429 has a text of its own and drops the server's "Slow
  // down". Status 422 gives the first message in the order of the JSON: "Bad phone" comes from
  // "phone", though "a" sorts before it, and an empty "phone" list passes on to "No name". Status
  // 500 shows the server's message. Later rows fill texts from details: 1 point and 100 paise
  // become "1 point is left, worth ₹1.00".
  const Case cases[] = {
      {failure(f::kApi, {{"status", "0"}, {"field_errors", R"({"phone":["Bad phone"]})"}}),
       "No internet. Your work is saved on this computer and will sync later."},
      {failure(f::kApi, {{"status", "429"}}, "Slow down"),
       "Too many tries for now. For safety, codes are limited to 5 an hour for each number. "
       "Please try again later."},
      {failure(f::kApi,
               {{"status", "422"}, {"field_errors", R"({"phone":["Bad phone","x"],"a":["b"]})"}},
               "Invalid"),
       "Bad phone"},
      {failure(f::kApi, {{"status", "422"}, {"field_errors", R"({"phone":[],"name":["No name"]})"}},
               "Invalid"),
       "No name"},
      {failure(f::kApi, {{"status", "500"}}, "Server is down"), "Server is down"},
      {failure(f::kNeedsInternetToNumber),
       "This shop's bills are numbered online. Connect to the internet and save again; the bill "
       "stays as typed."},
      {failure(f::kReadOnlyDevice), "View only: this device can't make changes."},
      {failure(f::kPrintFailed), "Could not print. Check the printer and try again."},
      {failure(f::kNotFound), "This is no longer there. It may have been deleted."},
      {failure(f::kWaitingForRestoreSync),
       "This computer was restored from a backup. Bills can be made again once it has synced: "
       "connect to the internet."},
      {failure(f::kNotAllowed), "You don't have access to this. Ask the owner."},
      {failure(f::kBarcodeTaken), "Another product already has this barcode."},
      {failure(f::kAccountHasBalance), "Move the money out of this account first."},
      {failure(f::kFirmsInUse), "Switch off all firms but one, and Multiple Godowns, first."},
      {failure(f::kGodownsNeedFirms), "Switch on Multiple Firms first."},
      {failure(f::kGodownsHoldStock),
       "A godown still holds stock. Move it to the main place first."},
      {failure(f::kBillHasReturns, {{"delete", "true"}}),
       "This bill has returns. Delete the returns first."},
      {failure(f::kBillHasReturns, {{"delete", "false"}}),
       "This bill has returns. Cancel the returns first."},
      {failure(f::kSlipBilled),
       "This delivery slip has been made into a bill. Delete the bill first."},
      {failure(f::kWalkInBillMoney),
       "This money was taken on a walk-in customer's bill. Edit or cancel the bill to give it "
       "back."},
      {failure(f::kBecomesService),
       "This product has been bought or sold, so it cannot become a service."},
      {failure(f::kHasStockForVariants),
       "This product has stock. Each variant keeps its own, so make variants for a product "
       "without stock (or bring its stock to zero first)."},
      {failure(f::kPeriodClosed, {{"date", "2025-03-31"}}),
       "The books are closed up to Mar 31, 2025. Choose a later date, or ask the owner to "
       "reopen the year."},
      {failure(f::kInRecycleBin, {{"table", "parties"}}),
       "This is in the Recycle bin. Restore it before changing it."},
      {failure(f::kPointsNotAvailable, {{"available", "1"}, {"value_paise", "100"}}),
       "These points are no longer there: 1 point is left, worth \u20B91.00"},
      {std::make_exception_ptr(SampleDataRefused()),
       "Sample data can only be added to a business without bills."},
      {failure("integer_overflow"), kGeneric},
      {std::make_exception_ptr(std::invalid_argument("bad")), kGeneric},
      {std::make_exception_ptr(42), kGeneric},
      {nullptr, kGeneric},
  };
  // toStdString gives UTF-8, which the rupee sign needs to match its literal. EXPECT lets the loop
  // go on, so one run reports each wrong text.
  for (const auto& c : cases) EXPECT_EQ(friendlyError(en, c.error).toStdString(), c.text);
}

TEST(FriendlyError, UsesTheLanguageOfTheScreen) {
  QWidget root;
  // Declared after root, the scope is destroyed before it and leaves its parent's list, so root
  // doesn't delete an object on the stack.
  TextScope scope(&root, "hi");
  auto* child = new QLabel(&root);
  // The helper and the namespace of codes share a name; before "::" the compiler looks past
  // functions, so both can stand in one expression.
  const auto error = failure(failure::kReadOnlyDevice);
  // The label has no scope of its own, so its language comes from the scope on its parent. The
  // expected text is read from the Hindi table, and a new wording there doesn't break the test.
  EXPECT_EQ(friendlyError(child, error).toStdString(), lookupAppLocalizations("hi").readOnly());
  // The closed-books date in the language's medium form.
  const auto closed = failure(failure::kPeriodClosed, {{"date", "2025-04-01"}});
  // The check looks for the Hindi name of April alone, whatever order the day, month and year
  // take.
  EXPECT_TRUE(friendlyError(child, closed).contains(QString::fromUtf8("अप्रैल")));
  // A reference to a failure keeps its kind.
  const MorvaneError notAllowed(failure::kNotAllowed, "no right");
  EXPECT_EQ(friendlyError(child, notAllowed).toStdString(),
            lookupAppLocalizations("hi").notAllowed());
}

TEST(FriendlyError, ShowErrorPutsTheTextInTheMessageBar) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  // The window has neither a text scope nor a message bar yet: the text comes out in English and
  // the bar is there right after the call.
  showError(&window, MorvaneError(failure::kBarcodeTaken, "taken"));
  EXPECT_EQ(MessageBar::of(&window)->currentText(), "Another product already has this barcode.");
}

TEST(ErrorView, ShowsOneTechnicalLineOnlyForFailuresAUserCannotActOn) {
  const std::string longText(500, 'x');
  // Line breaks, tabs and runs of spaces each shrink to one space, which keeps the technical text
  // on one line behind the name of the exception's type.
  ErrorView unexpected(std::make_exception_ptr(std::runtime_error("line one\n\n  line\ttwo")));
  EXPECT_EQ(unexpected.text(), kGeneric);
  EXPECT_EQ(unexpected.technicalText(), "std::runtime_error: line one line two");

  ErrorView cut(std::make_exception_ptr(std::runtime_error(longText)));
  // 220 characters and the ellipsis. The type name with its colon and space takes 20 of them, so
  // 200 of the 500 x's are left.
  EXPECT_EQ(cut.technicalText().size(), 221);
  EXPECT_TRUE(cut.technicalText().endsWith(QChar(0x2026)));

  // The codes whose friendly text is enough by itself. A code added to the view's quiet failures
  // belongs in this list too.
  for (const char* code : {failure::kNotAllowed, failure::kApi, failure::kReadOnlyDevice,
                           failure::kWaitingForRestoreSync}) {
    ErrorView quiet(failure(code, {{"status", "500"}}));
    EXPECT_TRUE(quiet.technicalText().isEmpty()) << code;
    // The label must not exist at all; an empty one could still take up room in the layout.
    EXPECT_EQ(quiet.findChild<QLabel*>("error-view-technical"), nullptr);
  }
  // A text of its own doesn't make a failure quiet: closed books have one in the table above and
  // still get a technical line.
  ErrorView periodClosed(failure(failure::kPeriodClosed, {{"date", "2025-03-31"}}));
  EXPECT_FALSE(periodClosed.technicalText().isEmpty());
}

TEST(ErrorView, LaysItsActionsOutInARow) {
  // The buttons are made without a parent and not deleted here, as the view takes them over with
  // its list of actions.
  auto* retry = new QPushButton("Retry");
  auto* back = new QPushButton("Back");
  ErrorView view(failure(failure::kNotAllowed), {retry, back});
  view.resize(600, 300);
  // Showing the view runs its layout; before that the buttons have no meaningful places to
  // compare.
  view.show();
  EXPECT_EQ(retry->geometry().top(), back->geometry().top());
  // QRect::right() is left plus width minus 1, hence the extra 1. With a right edge of 79 and the
  // next button at 92, the gap is 92 - 79 - 1 = 12.
  EXPECT_EQ(back->geometry().left() - retry->geometry().right() - 1, 12);
}

}  // namespace
}  // namespace morvane
