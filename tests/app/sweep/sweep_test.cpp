// The sweep of the assembled program: in each language, in the light and the dark look, at
// 100 % and 115 % text size, in English in each of the other looks and in a window 800 wide,
// every route of the sample business opens, with the checks
// of sweep_checks.h on each page, on the suggestion list of each of its boxes (sweep_popups.h)
// and on the date picker of each of its date boxes, and one screenshot per route and combination
// when MORVANE_SWEEP_SHOTS names a folder. Built a second time as sweep_dialog_tests, it also opens
// on each page every dialog a top-level button opens and checks it, with the suggestion lists and
// the date pickers of its own boxes (Qt's print dialogs for whole texts only). MORVANE_SWEEP=full
// opens the dialogs in every combination and visits every report and document list (scripts/sweep);
// the tests listed are the same either way. MORVANE_SWEEP_PAGES_ONLY opens no dialog;
// MORVANE_SWEEP_ROUTES, a comma-separated list of route patterns, visits those routes only. A
// failure names the route, the dialog, the language, the look and the widget.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>

#include "app/router/router.h"
#include "app/startup/billing_app.h"
#include "app/sweep/sweep_checks.h"
#include "app/sweep/sweep_contrast.h"
#include "app/sweep/sweep_locations.h"
#include "app/sweep/sweep_painted.h"
#include "app/sweep/sweep_popups.h"
#include "app/sweep/sweep_program.h"
#include "core/error_log/error_log.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "main_window.h"

