// The print setup page over a real business: the preview of the sample bill on A4 and on an
// 80 mm roll (read back with pdftotext and pdfinfo), the two panes side by side, saving, and
// a person without the settings right. A screenshot on a virtual X display shows both panes.
#include "features/settings/print_setup_screen.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/table_columns_dialog.h"

namespace morvane {
namespace {

using namespace business_test;

// What pdfinfo or pdftotext says of a PDF.
QString readPdf(const QString& tool, const QByteArray& pdf, const QStringList& args = {}) {
  // The folder and the PDF in it are removed when this returns, so nothing is left behind by a
  // test.
  QTemporaryDir dir;
  const QString path = dir.filePath("preview.pdf");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(pdf);
  // Closed before the tool starts, so that the bytes are on disk when it reads them.
  file.close();
  QProcess process;
  QStringList all = args + QStringList{path};
  // The dash sends pdftotext's result to standard output; otherwise it would write a text file
  // beside the PDF. pdfinfo prints there by itself.
  if (tool == "pdftotext") all << "-";
  process.start(tool, all);
  process.waitForFinished(30000);
  // Errors are joined to the output, so a failed check that prints this text also tells why the
  // tool failed.
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Sets up one signed-in person and one shop with its row in the database. Rights and write access
// are constructor arguments because the session is built together with env, before SetUp runs; the
// derived fixtures only pass other values.
class PrintSetupOnShop : public ::testing::Test {
 protected:
  explicit PrintSetupOnShop(std::vector<std::string> rights = {"billing", "settings"},
                            bool canWrite = true)
      : env(sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1",
                        shop(kShopA, canWrite))) {}

  BusinessEnv env;
  // Refers into env and so has to be declared after it.
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  // One entry for each render, newest last: the preview key and the PDF bytes. Tests wait on it,
  // count it and read its last entry.
  std::vector<std::pair<std::string, QByteArray>> previews;

  // Keeps the bytes of each preview and shows its first page as a picture.
  PdfViewBuilder recorder() {
    return [this](const QString& key, const PdfBuilder& build, QWidget* parent) -> QWidget* {
      const QByteArray bytes = build();
      // Recorded before the picture is made, so the bytes are there for the tests even if the PDF
      // cannot be drawn.
      previews.emplace_back(key.toStdString(), bytes);
      auto* view = new QLabel(parent);
      view->setObjectName("preview");
      QBuffer buffer;
      buffer.setData(bytes);
      buffer.open(QIODevice::ReadOnly);
      QPdfDocument document;
      document.load(&buffer);
      // Rendered into an image of its own, so the label does not need the buffer or the document
      // after this returns. The size has the proportions of A4.
      view->setPixmap(QPixmap::fromImage(document.render(0, QSize(420, 594))));
      return view;
    };
  }

  void SetUp() override {
    // The row must exist before a screen opens, since the preview prints the business name. The
    // mode "regular" puts the shop under GST.
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO business (id, name, gst_mode, gstin, state_code, pincode) "
            "VALUES (?, 'Asha Stores', 'regular', '27AAAAA0000A1Z5', '27', '411001')",
            {std::string(kShopA)});
  }

