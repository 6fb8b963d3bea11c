// The serial picker: the label and warnings of a list of numbers, the typed list's checks,
// counter and chips in its model, and the dialog over a business with numbers in stock.
#include "features/invoices/serial_picker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "core/ui/views/chip_list.h"
#include "features/invoices/shop_page.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");
const std::string kImei = "490154203237518";  // a valid check digit
// The number above with its last digit raised by one, so it has the right length but fails the
// check digit.
const std::string kBadImei = "490154203237519";

// One label covers the whole list, so a single other number, or one wrong check digit, turns IMEI
// into S/N for all of them.
TEST(SerialsText, SaysImeiOnlyWhenEveryNumberIsAValidImei) {
  EXPECT_EQ(serialsText(en, {kImei}), "IMEI " + kImei);
  EXPECT_EQ(serialsText(en, {kImei, "AB12"}), "S/N " + kImei + ", AB12");
  EXPECT_EQ(serialsText(en, {kBadImei}), "S/N " + kBadImei);
}

// Leaving stock, a number is suspect when it is not there; coming in, when it already is. So AB12
// passes in the first call and is warned about in the second, where the unknown CD34 is what one
// expects.
TEST(SerialWarnings, StockWarningsFollowTheFlowAndComeBeforeTheImeiWarning) {
  const std::vector<std::string> inStock = {"AB12", kImei};
  EXPECT_EQ(
      serialWarnings(en, {kBadImei, "AB12"}, inStock, SerialFlow::out),
      (std::vector<std::string>{kBadImei + " is not in stock (sold already, or never came in)",
                                kBadImei + " looks like an IMEI but its last digit is wrong"}));
  EXPECT_EQ(serialWarnings(en, {"AB12", "CD34"}, inStock, SerialFlow::into),
            (std::vector<std::string>{"AB12 is already in stock"}));
  // 14 and 16 digits are ordinary numbers.
  EXPECT_TRUE(
      serialWarnings(en, {kImei.substr(1), kImei + "1", kImei}, {}, SerialFlow::into).empty());
}

// Line breaks, commas and semicolons separate numbers, and empty pieces between them are dropped.
// A space is no separator: it is removed, and letters are raised, so "ab 12" is the one number
// AB12.
TEST(SerialPickerModel, SplitsAndNormalisesTheTypedText) {
  SerialPickerModel model({"X1", "X2"}, SerialFlow::out);
  EXPECT_EQ(model.initialText(), "X1\nX2");
  model.setText("ab 12, cd34;;ef\r\n");
  EXPECT_EQ(model.typed(), (std::vector<std::string>{"AB12", "CD34", "EF"}));
  EXPECT_EQ(model.counter(en), "3 numbers");
  model.setText("ef");
  EXPECT_EQ(model.counter(en), "1 number");
  // With an expected count of 3 the counter shows progress towards it. A different count still
  // passes, as done() below returns a list.
  SerialPickerModel counted({}, SerialFlow::out, std::nullopt, 3);
  counted.setText("a\nb");
  EXPECT_EQ(counted.counter(en), "2 / 3") << "a count other than the pieces is not refused";
  EXPECT_TRUE(counted.done().has_value());
}

// Numbers are compared after normalising, so "z 9" repeats "Z9". A number that is too long is
// reported ahead of a repeat, as the fourth case has both. An empty list is valid.
TEST(SerialPickerModel, RefusesANumberTypedTwiceOrLongerThan40Characters) {
  struct Case {
    std::string text;
    std::optional<std::string> error;
  };
  const Case cases[] = {
      {"abc1\nABC1", "Typed twice: ABC1"},
      {std::string(40, 'A'), std::nullopt},
      {std::string(41, 'A'), "A number has at most 40 characters"},
      {"Z9\n" + std::string(41, 'A') + "\nZ9", "A number has at most 40 characters"},
      {"Z9\nQ1\nz 9", "Typed twice: Z9"},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case gets its own model, so no text carries over.
    SerialPickerModel model({}, SerialFlow::out);
    model.setText(c.text);
    EXPECT_EQ(model.error(en), c.error) << c.text;
    // done() must give a list exactly when there is no error to show.
    EXPECT_EQ(model.done().has_value(), !c.error) << c.text;
  }
}

