// Makers of the common live providers: a stream over one query of the open business's
// queries, with or without an argument. Each member watches the queries, so it is
// opened again over the next business's database. Equal arguments share one member, and
// a member nobody watches any more stops listening (as `retention` says).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/business/business_row_providers.h"
#include "app/live/live_stream.h"
#include "app/state/providers.h"

namespace morvane {

template <class T>
StreamProvider<T> liveStream(std::string name,
                             std::function<LiveQuery<T>(Ref&, const Queries&)> query,
                             Retention retention = Retention::released) {
  return StreamProvider<T>(
      std::move(name),
      [query](Ref& ref, AsyncSink<T> sink) {
        auto queries = ref.watch(queriesProvider);
        followLive(ref, std::move(sink), query(ref, *queries), queries);
      },
      retention);
}

template <class T, class Arg>
Family<StreamProvider<T>, Arg> liveFamily(
    std::string name, std::function<LiveQuery<T>(Ref&, const Queries&, const Arg&)> query,
    Retention retention = Retention::released) {
  return Family<StreamProvider<T>, Arg>(
      std::move(name),
      [query](const Arg& arg) {
        return StreamProvider<T>([query, arg](Ref& ref, AsyncSink<T> sink) {
          auto queries = ref.watch(queriesProvider);
          followLive(ref, std::move(sink), query(ref, *queries, arg), queries);
        });
      },
      retention);
}

// Today's business date as the scheduler's clock gives it, taken when a value is made.
std::string businessToday(Ref& ref);
// The same for a screen, which holds the container rather than a provider's reference.
std::string businessToday(ProviderContainer& container);

}  // namespace morvane
