// HSN/SAC help: the chips' and the dialog rows' texts over a small list, the list read
// from gzip bytes (a damaged one is the provider's error and keeps the dialog spinning),
// the chips and the dialog offscreen (both kept in place through typing and the shop's
// codes changing), and the list the application embeds.
#include "features/items/hsn_suggestions.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <fstream>

#include "app/business/business_test_env.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/hsn/gzip_text.h"
#include "features/items/hsn_search_rows.h"
#include "support/qt/widgets_made.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace business_test;

// One code a line, split by tabs: G for goods or S for services, the code, its description and, on
// some lines, extra search words such as "chawal". The tests below rely on its nine lines and on
// which of them contain "rice", so an added line can change their expected results.
const char* const kList =
    "G\t1006\tRICE\n"
    "G\t100630\tSEMI-MILLED OR WHOLLY-MILLED RICE\n"
    "G\t10063020\tBASMATI RICE\n"
    "G\t10063090\tOTHER RICE\tchawal\n"
    "G\t1905\tBREAD, PASTRY, CAKES, BISCUITS\n"
    "G\t19053100\tSWEET BISCUIT OF WHEAT FLOUR AND SUGAR\n"
    "G\t2201\tWATERS, INCLUDING NATURAL MINERAL\n"
    "S\t9987\tMaintenance, repair and installation services\n"
    "S\t998714\tRepair services of computers and mobile phones\n";

std::string gzipped(const std::string& text) {
  z_stream stream{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The whole text is compressed by a single deflate call, so the buffer must hold the complete
  // result from the start; the 64 extra bytes leave room for the gzip wrapper. It is cut to the
  // bytes really written afterwards.
  std::string out(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::vector<std::string> codesOf(const std::vector<HsnChoice>& choices) {
  std::vector<std::string> out;
  for (const auto& c : choices) out.push_back(c.code);
  return out;
}

TEST(HsnSuggestionsModel, ChipsNeedThreeCharactersAndKeepToTheKindAsked) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const HsnIndex index = HsnIndex::fromTsv(kList);
  // With its spaces " ri " has four characters, but only the two left after trimming count, so it
  // stays under the limit of three.
  EXPECT_TRUE(HsnSuggestionsModel::chips(en, index, " ri ", false, {}, std::nullopt).empty());
  const auto rice = HsnSuggestionsModel::chips(en, index, "rice", false, {}, std::nullopt);
  ASSERT_FALSE(rice.empty());
  EXPECT_LE(rice.size(), 3u);
  const auto repair = HsnSuggestionsModel::chips(en, index, "repair", true, {}, std::nullopt);
  ASSERT_FALSE(repair.empty());
  for (const auto& chip : repair) EXPECT_EQ(chip.code.substr(0, 2), "99") << chip.code;
  // "repair services" matches only lines marked S, so a search for goods must come back empty
  // rather than fall back on services.
  EXPECT_TRUE(
      HsnSuggestionsModel::chips(en, index, "repair services", false, {}, std::nullopt).empty());
}

// A product being edited is itself among the shop's products, and without this rule its own saved
// code would come back as advice from another product. The last argument names it, and its entry
// is then passed over.
TEST(HsnSuggestionsModel, TheEditedProductsOwnCodeIsNoShopMatch) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const HsnIndex index = HsnIndex::fromTsv(kList);
  const ShopCodes shop{{"Water bottle", "2201"}, {"Water can", "2201"}};
  // Only chips whose source is the shop are collected, because "Water jug" may also find 2201
  // through the description in the list, which would hide whether the shop's entry was used.
  const auto fromShop = [&](const std::optional<std::string>& own) {
    std::vector<std::string> out;
    for (const auto& c :
         HsnSuggestionsModel::chips(en, index, "Water jug", false, {{"Water bottle", "2201"}}, own))
      if (c.from == HsnSource::shop) out.push_back(c.code);
    return out;
  };
  EXPECT_EQ(fromShop(std::nullopt), std::vector<std::string>{"2201"});
  EXPECT_TRUE(fromShop(std::string("Water bottle")).empty());
  // The dialog keeps the whole map.
  const auto rows = HsnSuggestionsModel::rows(en, index, "Water", false, shop);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().source, "As on your other products");
}

