// The party form on an open business: what Save records, the stored row it shows, a
// stale edit, the GSTIN filling state and PAN, and the routes that build it.
#include "features/parties/party_form_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/route_table.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/party_routes.h"

namespace morvane::business_test {
namespace {

// Fixture with one signed-in user on one open shop. The tests drive a real PartyFormScreen through
// its child widgets, then compare what the form reports back, held in savedId, with what the
// database's outbox recorded. The members depend on their order: c is taken from env, and scope
// needs page to exist already.
class PartyFormTest : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::optional<std::string> savedId;

  void SetUp() override {
    // The business row must be in place before a form is built. Its state code is 27 and its tax
    // settings turn TDS on, which the GSTIN test relies on to see the PAN field.
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO business (id, name, state_code, tax_settings) VALUES "
            "(?, 'Shop A', '27', '{\"tds\":true}')",
            {std::string(kShopA)});
    // The setting reaches the provider some time after the insert. Waiting here means each form is
    // built with TDS already on.
    ASSERT_TRUE(env.waitFor([&] { return c.read(tdsTcsOnProvider(std::string("tds"))); }));
  }

  // Builds a form for a stored party when id is given and for a new one otherwise, then waits
  // until its model has loaded. The screen has page as its Qt parent but is owned by the returned
  // pointer. That pointer goes out of scope before page does, and a destroyed widget leaves its
  // parent's child list, so it is deleted once.
  std::unique_ptr<PartyFormScreen> form(std::optional<std::string> id,
                                        std::optional<QString> name = std::nullopt) {
    auto screen = std::make_unique<PartyFormScreen>(
        c, std::move(id), std::move(name), [this](const std::string& id) { savedId = id; }, &page);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and this function
    // returns a value.
    EXPECT_TRUE(env.waitFor([&] { return screen->model().loaded(); }));
    return screen;
  }
  template <class W>
  W* find(QWidget& screen, const char* key) {
    auto* w = screen.findChild<W*>(QLatin1String(key));
    EXPECT_NE(w, nullptr) << key;
    return w;
  }
  // Reads the recorded operations oldest first, so ops[0] is the first thing the test recorded and
  // later indexes follow in time.
  std::vector<OutboxData> outbox() {
    return c.read(databaseProvider)->select(c.read(databaseProvider)->outbox(), "ORDER BY seq");
  }
  void save(QWidget& screen) {
    // Cleared first, because a test may save twice. An id left from the first save would end the
    // wait below at once and prove nothing about the second.
    savedId.reset();
    QTest::mouseClick(find<QPushButton>(screen, "party-save"), Qt::LeftButton);
    ASSERT_TRUE(env.waitFor([&] { return savedId.has_value(); }));
  }
};

TEST_F(PartyFormTest, ANameAloneRecordsAPartyCreateAndHandsBackItsId) {
  auto screen = form(std::nullopt, QStringLiteral("Ram Lal"));
  EXPECT_EQ(find<QLineEdit>(*screen, "party-name")->text(), "Ram Lal");
  save(*screen);
  const auto ops = outbox();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].entity, "party");
  EXPECT_EQ(ops[0].opType, "create");
  EXPECT_EQ(ops[0].entityId, *savedId);
  // Both sides are parsed, so spacing and key order don't matter. The whole object is compared, so
  // a blank field sent along with the name would fail here.
  EXPECT_EQ(nlohmann::json::parse(ops[0].payload), nlohmann::json::parse(R"({"name":"Ram Lal"})"));
}

TEST_F(PartyFormTest, ABlankNameShowsRequiredAndRecordsNothing) {
  auto screen = form(std::nullopt);
  QTest::mouseClick(find<QPushButton>(*screen, "party-save"), Qt::LeftButton);
  // There is no event to wait for when nothing should happen, so the pending events are run before
  // checking that nothing was recorded.
  env.settle();
  EXPECT_EQ(find<QLabel>(*screen, "party-name-error")->text(), "Required");
  EXPECT_TRUE(outbox().empty());
  EXPECT_EQ(savedId, std::nullopt);
}