// Given choices replace the stock check. AB12 is in stock and the flow is into, which would
// normally warn, yet only ZZ9, which is not among the choices, does.
TEST(SerialPickerModel, WithChoicesOnlyNumbersOutsideThemAreWarned) {
  SerialPickerModel model({}, SerialFlow::into, std::vector<std::string>{"AB12", "CD34"});
  model.setInStock({"AB12"});
  model.setText("AB12\nZZ9");
  EXPECT_EQ(model.warnings(en),
            (std::vector<std::string>{"ZZ9 is not in stock (sold already, or never came in)"}));
  EXPECT_TRUE(model.offersChips());
  // The chips come from the choices too: CD34 is offered though it is not in stock, and AB12 is
  // left out as already typed.
  EXPECT_EQ(model.chips(), (std::vector<std::string>{"CD34"}));
}

TEST(SerialPickerModel, OffersAtMost200UntypedNumbersInStockForPiecesLeavingStock) {
  std::vector<std::string> stock;
  // Starting at 1000 keeps every number at four digits, so sorting them as text or by value gives
  // the same order. The first 200 of the 250 end at S1199.
  for (int i = 0; i < 250; ++i) stock.push_back("S" + std::to_string(1000 + i));
  SerialPickerModel out({}, SerialFlow::out);
  out.setInStock(stock);
  EXPECT_EQ(out.chipsHeading(en), "In stock (tap to add)");
  const auto chips = out.chips();
  ASSERT_EQ(chips.size(), 200u);
  EXPECT_EQ(chips.front(), "S1000");
  EXPECT_EQ(chips.back(), "S1199");

  // Trailing spaces and the empty last line are ignored: S1000 counts as typed, and the next
  // number is joined to it without a blank line.
  out.setText("S1000  \n");
  EXPECT_EQ(out.chips().front(), "S1001");
  EXPECT_EQ(out.textWith("S1001"), "S1000\nS1001");
  out.setText("");
  // An empty field gets the number alone, with no line break before it.
  EXPECT_EQ(out.textWith("S1001"), "S1001");

  // No chips can mean two things. When all the stock is typed the usual heading stays; only a
  // stock with no numbers changes it.
  SerialPickerModel allTyped({}, SerialFlow::out);
  allTyped.setInStock({"A1"});
  allTyped.setText("a1");
  EXPECT_TRUE(allTyped.chips().empty());
  EXPECT_EQ(allTyped.chipsHeading(en), "In stock (tap to add)");
  SerialPickerModel none({}, SerialFlow::out);
  EXPECT_EQ(none.chipsHeading(en), "No numbers in stock");

  // Pieces coming in have new numbers, so without choices there is nothing to offer.
  EXPECT_FALSE(SerialPickerModel({}, SerialFlow::into).offersChips());
}

using namespace business_test;

// Gives each test an item with more numbers in stock than the chips show, so the limit of 200 and
// the next number moving up can both be seen.
class SerialPickerScreen : public ShopPage {
 protected:
  std::string itemId;

  void SetUp() override {
    ShopPage::SetUp();
    ItemInput input;
    input.name = "Phone";
    input.trackStock = true;
    input.fields["track_serials"] = true;
    // In thousandths, so 250 pieces, one for each of the numbers P1000 to P1249 added below.
    input.openingStockMilli = 250000;
    for (int i = 0; i < 250; ++i) input.openingSerials.push_back("P" + std::to_string(1000 + i));
    itemId = c.read(repositoryProvider)->addItem(input);
  }
  struct Opened {
    SerialPicker* dialog = nullptr;
    // The outer optional tells whether the callback has run, the inner one whether the list was
    // confirmed. An empty vector inside means Done with no numbers, which is not the same as
    // Cancel.
    std::shared_ptr<std::optional<std::optional<std::vector<std::string>>>> result;
  };
  Opened open(SerialFlow flow) {
    auto result = std::make_shared<std::optional<std::optional<std::vector<std::string>>>>();
    auto* dialog = pickSerials(&page, c, {itemId, "Phone", {}, flow},
                               [result](std::optional<std::vector<std::string>> numbers) {
                                 *result = std::move(numbers);
                               });
    return {dialog, result};
  }
  // The chips are rows of a model drawn by one view, so tests ask the model for them instead of
  // looking for child widgets.
  static ChipTexts* chips(QDialog* dialog) {
    return dialog->findChild<ChipList*>("serials-chips")->texts();
  }
  static bool offers(QDialog* dialog, const std::string& number) {
    return chips(dialog)->indexOf(number).isValid();
  }
};

