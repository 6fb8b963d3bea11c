// The state container of one computer for tests of the open business's providers: a
// session that the test sets directly, business databases in a temporary folder,
// in-memory stores, a manual scheduler, a captured debug log and, when asked for, a
// server client over the fake server. Results that arrive later are waited for with
// the event loop.
#pragma once

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QTest>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/background/background_runner.h"
#include "app/business/business_services.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/business_bootstrap.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "data/remote/curl_http_transport.h"
#include "support/folder_paths.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/manual_scheduler.h"
#include "support/temporary_folder.h"

namespace morvane::business_test {

inline constexpr const char* kShopA = "0b1e5a7e-0000-4000-8000-00000000000a";
inline constexpr const char* kShopB = "0b1e5a7e-0000-4000-8000-00000000000b";

// A session published as the test sets it, without loading or saving anything.
class SetSession : public SessionNotifier {
 public:
  explicit SetSession(Session first) : first_(std::move(first)) {}
  void build(Ref&, AsyncSink<Session> result) override { result.data(first_); }
  void publish(Session next) { setData(std::move(next)); }

 private:
  Session first_;
};

// A person signed in with the server (a token), with every right (or those given) in the
// businesses named.
inline DeviceUser person(const std::string& id, const std::vector<std::string>& businesses,
                         std::vector<std::string> rights = {"billing", "stock", "parties", "items",
                                                            "purchases", "settings"}) {
  DeviceUser user;
  user.id = id;
  user.phone = "+9190000000" + id.substr(id.size() - 2);
  user.name = "Person " + id;
  user.token = "token-" + id;
  for (const auto& b : businesses) user.rights[b] = rights;
  return user;
}

inline ActiveBusiness shop(const std::string& id, bool canWrite = true,
                           const std::string& deviceId = "device-1",
                           const std::string& series = "A") {
  return ActiveBusiness{id, "Shop " + id.substr(id.size() - 1), deviceId, canWrite, series};
}

inline Session sessionWith(std::vector<DeviceUser> users, const std::string& activeId,
                           std::optional<ActiveBusiness> business) {
  Session s;
  s.installId = "install-1";
  s.users = std::move(users);
  s.activeUserId = activeId;
  s.locked = false;
  s.business = std::move(business);
  return s;
}

// One piece of soap at 50 rupees, the bill line the tests save.
inline BillLine soap() {
  BillLine l;
  l.name = "Soap";
  l.unit = "pcs";
  l.qtyMilli = 1000;
  l.unitPricePaise = 5000;
  return l;
}

class BusinessEnv {
 public:
  explicit BusinessEnv(Session first, std::vector<Override> more = {})
      : runner_(std::make_shared<BackgroundRunner>(sink_)),
        container_(overrides(std::move(first), std::move(more))) {}

  ProviderContainer& container() { return container_; }
  ManualScheduler& scheduler() { return *scheduler_; }
  InMemoryPreferencesStore& preferences() { return *preferences_; }
  InMemorySecureStore& secrets() { return *secrets_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  void publish(Session next) {
    static_cast<SetSession&>(container_.notifier(sessionProvider)).publish(std::move(next));
  }
  Session session() { return *loadedSession(container_.read(sessionProvider)); }

  std::vector<std::string> logLines() {
    std::lock_guard lock(log_->mutex);
    return log_->lines;
  }

  // Lets background work and queued deliveries run until the condition holds.
  template <class F>
  bool waitFor(F condition, int ms = 10000) {
    return QTest::qWaitFor(condition, ms);
  }
  // Lets whatever is queued run for a moment.
  void settle(int ms = 100) { QTest::qWait(ms); }
  // Runs the open business's bootstrap and waits until it has completed, as the gate
  // does before the business's jobs may start.
  bool ready(int ms = 30000) {
    return waitFor(
        [&] {
          const auto business = container_.read(activeBusinessProvider);
          return business && container_.read(businessReadyProvider) == business->id;
        },
        ms);
  }

  // Overrides that give the container a server client over `api`.
  static Override withServer(std::shared_ptr<ApiClient> api) {
    return overrideWithValue(serverClientProvider, std::move(api));
  }

 private:
  struct Log {
    std::mutex mutex;
    std::vector<std::string> lines;
  };

  std::vector<Override> overrides(Session first, std::vector<Override> more) {
    auto log = log_;
    std::vector<Override> all{
        overrideWithValue(preferencesStoreProvider,
                          std::shared_ptr<PreferencesStore>(preferences_)),
        overrideWithValue(secureStoreProvider, std::shared_ptr<SecureStore>(secrets_)),
        overrideWithValue(pathsProvider, paths_),
        overrideWithValue(apiProvider, std::shared_ptr<SessionServer>()),
        overrideWithValue(
            businessBootstrapProvider,
            std::shared_ptr<BusinessBootstrap>(std::make_shared<DefaultBusinessBootstrap>(paths_))),
        overrideWithValue(backgroundRunnerProvider, runner_),
        overrideWithValue(schedulerProvider, std::shared_ptr<Scheduler>(scheduler_)),
        overrideWithValue(debugLogProvider, DebugLog([log](const std::string& line) {
                            std::lock_guard lock(log->mutex);
                            log->lines.push_back(line);
                          })),
        overrideWith(sessionProvider,
                     AsyncNotifierProvider<SessionNotifier>("sessionProvider", [first] {
                       return std::make_unique<SetSession>(first);
                     }))};
    for (auto& o : more) all.push_back(std::move(o));
    return all;
  }

  TemporaryFolder folder_;
  std::shared_ptr<Paths> paths_ = std::make_shared<FolderPaths>(folder_.path());
  std::shared_ptr<InMemoryPreferencesStore> preferences_ =
      std::make_shared<InMemoryPreferencesStore>();
  std::shared_ptr<InMemorySecureStore> secrets_ = std::make_shared<InMemorySecureStore>();
  std::shared_ptr<ManualScheduler> scheduler_ = std::make_shared<ManualScheduler>();
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  ErrorSink sink_;
  std::shared_ptr<BackgroundRunner> runner_;
  ProviderContainer container_;
};

// A server client over its own transport, for the fake server.
inline std::shared_ptr<ApiClient> testClient(const std::string& baseUrl) {
  struct Holder {
    explicit Holder(const std::string& url) : client(url, transport) {}
    CurlHttpTransport transport;
    ApiClient client;
  };
  auto holder = std::make_shared<Holder>(baseUrl);
  return std::shared_ptr<ApiClient>(holder, &holder->client);
}

}  // namespace morvane::business_test
