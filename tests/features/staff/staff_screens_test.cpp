// The staff pages on an open business: the register's "Mark the rest present", the form's
// save without a server client, a form or month whose id has no row, the month row and
// the calendar's colours, the salary dialog, and the slip handed to the file services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/router/route_table.h"
#include "app/sharing/sharing_providers.h"
#include "app/startup/staff_routes.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/share/recording_file_services.h"
#include "features/staff/staff_form_screen.h"
#include "features/staff/staff_member_screen.h"
#include "features/staff/staff_screen.h"
#include "support/qt/control_contrast.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/text_contrast.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/qt/widgets_made.h"
#include "support/recording_http_transport.h"

namespace morvane::business_test {
namespace {

// Every test drives real staff widgets over the container of one BusinessEnv, then reads the
// outbox table to see which writes the widgets caused. The work goes through the repository and
// comes back to the screens as live updates, so tests poll with env.waitFor instead of checking
// straight after a click. Screens are locals parented to page: they must be destroyed before it,
// or page would delete an object that lives on the stack.
class StaffScreens : public ::testing::Test {
 protected:
  // Declared ahead of env because env's initialiser takes files.services() for its override.
  // Members are built in declaration order, so swapping the two would use an object that does not
  // exist yet.
  FileRecorder files;
  BusinessEnv env{
      sessionWith({person("u1", {kShopA}, {"attendance", "users"})}, "u1", shop(kShopA)),
      {overrideWithValue(fileServicesProvider, files.services())}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  // page is shown before a test adds its screen, and Qt leaves a child added to a visible parent
  // hidden until show() is called on it. Tests that need focus, scrolling or a grab therefore show
  // the screen themselves; the others ask isVisibleTo, which ignores whether the ancestor is on
  // screen.
  void SetUp() override {
    page.resize(700, 1200);
    page.show();
  }
  // The name is written last and replaces any "name" in more. The returned id is what the tests
  // pass on to markDay, giveAdvance and the screens.
  std::string addStaff(const std::string& name, Payload more = Payload::object()) {
    more["name"] = name;
    return c.read(repositoryProvider)->saveStaff(more);
  }
  // Ordered by seq, so an index is the order of writing: the tests rely on [0] being the set-up's
  // own write and [1] the one made by the screen.
  std::vector<OutboxData> outbox(const std::string& entity) {
    auto db = c.read(databaseProvider);
    return db->select(db->outbox(), "WHERE entity = ? ORDER BY seq", {entity});
  }
  // Polls until a descendant with this object name and type exists, as a screen may add it only
  // after its data has arrived. A timeout records a failure but does not stop the test: the result
  // is then null, and a caller that dereferences it at once crashes.
  template <class W>
  W* find(QWidget& screen, const QString& key) {
    W* w = nullptr;
    EXPECT_TRUE(env.waitFor([&] { return (w = screen.findChild<W*>(key)) != nullptr; }))
        << key.toStdString();
    return w;
  }
  // Goes through the installed route table, so the test covers the registration as well as the
  // screen. The pattern must match exactly, an unknown one gives null, and the caller takes
  // ownership of the widget.
  QWidget* built(const std::string& pattern, RouteState state = {}) {
    auto routes = appRoutes();
    installStaffScreens(routes, c);
    for (const auto& r : routes)
      if (r.pattern == pattern) return r.build(state);
    return nullptr;
  }
};

TEST_F(StaffScreens, MarkTheRestPresentMarksEveryOpenPersonAndThenGoes) {
  const std::string today = businessToday(c);
  const std::string a = addStaff("Asha");
  const std::string b = addStaff("Bina");
  // Asha already has a mark, so only Bina is open. The button must leave the "leave" alone and add
  // one row.
  c.read(repositoryProvider)->markDay(a, today, std::string("leave"));

  StaffScreen screen(c, {}, &page);
  auto* rest = find<QPushButton>(screen, "markRestPresent");
  ASSERT_TRUE(env.waitFor([&] { return rest->isVisibleTo(&screen); }));
  rest->click();
  // Two rows are the leave from the set-up and one new mark. A button that also marked Asha again
  // would write a third.
  ASSERT_TRUE(env.waitFor([&] { return outbox("attendance").size() == 2; }));
  EXPECT_TRUE(env.waitFor([&] { return !rest->isVisibleTo(&screen); }));
  const auto marks = outbox("attendance");
  EXPECT_EQ(nlohmann::json::parse(marks[1].payload).value("staff_id", ""), b);
  EXPECT_EQ(nlohmann::json::parse(marks[1].payload).value("status", ""), "present");
}

TEST_F(StaffScreens, AMarkFromAnotherCounterKeepsEveryCardTheFocusedChipAndTheScroll) {
  const std::string today = businessToday(c);
  std::vector<std::string> ids;
  // Thirty people make the list far taller than the 500 pixel screen, which gives the scroll
  // position something to lose.
  for (int i = 0; i < 30; ++i) ids.push_back(addStaff("Staff " + std::to_string(100 + i)));
  // A widget reports hasFocus() only inside the active window, so without this the focus checks
  // below would fail whatever the screen did.
  QApplication::setActiveWindow(&page);
  StaffScreen screen(c, {}, &page);
  screen.resize(700, 500);
  screen.show();
  const auto card = [&](const std::string& id) {
    return find<QWidget>(screen, QString::fromStdString("staff-card-" + id));
  };
  // A QPointer turns null when its widget is deleted. That is how the test later tells a chip that
  // was kept from one that was made again under the same name.
  QPointer<QPushButton> absent = card(ids[20])->findChild<QPushButton*>("staff-chip-absent");
  ASSERT_TRUE(absent);
  QScrollBar* bar = screen.findChild<QScrollArea*>()->verticalScrollBar();
  // A scroll bar clamps its value to the current maximum, so the layout has to be tall enough
  // before 1200 is set, or a smaller value would stick.
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 1500; }));
  bar->setValue(1200);
  absent->setFocus();
  ASSERT_TRUE(absent->hasFocus());
  // The chip is pressed from the keyboard, so it holds the focus at the moment its own mark is
  // written.
  QTest::keyClick(absent, Qt::Key_Space);
  ASSERT_TRUE(env.waitFor([&] { return outbox("attendance").size() == 1; }));
  ASSERT_TRUE(env.waitFor([&] { return absent && absent->isChecked(); }));

