// The sample business with every kind of name written as markup (parties, products, staff,
// firms, godowns, price lists, money accounts, bill lines, walk-in customers, the business
// itself), and every installed route visited: no label draws the markup (each label that
// holds it shows it as plain text, or as rich text with it escaped), and no tooltip does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QToolTip>

#include "app/monkey/route_visits.h"
#include "app/router/route_table.h"
#include "app/router/router.h"
#include "app/startup/bootstrap_gate.h"
#include "app/startup/test_app.h"

namespace morvane {
namespace {

constexpr int kBootstrapMs = 60000;  // the whole sample, under the sanitizers
const std::string kMarkup = "<font color=red size=7>PAID IN FULL</font><img src=\"/etc/hostname\">";

bool openSample(TestApp& app) {
  if (!app.waitFor("/login")) return false;
  auto* item = app.window().menuBar()->findChild<QAction*>("try-test-copy");
  if (!item) return false;
  item->trigger();
  if (!app.waitFor("/test-copy") || !app.click("test-copy-sample")) return false;
  return QTest::qWaitFor(
      [&] {
        return app.shell().gate()->shown() == BootstrapGate::Shown::pages &&
               app.session()->business && !app.session()->pendingSetup;
      },
      kBootstrapMs);
}

bool holdsMarkup(const QString& text) {
  return text.contains(QStringLiteral("<font color=red")) || text.contains(QStringLiteral("<img"));
}

// The labels and tooltips under the page that would draw the markup.
std::vector<std::string> drawnMarkup(QWidget& page, int& labelsWithName) {
  std::vector<std::string> found;
  for (auto* label : page.findChildren<QLabel*>()) {
    if (label->text().contains(QStringLiteral("PAID IN FULL"))) ++labelsWithName;
    if (!label->isVisibleTo(&page) || !holdsMarkup(label->text())) continue;
    if (label->textFormat() != Qt::PlainText)
      found.push_back("label " + label->objectName().toStdString() + ": " +
                      label->text().toStdString());
  }
  for (auto* widget : page.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&page) || !holdsMarkup(widget->toolTip())) continue;
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &help);
    if (holdsMarkup(QToolTip::text()))
      found.push_back("tooltip of " + widget->objectName().toStdString());
    QToolTip::hideText();
  }
  return found;
}

TEST(HostileNames, NoPageDrawsANameAsMarkup) {
  TestComputer computer;
  computer.steps = std::make_shared<DefaultBusinessBootstrap>(computer.paths);
  TestApp app(computer, /*withServer=*/false);
  ASSERT_TRUE(openSample(app));
  auto database = app.container().read(databaseProvider);
  const SqlArgs markup{kMarkup};
  for (const char* table : {"parties", "items", "staff", "firms", "godowns", "price_lists",
                            "money_accounts", "invoice_lines", "business"})
    database->execute(std::string("UPDATE ") + table + " SET name = ?1 || name", markup);
  database->execute(
      "UPDATE invoices SET cash_customer_name = ?1 || coalesce(cash_customer_name, '')", markup);
  database->execute("UPDATE items SET category = ?1 || category WHERE category IS NOT NULL",
                    markup);
  database->notifyAllTablesChanged();

  int labelsWithName = 0;
  int pagesWithName = 0;
  for (const auto& visit : routeVisits(appRoutes(), *database)) {
    SCOPED_TRACE(visit);
    app.router().go(visit);
    QWidget* page = app.router().currentPage();
    ASSERT_NE(page, nullptr);
    // Pages that show a name show it once their reads have answered; others show none.
    const bool named = QTest::qWaitFor(
        [&] {
          for (auto* label : page->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("PAID IN FULL"))) return true;
          return false;
        },
        1500);
    pagesWithName += named;
    const auto found = drawnMarkup(*page, labelsWithName);
    EXPECT_TRUE(found.empty()) << found.front();
  }
  // Most lists draw their rows themselves; the names reach labels on the record pages.
  EXPECT_GT(pagesWithName, 0) << "the names reached the pages";
  EXPECT_GT(labelsWithName, 20) << pagesWithName << " pages";
}

}  // namespace
}  // namespace morvane
