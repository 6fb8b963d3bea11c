// Qt's message handler is one plain function for the whole process, so the installed
// log and the previous handler live in one guarded record here; it is the only state
// the hooks keep.
#include "core/ui/errors/error_hooks.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "app/background/error_sink.h"

namespace morvane {

namespace {

// Everything below mutex is read and written with it held. Users copy out what they need and call
// the log, the previous handler or the builder only after releasing it: the mutex is not
// recursive, and a builder that logs through Qt comes back into recordingHandler, which locks it
// again.
struct Hooks {
  std::mutex mutex;
  ErrorLog* log = nullptr;
  QtMessageHandler previous = nullptr;
  bool installed = false;
  PagePartErrorBuilder builder;
};

// Built on first use, so the record is ready however early a hook or a message asks for it.
Hooks& hooks() {
  static Hooks h;
  return h;
}

// Yields for example "load (a.cpp:12)", "? (a.cpp:12)" without a function, or "load" without a
// file. Qt fills in neither in release builds unless told to, hence the empty result.
std::optional<std::string> contextStack(const QMessageLogContext& context) {
  if (!context.function && !context.file) return std::nullopt;
  std::string line = context.function ? context.function : "?";
  if (context.file)
    line += std::string(" (") + context.file + ":" + std::to_string(context.line) + ")";
  return line;
}

void recordingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  ErrorLog* log = nullptr;
  QtMessageHandler previous = nullptr;
  {
    std::lock_guard lock(hooks().mutex);
    log = hooks().log;
    previous = hooks().previous;
  }
  // Recording comes before handing on, because a fatal message ends the process once it has been
  // handled.
  if (log && (type == QtCriticalMsg || type == QtFatalMsg)) {
    const bool page = context.category && std::strcmp(context.category, kPageBuildCategory) == 0;
    log->recordDescription(message.toStdString(), contextStack(context), page ? "page" : "error");
  }
  // previous is still null for a message that arrives between qInstallMessageHandler in
  // installErrorLog and the store after it; such a message goes to stderr in Qt's own format.
  if (previous) {
    previous(type, context, message);
  } else {
    const QString formatted = qFormatLogMessage(type, context, message);
    std::fprintf(stderr, "%s\n", formatted.toLocal8Bit().constData());
  }
}

// error must not be null, as rethrowing a null pointer is undefined; the callers here pass the
// exception of the catch block they are in.
std::string descriptionOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return ErrorLog::describe(e);
  } catch (...) {
    return "Unknown error";
  }
}

// The logical size of the application's first window, for the error report.
std::optional<std::pair<int, int>> firstWindowSize() {
  const auto windows = QGuiApplication::topLevelWindows();
  if (windows.isEmpty()) return std::nullopt;
  const QSize size = windows.first()->size();
  return std::make_pair(size.width(), size.height());
}

}  // namespace

void installErrorLog(ErrorLog& log, ErrorSink* sink) {
  log.load();
  {
    std::lock_guard lock(hooks().mutex);
    // Set before the handler goes in, so that the first message through recordingHandler already
    // finds the log.
    hooks().log = &log;
    // A repeated install keeps a builder set since the first one; a builder set before the first
    // install is replaced by the plain box.
    if (!hooks().installed) {
      hooks().builder = &plainPagePartErrorBox;
      hooks().installed = true;
    }
  }
  const QtMessageHandler previous = qInstallMessageHandler(&recordingHandler);
  // On a repeated install Qt returns recordingHandler itself; stored as previous, it would call
  // itself without end.
  if (previous != &recordingHandler) {
    std::lock_guard lock(hooks().mutex);
    hooks().previous = previous;
  }
  // The handler holds log by reference, so log must outlive every call the sink makes.
  if (sink) sink->setHandler([&log](std::exception_ptr error) { log.recordException(error); });
  log.setWindowHook(&firstWindowSize);
}

void uninstallErrorLog() {
  QtMessageHandler previous = nullptr;
  {
    std::lock_guard lock(hooks().mutex);
    previous = hooks().previous;
    hooks().log = nullptr;
    hooks().previous = nullptr;
    hooks().installed = false;
    hooks().builder = nullptr;
  }
  // Called after the lock is released; a null previous gives Qt its default handler back.
  qInstallMessageHandler(previous);
}

ErrorLog* installedErrorLog() {
  std::lock_guard lock(hooks().mutex);
  return hooks().log;
}

// An empty builder is allowed: standIn then makes the plain box.
void setPagePartErrorBuilder(PagePartErrorBuilder builder) {
  std::lock_guard lock(hooks().mutex);
  hooks().builder = std::move(builder);
}

QWidget* plainPagePartErrorBox(const PagePartFailure& failure, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName("page-part-error");
  box->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(box);
  auto* text = new QLabel(QString::fromStdString(failure.description), box);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(text);
  return box;
}

namespace {

// Records error and makes what stands in for the part that failed.
QWidget* standIn(const std::exception_ptr& error, QWidget* parent,
                 std::function<QWidget*()> rebuild) {
  PagePartFailure failure{error, ErrorLog::mask(descriptionOf(error)), std::nullopt,
                          std::move(rebuild)};
  PagePartErrorBuilder builder;
  ErrorLog* log = nullptr;
  {
    std::lock_guard lock(hooks().mutex);
    builder = hooks().builder;
    log = hooks().log;
  }
  // Without an installed log, entry stays empty and the builder still gets the error and its
  // masked description.
  if (log) failure.entry = log->recordException(error, std::nullopt, "page");
  try {
    if (builder) return builder(failure, parent);
  } catch (...) {
    // A failing error box falls back to the plain one.
  }
  return plainPagePartErrorBox(failure, parent);
}

// parent is used only for the error box; what factory returns is passed on untouched.
QWidget* buildPart(QWidget* parent, const std::function<QWidget*()>& factory,
                   std::function<QWidget*()> rebuild) {
  try {
    return factory();
  } catch (...) {
    return standIn(std::current_exception(), parent, std::move(rebuild));
  }
}

}  // namespace

QWidget* buildPagePart(QWidget* parent, const std::function<QWidget*()>& factory) {
  // The empty rebuild marks the part as not repeatable: factory may refer to locals of the caller
  // that are gone by the time a user tries again.
  return buildPart(parent, factory, {});
}

QWidget* buildRebuildablePagePart(QWidget* parent, std::function<QWidget*()> factory) {
  // The first factory is run now by reference, the second is a copy kept for later, so a failed
  // run leaves the rebuild intact.
  return buildPart(parent, factory, factory);
}

QWidget* buildRebuildablePage(QWidget* parent, std::function<QWidget*()> factory) {
  try {
    return factory();
  } catch (...) {
    auto* page = new QWidget(parent);
    page->setObjectName("page-part-holder");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // Moving factory is fine here, since its one call has already thrown. The box gets page as its
    // parent, not the caller's, so a replacement stays inside the holder.
    column->addWidget(standIn(std::current_exception(), page, std::move(factory)));
    return page;
  }
}

bool notifyGuarded(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (ErrorLog* log = installedErrorLog()) {
      log->recordException(error);
    } else {
      std::fprintf(stderr, "Morvane: unhandled error: %s\n", descriptionOf(error).c_str());
    }
    // False tells Qt that the event was not handled.
    return false;
  }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  // The qualified call matters: a plain notify would be dispatched to this override again and
  // recurse.
  return notifyGuarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace morvane