// The 33-character description keeps its first 30 characters and gets an ellipsis on a chip, while
// the one of exactly 32 stays whole. The short one has its search words added after a colon. In
// the dialog's rows the long one is not cut, and codes are shown in groups: four digits, then
// pairs.
TEST(HsnSuggestionsModel, LabelsAreCutPast32CharactersOnChipsOnly) {
  const AppLocalizations en = lookupAppLocalizations("en");
  // T of 33 characters, of exactly 32, and a description under 25 with its words.
  const HsnIndex index = HsnIndex::fromTsv(
      "G\t1905\tABCDEFGHIJKLMNOPQRSTUVWXYZ 123456\n"   // 33
      "G\t190531\tABCDEFGHIJKLMNOPQRSTUVWX BISCUIT\n"  // 32
      "G\t19053100\tSWEET BISCUIT\tcookie rusk\n");
  // A code that is absent gives "(none)", so the failed comparison shows that the row was missing
  // and not that its label was wrong.
  auto labelOf = [&](const std::vector<HsnChoice>& list, const std::string& code) {
    for (const auto& c : list)
      if (c.code == code) return c.label;
    return std::string("(none)");
  };
  const auto chips = HsnSuggestionsModel::chips(en, index, "1905", false, {}, std::nullopt);
  EXPECT_EQ(labelOf(chips, "1905"), "1905 · ABCDEFGHIJKLMNOPQRSTUVWXYZ 123…");
  EXPECT_EQ(labelOf(chips, "190531"), "1905 31 · ABCDEFGHIJKLMNOPQRSTUVWX BISCUIT");
  EXPECT_EQ(labelOf(chips, "19053100"), "1905 31 00 · SWEET BISCUIT: cookie rusk");
  const auto rows = HsnSuggestionsModel::rows(en, index, "1905", false, {});
  EXPECT_EQ(labelOf(rows, "1905"), "1905 · ABCDEFGHIJKLMNOPQRSTUVWXYZ 123456");
  EXPECT_EQ(HsnSuggestionsModel::matchText(*index.byCode("19053100")),
            "SWEET BISCUIT: cookie rusk");
}

// The space in the typed code is ignored. The heading 1006 is left out because it is shorter than
// the query and so does not begin with it.
TEST(HsnSuggestionsModel, ACodeQueryListsTheCodesBeginningWithIt) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const HsnIndex index = HsnIndex::fromTsv(kList);
  EXPECT_EQ(codesOf(HsnSuggestionsModel::rows(en, index, "1006 30", false, {})),
            (std::vector<std::string>{"100630", "10063020", "10063090"}));
}

TEST(HsnIndexFromGzip, ReadsTheListAndRefusesDamagedOrNonUtf8Bytes) {
  EXPECT_EQ(hsnIndexFromGzip(gzipped(kList)).codes().size(), 9u);
  const std::string whole = gzipped(kList);
  // The three inputs fail at different steps: the first has no gzip header, the second ends in the
  // middle of its stream, and the third unpacks correctly but holds bytes that cannot occur in
  // UTF-8. All must end in AssetReadError; any other exception escapes the catch and fails the
  // test.
  for (const std::string& bad : {std::string("not gzip at all"), whole.substr(0, whole.size() / 2),
                                 gzipped("G\t1006\tRICE \xff\xfe\n")}) {
    try {
      hsnIndexFromGzip(bad);
      FAIL() << "read " << bad.size() << " bytes";
    } catch (const AssetReadError&) {
    }
  }
}

