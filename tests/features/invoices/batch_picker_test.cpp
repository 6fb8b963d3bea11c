// The batch picker: the label and expiry warning of a batch, the rows and form checks of
// its model, and the dialog over a real business (live rows, creating a batch, refusals).
#include "features/invoices/batch_picker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/feedback/message_bar.h"
#include "features/invoices/shop_page.h"
#include "support/qt/text_contrast.h"

namespace morvane {
namespace {

// The model tests pass these English texts in and compare whole strings, so a reworded English
// message fails them until the literals here are changed with it.
const AppLocalizations en = lookupAppLocalizations("en");

// Builds a batch in memory, with no database behind it. The id follows from the number, so
// batch("B9", ...) has the id "id-B9", and a test can name a batch as the current one without
// keeping the object.
BatchStock batch(std::string number, std::optional<std::string> expiry, std::int64_t stock = 0) {
  BatchStock b;
  // The id has to be built before number is moved from below; in the other order it would be made
  // from a moved-from string.
  b.id = "id-" + number;
  b.number = std::move(number);
  b.expiryOn = std::move(expiry);
  b.stockMilli = stock;
  return b;
}

// A batch stores a full date but its label prints only month and two-digit year, so 2027-03-31
// becomes 03/27. Without a date the separator goes as well.
TEST(BatchText, ShowsTheExpiryMonthOnlyWhenTheBatchHasOne) {
  EXPECT_EQ(batchText(en, batch("B12", "2027-03-31")), "Batch B12 · Exp 03/27");
  EXPECT_EQ(batchText(en, batch("B12", std::nullopt)), "Batch B12");
}

// Today is passed in, so the cases do not depend on the clock. With 30 warning days from
// 2026-12-19 the last warned day is 2027-01-18: 12 days to the end of December and 18 in January.
TEST(BatchWarning, ExpiredBeforeTodayAndExpiringUpToTheWarningDays) {
  const std::string today = "2026-12-19";
  struct Case {
    std::optional<std::string> expiry;
    std::optional<BatchWarning> warning;
  };
  const Case cases[] = {
      {"2026-12-19", BatchWarning{"Expires 12/26", false}},  // today is not yet expired
      {"2026-12-18", BatchWarning{"Expired 12/26", true}},
      {"2027-01-18", BatchWarning{"Expires 01/27", false}},  // 30 days ahead
      {"2027-01-19", std::nullopt},                          // 31 days ahead
      {std::nullopt, std::nullopt},
  };
  // The cases share one check, so the expiry is added to the failure text to tell which of them
  // broke.
  for (const auto& c : cases)
    EXPECT_EQ(batchWarning(en, batch("B1", c.expiry), 30, today), c.warning)
        << c.expiry.value_or("none");
}

// Stock is counted in thousandths of the unit: 12500 shows as 12.5 and -2000 as -2. A batch with
// no stock or less than none is still listed and can be picked.
TEST(BatchPickerModel, ListsEveryBatchInOrderWithStockWarningAndTheCurrentOneSelected) {
  BatchPickerModel model("item-1", "Cough syrup", "btl", std::string("id-B9"), true);
  EXPECT_EQ(model.title(en), "Choose batch: Cough syrup");
  // The order given is neither by number nor by date, and the rows must come back in it. B10
  // expired on the 1st of the month that "today" lies in, so the day decides and not the printed
  // month.
  model.setBatches({batch("B10", "2026-12-01", 0), batch("B9", "2027-06-30", 12500),
                    batch("A1", std::nullopt, -2000)});
  const auto rows = model.rows(en, "2026-12-19", 30);
  // Stops here on a wrong count, since the indexes below would otherwise read past the end.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "batch-B10");
  EXPECT_EQ(rows[0].subtitle, "0 btl in stock · Expired 12/26");
  // The optional is tested before it is followed, so a missing warning fails the test instead of
  // being dereferenced.
  EXPECT_TRUE(rows[0].warning && rows[0].warning->expired);
  EXPECT_FALSE(rows[0].selected);
  // June 2027 is far beyond the 30 days, so the subtitle carries the stock alone, with no
  // separator left over.
  EXPECT_EQ(rows[1].subtitle, "12.5 btl in stock");
  EXPECT_TRUE(rows[1].selected);
  EXPECT_EQ(rows[2].title, "Batch A1");
  EXPECT_EQ(rows[2].subtitle, "-2 btl in stock");
}

// The check gives either errors or a finished batch. Spaces are ignored, the month may have one
// digit, the year must have two, and the date becomes the month's last day: 2/28 gives 2028-02-29,
// as 2028 is a leap year. Both fields are checked each time, so two errors can show together.
TEST(BatchPickerModel, TheFormNeedsANumberAndAnExpiryLike0327OrNone) {
  const BatchPickerModel model("item-1", "Syrup", "btl", std::nullopt, true);
  struct Case {
    std::string number, expiry;
    // The expiryOn of a case is compared only where the case expects no error; in the refused
    // cases it stays empty and is not looked at.
    std::optional<std::string> numberError, expiryError, expiryOn;
  };
  const Case cases[] = {
      {"B1", "03/27", {}, {}, "2027-03-31"}, {" B1 ", " 3 / 27 ", {}, {}, "2027-03-31"},
      {"B1", "2/28", {}, {}, "2028-02-29"},  {"B1", "", {}, {}, {}},
      {"B1", "13/27", {}, "Like 03/27", {}}, {"B1", "03/2027", {}, "Like 03/27", {}},
      {"B1", "0/27", {}, "Like 03/27", {}},  {"   ", "13/27", "Required", "Like 03/27", {}},
  };
  for (const auto& c : cases) {
    const auto check = model.check(en, c.number, c.expiry);
    EXPECT_EQ(check.numberError, c.numberError) << c.number << c.expiry;
    EXPECT_EQ(check.expiryError, c.expiryError) << c.number << c.expiry;
    const bool valid = !c.numberError && !c.expiryError;
    // The batch must exist exactly when neither field has an error. It is an ASSERT because the
    // next check dereferences it.
    ASSERT_EQ(check.batch.has_value(), valid) << c.number << c.expiry;
    if (valid) {
      // Every valid case expects plain "B1", which also proves that " B1 " is trimmed before it is
      // handed on.
      EXPECT_EQ(*check.batch, (NewBatch{"item-1", "B1", c.expiryOn}));
    }
  }
}

using namespace business_test;

// Gives each test a page over a business with one stock-tracked item. Tests store batches through
// the repository, open the picker on the item and read the outcome from what its callback wrote.
class BatchPickerScreen : public ShopPage {
 protected:
  // Filled by hand from the input and the new id, not read back, so only these three fields carry
  // the item's values.
  Item item;