  // Counting starts only after the chip's own mark has been written and shown, so any widget
  // counted from here on comes from the other counter's mark.
  WidgetsMade made;
  // Another counter marks the first person; the mark arrives through the live list.
  c.read(repositoryProvider)->markDay(ids[0], today, std::string("present"));
  auto* present = card(ids[0])->findChild<QPushButton*>("staff-chip-present");
  ASSERT_TRUE(env.waitFor([&] { return present->isChecked(); }));
  // The first card is already up to date here; the extra wait gives a late rebuild the chance to
  // happen before the checks.
  env.settle(100);
  ASSERT_TRUE(absent) << "the chip was made again";
  EXPECT_EQ(card(ids[20])->findChild<QPushButton*>("staff-chip-absent"), absent.data());
  EXPECT_TRUE(absent->hasFocus());
  EXPECT_TRUE(absent->isChecked());
  EXPECT_EQ(bar->value(), 1200);
  EXPECT_EQ(made.count, 0);
  const auto marks = outbox("attendance");
  ASSERT_EQ(marks.size(), 2u);
  // The local mark is still the first row and still "absent": the update that came in neither
  // replaced it nor wrote it again.
  EXPECT_EQ(nlohmann::json::parse(marks[0].payload).value("status", ""), "absent");
}

// A day marked "Half day" shows its chip chosen by more than colour (the amber of the
// status lies close to the other chips' fill), and its text reads on it, also with the
// pointer over it, in the light and the dark look.
TEST_F(StaffScreens, TheChosenMarkOfADayIsToldFromTheOthersAndReadsInBothLooks) {
  const std::string id = addStaff("Asha");
  c.read(repositoryProvider)->markDay(id, businessToday(c), std::string("half_day"));
  StaffScreen screen(c, {}, &page);
  screen.resize(700, 500);
  screen.show();
  auto* card = find<QWidget>(screen, QString::fromStdString("staff-card-" + id));
  auto* half = card->findChild<QPushButton*>("staff-chip-half_day");
  auto* present = card->findChild<QPushButton*>("staff-chip-present");
  ASSERT_TRUE(half && present);
  ASSERT_TRUE(env.waitFor([&] { return half->isChecked() && half->isVisibleTo(&page); }));
  // The picture is taken of page, so the chip's corner is mapped into page's coordinates. A
  // rectangle relative to the card would cut out the wrong pixels.
  const auto shown = [&](QPushButton* chip) {
    return ShownChoice{QRect(chip->mapTo(&page, QPoint(0, 0)), chip->size()), chip->text()};
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    applyTheme(page, dark ? AppTheme::dark(AppLook::royal) : AppTheme::light(AppLook::royal), 1.0);
    // Lets the new style reach the widgets before the grab; otherwise the second round could still
    // measure the light look.
    env.settle(50);
    const QImage shot = page.grab().toImage();
    // An empty result is the pass here: the checked chip and an unchecked one differ in something
    // besides colour.
    EXPECT_EQ(sameButForColour(shot, shown(half), shown(present)), std::nullopt);
    // 4.5 to 1 is the least contrast WCAG asks for text of normal size. The hovered state is
    // measured separately below because a style may give it other colours.
    EXPECT_GE(textContrast(partOf(shot, textBandOf(shown(half).rect))), 4.5);
    EXPECT_GE(hoveredTextContrast(page, *half), 4.5);
  }
}

