// Makers of the common live providers: a stream over one query of the open business's
// queries, with or without an argument. Each member watches the queries, so it is
// opened again over the next business's database. Equal arguments share one member.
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
                             std::function<LiveQuery<T>(Ref&, const Queries&)> query) {
  return StreamProvider<T>(std::move(name), [query](Ref& ref, AsyncSink<T> sink) {
    auto queries = ref.watch(queriesProvider);
    followLive(ref, std::move(sink), query(ref, *queries), queries);
  });
}

template <class T, class Arg>
Family<StreamProvider<T>, Arg> liveFamily(
    std::string name, std::function<LiveQuery<T>(Ref&, const Queries&, const Arg&)> query) {
  return Family<StreamProvider<T>, Arg>(std::move(name), [query](const Arg& arg) {
    return StreamProvider<T>([query, arg](Ref& ref, AsyncSink<T> sink) {
      auto queries = ref.watch(queriesProvider);
      followLive(ref, std::move(sink), query(ref, *queries, arg), queries);
    });
  });
}

// Today's business date as the scheduler's clock gives it, taken when a value is made.
std::string businessToday(Ref& ref);
// The same for a screen, which holds the container rather than a provider's reference.
std::string businessToday(ProviderContainer& container);

}  // namespace morvane