TEST_F(PartyFormTest, AnEditShowsTheStoredRowAndSendsOnlyItsChanges) {
  PartyInput in;
  in.name = "Ram Lal";
  in.phone = "+919876543210";
  // The limit is in paise: 500000 is ₹5000, which the form shows as "5000". The phone likewise
  // loses its +91 for display.
  in.creditLimitPaise = 500000;
  const std::string id = c.read(repositoryProvider)->addParty(in);
  auto screen = form(id);
  EXPECT_EQ(find<QLineEdit>(*screen, "party-phone")->text(), "9876543210");
  EXPECT_EQ(find<QLineEdit>(*screen, "party-credit-limit")->text(), "5000");
  // No click on more details is needed when editing this party. isVisibleTo asks about the widget
  // relative to the screen, so it works although page was never shown.
  EXPECT_TRUE(find<QWidget>(*screen, "party-details")->isVisibleTo(screen.get()));

  save(*screen);
  EXPECT_EQ(savedId, id);
  // The single operation is the create from addParty above. Saving without a change still hands
  // back the id, but adds no second operation.
  EXPECT_EQ(outbox().size(), 1u) << "an unchanged edit records nothing";

  find<QLineEdit>(*screen, "party-credit-limit")->clear();
  save(*screen);
  const auto ops = outbox();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[1].opType, "update");
  // An emptied limit travels as an explicit null. That keeps "remove the limit" apart from "not
  // touched", as the unchanged name and phone are left out altogether.
  EXPECT_EQ(nlohmann::json::parse(ops[1].payload),
            nlohmann::json::parse(R"({"credit_limit_paise":null})"));
}

TEST_F(PartyFormTest, AStaleEditOffersNoSave) {
  // No row has this id, yet form() still expects the model to reach loaded, so a missing party
  // must end the loading and not leave it waiting.
  auto screen = form(std::string("no-such-party"));
  EXPECT_FALSE(find<QPushButton>(*screen, "party-save")->isVisibleTo(screen.get()));
}

TEST_F(PartyFormTest, APartyInTheRecycleBinIsNotEditedWhetherDeletedBeforeOrAfterOpening) {
  page.show();
  PartyInput in;
  in.name = "Ram Lal";
  auto repository = c.read(repositoryProvider);
  const std::string id = repository->addParty(in);
  auto db = c.read(databaseProvider);
  auto open = form(id);
  // Plain SQL goes round the repository and so records no operation. The outbox therefore still
  // holds just the create when it is counted below.
  db->execute("UPDATE parties SET deleted_at = 1000 WHERE id = ?", {id});  // from elsewhere
  find<QLineEdit>(*open, "party-name")->setText("Ram Lal & Sons");
  QTest::mouseClick(find<QPushButton>(*open, "party-save"), Qt::LeftButton);
  // The save() helper can't be used here, since it waits for an id and a refused save never hands
  // one back. The message is the sign that the click was dealt with.
  ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(open.get())->currentText().isEmpty(); }));
  EXPECT_EQ(MessageBar::of(open.get())->currentText(),
            "This is in the Recycle bin. Restore it before changing it.");
  EXPECT_EQ(savedId, std::nullopt);
  EXPECT_EQ(outbox().size(), 1u);
  EXPECT_EQ(db->select(db->parties(), "WHERE id = ?", {id}).at(0).name, "Ram Lal");
  EXPECT_TRUE(find<QPushButton>(*open, "party-save")->isEnabled()) << "the form stays to be read";

  // A link opened once the live row has followed the move to the bin offers no Save.
  ASSERT_TRUE(env.waitFor([&] {
    // The provider may still hold the row as it was before the move. Opening the second form
    // earlier could load that live row and offer Save.
    const auto row = c.read(partyByIdProvider(id));
    return !row.isLoading() && !row.hasError() && row.value() && row.value()->deletedAt;
  }));
  auto fromOldLink = form(id);
  EXPECT_FALSE(find<QPushButton>(*fromOldLink, "party-save")->isVisibleTo(fromOldLink.get()));
}