TEST_F(StaffScreens, AMonthChangedElsewhereKeepsTheFocusedDayThePaymentsAndTheScroll) {
  const std::string id = addStaff("Asha");
  auto repository = c.read(repositoryProvider);
  repository->giveAdvance(50000, "cash", id);
  QApplication::setActiveWindow(&page);
  StaffMemberScreen screen(c, id, {}, &page);
  // The height is kept small so that the month does not fit and the page has to scroll.
  screen.resize(700, 380);
  screen.show();
  // Gives 0 while the month has not loaded, so the waits below can poll it from the start.
  const auto payments = [&] {
    const auto& month = screen.model().value();
    return month ? month->payments.size() : 0;
  };
  ASSERT_TRUE(env.waitFor([&] { return payments() == 1; }));
  auto* list = screen.findChild<FaceList*>("staff-payments");
  QPointer<QPushButton> day = find<QPushButton>(screen, "staff-day-10");
  QScrollBar* bar = screen.findChild<QScrollArea*>()->verticalScrollBar();
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 100; }));
  bar->setValue(60);
  day->setFocus();
  ASSERT_TRUE(day->hasFocus());
  // The spy is optional because list may be null at this point. The ASSERT_NE further down comes
  // before resets is read, so it is never dereferenced empty.
  std::optional<QSignalSpy> resets;
  if (list) resets.emplace(list->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Another counter marks a day and gives an advance.
  const std::string month = screen.model().month();
  repository->markDay(id, month + "-12", std::string("present"));
  repository->giveAdvance(20000, "cash", id);
  // Both changes must have arrived, the payment in the model and the bold day in the calendar.
  // Waiting for just one could run the checks between the two updates.
  ASSERT_TRUE(env.waitFor([&] {
    auto* marked = screen.findChild<QPushButton*>("staff-day-12");
    return payments() == 2 && marked && marked->styleSheet().contains("font-weight: bold");
  }));
  env.settle(100);
  ASSERT_TRUE(day) << "the day was made again";
  EXPECT_EQ(screen.findChild<QPushButton*>("staff-day-10"), day.data());
  EXPECT_TRUE(day->hasFocus());
  EXPECT_EQ(bar->value(), 60);
  // A few new widgets are allowed, but remaking the calendar would cost at least one button for
  // each day of the month.
  EXPECT_LT(made.count, 5);
  // The two advances add up: 50000 + 20000 = 70000 paise, shown as 700 rupees.
  EXPECT_EQ(screen.findChild<QLabel*>("advanceLeft")->text(), "₹700.00");
  EXPECT_EQ(outbox("attendance").size(), 1u);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(screen.payments(), list);
  EXPECT_EQ(list->faces()->rowCount(), 2);
  // No reset means the second payment was added to the existing model; a reset would make a view
  // drop its selection and position.
  EXPECT_EQ(resets->count(), 0);
}