namespace morvane {
namespace {

// One language, look and text size, split into parts that each visit every parts-th route, so that
// a slow combination runs as several shorter tests.
struct Combination {
  const char* language;
  bool dark;
  int textPercent = 100;
  int part = 0;
  int parts = 1;
  AppLook look = AppLook::royal;
  int width = MainWindow::kContentSize.width();
};

std::string lookName(bool dark) { return dark ? "dark" : "light"; }

// The look's name in a test's name: none for royal, the look every other run takes.
std::string lookKey(const Combination& c) {
  return c.look == AppLook::royal ? std::string() : std::string(c.look.key());
}

// What a combination's test is called after its name; gtest would print its bytes.
void PrintTo(const Combination& c, std::ostream* os) {
  *os << c.language << ' ' << lookName(c.dark);
  if (!lookKey(c).empty()) *os << ' ' << lookKey(c);
  if (c.textPercent != 100) *os << ' ' << c.textPercent << " %";
  if (c.width != MainWindow::kContentSize.width()) *os << ' ' << c.width << " px";
  if (c.parts > 1) *os << ' ' << c.part + 1 << '/' << c.parts;
}

bool fullSweep() {
  const char* mode = std::getenv("MORVANE_SWEEP");
  return mode && std::string(mode) == "full";
}

// The dialogs' sweep is built as a test program of its own (sweep_dialog_tests); this
// one visits the pages.
#ifdef MORVANE_SWEEP_DIALOGS
constexpr bool kOpensDialogs = true;
#else
constexpr bool kOpensDialogs = false;
#endif

// Pages only, no dialogs (scripts/screenshots).
bool pagesOnly() { return !qgetenv("MORVANE_SWEEP_PAGES_ONLY").isEmpty(); }

// The route patterns to visit, or none for every route.
QStringList onlyRoutes() {
  return QString::fromLocal8Bit(qgetenv("MORVANE_SWEEP_ROUTES"))
      .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString shotsFolder() { return QString::fromLocal8Bit(qgetenv("MORVANE_SWEEP_SHOTS")); }

// Findings of the looks and texts of screens that are still being mended, reported
// without failing until then. Each line is (check, route, objectName); "*" matches any,
// and an objectName ending in "*" any name it begins.
// Only contrast, cut texts, untranslated texts or words and buttons that lack their icon may
// be tolerated here, and the strips and grids that scroll sideways by design, with the figures
// they scroll out of view: a page that does not open, an error, any other cut
// figure, a narrow drop-down, or a control out of reach or covered always fails.
struct Tolerated {
  const char* check;
  const char* route;
  const char* objectName;
};
const std::vector<Tolerated> kTolerated = {
    // Stored names, shown as stored: the test copy's owner is named "Owner", and the tax
    // rates the business starts with are named "IGST@18%", "Exempt" and the like.
    {"untranslated", "*", "phone-menu-user"},
    {"untranslated", "/settings/taxes", "tileTitle"},
    {"untranslated", "*", "item-gst-rate"},
    {"untranslated", "/settings", "QLabel in logout"},
    // The sample business's own names: the shop, its people, products and customers.
    {"english left", "*", "top-business-name"},
    {"english left", "*", "phone-menu-business"},
    {"english left", "/settings", "QLabel in businessProfile"},
    {"english left", "*", "home-greeting"},
    {"english left", "*", "lock"},
    {"english left", "*", "bp-salesman"},
    {"english left", "*", "staff-member-title"},
    {"english left", "/staff", "QLabel in staff-tile"},
    {"english left", "*", "product-title"},
    {"english left", "*", "price-row-name"},
    {"english left", "*", "pp-customer-*"},
    {"english left", "*", "firm-*"},
    {"english left", "*", "QLabel in bp-party-*"},
    {"english left", "*", "QLabel in bp-option-*"},
    {"english left", "/settings/taxes", "tileSubtitle"},
    {"english left", "/settings/taxes", "rate-*"},
    {"english left", "*", "business-card-name"},
    {"english left", "*", "bp-firm"},
    {"english left", "*", "delete-products-title"},
    {"english left", "*", "QLabel in staff-confirm"},
    // The names of the licence numbers a business adds, stored and printed as they are named.
    {"english left", "*", "moreDetailAdd:*"},
    // A godown's firm, shown by its stored name.
    {"english left", "*", "godown-firm"},
    // The bulk update grid is a sheet of many columns that scroll sideways under the tick,
    // number and name, which stay put; at 115 % text the side menu leaves it 49 px short.
    {"sideways scroll", "/items/bulk-update", "bu-grid"},
};

// The narrowest window the pages are judged in.
constexpr int kNarrowWindowWidth = 800;

bool tolerated(const SweepFinding& finding, const std::string& route) {
  if (finding.check != "contrast" && finding.check != "cut text" &&
      finding.check != "empty button" && finding.check != "untranslated" &&
      finding.check != "english left" && finding.check != "sideways scroll")
    return false;
  for (const auto& t : kTolerated) {
    if (finding.check != t.check) continue;
    if (std::string(t.route) != "*" && route != t.route) continue;
    const std::string name = t.objectName;
    const bool prefix = name.size() > 1 && name.back() == '*';
    if (name != "*" && finding.objectName != name &&
        !(prefix && finding.objectName.rfind(name.substr(0, name.size() - 1), 0) == 0))
      continue;
    return true;
  }
  return false;
}

// The layouts the last changes asked for are applied before anything is judged: a page
// whose data landed a moment ago is judged at the sizes it is about to take, not with its
// labels still squeezed to the room of the texts before.
void applyPendingLayouts() {
  for (int round = 0; round < 4; ++round)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Where a person changes the look.
const std::string kLookPage = "/settings/theme";

// How often a button's own event loop is looked into for the window it opened.
constexpr int kNestedPollMs = 100;

// Buttons the sweep leaves alone: they end the session's state it depends on.
const std::set<std::string> kNotPressed = {"lock"};

// Named buttons of the frame (pressed on the home page only) and of the page.
std::vector<std::string> buttonsToPress(QWidget& root, QWidget* page, bool withFrame) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    const std::string name = button->objectName().toStdString();
    if (name.empty() || name.rfind("qt_", 0) == 0 || kNotPressed.count(name) || seen.count(name))
      continue;
    if (!button->isVisibleTo(&root) || !button->isEnabled()) continue;
    const bool onPage = page && page->isAncestorOf(button);
    if (!onPage && !withFrame) continue;
    seen.insert(name);
    names.push_back(name);
  }
  return names;
}

QAbstractButton* visibleButton(QWidget& root, const std::string& name) {
  for (auto* button : root.findChildren<QAbstractButton*>(QString::fromStdString(name)))
    if (button->isVisibleTo(&root) && button->isEnabled()) return button;
  return nullptr;
}

// Whether a button shows a date (a year among its digits, in any script), as a date box
// shows the day it holds; money and counts are written in groups of at most three digits.
bool showsADate(const QAbstractButton& button) {
  const QString text = button.text();
  int run = 0;
  int value = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const int digit = i < text.size() ? text[i].digitValue() : -1;
    if (digit >= 0) {
      ++run;
      value = value * 10 + digit;
      continue;
    }
    if (run == 4 && value >= 2000 && value <= 2100) return true;
    run = 0;
    value = 0;
  }
  return false;
}

// The days of each calendar of a date picker, which the window's checks take for a part of
// the calendar: each day whole and readable on its own fill.
std::vector<SweepFinding> checkCalendarDays(QWidget& picker, const QImage& shot) {
  std::vector<SweepFinding> findings;
  for (auto* days : picker.findChildren<QAbstractItemView*>("qt_calendar_calendarview")) {
    if (!days->isVisibleTo(&picker)) continue;
    for (SweepFinding& f : checkPaintedCells(*days)) findings.push_back(std::move(f));
    addListContrastFindings(*days, picker, shot, sweepName(days), findings);
  }
  return findings;
}

bool isDatePicker(const QWidget* window) {
  return qobject_cast<const DatePicker*>(window) || qobject_cast<const DateRangePicker*>(window);
}

class Sweep : public testing::TestWithParam<Combination> {
 protected:
  struct Place {
    std::string route;
    std::string uri;
    bool overHome = false;
    std::string dialog;
  };