TEST_F(SerialPickerScreen, ShowsTheFirst200NumbersInStockAndTapsOneIn) {
  auto opened = open(SerialFlow::out);
  // The numbers in stock are read after the dialog opens.
  ASSERT_TRUE(env.waitFor([&] { return chips(opened.dialog)->rowCount() > 0; }));
  EXPECT_EQ(chips(opened.dialog)->rowCount(), 200);
  EXPECT_TRUE(offers(opened.dialog, "P1199"));
  EXPECT_FALSE(offers(opened.dialog, "P1200"));
  // With a widget for each of the 200 chips the count would be far above this bound.
  EXPECT_LT(opened.dialog->findChildren<QWidget*>().size(), 60) << "a chip is no widget";

  auto* view = opened.dialog->findChild<ChipList*>("serials-chips");
  // visualRect is in the viewport's coordinates, so the click below goes to the viewport and not
  // to the view itself.
  const QRect first = view->visualRect(chips(opened.dialog)->indexOf("P1000"));
  // A chip that is not laid out has an empty rectangle, and the click would land nowhere useful.
  ASSERT_FALSE(first.isEmpty());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
  auto* field = opened.dialog->findChild<QPlainTextEdit*>("serials-text");
  ASSERT_TRUE(env.waitFor([&] { return field->toPlainText() == "P1000"; }));
  ASSERT_TRUE(env.waitFor([&] { return !offers(opened.dialog, "P1000"); }));
  EXPECT_TRUE(offers(opened.dialog, "P1200")) << "the next one moves up";
  EXPECT_EQ(opened.dialog->findChild<QLabel*>("serials-count")->text(), "1 number");
}

TEST_F(SerialPickerScreen, TypingAndASaleElsewhereLeaveTheFieldItsTextAndFocus) {
  auto opened = open(SerialFlow::out);
  ASSERT_TRUE(env.waitFor([&] { return chips(opened.dialog)->rowCount() == 200; }));
  auto* field = opened.dialog->findChild<QPlainTextEdit*>("serials-text");
  // A widget has keyboard focus only inside the active window, and the hasFocus checks below
  // depend on it.
  QApplication::setActiveWindow(opened.dialog);
  field->setFocus();
  // Counting starts after the dialog and its first chips are built, so only widgets made while
  // typing are counted.
  WidgetsMade made;
  for (const char* line : {"p1000", "p1001"}) {
    QTest::keyClicks(field, line);
    QTest::keyClick(field, Qt::Key_Return);
  }
  // A number half typed at the moment the outside change arrives; neither it nor the lower case
  // may be touched.
  QTest::keyClicks(field, "p10");
  EXPECT_EQ(field->toPlainText(), "p1000\np1001\np10");
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(offers(opened.dialog, "P1001"));
  // With P1000 and P1001 typed, the 200 offered run from P1002 to P1201.
  EXPECT_TRUE(offers(opened.dialog, "P1201"));

  // Another counter sells P1005 and the synced change arrives while the field is in use.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO serial_entries (id, item_id, serial, direction, occurred_on, kind) "
          "VALUES ('sold-p1005', ?, 'P1005', -1, '2025-04-01', 'sale')",
          {itemId});
  ASSERT_TRUE(env.waitFor([&] { return !offers(opened.dialog, "P1005"); }));
  EXPECT_EQ(field->toPlainText(), "p1000\np1001\np10");
  EXPECT_TRUE(field->hasFocus());
  // Setting the text again would move the cursor to the start, so its place at the end shows that
  // the field was left alone.
  EXPECT_EQ(field->textCursor().position(), field->toPlainText().size());
  EXPECT_LT(made.count, 20) << "the chips are not made again per keystroke";
}