TEST_F(StaffScreens, ANewPersonWithoutAServerClientSavesWithoutALinkedUser) {
  bool closed = false;
  StaffFormScreen form(
      c, std::nullopt, [&] { closed = true; }, {}, &page);
  EXPECT_TRUE(find<QLabel>(form, "linkUserOffline")->isVisibleTo(&form));
  EXPECT_FALSE(find<QWidget>(form, "appUser")->isVisibleTo(&form));
  // Uses findChild directly, because find would wait for a widget that must not exist and then
  // report a failure.
  EXPECT_EQ(form.findChild<QWidget*>("leftOn"), nullptr) << "no leaving date when adding";
  QTest::keyClicks(find<QLineEdit>(form, "partyName"), "Asha");
  find<QPushButton>(form, "save")->click();
  ASSERT_TRUE(env.waitFor([&] { return closed; }));
  const auto ops = outbox("staff");
  ASSERT_EQ(ops.size(), 1u);
  const auto sent = nlohmann::json::parse(ops[0].payload);
  // Nothing was chosen for the day off, so these are the form's defaults: the single value and the
  // list are both sent and agree on 7.
  EXPECT_EQ(sent["weekly_off"], 7);
  EXPECT_EQ(sent["weekly_offs"], nlohmann::json::array({7}));
  // The key is left out altogether, not sent as null or as an empty text.
  EXPECT_FALSE(sent.contains("user_id"));
}

TEST_F(StaffScreens, AnIdWithoutARowShowsSomethingWentWrong) {
  StaffFormScreen form(c, std::string("nobody"), {}, {}, &page);
  // Loading counts as finished even when no row was found. Waiting for it shows that the message
  // is the final state and not a passing one.
  EXPECT_TRUE(env.waitFor([&] { return form.model().loaded(); }));
  EXPECT_TRUE(find<QWidget>(form, "somethingWrong")->isVisibleTo(&form));
  EXPECT_FALSE(find<QWidget>(form, "save")->isVisibleTo(&form));

  StaffMemberScreen month(c, "nobody", {}, &page);
  EXPECT_TRUE(find<QWidget>(month, "somethingWrong")->isVisibleTo(&month));
}

TEST_F(StaffScreens, TheDayArrowsSayWhereTheyGoInThePagesLanguage) {
  QWidget hindi;
  TextScope hindiScope{&hindi, "hi"};
  // The screen hangs under the Hindi widget and not under page, so its texts must come from the
  // nearest scope around it.
  StaffScreen screen(c, {}, &hindi);
  const AppLocalizations hi = lookupAppLocalizations("hi");
  const AppLocalizations en = lookupAppLocalizations("en");
  auto* previous = find<QToolButton>(screen, "staff-previous-day");
  auto* next = find<QToolButton>(screen, "staff-next-day");
  ASSERT_TRUE(previous && next);
  EXPECT_EQ(previous->toolTip().toStdString(), hi.previousDay());
  EXPECT_EQ(next->toolTip().toStdString(), hi.nextDay());
  // Guards the checks above: if the two languages shared a text, an arrow labelled in English
  // would pass as Hindi.
  EXPECT_NE(hi.previousDay(), en.previousDay());
  EXPECT_NE(hi.nextDay(), en.nextDay());
}

TEST_F(StaffScreens, TheMonthRowStopsAtTheCurrentMonthAndTheCalendarShowsTheFourColours) {
  const std::string id = addStaff("Asha", {{"joined_on", "2023-10-01"}});
  auto repository = c.read(repositoryProvider);
  const char* statuses[] = {"present", "half_day", "absent", "leave"};
  // d + 2 runs from 2 to 5, giving 2023-10-02 for "present" up to 2023-10-05 for "leave". The
  // fixed "0" in the date only works for days of one digit.
  for (int d = 0; d < 4; ++d)
    repository->markDay(id, "2023-10-0" + std::to_string(d + 2), std::string(statuses[d]));

  std::unique_ptr<QWidget> built_(built("/staff/:id", [&] {
    RouteState s;
    s.params["id"] = id;
    return s;
  }()));
  // The route hands back a plain QWidget, so the cast also checks that the pattern builds the
  // member screen.
  auto* screen = dynamic_cast<StaffMemberScreen*>(built_.get());
  ASSERT_NE(screen, nullptr);
  screen->setParent(&page);
  screen->resize(680, 1100);
  screen->show();
  EXPECT_EQ(find<QLabel>(*screen, "staff-month")->text(), "November 2023");
  // The test clock stands in November 2023, so there is no later month to go to. After one step
  // back the same button must be enabled.
  EXPECT_FALSE(find<QToolButton>(*screen, "staff-next-month")->isEnabled());
  find<QToolButton>(*screen, "staff-previous-month")->click();
  // The label is looked up again on each poll, so the wait also holds if the row is replaced when
  // the month changes.
  ASSERT_TRUE(env.waitFor([&] {
    auto* label = screen->findChild<QLabel*>("staff-month");
    return label && label->text() == "October 2023";
  }));
  EXPECT_TRUE(find<QToolButton>(*screen, "staff-next-month")->isEnabled());

  QTest::qWait(50);
  const QImage shot = find<QWidget>(*screen, "staff-calendar")->grab().toImage();
  for (const QColor want : {QColor(0x2E, 0x7D, 0x32), QColor(0xF9, 0xA8, 0x25),
                            QColor(0xC6, 0x28, 0x28), QColor(0x15, 0x65, 0xC0)}) {
    bool seen = false;
    for (int y = 0; y < shot.height() && !seen; y += 2)
      for (int x = 0; x < shot.width() && !seen; x += 2) {
        // A pixel counts when each channel is less than 40 away from the wanted one and the
        // channels differ enough among themselves to rule out grey. For the green 2E7D32 that
        // spread is 79 + 75 = 154, well over 60.
        const QColor got = shot.pixelColor(x, y);
        // The status colour itself.
        seen = std::abs(got.red() - want.red()) < 40 && std::abs(got.green() - want.green()) < 40 &&
               std::abs(got.blue() - want.blue()) < 40 &&
               std::abs(got.red() - got.green()) + std::abs(got.green() - got.blue()) > 60;
      }
    EXPECT_TRUE(seen) << want.name().toStdString();
  }
}