  void SetUp() override {
    program_ = SweepProgram::shared();
    ASSERT_NE(program_, nullptr);
    ASSERT_TRUE(program_->setLanguage(GetParam().language));
    ASSERT_TRUE(program_->setTextScale(GetParam().textPercent / 100.0));
    ASSERT_TRUE(program_->setLook(GetParam().look));
    program_->setContentWidth(GetParam().width);
    // The look is changed as a person changes it, on the theme page: that page, made in
    // the other look and shown while the look changed, is judged before the routes.
    ASSERT_TRUE(program_->setDark(!GetParam().dark));
    ASSERT_TRUE(program_->visit(kLookPage, true));
    ASSERT_TRUE(program_->setDark(GetParam().dark));
    facts_.language = GetParam().language;
    facts_.somethingWrong = program_->shell().textScope().texts().somethingWrong();
  }

  void TearDown() override {
    if (program_) program_->setContentWidth(MainWindow::kContentSize.width());
    if (!report_.empty())
      std::cout << "Tolerated findings (" << report_.size() << "):\n" << report_ << std::flush;
  }

  std::string where(const Place& place) const {
    return place.route + (place.uri != place.route ? " (" + place.uri + ")" : "") + " | " +
           (place.dialog.empty() ? "page" : "dialog " + place.dialog) + " | " + facts_.language +
           " | " + lookName(GetParam().dark) +
           (lookKey(GetParam()).empty() ? "" : " " + lookKey(GetParam())) + " " +
           std::to_string(GetParam().textPercent) + " %" +
           (GetParam().width != MainWindow::kContentSize.width()
                ? " | " + std::to_string(GetParam().width) + " px"
                : "");
  }

  void judge(const Place& place, const std::vector<SweepFinding>& findings) {
    for (const auto& f : findings) {
      const std::string line = where(place) + " | " + f.objectName + " | " + f.check +
                               (f.detail.empty() ? "" : ": " + f.detail);
      if (tolerated(f, place.route)) {
        report_ += "  " + line + "\n";
      } else {
        ADD_FAILURE() << line;
      }
    }
  }

  // A new entry of the error log since the mark, as a finding.
  void judgeErrorLog(const Place& place, std::int64_t mark) {
    ErrorLog& log = ErrorLog::instance();
    if (log.changes() == mark) return;
    const auto entries = log.entries();
    const std::string newest = entries.empty() ? "" : entries.front().message;
    judge(place, {{kErrorLogCheck, "", newest}});
    errorMark_ = log.changes();
  }

