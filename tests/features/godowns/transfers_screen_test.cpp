// The stock transfers page on an open business: titles and lines of the list, the 200
// latest, cancelling after the question with the stock going back, and the slip handed
// to the file services as a PDF that an outside reader can read.
#include "features/godowns/transfers_screen.h"

#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <regex>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/godowns/godown_shop.h"
#include "features/godowns/godowns.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/share/recording_file_services.h"

namespace morvane::business_test {
namespace {

using namespace morvane::testing_tools;

class TransfersScreenTest : public ::testing::Test {
 protected:
  FileRecorder files;
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(fileServicesProvider, files.services())}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::string soap;

  void SetUp() override {
    soap = openShopWithGodowns(c, "('g1', 'Back room', 'godown', 1)", "Soap", 10'000);
    ASSERT_TRUE(env.waitFor([&] {
      const auto g = c.read(allGodownsProvider);
      return c.read(businessProvider).hasValue() && g.hasValue() && g.value().size() == 1;
    }));
  }
  std::unique_ptr<TransfersScreen> screen() {
    auto s = std::make_unique<TransfersScreen>(c, nullptr, &page);
    env.settle();
    return s;
  }
  QList<QWidget*> rows(QWidget& s) {
    QList<QWidget*> out;
    for (auto* w : s.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^transfer-TRF"))))
      if (w->isVisibleTo(&s)) out << w;
    return out;
  }
  QDialog* openDetails(TransfersScreen& s, const std::string& number) {
    const auto list = c.read(transferListProvider).value();
    for (const auto& summary : list)
      if (summary.transfer.number == number) s.showTransfer(summary.transfer);
    EXPECT_TRUE(
        env.waitFor([&] { return s.dialog() && s.dialog()->objectName() == "transfer-details"; }));
    return s.dialog();
  }
  std::map<std::optional<std::string>, std::int64_t> stock() {
    auto db = c.read(databaseProvider);
    std::map<std::optional<std::string>, std::int64_t> out;
    for (const auto& row :
         db->query("SELECT godown_id AS g, SUM(qty_delta_milli) AS q FROM stock_movements "
                   "WHERE item_id = ? GROUP BY godown_id",
                   {soap})) {
      const SqlValue& g = row.at("g");
      const std::optional<std::string> godown =
          isNull(g) ? std::nullopt : std::optional<std::string>(std::get<std::string>(g));
      out[godown] = std::get<std::int64_t>(row.at("q"));
    }
    return out;
  }
  std::vector<OutboxData> outbox() {
    return c.read(databaseProvider)->select(c.read(databaseProvider)->outbox(), "ORDER BY seq");
  }
};

TEST_F(TransfersScreenTest, ACancelAfterTheQuestionPutsTheStockBackAndOffersNoSecondCancel) {
  c.read(repositoryProvider)
      ->createTransfer(businessToday(c), std::nullopt, {{soap, 2'000, std::nullopt, {}}}, " shelf ",
                       std::string("g1"));
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 1; }));
  auto* row = rows(*s).front();
  EXPECT_EQ(row->objectName(), "transfer-TRF-A-0001");
  EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("transfer-title"))->text(),
            "TRF-A-0001 · Main Godown → Back room");
  EXPECT_TRUE(row->findChild<QLabel*>(QStringLiteral("transfer-line"))
                  ->text()
                  .endsWith(QStringLiteral(" · 1 products · shelf")));
  EXPECT_EQ(stock(), (std::map<std::optional<std::string>, std::int64_t>{
                         {std::nullopt, 8'000}, {std::string("g1"), 2'000}}));

  QDialog* details = openDetails(*s, "TRF-A-0001");
  ASSERT_NE(details, nullptr);
  details->findChild<QPushButton*>(QStringLiteral("transfer-cancel"))->click();
  ASSERT_TRUE(env.waitFor(
      [&] { return s->dialog() && s->dialog()->objectName() == "transfer-cancel-question"; }));
  const auto before = outbox().size();
  s->dialog()->findChild<QPushButton*>(QStringLiteral("transfer-cancel-yes"))->click();
  ASSERT_TRUE(env.waitFor([&] { return outbox().size() == before + 1; }));
  EXPECT_EQ(outbox().back().entity, "stock_transfer");
  EXPECT_EQ(outbox().back().opType, "cancel");
  ASSERT_TRUE(env.waitFor([&] {
    const auto r = rows(*s);
    return r.size() == 1 &&
           r.front()->findChild<QLabel*>("transfer-line")->text().contains("Cancelled");
  }));
  EXPECT_EQ(stock()[std::nullopt], 10'000);
  EXPECT_EQ(stock()[std::string("g1")], 0);

  details = openDetails(*s, "TRF-A-0001");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->findChild<QPushButton*>(QStringLiteral("transfer-cancel")), nullptr);
  EXPECT_NE(details->findChild<QPushButton*>(QStringLiteral("transfer-slip")), nullptr);
}