  void SetUp() override {
    ShopPage::SetUp();
    ItemInput input;
    input.name = "Cough syrup";
    input.unit = "btl";
    input.trackStock = true;
    item.id = c.read(repositoryProvider)->addItem(input);
    item.name = input.name;
    item.unit = input.unit;
  }
  // The item's stored batches. Once the dialog that watched the list has gone, the list
  // is read afresh, so its first reading is waited for.
  std::size_t batchCount() {
    const auto loaded = [&] { return c.read(batchesProvider(item.id)).hasValue(); };
    // When the list does not load in time there is no value to read, so the count is 0.
    if (!env.waitFor(loaded)) return 0;
    return c.read(batchesProvider(item.id)).value().size();
  }
  struct Opened {
    BatchPicker* dialog = nullptr;
    // The outer optional tells whether the callback has run, the inner one whether a batch was
    // chosen. Outer empty means still open, outer set with inner empty means closed with nothing,
    // and both set hold the batch's id.
    std::shared_ptr<std::optional<std::optional<std::string>>> result;
  };
  // The callback holds its own share of the result, so it can still write there after this
  // function has returned.
  Opened open(std::optional<std::string> current = std::nullopt) {
    auto result = std::make_shared<std::optional<std::optional<std::string>>>();
    auto* dialog = pickBatch(
        &page, c, item, [result](std::optional<std::string> id) { *result = id; }, true,
        std::move(current));
    return {dialog, result};
  }
  // Fills in the form and presses its button as a user would. It does not wait for the save, so a
  // test expecting a stored batch must wait for the result itself.
  void submit(BatchPicker* dialog, const QString& number, const QString& expiry) {
    dialog->findChild<QLineEdit*>("new-batch-number")->setText(number);
    dialog->findChild<QLineEdit*>("new-batch-expiry")->setText(expiry);
    dialog->findChild<QToolButton*>("new-batch-save")->click();
  }
};

TEST_F(BatchPickerScreen, ShowsTheLiveBatchesAndClosesWithTheTappedOne) {
  const auto b10 = c.read(repositoryProvider)->saveBatch(item.id, "B10", "2027-03-31");
  const auto b9 = c.read(repositoryProvider)->saveBatch(item.id, "B9", "2027-03-31");
  auto opened = open(b9);
  // The rows arrive after the dialog has opened, so one is waited for. Both batches were stored
  // before, so the other must come with it.
  ASSERT_TRUE(env.waitFor([&] { return opened.dialog->findChild<QPushButton*>("batch-B9"); }));
  auto* row9 = opened.dialog->findChild<QPushButton*>("batch-B9");
  auto* row10 = opened.dialog->findChild<QPushButton*>("batch-B10");
  ASSERT_TRUE(row10);
  EXPECT_TRUE(row9->isChecked());
  EXPECT_FALSE(row10->isChecked());
  EXPECT_EQ(row10->text(), "Batch B10 · Exp 03/27\n0 btl in stock");

  row10->click();
  // The callback is expected to run within the click, hence no wait.
  ASSERT_TRUE(opened.result->has_value());
  // The first star follows the shared pointer and the second the outer optional, which leaves the
  // inner one to compare.
  EXPECT_EQ(**opened.result, std::optional<std::string>(b10));
}

// An expired batch's warning icon is in the look's error colour, the new look's once the
// look changes under the open picker.
TEST_F(BatchPickerScreen, AnExpiredBatchsIconTakesTheNewLooksErrorColour) {
  // A date in 2020 is past whatever the clock says, so the row has its expired icon on every run.
  c.read(repositoryProvider)->saveBatch(item.id, "B1", "2020-01-31");
  const AppTheme light = AppTheme::light(AppLook());
  const AppTheme dark = AppTheme::dark(AppLook());
  applyTheme(page, light, 1.0);
  auto opened = open();
  // One row pointer serves both looks, so the test relies on a change of look recolouring the row
  // in place and not replacing it.
  QPushButton* row = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    row = opened.dialog->findChild<QPushButton*>("batch-B1");
    return row != nullptr;
  }));
  // The first round applies the light look again; the second is the change under the open picker.
  for (const AppTheme* theme : {&light, &dark}) {
    SCOPED_TRACE(theme == &dark ? "dark" : "light");
    applyTheme(page, *theme, 1.0);
    // The icon is painted to an image and searched for the look's own error colour. The wait
    // allows for a repaint that comes after applyTheme returns.
    EXPECT_TRUE(env.waitFor(
        [&] { return holdsColour(row->icon().pixmap(20).toImage(), theme->colors.error); }));
  }
}