TEST_F(StaffScreens, TheSalaryDialogRecordsTheHandOverAndTheAdvanceTakenOff) {
  const std::string id = addStaff("Asha", {{"pay_type", "daily"}, {"rate_paise", 10000}});
  auto repository = c.read(repositoryProvider);
  // Ten days present at a daily rate of 10000 paise earn 100000 paise, or 1000 rupees.
  for (int d = 10; d < 20; ++d)
    repository->markDay(id, "2023-10-" + std::to_string(d), std::string("present"));
  repository->giveAdvance(30000, "cash", id);

  StaffMemberScreen screen(c, id, {}, &page);
  // The marks lie in October while the screen opens on November, where these days would not count.
  screen.previousMonth();
  ASSERT_TRUE(env.waitFor([&] {
    auto* pay = screen.findChild<QPushButton*>("paySalary");
    return pay && pay->isEnabled();
  }));
  screen.findChild<QPushButton*>("paySalary")->click();
  QDialog* dialog = screen.openDialog();
  ASSERT_NE(dialog, nullptr);
  // The dialog proposes taking off the whole advance, 300 rupees, and handing over the rest: 1000
  // - 300 = 700.
  EXPECT_EQ(dialog->findChild<QLineEdit*>("takeOffAdvance")->text(), "300.00");
  EXPECT_EQ(dialog->findChild<QLineEdit*>("handOver")->text(), "700.00");
  dialog->findChild<QPushButton*>("save")->click();
  // The button going disabled is the sign that the payment came back through the live data and the
  // month has nothing left to pay.
  ASSERT_TRUE(env.waitFor([&] {
    auto* pay = screen.findChild<QPushButton*>("paySalary");
    return pay && !pay->isEnabled();
  }));
  const auto payments = outbox("staff_payment");
  ASSERT_EQ(payments.size(), 2u);
  // Row 0 is the advance from the set-up, row 1 the salary. The amount is only the money handed
  // over; together with the deduction it makes the 100000 earned.
  const auto sent = nlohmann::json::parse(payments[1].payload);
  EXPECT_EQ(sent.value("amount_paise", 0), 70000);
  EXPECT_EQ(sent.value("advance_deducted_paise", 0), 30000);
}