  // Without a builder the recording one is used, and this returns only after the first preview.
  // With a test's own builder nothing is recorded, so waiting for a preview would run out of time;
  // such a test waits for its own sign.
  PrintSetupScreen* open(PdfViewBuilder builder = {}) {
    auto* screen = new PrintSetupScreen(c, builder ? builder : recorder(), &page);
    page.resize(1280, 800);
    screen->resize(1280, 800);
    page.show();
    if (!builder) {
      EXPECT_TRUE(env.waitFor([&] { return !previews.empty(); }));
    }
    return screen;
  }
};

TEST_F(PrintSetupOnShop, ThePreviewShowsTheSampleOnA4AndOnAReceiptRoll) {
  PrintSetupScreen* screen = open();
  ASSERT_FALSE(previews.empty());
  // The key handed to the builder must be the model's present one, otherwise the pane would show
  // an older setup.
  EXPECT_EQ(previews.back().first, screen->model()->previewKey());
  EXPECT_EQ(previews.back().first[0], 'r');
  const QString a4 = readPdf("pdfinfo", previews.back().second);
  EXPECT_TRUE(a4.contains("(A4)")) << a4.toStdString();
  const QString a4Text = readPdf("pdftotext", previews.back().second);
  EXPECT_TRUE(a4Text.contains("Asha Stores"));
  // Asha Stores comes from the row in SetUp. This name is not stored by the test, so it shows that
  // the sample bill was printed.
  EXPECT_TRUE(a4Text.contains("Sunrise Traders"));

  screen->findChild<QPushButton*>("psThermal")->click();
  // The new preview comes some time after the click, so the test waits for a key of the thermal
  // layout.
  ASSERT_TRUE(env.waitFor([&] { return previews.back().first[0] == 't'; }));
  const QString roll = readPdf("pdfinfo", previews.back().second);
  // 72 mm is 204 points.
  EXPECT_TRUE(roll.contains(QRegularExpression("Page size:\\s+204 x"))) << roll.toStdString();
  const QString rollText = readPdf("pdftotext", previews.back().second);
  EXPECT_TRUE(rollText.contains("Asha Stores"));
  EXPECT_TRUE(rollText.contains("Sunrise Traders"));
  // Each layout has controls of its own: the bold text box is there for the roll, and the top
  // space box of the sheet is gone.
  EXPECT_TRUE(screen->findChild<QCheckBox*>("psBoldText"));
  EXPECT_FALSE(screen->findChild<QLineEdit*>("psTopSpace"));
  EXPECT_FALSE(screen->findChild<QWidget*>("psBillName")) << "one firm only";
}

TEST_F(PrintSetupOnShop, ABusinessWithSeveralFirmsChoosesTheNameAtTheTop) {
  // Done before the screen opens, as the choice of the name is offered only with several firms.
  c.read(databaseProvider)->execute("UPDATE business SET multi_firm = 1");
  PrintSetupScreen* screen = open();
  auto* billName = screen->findChild<QComboBox*>("psBillName");
  ASSERT_TRUE(billName);
  ASSERT_EQ(billName->count(), 3);
  billName->setCurrentIndex(2);
  // setCurrentIndex alone does not emit activated, so the pick of a person is completed here.
  emit billName->activated(2);
  EXPECT_EQ(screen->model()->setup().billName, BillName::both);
  EXPECT_TRUE(screen->findChild<QPushButton*>("save")->isEnabled());
}

TEST_F(PrintSetupOnShop, ThePreviewStandsRightOfTheSettingsWhenWide) {
  PrintSetupScreen* screen = open();
  const QWidget* settings = screen->findChild<QWidget*>("psSettings");
  const QWidget* preview = screen->findChild<QWidget*>("psPreviewPane");
  ASSERT_TRUE(settings && preview);
  EXPECT_EQ(settings->width(), 440);
  // Right of the settings and, by the next check, level with their top: the panes are side by side
  // and not stacked.
  EXPECT_GE(preview->x(), settings->x() + settings->width());
  EXPECT_EQ(preview->y(), settings->y());

  // At 700 pixels the two no longer fit side by side, so the preview moves below the settings. The
  // new layout comes through events, hence the wait.
  screen->resize(700, 800);
  EXPECT_TRUE(env.waitFor([&] { return preview->y() >= settings->y() + settings->height(); }))
      << preview->y() << " " << settings->y() + settings->height();
}

TEST_F(PrintSetupOnShop, TypingRendersOnlyTheNewestSetupAndSaveStoresIt) {
  PrintSetupScreen* screen = open();
  // Lets the first preview finish, so that a late first render is not counted among those caused
  // by typing.
  ASSERT_TRUE(
      env.waitFor([&] { return screen->shownPreviewKey() == screen->model()->previewKey(); }));
  const std::size_t before = previews.size();
  auto* space = screen->findChild<QLineEdit*>("psTopSpace");
  ASSERT_TRUE(space);
  for (const char* typed : {"1", "12", "120"}) {
    space->setText(typed);
    // setText does not emit textEdited, so each step of the typing is announced by hand.
    emit space->textEdited(space->text());
  }
  ASSERT_TRUE(
      env.waitFor([&] { return screen->shownPreviewKey() == screen->model()->previewKey(); }));
  // Three changes may cost two renders at most, for instance one already begun and one for the
  // newest text.
  EXPECT_LE(previews.size() - before, 2u) << "a render per keystroke";
  // The typed 120 is held to the upper limit, and this 80 is also what the save below must store.
  EXPECT_EQ(screen->model()->setup().regular.topSpaceMm, 80);

  auto* save = screen->findChild<QPushButton*>("save");
  ASSERT_TRUE(save->isEnabled());
  save->click();
  // The save is over when the model has taken the stored text as its new base and the button has
  // gone off again.
  ASSERT_TRUE(env.waitFor([&] { return !save->isEnabled() && !screen->model()->changed(); }));
  const auto stored = c.read(databaseProvider)->query("SELECT print_settings FROM business");
  // The query asks for one column, so the first entry of the row is the settings text.
  const auto& value = stored.at(0).begin()->second;
  ASSERT_TRUE(std::holds_alternative<std::string>(value));
  EXPECT_NE(std::get<std::string>(value).find("\"top_space_mm\":80"), std::string::npos);
}

TEST_F(PrintSetupOnShop, APreviewThatFailsShowsItsTextInThePane) {
  // Stands in for a PDF that cannot be built. The error must end up as text in the pane and not
  // escape from the screen.
  PrintSetupScreen* screen = open([](const QString&, const PdfBuilder&, QWidget*) -> QWidget* {
    throw std::runtime_error("no pages");
  });
  QLabel* error = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    error = screen->findChild<QLabel*>("previewError");
    return error && error->isVisible();
  }));
  EXPECT_FALSE(error->text().isEmpty());
  // A broken preview must not lock the settings, as changing them may be the way out.
  EXPECT_TRUE(screen->findChild<QCheckBox*>("psShow_logo")->isEnabled());
}