  // A message the place before left on the window's message bar is no part of this page:
  // the page is judged once that message and any queued after it have gone, each shown
  // for a moment only.
  void waitForMessagesToGo() {
    auto* bar = program_->window().findChild<MessageBar*>("message-bar");
    if (!bar || !bar->isVisible()) return;
    constexpr int kBriefMs = 50;
    bar->setShowMs(kBriefMs);
    const int most = (int(bar->queued().size()) + 1) * kBriefMs + 2000;
    (void)QTest::qWaitFor([&] { return !bar->isVisible(); }, most);
  }

  // A message with its action, as saving a file shows one ("Saved … / Open folder"): the
  // bar lies over none of the page's controls and nothing lies over its button.
  void checkMessageBar(const Place& place) {
    MainWindow& window = program_->window();
    MessageBar* bar = MessageBar::of(&window);
    const auto& t = program_->shell().textScope().texts();
    bar->setShowMs(60000);
    bar->enqueue(QString::fromStdString(t.savedFile("Bill A-1.pdf")),
                 QString::fromStdString(t.openFolder()), [] {});
    applyPendingLayouts();
    Place shown = place;
    shown.dialog = "message bar";
    judge(shown, controlsUnderOverlay(window, *bar));
    bar->hideCurrent();
    bar->setShowMs(MessageBar::kShowMs);
    applyPendingLayouts();
  }

  void checkPage(const Place& place) {
    MainWindow& window = program_->window();
    waitForMessagesToGo();
    applyPendingLayouts();
    const QImage shot = window.grab().toImage();
    judge(place, checkWindow(window, shot, facts_));
    judge(place, checkSuggestionLists(window, facts_));
    if (place.dialog.empty()) checkMessageBar(place);
    const QString folder = shotsFolder();
    if (!folder.isEmpty() && place.dialog.empty()) {
      QString dir = folder + "/" + QString::fromStdString(facts_.language) + "-" +
                    QString::fromStdString(lookName(GetParam().dark));
      if (!lookKey(GetParam()).empty()) dir += "-" + QString::fromStdString(lookKey(GetParam()));
      if (GetParam().textPercent != 100) dir += "-" + QString::number(GetParam().textPercent);
      if (GetParam().width != MainWindow::kContentSize.width())
        dir += "-" + QString::number(GetParam().width);
      QDir().mkpath(dir);
      QString file = QString::fromStdString(place.uri).mid(1);
      file.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('?'), QLatin1Char('_'));
      if (file.isEmpty()) file = QStringLiteral("home");
      shot.save(dir + "/" + file + ".png");
    }
  }

  // Whether the window hangs below the program's frame, whose text scope and style sheet
  // its widgets take (the main window sits above both).
  bool insideTheFrame(const QWidget& window) const {
    for (const QWidget* at = window.parentWidget(); at; at = at->parentWidget())
      if (at == &program_->shell()) return true;
    return false;
  }