TEST_F(PartyFormTest, TypingAGstinWithTdsOnSetsTheStateAndFillsTheBlankPan) {
  auto screen = form(std::nullopt, QStringLiteral("A"));
  QTest::mouseClick(find<QPushButton>(*screen, "party-more-details"), Qt::LeftButton);
  EXPECT_TRUE(find<QWidget>(*screen, "party-pan")->isVisibleTo(screen.get()));
  // The keys are typed one by one in lower case, and the field turns them to capitals. In
  // 27AAPFU0939F1ZV the first two characters, 27, give the state, and the next ten, AAPFU0939F,
  // give the PAN.
  QTest::keyClicks(find<QLineEdit>(*screen, "party-gstin"), "27aapfu0939f1zv");
  EXPECT_EQ(find<QLineEdit>(*screen, "party-gstin")->text(), "27AAPFU0939F1ZV");
  EXPECT_EQ(find<QLineEdit>(*screen, "party-pan")->text(), "AAPFU0939F");
  EXPECT_EQ(find<QComboBox>(*screen, "state-picker")->currentData().toString(), "27");
  save(*screen);
  const auto payload = nlohmann::json::parse(outbox().at(0).payload);
  // The default "" makes a missing key fail as a plain mismatch instead of throwing from the JSON
  // library.
  EXPECT_EQ(payload.value("state_code", ""), "27");
  EXPECT_EQ(payload.value("pan", ""), "AAPFU0939F");
}

// Going back (Esc) from a form that holds typed work asks first, new or edited; an untouched
// form, or one just saved, goes at once.
TEST_F(PartyFormTest, GoingBackFromTypedWorkAsksFirst) {
  PartyInput in;
  in.name = "Ram Lal";
  const std::string id = c.read(repositoryProvider)->addParty(in);
  page.show();
  for (const bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "edit" : "new");
    // The new form starts with the name "Ram" passed in. The first leaveThen must still go at
    // once, so a prefilled name does not count as typed work.
    auto screen = form(editing ? std::optional<std::string>(id) : std::nullopt,
                       editing ? std::nullopt : std::optional<QString>(QStringLiteral("Ram")));
    env.settle();
    int left = 0;
    screen->leaveThen([&] { ++left; });
    EXPECT_EQ(left, 1) << "nothing typed";

    QTest::keyClicks(find<QLineEdit>(*screen, "party-phone"), "98");
    screen->leaveThen([&] { ++left; });
    // leaveThen returns while the question is still open. The callback has not run yet, which is
    // why left stays at 1.
    auto* question = screen->findChild<QDialog*>("party-form-leave");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(left, 1);
    QTest::mouseClick(question->findChild<QPushButton*>("party-form-leave-keep"), Qt::LeftButton);
    env.settle();
    EXPECT_EQ(left, 1) << "kept editing";
    EXPECT_EQ(find<QLineEdit>(*screen, "party-phone")->text(), "98");

    screen->leaveThen([&] { ++left; });
    question = screen->findChild<QDialog*>("party-form-leave");
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->findChild<QPushButton*>("party-form-leave-go"), Qt::LeftButton);
    // One leave before typing and one after the second question make 2. Had the callback from the
    // kept attempt been held and run as well, the count would be 3.
    EXPECT_EQ(left, 2);
  }
}

TEST_F(PartyFormTest, TheRoutesBuildTheFormWithTheNameOrTheId) {
  auto routes = appRoutes();
  installPartyScreens(routes, c);
  // Builds the first route whose pattern is exactly the given text and takes ownership of the
  // widget. The result is null when no pattern matches or when the route builds some other type,
  // so the null checks below cover both.
  auto build = [&](const std::string& pattern, RouteState state) {
    for (const auto& r : routes)
      if (r.pattern == pattern)
        return std::unique_ptr<PartyFormScreen>(dynamic_cast<PartyFormScreen*>(r.build(state)));
    return std::unique_ptr<PartyFormScreen>();
  };
  RouteState adding;
  // The plus sign must survive. Decoding the query value again would turn it into a space and give
  // "A B Traders".
  adding.query["name"] = "A+B Traders";
  auto added = build("/party/new", adding);
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->model().editing());
  EXPECT_EQ(added->model().fields().name, "A+B Traders") << "taken as given";
  RouteState editing;
  // No party p1 is stored. The test reads just the id the model was given, so the row is never
  // needed.
  editing.params["id"] = "p1";
  auto edited = build("/party/:id/edit", editing);
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->model().id(), std::optional<std::string>("p1"));
}

}  // namespace
}  // namespace morvane::business_test
