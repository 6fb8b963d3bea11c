// Feeds a stream provider from a live query: the query starts listening off the UI
// thread (its first reading runs on a read connection there and may take long), every
// result or failure is handed to the provider on the UI thread in order, and the
// provider's clean-up ends the listening. A result is moved, never copied, from the read
// connection into the provider, so a long list costs the UI thread no copy. `keepAlive` holds
// whatever the query reads (the queries object and its database) until the listening has ended.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "app/background/background_runner.h"
#include "app/business/ui_thread.h"
#include "app/session/session_services.h"
#include "app/state/providers.h"
#include "data/repositories/queries/live_query.h"

namespace morvane {

namespace live_detail {
// The subscription of one build; its clean-up may come before the listening has begun.
struct Listening {
  std::mutex mutex;
  bool ended = false;
  LiveSubscription subscription;
};
}  // namespace live_detail

template <class T, class U, class Map>
void followLive(Ref& ref, AsyncSink<U> sink, LiveQuery<T> query, Map map,
                std::shared_ptr<const void> keepAlive) {
  auto listening = std::make_shared<live_detail::Listening>();
  auto runner = ref.read(backgroundRunnerProvider);
  ref.onDispose([listening, keepAlive] {
    LiveSubscription ending;
    {
      std::lock_guard lock(listening->mutex);
      listening->ended = true;
      ending = std::move(listening->subscription);
    }
    ending.cancel();
  });
  runner->runInBackground([listening, sink, query = std::move(query), map = std::move(map),
                           keepAlive] {
    try {
      auto subscription = query.listen(
          [sink, map](const T& value) {
            // Made here, on the reader, and moved in on the UI thread, which then
            // copies no row of a long list.
            postToUiThread([sink, mapped = map(value)]() mutable { sink.data(std::move(mapped)); });
          },
          [sink](std::exception_ptr error) {
            postToUiThread([sink, error] { sink.error(error); });
          });
      std::lock_guard lock(listening->mutex);
      if (!listening->ended) listening->subscription = std::move(subscription);
      // Otherwise the subscription ends here, as the provider has been discarded.
    } catch (...) {
      postToUiThread([sink, error = std::current_exception()] { sink.error(error); });
    }
  });
}

template <class T>
void followLive(Ref& ref, AsyncSink<T> sink, LiveQuery<T> query,
                std::shared_ptr<const void> keepAlive) {
  followLive<T, T>(
      ref, std::move(sink), std::move(query), [](const T& value) { return value; },
      std::move(keepAlive));
}

}  // namespace morvane