  // Checks and closes every window that appeared since before; Qt's own file and print
  // dialogs are only closed.
  void inspectNewWindows(const Place& place, const QSet<QWidget*>& before) {
    for (const QPointer<QWidget>& alive : newWindows(before)) {
      if (!alive) continue;
      QWidget* top = alive;
      Place dialog = place;
      dialog.dialog += " > " + sweepName(top);
      const bool printing = top->inherits("QPrintDialog") || top->inherits("QPageSetupDialog");
      const bool platform =
          qobject_cast<QFileDialog*>(top) || printing || qobject_cast<QMenu*>(top);
      if (printing) {
        // Qt's own texts and layout, under our look: only that each text stays whole is ours.
        SweepProgram::settle(150);
        if (!alive) continue;
        applyPendingLayouts();
        std::vector<SweepFinding> cut;
        for (SweepFinding& f : checkWindow(*top, top->grab().toImage(), facts_))
          if (f.check == "cut text") cut.push_back(std::move(f));
        judge(dialog, cut);
      }
      if (!platform) {
        SweepProgram::settle(150);
        if (!alive) continue;
        applyPendingLayouts();
        if (!insideTheFrame(*top))
          judge(dialog, {{"outside the frame", sweepName(top),
                          "its parents do not reach " + sweepName(&program_->shell()) +
                              ", which holds the texts and the look"}});
        const QSize room(GetParam().width, MainWindow::kContentSize.height());
        if (top->height() > room.height() || top->width() > room.width())
          judge(dialog, {{"too large", sweepName(top),
                          std::to_string(top->width()) + "x" + std::to_string(top->height())}});
        judge(dialog, checkWindow(*top, top->grab().toImage(), facts_));
        if (!alive) continue;
        judge(dialog, checkSuggestionLists(*top, facts_));
        if (!alive) continue;
        if (!isDatePicker(top)) openDateBoxes(dialog, *top);
      }
      if (!alive) continue;
      if (auto* asked = qobject_cast<QDialog*>(top)) {
        asked->reject();
      } else {
        top->close();
      }
    }
  }

