// The error hooks of the screens, installed once at start-up by the entry point before
// the single-instance lock is taken: Qt's message handler records critical reports,
// exceptions escaping event handlers and background work are recorded instead of
// ending the process, and a part of a page that fails to build is replaced by an
// error box. Everything recorded goes to the error log.
#pragma once

#include <QApplication>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "core/error_log/error_log.h"

namespace morvane {

class ErrorSink;

// Qt logging category whose critical reports are recorded with kind "page": code that
// builds parts of a page reports through it.
inline constexpr const char* kPageBuildCategory = "morvane.page";

// What failed while building a part of a page, with the log's entry of it.
struct PagePartFailure {
  std::exception_ptr error;
  std::string description;  // masked, as in the log
  std::optional<ErrorEntry> entry;
  // Builds the part again; empty when the part cannot be built again.
  std::function<QWidget*()> rebuild;
};
using PagePartErrorBuilder = std::function<QWidget*(const PagePartFailure&, QWidget* parent)>;

// Starts the log's one-time load (not waited for), puts a recording handler in front
// of Qt's message handler, sends the failures of background work (sink, when given)
// to the log, gives the log the size of the first window for its report, and makes
// the plain error box the builder for failed page parts.
void installErrorLog(ErrorLog& log, ErrorSink* sink = nullptr);
// Puts Qt's previous message handler back and forgets the log (for tests).
void uninstallErrorLog();

// The log the hooks record into; nothing before installErrorLog.
ErrorLog* installedErrorLog();

// Replaces the builder of what stands in for a failed page part (the settings
// screens' error box replaces the plain one).
void setPagePartErrorBuilder(PagePartErrorBuilder builder);

// Builds a part of a page; when factory throws, records the failure with kind "page"
// and returns the error box in its place. Never throws.
QWidget* buildPagePart(QWidget* parent, const std::function<QWidget*()>& factory);
// The same for a factory that owns what it captures, so that the error box may call it
// again later (its Try again).
QWidget* buildRebuildablePagePart(QWidget* parent, std::function<QWidget*()> factory);
// The same for a part that its caller keeps (a routed page, a page a screen swaps): what
// factory made, or, when it throws, a holder of the error box, so that Try again
// replaces the box inside the holder and the caller's widget stays the one it has.
QWidget* buildRebuildablePage(QWidget* parent, std::function<QWidget*()> factory);

// The plain error box: a framed text of the failure's description.
QWidget* plainPagePartErrorBox(const PagePartFailure& failure, QWidget* parent);

// A QApplication whose event delivery records an escaping exception and goes on,
// since Qt would otherwise end the process.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers one event through QApplication::notify with the same boundary, for
// applications that are not a GuardedApplication.
bool notifyGuarded(const std::function<bool()>& deliver);

}  // namespace morvane
