// HSN/SAC help: the chips' and the dialog rows' texts over a small list, the list read
// from gzip bytes (a damaged one is the provider's error and keeps the dialog spinning),
// the chips and the dialog offscreen, and the list the application embeds.
#include "features/items/hsn_suggestions.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <fstream>

#include "app/business/business_test_env.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/hsn/gzip_text.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace business_test;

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
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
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
  EXPECT_TRUE(HsnSuggestionsModel::chips(en, index, " ri ", false, {}, std::nullopt).empty());
  const auto rice = HsnSuggestionsModel::chips(en, index, "rice", false, {}, std::nullopt);
  ASSERT_FALSE(rice.empty());
  EXPECT_LE(rice.size(), 3u);
  const auto repair = HsnSuggestionsModel::chips(en, index, "repair", true, {}, std::nullopt);
  ASSERT_FALSE(repair.empty());
  for (const auto& chip : repair) EXPECT_EQ(chip.code.substr(0, 2), "99") << chip.code;
  EXPECT_TRUE(
      HsnSuggestionsModel::chips(en, index, "repair services", false, {}, std::nullopt).empty());
}

TEST(HsnSuggestionsModel, TheEditedProductsOwnCodeIsNoShopMatch) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const HsnIndex index = HsnIndex::fromTsv(kList);
  const ShopCodes shop{{"Water bottle", "2201"}, {"Water can", "2201"}};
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

TEST(HsnSuggestionsModel, LabelsAreCutPast32CharactersOnChipsOnly) {
  const AppLocalizations en = lookupAppLocalizations("en");
  // T of 33 characters, of exactly 32, and a description under 25 with its words.
  const HsnIndex index = HsnIndex::fromTsv(
      "G\t1905\tABCDEFGHIJKLMNOPQRSTUVWXYZ 123456\n"   // 33
      "G\t190531\tABCDEFGHIJKLMNOPQRSTUVWX BISCUIT\n"  // 32
      "G\t19053100\tSWEET BISCUIT\tcookie rusk\n");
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

TEST(HsnSuggestionsModel, ACodeQueryListsTheCodesBeginningWithIt) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const HsnIndex index = HsnIndex::fromTsv(kList);
  EXPECT_EQ(codesOf(HsnSuggestionsModel::rows(en, index, "1006 30", false, {})),
            (std::vector<std::string>{"100630", "10063020", "10063090"}));
}

TEST(HsnIndexFromGzip, ReadsTheListAndRefusesDamagedOrNonUtf8Bytes) {
  EXPECT_EQ(hsnIndexFromGzip(gzipped(kList)).codes().size(), 9u);
  const std::string whole = gzipped(kList);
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
  void useAsset(const std::string& bytes) {
    const auto path = dir.path() / "hsn.tsv.gz";
    std::ofstream(path, std::ios::binary) << bytes;
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
        std::vector<Override>{overrideWithValue(hsnAssetPathProvider, path.string())});
  }
  ProviderContainer& c() { return env->container(); }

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
  ASSERT_TRUE(env->waitFor([&] { return c().read(hsnIndexProvider).hasError(); }));
  auto* chips = new HsnSuggestions(c(), {}, &page);
  page.show();
  chips->show("Basmati rice", false, std::nullopt);
  env->settle(50);
  EXPECT_FALSE(chips->findChild<QPushButton*>());
  auto* dialog = showHsnSearch(&page, c(), "rice", false, {});
  env->settle(50);
  EXPECT_EQ(dialog->findChild<QStackedWidget*>()->currentIndex(), 0);
  EXPECT_TRUE(dialog->findChild<QWidget*>("hsn-loading")->isVisible());
  dialog->reject();
}

TEST_F(HsnWidgets, TheDialogFollowsTheTextAndGivesBackThePickedRow) {
  useAsset(gzipped(kList));
  std::optional<std::string> result;
  bool done = false;
  auto* dialog = showHsnSearch(&page, c(), "zzzz", false, [&](std::optional<std::string> code) {
    result = std::move(code);
    done = true;
  });
  ASSERT_TRUE(env->waitFor([&] { return dialog->findChild<QWidget*>("hsn-none")->isVisible(); }));
  dialog->findChild<QLineEdit*>("hsn-search")->setText("1006 30");
  auto* row = dialog->findChild<QPushButton*>("hsn-pick-10063090");
  ASSERT_TRUE(row);
  EXPECT_FALSE(dialog->findChild<QPushButton*>("hsn-pick-1006"));
  row->click();
  ASSERT_TRUE(env->waitFor([&] { return done; }));
  EXPECT_EQ(result, "10063090");
}

TEST_F(HsnWidgets, ALongDescriptionWrapsInItsRowAboveItsSource) {
  const std::string longText =
      "PREPARATIONS OF CEREALS, FLOUR, STARCH OR MILK; PASTRYCOOKS PRODUCTS, INCLUDING BREAD, "
      "CAKES, BISCUITS AND OTHER BAKERS WARES, WHETHER OR NOT CONTAINING COCOA, COMMUNION WAFERS";
  useAsset(gzipped("G\t190590\t" + longText + "\n"));
  page.show();
  auto* dialog = showHsnSearch(&page, c(), "190590", false, {});
  QPushButton* row = nullptr;
  ASSERT_TRUE(env->waitFor([&] {
    row = dialog->findChild<QPushButton*>("hsn-pick-190590");
    return row && row->isVisible();
  }));
  // The rows are drawn again as the shop's own codes arrive: the row as it is now.
  env->settle(200);
  row = dialog->findChild<QPushButton*>("hsn-pick-190590");
  ASSERT_TRUE(row);
  auto* title = row->findChild<QLabel*>("hsn-pick-title");
  auto* source = row->findChild<QLabel*>("hsn-pick-source");
  ASSERT_TRUE(title && source);
  EXPECT_EQ(title->text().toStdString(), "1905 90 · " + longText);
  EXPECT_EQ(source->text(), "From the official GST list");
  EXPECT_GE(title->height(), title->heightForWidth(title->width())) << "the title is cut";
  EXPECT_GT(title->height(), 2 * title->fontMetrics().height()) << "the title does not wrap";
  EXPECT_LE(title->geometry().bottom(), source->geometry().top());
  EXPECT_TRUE(row->rect().contains(source->geometry()));
  EXPECT_LE(row->width(), dialog->width());
  dialog->reject();
}

TEST(HsnAsset, TheEmbeddedListHoldsEveryCode) {
  BusinessEnv env(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)));
  auto& c = env.container();
  ASSERT_TRUE(env.waitFor([&] { return !c.read(hsnIndexProvider).isLoading(); }, 60000));
  const auto value = c.read(hsnIndexProvider);
  ASSERT_TRUE(value.valueOrNull());
  EXPECT_EQ((*value.valueOrNull())->codes().size(), 18687u);
}

}  // namespace
}  // namespace morvane
