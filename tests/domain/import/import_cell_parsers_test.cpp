/*
 * Feeds single cell texts to the parsers of ImportRules and checks which of three results comes
 * back: a value, nothing, or a thrown ImportFormatError. Each test hands a parser and a table of
 * cells to expectCases, which picks the check by the expected outcome. The difference between
 * nothing and an error matters to callers: number, yes/no and expiry parsers throw on text they
 * can't read, while the state and phone parsers return nothing for it, just as they do for a blank
 * cell.
 */
#include <gtest/gtest.h>

#include "domain/import/import_format_error.h"
#include "domain/import/import_rules.h"

namespace morvane {
namespace {

// Expected: a value, nothing (blank), or a format error.
enum class Outcome { value, nothing, formatError };

// One table row. The value has a default, so rows that expect nothing or an error can leave it
// out.
template <typename T>
struct Case {
  const char* cell;
  Outcome outcome;
  T value{};
};

// Runs a whole table through one parser. T has to be named at the call, since it can't be deduced
// from a braced list; the parser type is deduced. The trace adds the cell text to a failure
// message, because all cases share the same check lines.
template <typename T, typename Parser>
void expectCases(Parser parser, const std::vector<Case<T>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    switch (c.outcome) {
      case Outcome::value: {
        const auto got = parser(c.cell);
        // Guards the dereference below. A failure returns from this helper, so the remaining cases
        // of the table are not run.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.value);
        break;
      }
      case Outcome::nothing:
        EXPECT_EQ(parser(c.cell), std::nullopt);
        break;
      case Outcome::formatError:
        // Only ImportFormatError passes; an exception of another type, such as one from a standard
        // number conversion, fails the case.
        EXPECT_THROW(parser(c.cell), ImportFormatError);
        break;
    }
  }
}

constexpr auto V = Outcome::value;
constexpr auto N = Outcome::nothing;
constexpr auto E = Outcome::formatError;

TEST(ImportCellParsers, QuantitiesInThousandthsWithinABillionUnits) {
  expectCases<std::int64_t>(&ImportRules::milli, {
                                                     {"1,250.5", V, 1250500},
                                                     {"-2", V, -2000},
                                                     {"1000000000", V, 1'000'000'000'000},
                                                     {"-1000000000", V, -1'000'000'000'000},
                                                     {"1e9", V, 1'000'000'000'000},
                                                     {" 2 . 5 ", V, 2500},
                                                     {".5", V, 500},
                                                     {"3.", V, 3000},
                                                     {"0.0005", V, 1},
                                                     {"-0.0005", V, -1},
                                                     {"0.00049999", V, 0},
                                                     {"1.5e-2", V, 15},
                                                     {"", N},
                                                     {" , ", N},
                                                     {"1000000001", E},
                                                     {"1000000000.001", E},
                                                     {"1e10", E},
                                                     {"12 kg", E},
                                                     {"-", E},
                                                     {".", E},
                                                     {"1e", E},
                                                     {"NaN", E},
                                                     {"Infinity", E},
                                                     {"1e99999999999999999999", E},
                                                 });
}

// Works like the quantities but in hundredths, with the currency mark removed first: a mark alone
// is therefore blank, while other words such as rupees are an error. Half a paisa rounds away from
// zero, so 0.005 gives 1. The largest amount shown is 100000000000 rupees, or 10'000'000'000'000
// paise, and one paisa more is refused.
TEST(ImportCellParsers, AmountsInPaiseWithCurrencyMarks) {
  expectCases<std::int64_t>(&ImportRules::paise, {
                                                     {"₹ 1,23,456.78", V, 12345678},
                                                     {"Rs.99", V, 9900},
                                                     {"INR 99", V, 9900},
                                                     {"rs 99", V, 9900},
                                                     {"0.005", V, 1},
                                                     {"-0.005", V, -1},
                                                     {"0.0049", V, 0},
                                                     {"-12.5", V, -1250},
                                                     {"100000000000", V, 10'000'000'000'000},
                                                     {"", N},
                                                     {"₹", N},
                                                     {"-", E},
                                                     {"100000000000.01", E},
                                                     {"12 rupees", E},
                                                 });
}

// A number below one is read as a fraction and a number from one up as a percent: 0.18 gives 1800,
// but 1 gives 100, which is one percent. Zero is a real rate and not a blank. The range ends at
// exactly 100, so 100.001 is refused and not rounded down.
TEST(ImportCellParsers, GstRatesInBasisPointsFromPercentsOrFractions) {
  expectCases<std::int64_t>(&ImportRules::gstBp, {
                                                     {"18%", V, 1800},
                                                     {"GST 5", V, 500},
                                                     {"gst5%", V, 500},
                                                     {"0.18", V, 1800},
                                                     {"1", V, 100},
                                                     {"12.5", V, 1250},
                                                     {"0", V, 0},
                                                     {"100", V, 10000},
                                                     {"0.25%", V, 2500},
                                                     {" % ", N},
                                                     {"101", E},
                                                     {"100.001", E},
                                                     {"-1", E},
                                                     {"eighteen", E},
                                                 });
}

// The order matters because a negative form can begin like a positive one: "Without tax" starts
// with "with" and still has to give false. Words are not matched loosely, though: "nope" is an
// error even though it starts with "no". Hindi words are accepted on both sides.
TEST(ImportCellParsers, YesNoWordsWithFalseWordsTriedFirst) {
  expectCases<bool>(&ImportRules::yesNo, {
                                             {"Inclusive", V, true},
                                             {"With tax", V, true},
                                             {"YES", V, true},
                                             {"हाँ", V, true},
                                             {"सहित", V, true},
                                             {"Excl.", V, false},
                                             {"Without tax", V, false},
                                             {"0", V, false},
                                             {"नहीं", V, false},
                                             {"बिना टैक्स", V, false},
                                             {"   ", N},
                                             {"maybe", E},
                                             {"nope", E},
                                         });
}

// A bare number is a spreadsheet day count, accepted above 20000 and below 80000: 45000 gives
// 2023-03-15. A month and year give the last day of that month, so 02/2028 becomes the 29th in a
// leap year. Three parts are read as day, month, year, and the separators may differ, as in
// 1-2/2026. Days that don't exist, such as 31/04/2026, are errors and don't roll over into the
// next month.
TEST(ImportCellParsers, ExpiryDatesInTheirOrderOfForms) {
  expectCases<std::string>(&ImportRules::expiry, {
                                                     {"45000", V, "2023-03-15"},
                                                     {"20001", V, "1954-10-04"},
                                                     {"3/27", V, "2027-03-31"},
                                                     {" 3 / 27 ", V, "2027-03-31"},
                                                     {"02/2028", V, "2028-02-29"},
                                                     {"2 / 2027", V, "2027-02-28"},
                                                     {"31.12.2026", V, "2026-12-31"},
                                                     {"1-2/2026", V, "2026-02-01"},
                                                     {"29/02/2028", V, "2028-02-29"},
                                                     {"2026-05-01", V, "2026-05-01"},
                                                     {"", N},
                                                     {"20000", E},
                                                     {"80000", E},
                                                     {"12", E},
                                                     {"13/2027", E},
                                                     {"31/04/2026", E},
                                                     {"29/02/2027", E},
                                                     {"0/1/2026", E},
                                                     {"2026-13-01", E},
                                                     {"next year", E},
                                                 });
}

// A one-digit code gains its leading zero, and names match without regard to case or outer spaces.
// Inner spacing is not repaired, so "Tamil  Nadu" with two spaces finds nothing. Unknown text also
// gives nothing and does not throw, so a caller that wants to report it must check for itself that
// the cell was not blank.
TEST(ImportCellParsers, StateCodesByCodeOrName) {
  expectCases<std::string>(&ImportRules::stateCode, {
                                                        {"27", V, "27"},
                                                        {"Maharashtra", V, "27"},
                                                        {"7", V, "07"},
                                                        {"07", V, "07"},
                                                        {" delhi ", V, "07"},
                                                        {"other country", V, "96"},
                                                        {"", N},
                                                        {"XX", N},
                                                        {"Tamil  Nadu", N},
                                                        {"99", N},
                                                    });
}

// Spaces, hyphens and the plus sign are dropped before the prefix is removed, and ten digits must
// remain. A wrong length or a first digit of 5 gives nothing, the same answer as for a blank cell.
TEST(ImportCellParsers, MobileNumbersLoseCountryCodeAndTrunkZero) {
  expectCases<std::string>(&ImportRules::phone, {
                                                    {"919876543210", V, "9876543210"},
                                                    {"+91 98765 43210", V, "9876543210"},
                                                    {"09876543210", V, "9876543210"},
                                                    {"98765-43210", V, "9876543210"},
                                                    {"", N},
                                                    {"5876543210", N},
                                                    {"987654321", N},
                                                    {"9198765432100", N},
                                                });
}

}  // namespace
}  // namespace morvane