// The providers and widgets over an asset file of the test's own.
class HsnWidgets : public ::testing::Test {
 protected:
  // Each test calls this before anything else, since env is empty until then and c() dereferences
  // it. The stream is a temporary, so the file is written and closed at the end of that statement,
  // before the environment that reads it is made.
  void useAsset(const std::string& bytes) {
    const auto path = dir.path() / "hsn.tsv.gz";
    std::ofstream(path, std::ios::binary) << bytes;
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
        std::vector<Override>{overrideWithValue(hsnAssetPathProvider, path.string())});
  }
  ProviderContainer& c() { return env->container(); }

  // Members are destroyed in reverse order: the page, with the chips created as its children, goes
  // before the environment whose container they use, and the folder with the asset goes last.
  TemporaryFolder dir;
  std::unique_ptr<BusinessEnv> env;
  QWidget page;
  TextScope scope{&page, "en"};
};

TEST_F(HsnWidgets, ChipsShowForANameAndPickTheirCode) {
  useAsset(gzipped(kList));
  std::string picked;
  auto* chips = new HsnSuggestions(
      c(), [&](const std::string& code) { picked = code; }, &page);
  page.show();
  chips->show("ri", false, std::nullopt);
  // The wait gives late chips time to turn up; without it the check for none could pass simply
  // because it ran too early.
  env->settle(200);
  EXPECT_FALSE(chips->findChild<QPushButton*>());
  chips->show("Basmati rice", false, std::nullopt);
  ASSERT_TRUE(env->waitFor([&] { return chips->findChild<QPushButton*>("hsn-suggest-10063020"); }));
  EXPECT_LE(chips->findChildren<QPushButton*>().size(), 3);
  chips->findChild<QPushButton*>("hsn-suggest-10063020")->click();
  EXPECT_EQ(picked, "10063020");
}

TEST_F(HsnWidgets, ADamagedListShowsNoChipsAndKeepsTheDialogSpinning) {
  useAsset("this is no gzip");
  // The provider must have failed before the widgets are tried, or the missing chips could just
  // mean that the list was still loading.
  ASSERT_TRUE(env->waitFor([&] { return c().read(hsnIndexProvider).hasError(); }));
  auto* chips = new HsnSuggestions(c(), {}, &page);
  page.show();
  chips->show("Basmati rice", false, std::nullopt);
  env->settle(50);
  EXPECT_FALSE(chips->findChild<QPushButton*>());
  auto* dialog = showHsnSearch(&page, c(), "rice", false, {});
  env->settle(50);
  // Page 0 of the stack is the loading page, so a list that cannot be read looks the same as one
  // still on its way and is not reported as "no match".
  EXPECT_EQ(dialog->findChild<QStackedWidget*>()->currentIndex(), 0);
  EXPECT_TRUE(dialog->findChild<QWidget*>("hsn-loading")->isVisible());
  dialog->reject();
}

// A code already on show keeps its chip through a keystroke and a change of the shop's
// codes, with the focus; the chip only says where the code now comes from.
TEST_F(HsnWidgets, AChipOnShowStaysThroughTypingAndTheShopsCodes) {
  useAsset(gzipped(kList));
  // A widget has the focus only while its window is the active one, so the hasFocus check at the
  // end depends on this.
  QApplication::setActiveWindow(&page);
  auto* chips = new HsnSuggestions(c(), {}, &page);
  page.show();
  chips->show("Basmati rice", false, std::nullopt);
  // QPointer turns null when its button is deleted. A chip that was replaced instead of kept is
  // caught that way, where a plain pointer would be left dangling.
  QPointer<QPushButton> basmati;
  ASSERT_TRUE(env->waitFor([&] {
    basmati = chips->findChild<QPushButton*>("hsn-suggest-10063020");
    return basmati && basmati->isVisible();
  }));
  basmati->setFocus();
  {
    // The count covers both changes, the keystroke and the new product, and has to stay at 0: the
    // chips may change their texts but may not build new widgets.
    WidgetsMade made;
    chips->show("Basmati rice ", false, std::nullopt);
    // The row goes straight into the database and the chips are not told, so the new tooltip shows
    // that they watch the shop's codes themselves.
    c().read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, hsn_sac) VALUES ('i9', 'Basmati gold', '10063020')");
    ASSERT_TRUE(env->waitFor(
        [&] { return basmati && basmati->toolTip().endsWith("As on your other products"); }));
    // A rebuild might follow the tooltip's change a little later, so the count is read only after
    // this further wait.
    env->settle(200);
    EXPECT_EQ(made.count, 0);
  }
  ASSERT_TRUE(basmati);
  EXPECT_EQ(chips->findChild<QPushButton*>("hsn-suggest-10063020"), basmati.data());
  EXPECT_TRUE(basmati->hasFocus());
  chips->show("Ba", false, std::nullopt);
  EXPECT_FALSE(chips->isVisible()) << "a name under three characters offers nothing";
}

