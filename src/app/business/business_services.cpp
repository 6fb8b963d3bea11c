// Defaults of the run's services. The scheduler reports a timer callback's escaping
// exception to the background runner's error sink, which outlives the container.
#include "app/business/business_services.h"

#include <QDebug>
#include <QString>

#include "app/business/live_scheduler_provider.h"
#include "app/platform/qt_scheduler.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"

namespace morvane {

const Provider<std::shared_ptr<ApiClient>> serverClientProvider(
    "serverClientProvider", [](Ref&) -> std::shared_ptr<ApiClient> { return nullptr; });

const Provider<std::shared_ptr<ApiClient>> sessionServerClientProvider(
    "sessionServerClientProvider", [](Ref& ref) -> std::shared_ptr<ApiClient> {
      const bool usesServer = ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
        const auto session = loadedSession(value);
        return session && session->usesServer();
      });
      if (!usesServer) return nullptr;
      return ref.watch(serverClientProvider);
    });

const Provider<std::shared_ptr<Scheduler>> schedulerProvider(
    "schedulerProvider", [](Ref& ref) -> std::shared_ptr<Scheduler> {
      return std::make_shared<QtScheduler>(ref.read(backgroundRunnerProvider)->errorSink());
    });

// A clock of its own on real time: the live queries' settling is no job of the run, so a
// test's manual clock for the jobs leaves the screens' live updates running.
const Provider<std::shared_ptr<Scheduler>> liveSchedulerProvider(
    "liveSchedulerProvider", [](Ref& ref) -> std::shared_ptr<Scheduler> {
      return std::make_shared<QtScheduler>(ref.read(backgroundRunnerProvider)->errorSink());
    });

const Provider<std::shared_ptr<FolderChannel>> folderChannelProvider(
    "folderChannelProvider", [](Ref&) -> std::shared_ptr<FolderChannel> { return nullptr; });

const Provider<DebugLog> debugLogProvider("debugLogProvider", [](Ref&) -> DebugLog {
  return [](const std::string& line) { qDebug().noquote() << QString::fromStdString(line); };
});

}  // namespace morvane