// The person holds the settings right but the shop cannot be written. The page therefore allows
// the edit and the save button, and only the store itself fails.
class PrintSetupOnAReadOnlyDevice : public PrintSetupOnShop {
 protected:
  PrintSetupOnAReadOnlyDevice() : PrintSetupOnShop({"billing", "settings"}, false) {}
};

TEST_F(PrintSetupOnAReadOnlyDevice, AFailedSaveKeepsTheEdits) {
  PrintSetupScreen* screen = open();
  screen->findChild<QCheckBox*>("psShow_logo")->click();
  auto* save = screen->findChild<QPushButton*>("save");
  ASSERT_TRUE(save->isEnabled());
  save->click();
  // A failed save gives no change to wait for, so the test lets events run for a fixed time.
  env.settle(300);
  EXPECT_TRUE(screen->model()->changed());
  EXPECT_TRUE(save->isEnabled());
  const auto stored = c.read(databaseProvider)->query("SELECT print_settings FROM business");
  // An empty variant is a NULL column: nothing of the edit reached the database.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(stored.at(0).begin()->second));
}

// The opposite case: the shop can be written, but the person lacks the settings right.
class PrintSetupWithoutTheRight : public PrintSetupOnShop {
 protected:
  PrintSetupWithoutTheRight() : PrintSetupOnShop({"billing"}) {}
};

TEST_F(PrintSetupWithoutTheRight, EverythingIsReadOnlyButTheToggleAndTheColumnsDialog) {
  PrintSetupScreen* screen = open();
  const auto* notice = screen->findChild<QLabel*>("psOwnerOnly");
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isVisible());
  auto* save = screen->findChild<QPushButton*>("save");
  EXPECT_FALSE(save->isEnabled());
  auto* logo = screen->findChild<QCheckBox*>("psShow_logo");
  ASSERT_TRUE(logo);
  EXPECT_FALSE(logo->isEnabled());
  // Qt ignores click() on a disabled button, so the model must stay as it was.
  logo->click();
  EXPECT_FALSE(screen->model()->changed());
  EXPECT_FALSE(save->isEnabled());

  // Switching the layout only changes what is looked at. It is not part of the saved setup, so it
  // stays open to everyone, and the model still counts as unchanged at the end.
  screen->findChild<QPushButton*>("psThermal")->click();
  EXPECT_TRUE(screen->model()->thermal());
  EXPECT_TRUE(screen->findChild<QWidget*>("psReceiptStandard"));

  auto* tile = screen->findChild<QWidget*>("ptTitle");
  ASSERT_TRUE(tile);
  // The title is found as a plain widget with no click() of its own, so a mouse click is sent to
  // it.
  QTest::mouseClick(tile, Qt::LeftButton);
  auto* dialog = screen->findChild<TableColumnsDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  // The dialog may be opened to look, but its changes cannot be taken over.
  EXPECT_FALSE(dialog->findChild<QPushButton*>("done")->isEnabled());
  dialog->findChild<QPushButton*>("cancel")->click();
  EXPECT_FALSE(screen->model()->changed());
}

// Run on a virtual X display (see tests/CMakeLists.txt); the picture is kept for a person.
TEST_F(PrintSetupOnShop, AScreenshotShowsTheSettingsAndThePreview) {
  PrintSetupScreen* screen = open();
  ASSERT_TRUE(env.waitFor([&] { return screen->findChild<QLabel*>("preview"); }));
  env.settle(300);
  // Draws the page with its children into an image, so both panes are in the one picture.
  const QImage shot = page.grab().toImage();
  const QString file = QDir::temp().filePath("morvane-print-setup.png");
  shot.save(file);
  // Counts the different colours in one part of the picture. The part's corner is first mapped to
  // the page, because the picture is of the page. Looking at each third pixel both ways is enough
  // here and much quicker.
  const auto colours = [&](const QWidget* part) {
    const QRect area(part->mapTo(&page, QPoint(0, 0)), part->size());
    const QImage image = shot.copy(area);
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
    return seen.size();
  };
  // An empty pane would show hardly more than its background, so more than two colours mean that
  // something was drawn.
  EXPECT_GT(colours(screen->findChild<QWidget*>("psSettings")), 2u);
  EXPECT_GT(colours(screen->findChild<QLabel*>("preview")), 2u);
}

}  // namespace
}  // namespace morvane
