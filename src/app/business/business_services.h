// The services of the run that the open business's long-lived objects are made from:
// the server client (none when this build has no server, so a business stays on this
// computer), the scheduler of timers and "now", the runner's folder channel and the
// developers' debug log. Start-up gives the real ones; tests override them with fakes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/state/providers.h"
#include "core/platform/folder_channel.h"
#include "core/platform/scheduler.h"
#include "data/remote/api_client.h"

namespace morvane {

// The server client shared by every business of the run; null without a server.
extern const Provider<std::shared_ptr<ApiClient>> serverClientProvider;
// The same client while the session may talk to the server, else null: while the session
// loads, while the owner of a test copy is the active person and while a test copy is
// open, whatever the build has. The sync engine and the version request use this one.
extern const Provider<std::shared_ptr<ApiClient>> sessionServerClientProvider;
// Qt timers on a thread of their own unless overridden (tests give a manual one).
extern const Provider<std::shared_ptr<Scheduler>> schedulerProvider;
// Null when the runner gave no channel: stored bookmarks then cannot be opened.
extern const Provider<std::shared_ptr<FolderChannel>> folderChannelProvider;

// Writes one line for developers; never shown to the user.
using DebugLog = std::function<void(const std::string& line)>;
extern const Provider<DebugLog> debugLogProvider;

}  // namespace morvane
