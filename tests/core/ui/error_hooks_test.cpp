// The error hooks: Qt's critical reports, failed page parts, escaping exceptions and
// background failures all reach the error log, and the application goes on.
#include "core/ui/errors/error_hooks.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLoggingCategory>

#include <stdexcept>

#include "app/background/error_sink.h"

namespace morvane {
namespace {

// Gives each test a fresh log and sink, causes failures by several routes and reads them back from
// log_. Entries come newest first, so entries[0] is the last failure sent. Long numbers are masked
// in the stored message: 987654 becomes ######.
class ErrorHooksTest : public testing::Test {
 protected:
  void SetUp() override { installErrorLog(log_, &sink_); }
  // The hooks were given log_ and sink_, which die with the fixture, so both are detached before
  // that.
  void TearDown() override {
    sink_.setHandler({});
    uninstallErrorLog();
  }
  ErrorLog log_;
  ErrorSink sink_;
};

// The category decides the kind: a critical message sent through it is recorded as "page", a plain
// qCritical as "error".
Q_LOGGING_CATEGORY(pageBuild, kPageBuildCategory)

TEST_F(ErrorHooksTest, RecordsCriticalReportsOfQtButNotWarnings) {
  qWarning("just a warning");
  EXPECT_TRUE(log_.entries().empty());
  qCritical("layout broke at 1234567");
  qCCritical(pageBuild, "a part of the page broke");
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].message, "layout broke at #######");
  EXPECT_EQ(entries[1].kind, "error");
  EXPECT_EQ(entries[0].kind, "page");
}

TEST_F(ErrorHooksTest, AFailingPagePartBecomesAnErrorBoxAndAPageEntry) {
  QWidget page;
  QWidget* part =
      buildPagePart(&page, []() -> QWidget* { throw std::logic_error("no rows 987654"); });
  ASSERT_TRUE(part);
  EXPECT_EQ(part->objectName(), "page-part-error");
  ASSERT_EQ(log_.entries().size(), 1u);
  EXPECT_EQ(log_.entries()[0].kind, "page");
  EXPECT_EQ(log_.entries()[0].message, "std::logic_error: no rows ######");

  std::optional<PagePartFailure> seen;
  setPagePartErrorBuilder([&](const PagePartFailure& f, QWidget* parent) {
    seen = f;
    return new QLabel("custom", parent);
  });
  // The same exception already failed the first part above, so its entry now counts 2.
  buildPagePart(&page, []() -> QWidget* { throw std::logic_error("no rows 987654"); });
  ASSERT_TRUE(seen && seen->entry);
  EXPECT_EQ(seen->entry->count, 2);
  EXPECT_EQ(seen->entry->message, seen->description);

  QWidget* fine = buildPagePart(&page, [&] { return new QLabel("ok", &page); });
  EXPECT_EQ(qobject_cast<QLabel*>(fine)->text(), "ok");
}

TEST_F(ErrorHooksTest, ExceptionsEscapingEventDeliveryAndBackgroundWorkAreRecorded) {
  // An exception makes the guarded call return false; otherwise the callback's own result comes
  // back, as the last check shows.
  EXPECT_FALSE(notifyGuarded([]() -> bool { throw std::runtime_error("slot failed"); }));
  // The report reaches the log because installErrorLog was given this sink.
  sink_.report(std::make_exception_ptr(std::runtime_error("background failed")));
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].message, "std::runtime_error: slot failed");
  EXPECT_EQ(entries[0].message, "std::runtime_error: background failed");
  EXPECT_TRUE(notifyGuarded([] { return true; }));
}

TEST_F(ErrorHooksTest, TheReportNamesTheSizeOfTheFirstWindow) {
  QWidget window;
  window.resize(900, 640);
  window.show();
  EXPECT_NE(log_.report({}).find("Window: 900 × 640, text size 100%"), std::string::npos);
}

}  // namespace
}  // namespace morvane
