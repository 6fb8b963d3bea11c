// Printing a saved bill by its id through the registered providers, with a recording
// print service in place of Qt's: the bill's detail comes from the queries, the renderer
// follows the paper of this computer's print settings, and a print that cannot start
// shows its own text; previews and shares go through the registered view and file
// services. Also the print settings notifier.
#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QDialog>
#include <QWidget>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/sharing/saved_bill_printing.h"
#include "app/sharing/sharing_providers.h"
#include "core/platform/platform_error.h"
#include "core/ui/errors/friendly_error.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/fake_print_service.h"
#include "features/sharing/share/recording_file_services.h"

namespace morvane::business_test {
namespace {

class SavedBillPrinting : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  std::shared_ptr<FakePrintService> service = std::make_shared<FakePrintService>();
  BusinessEnv env{
      base, {overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(service))}};
  ProviderContainer& c = env.container();
  QWidget page;
  std::vector<QString> shown;
  int done = 0;

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
  }

  PageContext context() {
    PageContext context;
    context.page = &page;
    context.showError = [this](std::exception_ptr error) {
      shown.push_back(friendlyError(lookupAppLocalizations("en"), error));
    };
    return context;
  }

  void printOnRoll80(const std::string& billId) {
    PrintSettings settings;
    settings.format = BillFormat::roll80;
    settings.direct = true;
    settings.printerUrl = "Counter_TM";
    c.notifier(printSettingsProvider).save(settings);
    printSavedBill(c, context(), billId, [this] { ++done; });
    ASSERT_TRUE(env.waitFor([&] { return done == 1; }));
  }

  // The width of the printed job's first page, in points.
  double printedWidth() {
    TemporaryFolder folder;
    const auto sizes = testing_tools::pageSizes(
        testing_tools::writeFile(folder.path() / "job.pdf", service->jobs.back().pdf));
    return sizes.empty() ? 0 : sizes[0].width;
  }
};

TEST_F(SavedBillPrinting, ASaleOnTheRollPrintsAReceiptAndAQuotationPrintsOnA4) {
  const std::string sale = c.read(repositoryProvider)->createBill({soap()});
  BillOptions quote;
  quote.type = "quotation";
  const std::string quotation = c.read(repositoryProvider)->createBill({soap()}, quote);

  printOnRoll80(sale);
  ASSERT_EQ(service->jobs.size(), 1u);
  EXPECT_EQ(service->jobs[0].format, PageFormat::rollMm(72));
  EXPECT_NEAR(printedWidth(), PageFormat::mm(72), 1) << "a receipt 72 mm wide";

  done = 0;
  printOnRoll80(quotation);
  ASSERT_EQ(service->jobs.size(), 2u);
  EXPECT_EQ(service->jobs[1].format, PageFormat::a4());
  EXPECT_NEAR(printedWidth(), 595.28, 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(SavedBillPrinting, APrintThatCannotStartShowsItsOwnText) {
  const std::string sale = c.read(repositoryProvider)->createBill({soap()});
  service->failOnJob = 1;
  printOnRoll80(sale);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Could not print. Check the printer and try again.");

  done = 0;
  shown.clear();
  printSavedBill(c, context(), "no-such-bill", [this] { ++done; });
  ASSERT_TRUE(env.waitFor([&] { return done == 1; }));
  EXPECT_EQ(shown.size(), 1u) << "a bill that is not there is reported, not printed";
}

TEST(SavedBillPreview, PreviewsThroughTheRegisteredViewOnThisComputersPaper) {
  struct Shown {
    QString key;
    QByteArray pdf;
  };
  auto shown = std::make_shared<std::vector<Shown>>();
  const PdfViewBuilder recordingView = [shown](const QString& key, const PdfBuilder& build,
                                               QWidget* parent) -> QWidget* {
    shown->push_back({key, build()});
    return new QWidget(parent);
  };
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(pdfViewProvider, recordingView)}};
  ProviderContainer& c = env.container();
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
  BillOptions quote;
  quote.type = "quotation";
  const std::string quotation = c.read(repositoryProvider)->createBill({soap()}, quote);
  PrintSettings roll;
  roll.format = BillFormat::roll80;
  c.notifier(printSettingsProvider).save(roll);

  QWidget page;
  page.show();
  PageContext context;
  context.page = &page;
  previewSavedBill(
      c, context, quotation, [](QWidget*) { return std::vector<PreviewButton>{}; }, "Quotation");
  ASSERT_TRUE(env.waitFor([&] { return !shown->empty(); }));
  EXPECT_EQ(shown->at(0).key, "bill-preview-pdf");
  TemporaryFolder folder;
  const auto sizes = testing_tools::pageSizes(
      testing_tools::writeFile(folder.path() / "preview.pdf", shown->at(0).pdf));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].width, 595.28, 1) << "a quotation previews on A4 even on a roll";
  for (auto* dialog : page.findChildren<QDialog*>()) dialog->reject();
}

TEST(SavedBillSharing, SharesThePageBillThroughTheRegisteredFileServices) {
  FileRecorder files;
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(fileServicesProvider, files.services())}};
  ProviderContainer& c = env.container();
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
  const std::string sale = c.read(repositoryProvider)->createBill({soap()});
  const std::string number = c.read(queriesProvider)->billNow(sale)->summary.number;

  QWidget page;
  page.show();
  int done = 0;
  shareSavedBill(c, files.context(&page), sale, [&done] { ++done; });
  QDialog* question = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (question = page.findChild<QDialog*>()) != nullptr; }));
  question->findChild<QCommandLinkButton*>("choose-share")->click();
  ASSERT_TRUE(env.waitFor([&] { return done == 1; }));
  ASSERT_EQ(files.shared.size(), 1u);
  EXPECT_EQ(files.shared[0].name, QString::fromStdString(number + ".pdf"));
  EXPECT_EQ(files.shared[0].mimeType, "application/pdf");
  EXPECT_TRUE(files.shared[0].bytes.startsWith("%PDF-"));
  EXPECT_TRUE(files.errors.empty());
}

TEST_F(SavedBillPrinting, SavedPrintSettingsArePublishedAtOnceAndWrittenAfter) {
  std::vector<PrintSettings> published;
  const Subscription listening = c.listen(
      printSettingsProvider, [&] { published.push_back(c.read(printSettingsProvider).value()); });
  PrintSettings settings;
  settings.copies = 3;
  env.preferences().failWrites(true);
  c.notifier(printSettingsProvider).save(settings);
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].copies, 3);
  env.settle();
  EXPECT_EQ(readPrintSettings(env.preferences()), PrintSettings{})
      << "a write that failed leaves the stored settings as they were";

  env.preferences().failWrites(false);
  settings.copies = 4;
  c.notifier(printSettingsProvider).save(settings);
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[1].copies, 4);
  EXPECT_TRUE(env.waitFor([&] { return readPrintSettings(env.preferences()) == settings; }));
}

}  // namespace
}  // namespace morvane::business_test