TEST_F(StaffScreens, ATappedDayIsMarkedFromTheSheetAndACancelledPaymentIsStruckThrough) {
  const std::string id = addStaff("Asha");
  c.read(repositoryProvider)->giveAdvance(50000, "cash", id);
  StaffMemberScreen screen(c, id, {}, &page);
  ASSERT_TRUE(env.waitFor([&] { return screen.model().value().has_value(); }));
  EXPECT_FALSE(find<QPushButton>(screen, "staff-day-16")->isEnabled()) << "a future day";
  find<QPushButton>(screen, "staff-day-14")->click();
  QDialog* sheet = screen.openDialog();
  ASSERT_NE(sheet, nullptr);
  sheet->findChild<QPushButton*>("staff-mark-half_day")->click();
  ASSERT_TRUE(env.waitFor([&] { return outbox("attendance").size() == 1; }));
  const auto mark = nlohmann::json::parse(outbox("attendance")[0].payload);
  EXPECT_EQ(mark.value("date", ""), "2023-11-14");
  EXPECT_EQ(mark.value("status", ""), "half_day");

  // Rows here are faces in a list model, not widgets of their own, so their buttons are reached
  // through the row's key with tapButton and not with findChild.
  FaceList* payments = screen.payments();
  ASSERT_TRUE(env.waitFor([&] { return payments->faces()->rowCount() == 1; }));
  const std::string payment = firstKey(payments);
  tapButton(payments, payment, "cancelPayment");
  QDialog* question = screen.openDialog();
  ASSERT_NE(question, nullptr);
  question->findChild<QPushButton*>("keepPayment")->click();
  env.settle();
  // The one row is the advance itself. Closing the question with "keep" must add no second one.
  EXPECT_EQ(outbox("staff_payment").size(), 1u) << "keeping the payment cancels nothing";
  tapButton(payments, payment, "cancelPayment");
  screen.openDialog()->findChild<QPushButton*>("cancelPayment")->click();
  // The face is read afresh on each poll, since the strike-through appears only once the cancelled
  // payment has come back from the database.
  ASSERT_TRUE(env.waitFor([&] { return faceOf(payments, payment).figureStruck; }));
  EXPECT_TRUE(faceOf(payments, payment).titleStruck);
  EXPECT_TRUE(faceOf(payments, payment).buttons.empty()) << "a cancelled payment has no cancel";
  // The only advance was the cancelled one, so nothing is left to show.
  EXPECT_FALSE(screen.findChild<QLabel*>("advanceLeft")->isVisibleTo(&screen));
}

TEST_F(StaffScreens, AnUnchangedEditClosesWithoutWritingAndDeleteAsksFirst) {
  const std::string id = addStaff("Asha");
  const auto before = outbox("staff").size();
  int closed = 0;
  int removed = 0;
  StaffFormScreen form(
      c, id, [&] { ++closed; }, [&] { ++removed; }, &page);
  // The fields are filled from the row, so saving before it has loaded would not test an unchanged
  // form.
  ASSERT_TRUE(env.waitFor([&] { return form.model().loaded(); }));
  EXPECT_EQ(find<QLineEdit>(form, "partyName")->text(), "Asha");
  find<QPushButton>(form, "save")->click();
  // Checked without a wait: with nothing to write, the form closes within the click itself.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(outbox("staff").size(), before);

  find<QToolButton>(form, "delete")->click();
  QDialog* question = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (question = form.findChild<QDialog*>("staff-confirm")); }));
  EXPECT_TRUE(question->findChild<QLabel*>()->text().contains("Asha"));
  // The form's tool button and the dialog's button share the name "delete", so this one is
  // searched for inside the question.
  question->findChild<QPushButton*>("delete")->click();
  ASSERT_TRUE(env.waitFor([&] { return removed == 1; }));
  EXPECT_EQ(outbox("staff").back().opType, "delete");
}

TEST_F(StaffScreens, TheSlipIsOfferedUnderANameWithoutASlash) {
  // The screen's business comes from a row in the database, which the test adds itself; the wait
  // on businessProvider below depends on it.
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '27')",
                {std::string(kShopA)});
  // To 20 April 2025.
  env.scheduler().advance(std::chrono::milliseconds(1'745'128'800'000 - 1'700'000'000'000));
  const std::string id = addStaff("A/B ..x");
  StaffMemberScreen screen(c, id, {}, &page);
  // The clock was moved before the screen was made, because the screen picks its month when it
  // opens.
  ASSERT_EQ(screen.model().month(), "2025-04");
  ASSERT_TRUE(env.waitFor([&] { return screen.model().value().has_value(); }));
  ASSERT_TRUE(env.waitFor([&] {
    // There are two levels to check: the outer value says the provider has loaded, the inner one
    // that a business row was found.
    const auto b = c.read(businessProvider);
    return b.valueOrNull() && b.valueOrNull()->has_value();
  }));
  // Created before the click, so that preparing the slip falls within the measured time. The check
  // below fails if that work holds up the event loop for too long.
  const UiThreadGaps gaps;
  find<QToolButton>(screen, "salarySlip")->click();
  ASSERT_TRUE(env.waitFor([&] { return screen.openDialog() != nullptr; }));
  EXPECT_TRUE(gaps.keptTurning(150));
  QDialog* question = screen.openDialog();
  TemporaryFolder folder;
  // The recorder answers the save dialog with this path, so it has to be set before the save
  // choice is clicked.
  files.answer = QString::fromStdString((folder.path() / "slip.pdf").string());
  question->findChild<QCommandLinkButton*>("choose-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return !files.dialogCalls.empty(); }));
  const QString name = files.dialogCalls[0].name;
  EXPECT_FALSE(name.contains('/')) << name.toStdString();
  // Only the two ends of the name are fixed. How the slash, the space and the dots between them
  // are replaced is left open.
  EXPECT_TRUE(name.startsWith("salary-A") && name.endsWith("x-2025-04.pdf")) << name.toStdString();
  ASSERT_TRUE(env.waitFor([&] { return std::filesystem::exists(folder.path() / "slip.pdf"); }));
  // A file exists from the moment it is created, perhaps before its content is complete, so the
  // test waits a little longer before reading it.
  env.settle();

  const auto text = testing_tools::pdfText(folder.path() / "slip.pdf", 1);
  // Only the file name is changed; the slip itself still prints the person's name with its slash.
  EXPECT_NE(text.find("A/B ..x"), std::string::npos) << text;
  EXPECT_NE(text.find("April 2025"), std::string::npos) << text;
}

}  // namespace
}  // namespace morvane::business_test