  // The windows shown now that were not before, the main window aside; one closed while
  // another is looked at goes null.
  std::vector<QPointer<QWidget>> newWindows(const QSet<QWidget*>& before) const {
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && !before.contains(top) && top != &program_->window())
        shown.push_back(top);
    return shown;
  }

  QSet<QWidget*> visibleWindows() const {
    QSet<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) shown.insert(top);
    return shown;
  }

  // Opens what an action opens (a dialog, possibly in a nested loop), checks it and
  // closes it; comes back to the page when the action went elsewhere.
  void openAndCheck(const Place& place, const std::function<void()>& act) {
    const QSet<QWidget*> before = visibleWindows();
    const std::int64_t mark = ErrorLog::instance().changes();
    bool inspected = false;
    // A dialog or menu run in its own loop is inspected from inside that loop, as soon as
    // it shows.
    QTimer nested;
    QObject::connect(&nested, &QTimer::timeout, [&] {
      if (newWindows(before).empty()) return;
      nested.stop();
      inspected = true;
      inspectNewWindows(place, before);
    });
    nested.start(kNestedPollMs);
    try {
      act();
    } catch (const std::exception& error) {
      ADD_FAILURE() << where(place) << " | the button threw: " << error.what();
    }
    nested.stop();
    SweepProgram::settle(150);
    if (!inspected) inspectNewWindows(place, before);
    SweepProgram::settle(50);
    judgeErrorLog(place, mark);
    // Whatever is still open (a dialog that opened another on closing) goes too.
    for (const QPointer<QWidget>& top : newWindows(before))
      if (top) top->close();
    if (program_->router().currentLocation() != place.uri) {
      if (!program_->visit(place.uri, place.overHome))
        ADD_FAILURE() << where(place) << " | did not come back";
    }
  }

  // A+ and then A− on the look page, each pressed where the pointer rests: the text grows
  // and shrinks again, and each press leaves its button under the pointer for the next.
  void checkTextSizeButtonsStay(const Place& place) {
    MainWindow& window = program_->window();
    for (const char* name : {"textBigger", "textSmaller"}) {
      auto* button = visibleButton(window, name);
      if (!button) {
        ADD_FAILURE() << where(place) << " | " << name << " is not there to press";
        return;
      }
      const QPoint pointer = button->mapToGlobal(button->rect().center());
      const int before = program_->shell().font().pixelSize();
      button->click();
      if (!QTest::qWaitFor([&] { return program_->shell().font().pixelSize() != before; }, 10000))
        ADD_FAILURE() << where(place) << " | " << name << " did not change the text size";
      SweepProgram::settle(150);
      applyPendingLayouts();
      QAbstractButton* after = visibleButton(window, name);
      if (!after || !after->rect().contains(after->mapFromGlobal(pointer)))
        judge(place, {{"moved from the pointer", name,
                       "after its press the pointer rests on " +
                           sweepName(QApplication::widgetAt(pointer))}});
    }
  }

  // Presses each date box of the page or dialog (one of a name) and judges the date picker
  // it opens as a window of its own; whatever else a press opens is closed unjudged, and a
  // press that went elsewhere is brought back.
  void openDateBoxes(const Place& place, QWidget& within) {
    std::vector<QPointer<QAbstractButton>> boxes;
    std::set<std::string> names;
    for (QAbstractButton* button : within.findChildren<QAbstractButton*>()) {
      const std::string name = button->objectName().toStdString();
      if (name.empty() || name.rfind("qt_", 0) == 0 || names.count(name)) continue;
      if (!button->isVisibleTo(&within) || !button->isEnabled() || !showsADate(*button)) continue;
      names.insert(name);
      boxes.emplace_back(button);
    }
    for (const QPointer<QAbstractButton>& box : boxes) {
      if (!box || !box->isVisibleTo(&within)) continue;
      Place picked = place;
      picked.dialog += (picked.dialog.empty() ? "" : " > ") + box->objectName().toStdString();
      const QSet<QWidget*> before = visibleWindows();
      const auto inspect = [&] {
        for (const QPointer<QWidget>& alive : newWindows(before)) {
          if (!alive) continue;
          if (isDatePicker(alive)) {
            SweepProgram::settle(100);
            if (!alive) continue;
            applyPendingLayouts();
            Place shown = picked;
            shown.dialog += " > " + sweepName(alive);
            const QImage shot = alive->grab().toImage();
            judge(shown, checkWindow(*alive, shot, facts_));
            judge(shown, checkCalendarDays(*alive, shot));
          }
          if (!alive) continue;
          if (auto* asked = qobject_cast<QDialog*>(alive.data())) {
            asked->reject();
          } else {
            alive->close();
          }
        }
      };
      // A press that runs a loop of its own (a menu) is looked into from inside it.
      QTimer nested;
      QObject::connect(&nested, &QTimer::timeout, [&] {
        if (newWindows(before).empty()) return;
        nested.stop();
        inspect();
      });
      nested.start(kNestedPollMs);
      box->click();
      nested.stop();
      SweepProgram::settle(100);
      inspect();
      if (place.dialog.empty() && program_->router().currentLocation() != place.uri &&
          !program_->visit(place.uri, place.overHome))
        ADD_FAILURE() << where(place) << " | did not come back";
    }
  }

  void pressButtons(const Place& page) {
    MainWindow& window = program_->window();
    const bool frame = page.route == "/";
    for (const std::string& name :
         buttonsToPress(window, program_->router().currentPage(), frame)) {
      QAbstractButton* button = visibleButton(window, name);
      if (!button) continue;
      Place place = page;
      place.dialog = name;
      QPointer<QAbstractButton> alive(button);
      openAndCheck(place, [alive] {
        if (alive) alive->click();
      });
    }
    if (frame) {
      Place place = page;
      place.dialog = "Ctrl+K";
      // A window shortcut needs the window active, which a closed dialog may have taken.
      window.activateWindow();
      (void)QTest::qWaitForWindowActive(&window, 2000);
      const QSet<QWidget*> before = visibleWindows();
      bool opened = false;
      QTimer shown;
      QObject::connect(&shown, &QTimer::timeout, [&] {
        if (!newWindows(before).empty()) opened = true;
      });
      shown.start(kNestedPollMs / 2);
      openAndCheck(place, [&] { QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier); });
      if (!opened) ADD_FAILURE() << where(place) << " | Ctrl+K opened nothing";
    }
  }

  SweepProgram* program_ = nullptr;
  SweepWindowFacts facts_;
  std::string report_;
  std::int64_t errorMark_ = 0;
};