// A double click on a row is one tap: its details open once, not twice over each other.
TEST_F(TransfersScreenTest, ADoubleClickOnARowOpensItsDetailsOnce) {
  c.read(repositoryProvider)
      ->createTransfer(businessToday(c), std::nullopt, {{soap, 1'000, std::nullopt, {}}}, "",
                       std::string("g1"));
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 1; }));
  QWidget* row = rows(*s).front();
  const QPoint at = row->rect().center();
  // What a window receives for a double click: press, release, press, double click, release.
  QTest::mouseClick(row, Qt::LeftButton, {}, at);
  QTest::mousePress(row, Qt::LeftButton, {}, at);
  QTest::mouseDClick(row, Qt::LeftButton, {}, at);
  QTest::mouseRelease(row, Qt::LeftButton, {}, at);
  ASSERT_TRUE(env.waitFor([&] { return s->dialog() != nullptr; }));
  env.settle(100);
  EXPECT_EQ(s->findChildren<QDialog*>(QStringLiteral("transfer-details")).size(), 1);
}

TEST_F(TransfersScreenTest, OnlyThe200LatestAreListed) {
  auto db = c.read(databaseProvider);
  db->transaction([&] {
    for (int i = 1; i <= 201; ++i) {
      const std::string n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
      db->execute(
          "INSERT INTO stock_transfers (id, number, transfer_date, to_godown_id, status) "
          "VALUES (?, ?, '2026-12-01', 'g1', 'final')",
          {"t" + n, "TRF-A-" + n});
    }
    return 0;
  });
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 200; }));
  EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("transfer-TRF-A-0001")), nullptr);
  EXPECT_NE(s->findChild<QWidget*>(QStringLiteral("transfer-TRF-A-0002")), nullptr);
}

TEST_F(TransfersScreenTest, TheSlipOfThreeLinesIsSharedAsAPdfNamedAfterTheNumber) {
  auto db = c.read(databaseProvider);
  db->execute(
      "INSERT INTO stock_transfers (id, number, transfer_date, from_godown_id, status) VALUES "
      "('t7', 'TRF-A-0007', '2026-12-02', 'g1', 'final')");
  for (int i = 1; i <= 3; ++i)
    db->execute(
        "INSERT INTO stock_transfer_lines (id, transfer_id, item_id, position, qty_milli, "
        "serials) VALUES (?, 't7', ?, ?, ?, ?)",
        {"l" + std::to_string(i), i == 3 ? std::string("gone") : soap, std::int64_t(i),
         std::int64_t(i * 1'500), i == 2 ? SqlValue(std::string(R"(["S1","S2"])")) : SqlValue()});
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return rows(*s).size() == 1; }));
  QDialog* details = openDetails(*s, "TRF-A-0007");
  ASSERT_NE(details, nullptr);
  details->findChild<QPushButton*>(QStringLiteral("transfer-slip"))->click();
  ASSERT_TRUE(env.waitFor(
      [&] { return s->dialog() && s->dialog()->findChild<QCommandLinkButton*>("choose-share"); }));
  s->dialog()->findChild<QCommandLinkButton*>("choose-share")->click();
  ASSERT_TRUE(env.waitFor([&] { return files.shared.size() == 1; }));
  EXPECT_EQ(files.shared[0].name, "TRF-A-0007.pdf");
  EXPECT_EQ(files.shared[0].mimeType, "application/pdf");

  const auto pdf = writeFile(env.folder() / "slip.pdf", files.shared[0].bytes);
  const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
  // The shared layout sets titles in capitals.
  EXPECT_TRUE(std::regex_search(text, std::regex("Transfer slip TRF-A-0007", std::regex::icase)))
      << text;
  EXPECT_NE(text.find("02/12/2026 · From: Back room · To: Main Godown"), std::string::npos) << text;
  for (const char* row : {"1 +Soap +1.5 pcs", "2 +Soap +S1, S2 +3 pcs", "3 +4.5"})
    EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
}

}  // namespace
}  // namespace morvane::business_test