namespace morvane::business_test {
namespace {

// The form over a recording server: the person's token decides whether it asks at all.
struct UsersServer {
  // Declared before api, whose initialiser uses it.
  RecordingHttpTransport transport;
  std::shared_ptr<ApiClient> api =
      std::make_shared<ApiClient>("http://127.0.0.1:9/api/v1", transport);
  // Every request gets the same list, whatever its path: one active user and one marked as
  // removed, so the test can see the second being filtered out.
  UsersServer() {
    transport.respondWith([](const HttpRequest&) {
      return RecordingHttpTransport::json(
          200, R"({"users":[{"id":"u7","name":"Ravi","phone":"+919800000007"},)"
               R"({"id":"u8","name":"Gone","removed":true}]})");
    });
  }
};

TEST(StaffFormUsers, APersonWithATokenLinksAListedUserAndOneWithoutAsksNothing) {
  for (const bool signedIn : {true, false}) {
    UsersServer server;
    DeviceUser someone = person("u1", {kShopA}, {"attendance", "users"});
    // The two rounds differ only in the token. The server client is present in both, so it is the
    // missing token that must stop the request.
    if (!signedIn) someone.token.clear();
    if (signedIn) server.api->setToken(someone.token);
    BusinessEnv env{sessionWith({someone}, "u1", shop(kShopA)),
                    {BusinessEnv::withServer(server.api)}};
    ProviderContainer& c = env.container();
    QWidget page;
    TextScope scope{&page, "en"};
    bool closed = false;
    StaffFormScreen form(
        c, std::nullopt, [&] { closed = true; }, {}, &page);
    page.show();
    if (!signedIn) {
      // Gives a request the time to go out; checking at once would pass even if one were about to
      // be sent.
      env.settle();
      EXPECT_TRUE(form.findChild<QLabel*>("linkUserOffline")->isVisibleTo(&form));
      EXPECT_TRUE(server.transport.requests().empty()) << "asked the server without a token";
      continue;
    }
    ASSERT_TRUE(env.waitFor([&] { return form.model().users() == StaffFormModel::Users::ready; }));
    ASSERT_EQ(server.transport.requests().size(), 1u);
    auto* users = form.findChild<QComboBox*>("appUser");
    ASSERT_TRUE(users->isVisibleTo(&form));
    ASSERT_EQ(users->count(), 2) << "nobody, and Ravi; the removed user is left out";
    EXPECT_EQ(users->itemText(1), "Ravi +919800000007");
    // Index 0 stands for nobody, so 1 is Ravi, whose id u7 must turn up in the saved payload.
    users->setCurrentIndex(1);
    QTest::keyClicks(form.findChild<QLineEdit*>("partyName"), "Asha");
    form.findChild<QPushButton*>("save")->click();
    ASSERT_TRUE(env.waitFor([&] { return closed; }));
    auto db = c.read(databaseProvider);
    const auto ops = db->select(db->outbox(), "WHERE entity = 'staff'");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(ops[0].payload).value("user_id", ""), "u7");
  }
}

}  // namespace
}  // namespace morvane::business_test