// The row of code in the dialog, laid out.
QRect rowRect(HsnSearchDialog* dialog, const std::string& code) {
  HsnRowList* list = dialog->rows();
  // An unknown code, or a row that never gets a height, gives an empty rectangle, which callers
  // check before they click or measure. The wait is needed because a list view may lay out its
  // rows only after the model has changed.
  const QModelIndex at = list->rows()->indexOf(code);
  if (!at.isValid() || !QTest::qWaitFor([&] { return list->visualRect(at).height() > 0; }))
    return {};
  return list->visualRect(at);
}

std::vector<std::string> rowCodes(HsnSearchDialog* dialog) {
  std::vector<std::string> out;
  // The calls lead from the dialog to its list view, from there to the model, and then to the
  // model's own choices in the order shown.
  for (const auto& row : dialog->rows()->rows()->rows()) out.push_back(row.code);
  return out;
}

TEST_F(HsnWidgets, TheDialogFollowsTheTextAndGivesBackThePickedRow) {
  useAsset(gzipped(kList));
  std::optional<std::string> result;
  // Kept apart from result, which is empty before the callback has run and would also be empty if
  // it were handed no code.
  bool done = false;
  page.show();
  auto* dialog = showHsnSearch(&page, c(), "zzzz", false, [&](std::optional<std::string> code) {
    result = std::move(code);
    done = true;
  });
  ASSERT_TRUE(env->waitFor([&] { return dialog->findChild<QWidget*>("hsn-none")->isVisible(); }));
  // The rows are compared straight after setText, without a wait, so the search has to run within
  // the text change itself.
  dialog->findChild<QLineEdit*>("hsn-search")->setText("1006 30");
  EXPECT_EQ(rowCodes(dialog), (std::vector<std::string>{"100630", "10063020", "10063090"}));
  const QRect row = rowRect(dialog, "10063090");
  ASSERT_FALSE(row.isEmpty());
  EXPECT_EQ(dialog->rows()->rows()->index(2).data(Qt::UserRole).toString(), "hsn-pick-10063090");
  // Rows are items of a view and not widgets of their own, so the click goes to the viewport at
  // the row's centre, and the row's name is read from its UserRole data.
  QTest::mouseClick(dialog->rows()->viewport(), Qt::LeftButton, {}, row.center());
  ASSERT_TRUE(env->waitFor([&] { return done; }));
  EXPECT_EQ(result, "10063090");
}

