// Live queries end with what watched them: searches typed and closed in the global search
// and in the step bill's party step leave nothing re-running after later saves, and nor do
// values only read once, never listened to.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <memory>

#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/home/global_search.h"
#include "features/step_bill/new_bill_screen.h"
#include "features/step_bill/step_bill_fixture.h"

namespace morvane::business_test {
namespace {

class ReleasedSearches : public StepBillTest {
 protected:
  QWidget page;
  TextScope scope{&page, "en"};

  // The statements that one item change and one party change run, re-runs included.
  int statementsOfOneItemAndOnePartyChange() {
    auto db = c.read(databaseProvider);
    env.settle(400);  // earlier work ends before counting starts
    std::atomic<int> statements = 0;
    db->setStatementObserver([&](std::string_view) { ++statements; });
    db->execute("UPDATE items SET name = 'Tea leaf' WHERE id = 'tea'");
    db->execute("UPDATE parties SET name = 'Asha B' WHERE id = 'c1'");
    env.settle(600);  // room for any re-run the changes start
    db->setStatementObserver({});
    return statements;
  }
};

TEST_F(ReleasedSearches, TypedAndClosedSearchesRunNothingAfterLaterChanges) {
  const int before = statementsOfOneItemAndOnePartyChange();
  ASSERT_GT(before, 0);

  auto* search = new SearchDialog(c, &page, [](const std::string&) {});
  search->show();
  for (const char letter : std::string("asha tea soap x")) {
    QTest::keyClicks(search->field(), QString(QChar(letter)));
    env.settle(10);
  }
  delete search;

  auto screen = std::make_unique<NewBillScreen>(c, StepBillArgs{"sale"}, &page);
  auto* party = page.findChild<QLineEdit*>(QStringLiteral("party-search"));
  ASSERT_NE(party, nullptr);
  for (const char letter : std::string("mills trade")) {
    QTest::keyClicks(party, QString(QChar(letter)));
    env.settle(10);
  }
  screen.reset();

  EXPECT_LE(statementsOfOneItemAndOnePartyChange(), 2 * before);
}

TEST_F(ReleasedSearches, ValuesReadOnceRunNothingAfterLaterChangesOnceTheirGraceIsOver) {
  const int before = statementsOfOneItemAndOnePartyChange();
  ASSERT_GT(before, 0);

  const std::string typed = "asha tea soap x";
  for (std::size_t length = 1; length <= typed.size(); ++length) {
    const std::string text = typed.substr(0, length);
    (void)c.read(itemsProvider(text));
    (void)c.read(partiesProvider(text));
    env.settle(10);
  }
  ASSERT_GT(statementsOfOneItemAndOnePartyChange(), 2 * before)
      << "within their grace the read values still follow the changes";
  env.settle(3500);

  EXPECT_LE(statementsOfOneItemAndOnePartyChange(), 2 * before);
}

}  // namespace
}  // namespace morvane::business_test