TEST_P(Sweep, EveryRouteOpensAndItsPagesAndDialogsFitAndRead) {
  const bool full = fullSweep();
  const bool dialogs = kOpensDialogs && !pagesOnly();
  const auto locations = sweepLocations(program_->container(), full);
  ASSERT_FALSE(locations.empty());
  errorMark_ = ErrorLog::instance().changes();
  const QStringList only = onlyRoutes();
  if (GetParam().part == 0 &&
      (only.isEmpty() || only.contains(QString::fromStdString(kLookPage)))) {
    checkPage({kLookPage + " as the look changed on it", kLookPage, true, ""});
    if (GetParam().textPercent == 100) checkTextSizeButtonsStay({kLookPage, kLookPage, true, ""});
  }
  for (std::size_t i = 0; i < locations.size(); ++i) {
    const auto& location = locations[i];
    if (int(i % std::size_t(GetParam().parts)) != GetParam().part) continue;
    if (!only.isEmpty() && !only.contains(QString::fromStdString(location.pattern))) continue;
    const Place place{location.pattern, location.uri, location.overHome, ""};
    const std::int64_t mark = ErrorLog::instance().changes();
    bool shown = false;
    try {
      shown = program_->visit(location.uri, location.overHome);
    } catch (const std::exception& error) {
      ADD_FAILURE() << where(place) << " | the navigation threw: " << error.what();
      continue;
    }
    if (!shown) {
      ADD_FAILURE() << where(place) << " | not shown: the router shows "
                    << program_->router().currentLocation();
      continue;
    }
    checkPage(place);
    judge(place, wheelOverValueBoxes(program_->window()));
    // The dialogs' sweep presses every button of the page, its date boxes among them.
    if (!dialogs)
      if (QWidget* page = program_->router().currentPage()) openDateBoxes(place, *page);
    judgeErrorLog(place, mark);
    if (dialogs) pressButtons(place);
  }
}

// The program ends while Qt still runs, after the last test.
class EndTheProgram : public testing::Environment {
 public:
  void TearDown() override { SweepProgram::shutDown(); }
};
testing::Environment* const endTheProgram = testing::AddGlobalTestEnvironment(new EndTheProgram);

std::string combinationName(const testing::TestParamInfo<Combination>& info) {
  std::string name = std::string(info.param.language) + "_" + lookName(info.param.dark);
  if (!lookKey(info.param).empty()) name += "_" + lookKey(info.param);
  if (info.param.textPercent != 100) name += "_" + std::to_string(info.param.textPercent);
  if (info.param.width != MainWindow::kContentSize.width())
    name += "_" + std::to_string(info.param.width) + "px";
  if (info.param.parts > 1)
    name += "_part" + std::to_string(info.param.part + 1) + "of" + std::to_string(info.param.parts);
  return name;
}

// Every language in the light and the dark look at the usual text size and at the next
// size up (115 %); in English the other looks, light and dark, at the usual size, and a
// window 800 wide; each in parts.
std::vector<Combination> everyCombination(int parts) {
  std::vector<Combination> all;
  const auto add = [&](Combination c) {
    for (int part = 0; part < parts; ++part) {
      c.part = part;
      c.parts = parts;
      all.push_back(c);
    }
  };
  for (const char* language : {"en", "hi", "mr", "gu", "bn"}) {
    for (const bool dark : {false, true}) add({language, dark, 100});
    for (const bool dark : {false, true}) add({language, dark, 115});
  }
  for (const AppLook look : AppLook::values()) {
    if (look == AppLook::royal) continue;
    for (const bool dark : {false, true}) add({"en", dark, 100, 0, 1, look});
  }
  // A window 800 wide, the narrowest the program is meant to be used at, where the bill
  // table folds its lines.
  add({"en", false, 100, 0, 1, AppLook::royal, kNarrowWindowWidth});
  return all;
}

// The pages in every language and look, one part each; the dialogs (a slower run of their
// own) in every language and look, each in three parts.
std::vector<Combination> combinations() { return everyCombination(kOpensDialogs ? 3 : 1); }

#ifdef MORVANE_SWEEP_DIALOGS
INSTANTIATE_TEST_SUITE_P(WithDialogs, Sweep, testing::ValuesIn(combinations()), combinationName);
#else
INSTANTIATE_TEST_SUITE_P(AllLanguagesAndLooks, Sweep, testing::ValuesIn(combinations()),
                         combinationName);
#endif

}  // namespace
}  // namespace morvane