// A product saved elsewhere changes the shop's codes while the dialog is open: the rows
// follow in place, and the field keeps its text, its cursor and the focus, the list its
// current row.
TEST_F(HsnWidgets, TheShopsCodesChangingLeaveTheFieldAndTheCurrentRow) {
  useAsset(gzipped(kList));
  page.show();
  auto* dialog = showHsnSearch(&page, c(), "rice", false, {});
  QApplication::setActiveWindow(dialog);
  auto* field = dialog->findChild<QLineEdit*>("hsn-search");
  HsnRowList* list = dialog->rows();
  ASSERT_TRUE(env->waitFor([&] { return list->isVisible() && list->rows()->rowCount() >= 3; }));
  env->settle(200);
  list->setCurrentIndex(list->rows()->indexOf("10063090"));
  field->setFocus();
  // A cursor in the middle of "rice" exposes a rewritten field: setText would move it to the end,
  // position 4, even if the text stayed the same.
  field->setCursorPosition(2);
  // A model reset would make the view forget its current row, so the new row has to be inserted
  // and not loaded with a fresh list.
  QSignalSpy resets(list->rows(), &QAbstractItemModel::modelReset);
  {
    WidgetsMade made;
    // The description of 1905 in the list has no "rice" in it, so this code gets into the rows
    // through the product "Rice bran" alone.
    c().read(databaseProvider)
        ->execute("INSERT INTO items (id, name, hsn_sac) VALUES ('i9', 'Rice bran', '1905')");
    ASSERT_TRUE(env->waitFor([&] { return list->rows()->indexOf("1905").isValid(); }));
    env->settle(200);
    EXPECT_EQ(made.count, 0);
  }
  EXPECT_EQ(rowCodes(dialog).front(), "1905") << "the shop's own code comes first";
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(field->text(), "rice");
  EXPECT_EQ(field->cursorPosition(), 2);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(dialog->rows(), list);
  // The new row lands ahead of 10063090 and shifts it down; the current row must move with its
  // code and not stay at its old number.
  EXPECT_EQ(list->currentIndex(), list->rows()->indexOf("10063090"));
  dialog->reject();
}

TEST_F(HsnWidgets, ALongDescriptionWrapsInItsRowAboveItsSource) {
  const std::string longText =
      "PREPARATIONS OF CEREALS, FLOUR, STARCH OR MILK; PASTRYCOOKS PRODUCTS, INCLUDING BREAD, "
      "CAKES, BISCUITS AND OTHER BAKERS WARES, WHETHER OR NOT CONTAINING COCOA, COMMUNION WAFERS";
  useAsset(gzipped("G\t190590\t" + longText + "\n"));
  page.show();
  auto* dialog = showHsnSearch(&page, c(), "190590", false, {});
  ASSERT_TRUE(env->waitFor([&] {
    return dialog->rows()->isVisible() && dialog->rows()->rows()->indexOf("190590").isValid();
  }));
  env->settle(200);
  const auto& rows = dialog->rows()->rows()->rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label, "1905 90 · " + longText);
  EXPECT_EQ(rows[0].source, "From the official GST list");
  const QRect row = rowRect(dialog, "190590");
  const QFontMetrics fm(dialog->rows()->font());
  // Three text lines are the least that a title of two lines and the source below it can take.
  EXPECT_GE(row.height(), 3 * fm.height()) << "the title does not wrap above its source";
  // The label is measured as wrapped text at slightly less than the row's width, with 10000 only
  // as height to grow into. The row must be taller than the result, since the source line has to
  // fit as well.
  const int wrapped = fm.boundingRect(QRect(0, 0, row.width() - 16, 10000), Qt::TextWordWrap,
                                      QString::fromStdString(rows[0].label))
                          .height();
  EXPECT_GT(row.height(), wrapped) << "the title is cut";
  EXPECT_LE(row.width(), dialog->width());
  dialog->reject();
}

// No asset path is overridden here, so this reads the list built into the application. The exact
// count has to be changed together with that list.
TEST(HsnAsset, TheEmbeddedListHoldsEveryCode) {
  BusinessEnv env(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)));
  auto& c = env.container();
  // Loading also ends when reading fails, which is why the value itself is checked before it is
  // used. The long limit allows for the size of the full list.
  ASSERT_TRUE(env.waitFor([&] { return !c.read(hsnIndexProvider).isLoading(); }, 60000));
  const auto value = c.read(hsnIndexProvider);
  ASSERT_TRUE(value.valueOrNull());
  EXPECT_EQ((*value.valueOrNull())->codes().size(), 18687u);
}

}  // namespace
}  // namespace morvane