TEST_F(SerialPickerScreen, TheFieldIsCheckedWhileTypingAndDoneWaitsForAPassingList) {
  auto opened = open(SerialFlow::out);
  auto* field = opened.dialog->findChild<QPlainTextEdit*>("serials-text");
  auto* error = opened.dialog->findChild<QLabel*>("serials-error");
  EXPECT_TRUE(error->isHidden()) << "nothing typed yet";
  field->setPlainText("abc1\nABC1");
  EXPECT_FALSE(error->isHidden());
  EXPECT_EQ(error->text(), "Typed twice: ABC1");
  opened.dialog->findChild<QPushButton*>("serials-done")->click();
  EXPECT_FALSE(opened.result->has_value()) << "Done is refused";
  // Corrected in the same dialog, so the refusal must have left it open and usable.
  field->setPlainText("abc1");
  opened.dialog->findChild<QPushButton*>("serials-done")->click();
  ASSERT_TRUE(opened.result->has_value());
  // The caller gets the normalised number, not the text as typed.
  EXPECT_EQ(**opened.result, (std::vector<std::string>{"ABC1"}));
}

TEST_F(SerialPickerScreen, FortyWarningsScrollSoTheDialogFitsTheWindowWithDoneInReach) {
  constexpr int kWindowHeight = 800;
  auto opened = open(SerialFlow::out);
  auto* area = opened.dialog->findChild<QScrollArea*>("serials-warnings-area");
  ASSERT_NE(area, nullptr);
  // isVisibleTo tells whether the area would show together with the dialog, whether or not the
  // dialog itself is on the screen.
  EXPECT_FALSE(area->isVisibleTo(opened.dialog)) << "no room is kept for no warnings";
  QStringList typed;
  // None of these numbers is in stock and the pieces are leaving it, so each gives one warning.
  for (int i = 0; i < 40; ++i) typed << QStringLiteral("GONE%1").arg(i);
  opened.dialog->findChild<QPlainTextEdit*>("serials-text")->setPlainText(typed.join('\n'));
  int shown = 0;
  // Only labels that would show are counted, so a hidden one does not make up the number.
  for (auto* line : opened.dialog->findChildren<QLabel*>("serial-warning"))
    if (line->isVisibleTo(opened.dialog)) ++shown;
  EXPECT_EQ(shown, 40);
  // Applies the pending layout at once, so the size hints below already include the forty
  // warnings.
  opened.dialog->layout()->activate();
  EXPECT_LE(opened.dialog->minimumSizeHint().height(), kWindowHeight);
  EXPECT_LE(opened.dialog->sizeHint().height(), kWindowHeight);
  opened.dialog->resize(opened.dialog->sizeHint());
  // Resizing alone may leave the children where they were; the layout has to run again before the
  // scroll range and the button's place are read.
  opened.dialog->layout()->activate();
  EXPECT_TRUE(area->isVisibleTo(opened.dialog));
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the warnings scroll";
  auto* done = opened.dialog->findChild<QPushButton*>("serials-done");
  // The lower edge of Done, in the dialog's coordinates, must lie within its height.
  EXPECT_LE(done->mapTo(opened.dialog, done->rect().bottomLeft()).y(), opened.dialog->height());
}

TEST_F(SerialPickerScreen, DoneOnAnEmptyFieldGivesAnEmptyListAndCancelGivesNothing) {
  auto done = open(SerialFlow::into);
  done.dialog->findChild<QPushButton*>("serials-done")->click();
  ASSERT_TRUE(done.result->has_value());
  // Done on an empty field is an answer, so the inner optional is set and holds an empty list;
  // Cancel below leaves it unset.
  ASSERT_TRUE(done.result->value().has_value());
  EXPECT_TRUE(done.result->value()->empty());

  auto cancelled = open(SerialFlow::into);
  cancelled.dialog->findChild<QPushButton*>("serials-cancel")->click();
  ASSERT_TRUE(cancelled.result->has_value());
  EXPECT_FALSE(cancelled.result->value().has_value());
}

}  // namespace
}  // namespace morvane