// The dialog opens before the batches are read and grows to them: every row shows whole
// without scrolling, and a long list stays inside the window it is over and scrolls.
TEST_F(BatchPickerScreen, TheDialogFitsItsBatchesAndTheWindow) {
  auto* repository = c.read(repositoryProvider).get();
  applyTheme(page, AppTheme::light(AppLook()), 1.0);
  // The window gets its size before the picker opens, as its 600 pixels of height are the limit
  // the long list is held to below.
  page.resize(1000, 600);
  page.show();
  // A row is whole when its rectangle, moved into the viewport's coordinates, lies fully inside
  // it. No rows counts as false, so the wait cannot pass before the batches arrive.
  const auto wholeInView = [](BatchPicker* dialog) {
    auto* scroll = dialog->findChild<QScrollArea*>();
    const QRect view = scroll->viewport()->rect();
    // The capital B after the dash keeps "batch-cancel" out of the rows.
    const auto rows = dialog->findChildren<QPushButton*>(QRegularExpression("^batch-B"));
    if (rows.isEmpty()) return false;
    for (auto* row : rows)
      if (!view.contains(QRect(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size())))
        return false;
    return true;
  };
  for (const char* number : {"B1", "B2", "B3"})
    repository->saveBatch(item.id, number, "2027-03-31");
  auto few = open();
  ASSERT_TRUE(env.waitFor([&] { return few.dialog->findChild<QPushButton*>("batch-B3"); }));
  EXPECT_TRUE(env.waitFor([&] { return wholeInView(few.dialog); })) << "three batches, whole";
  EXPECT_EQ(few.dialog->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
  // The long list is then measured in a dialog that opens anew, not in one already sized for three
  // rows.
  few.dialog->reject();

  // Thirty more, B10 to B39, make 33 rows.
  for (int n = 10; n < 40; ++n) repository->saveBatch(item.id, "B" + std::to_string(n), {});
  auto many = open();
  ASSERT_TRUE(env.waitFor([&] { return many.dialog->findChild<QPushButton*>("batch-B39"); }));
  // The last row can exist before the layout has taken it in, so the dialog is given time before
  // it is measured.
  env.settle(50);
  // frameGeometry includes the window frame, so the title bar has to fit as well.
  EXPECT_LE(many.dialog->frameGeometry().height(), page.height());
  EXPECT_GT(many.dialog->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
  EXPECT_GT(many.dialog->findChild<QScrollArea*>()->viewport()->height(), 200)
      << "a long list takes the room the window has";
}

TEST_F(BatchPickerScreen, ANewBatchStoredMeanwhileKeepsTheRowsTheFocusAndTheScroll) {
  auto* repository = c.read(repositoryProvider).get();
  for (int n = 10; n < 40; ++n) repository->saveBatch(item.id, "B" + std::to_string(n), {});
  auto opened = open();
  // Made small so that thirty rows overflow and there is something to scroll.
  opened.dialog->resize(420, 320);
  ASSERT_TRUE(env.waitFor([&] { return opened.dialog->findChild<QPushButton*>("batch-B30"); }));
  env.settle();
  // A QPointer turns null when its widget is deleted. If the list were built again, the comparison
  // below would fail cleanly and the focus check would never follow a dangling pointer.
  const QPointer<QPushButton> row30(opened.dialog->findChild<QPushButton*>("batch-B30"));
  row30->setFocus();
  auto* bar = opened.dialog->findChild<QScrollArea*>()->verticalScrollBar();
  // setValue clamps to the range, so the check for 40 means something only if the list scrolls
  // that far.
  ASSERT_GT(bar->maximum(), 40);
  bar->setValue(40);

  // Stored through the repository, as a synced batch would arrive.
  repository->saveBatch(item.id, "B50", std::nullopt);
  ASSERT_TRUE(env.waitFor([&] { return opened.dialog->findChild<QPushButton*>("batch-B50"); }));
  ASSERT_EQ(opened.dialog->findChild<QPushButton*>("batch-B30"), row30);
  EXPECT_TRUE(row30->hasFocus());
  EXPECT_EQ(bar->value(), 40);
  // Thirty rows and the new one; a stale copy of a row would raise the count.
  EXPECT_EQ(opened.dialog->findChildren<QPushButton*>(QRegularExpression("^batch-B")).size(), 31);
  EXPECT_FALSE(opened.result->has_value());
}

TEST_F(BatchPickerScreen, AnUnreadableExpiryShowsItsMessageAndRecordsNothing) {
  auto opened = open();
  submit(opened.dialog, "N1", "13/27");
  auto* error = opened.dialog->findChild<QLabel*>("new-batch-expiry-error");
  EXPECT_FALSE(error->isHidden());
  EXPECT_EQ(error->text(), "Like 03/27");
  // Gives a save that was started by mistake the time to reach the database before the batches are
  // counted.
  env.settle();
  EXPECT_EQ(batchCount(), 0u);
  EXPECT_FALSE(opened.result->has_value()) << "the dialog stays open";
}

TEST_F(BatchPickerScreen, ANewBatchIsStoredWithTheMonthsLastDayAndClosesWithItsId) {
  auto opened = open();
  submit(opened.dialog, "N1", "3 / 27");
  // The save finishes some time after the click.
  ASSERT_TRUE(env.waitFor([&] { return opened.result->has_value(); }));
  ASSERT_TRUE(**opened.result);
  // The watched list may learn of the batch later than the dialog closes.
  ASSERT_TRUE(env.waitFor([&] { return batchCount() == 1; }));
  const auto stored = c.read(batchesProvider(item.id)).value().front();
  EXPECT_EQ(stored.id, ***opened.result);
  EXPECT_EQ(stored.expiryOn, std::optional<std::string>("2027-03-31"));
}

// Numbers are matched without regard to case, outer spaces or runs of inner spaces, so "  b   12 "
// finds "B 12" and its id is returned in place of a second batch.
TEST_F(BatchPickerScreen, ANumberTypedInAnotherCaseAndSpacingGivesTheExistingBatch) {
  const auto existing = c.read(repositoryProvider)->saveBatch(item.id, "B 12", std::nullopt);
  auto opened = open();
  submit(opened.dialog, "  b   12 ", "");
  ASSERT_TRUE(env.waitFor([&] { return opened.result->has_value(); }));
  EXPECT_EQ(**opened.result, std::optional<std::string>(existing));
  env.settle();
  EXPECT_EQ(batchCount(), 1u);
}

TEST_F(BatchPickerScreen, ARefusedSaveIsShownAndTheDialogStaysOpenWithWhatWasTyped) {
  // The session is replaced before the dialog opens, leaving a user whose only right is billing,
  // for whom storing a new batch is refused.
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  auto opened = open();
  submit(opened.dialog, "N1", "03/27");
  auto* bar = MessageBar::of(opened.dialog);
  ASSERT_TRUE(env.waitFor([&] { return !bar->currentText().isEmpty(); }));
  EXPECT_FALSE(opened.result->has_value());
  EXPECT_EQ(opened.dialog->findChild<QLineEdit*>("new-batch-number")->text(), "N1");
  // The button must be usable again after the refusal, so that the same entry can be retried.
  EXPECT_TRUE(opened.dialog->findChild<QToolButton*>("new-batch-save")->isEnabled());
}

TEST_F(BatchPickerScreen, CancelAndDismissingEndWithNothing) {
  for (const bool viaCancel : {true, false}) {
    auto opened = open();
    if (viaCancel) {
      opened.dialog->findChild<QPushButton*>("batch-cancel")->click();
    } else {
      opened.dialog->reject();
    }
    // The caller has to hear of a cancelled picker too: the callback runs, with nothing in it.
    ASSERT_TRUE(opened.result->has_value()) << viaCancel;
    EXPECT_FALSE(**opened.result) << viaCancel;
  }
}

}  // namespace
}  // namespace morvane
