// The state container: lazy making, watch versus read, selections, clean-up before the
// replacement, cascades, failures as values, families, overrides and asynchronous kinds.
#include "app/state/container.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/state/providers.h"

namespace morvane {
namespace {

// The defaulted equality compares both fields. Used as a family argument, {"1", "A"} and {"1",
// "B"} are therefore different keys although their ids agree.
struct Business {
  std::string id;
  std::string name;
  bool operator==(const Business&) const = default;
};

// Its build gives the state b1/Shop that the expected logs start from, and set lets a test replace
// the whole state from outside, through container.notifier(...).
class BusinessNotifier : public Notifier<Business> {
 public:
  Business build(Ref&) override { return {"b1", "Shop"}; }
  void set(Business b) { setState(std::move(b)); }
};

// A log shared by the providers below; each test makes its own through a provider so
// that no state outlives a container.
using Log = std::vector<std::string>;
// The value is a shared_ptr, so builds, clean-up callbacks and the test itself all append to and
// inspect one vector rather than copies of it.
const Provider<std::shared_ptr<Log>> logProvider("logProvider",
                                                 [](Ref&) { return std::make_shared<Log>(); });

const NotifierProvider<BusinessNotifier> businessProvider("businessProvider");

// Stands for the database: watches only the business id and closes on clean-up.
const Provider<std::string> databaseProvider("databaseProvider", [](Ref& ref) {
  // Read rather than watched, so the log does not become a dependency of the database.
  auto log = ref.read(logProvider);
  // Only the id decides whether this value is discarded: going from b1/Shop to b1/Renamed selects
  // "b1" both times and leaves the database open, while a change to b2 closes it.
  const std::string id = ref.select(businessProvider, [](const Business& b) { return b.id; });
  log->push_back("open " + id);
  // Both captures are by value because the callback runs long after this build has returned. The
  // id must be the one that was opened: when the business becomes b2, the entry still has to read
  // "close b1".
  ref.onDispose([log, id] { log->push_back("close " + id); });
  return "db:" + id;
});

// The end of the chain from business id to database to repository. It never names the business, so
// a new id can reach it only through the database it watches.
const Provider<std::string> repositoryProvider("repositoryProvider", [](Ref& ref) {
  auto log = ref.read(logProvider);
  // Watching makes the database first if it is not built yet, which is why "open b1" comes before
  // "repo on db:b1" in every expected log.
  const std::string db = ref.watch(databaseProvider);
  log->push_back("repo on " + db);
  ref.onDispose([log] { log->push_back("repo stopped"); });
  return "repo(" + db + ")";
});

TEST(ProviderContainer, MakesAProviderOnlyOnFirstReadAndKeepsIt) {
  ProviderContainer container;
  // Asking isBuilt must not itself make the provider, or the log checked at the end would prove
  // nothing about the first read.
  EXPECT_FALSE(container.isBuilt(repositoryProvider));
  EXPECT_FALSE(container.isBuilt(databaseProvider));
  EXPECT_EQ(container.read(repositoryProvider), "repo(db:b1)");
  EXPECT_EQ(container.read(repositoryProvider), "repo(db:b1)");
  // One entry per provider after two reads of the repository: the second read was answered from
  // the kept value.
  EXPECT_EQ(*container.read(logProvider), (Log{"open b1", "repo on db:b1"}));
}

TEST(ProviderContainer, WatchedChangeCleansUpFirstAndCascadesToDependants) {
  ProviderContainer container;
  auto log = container.read(logProvider);
  container.read(repositoryProvider);
  // The id moves from "b1" to "b2", so the selection differs and the database is discarded, taking
  // the repository with it.
  container.notifier(businessProvider).set({"b2", "Other"});
  // Discarded at once, dependants included, nothing made until read again.
  EXPECT_EQ(*log, (Log{"open b1", "repo on db:b1", "close b1", "repo stopped"}));
  EXPECT_FALSE(container.isBuilt(repositoryProvider));
  // This one read makes both again, the database with "b2" and then the repository over it.
  EXPECT_EQ(container.read(repositoryProvider), "repo(db:b2)");
  EXPECT_EQ(log->back(), "repo on db:b2");
}

TEST(ProviderContainer, SelectIgnoresChangesOfOtherFields) {
  ProviderContainer container;
  auto log = container.read(logProvider);
  container.read(repositoryProvider);
  // The name changes but the selected id stays "b1", so neither the database nor the repository
  // may be touched.
  container.notifier(businessProvider).set({"b1", "Renamed"});
  EXPECT_TRUE(container.isBuilt(repositoryProvider));
  EXPECT_EQ(*log, (Log{"open b1", "repo on db:b1"}));
}

TEST(ProviderContainer, ReadDoesNotRecordADependency) {
  int builds = 0;
  // The build counter is captured by reference and tells a kept value from one made again with the
  // same result.
  const Provider<std::string> reader("reader", [&](Ref& ref) {
    ++builds;
    return ref.read(businessProvider).name;
  });
  ProviderContainer container;
  EXPECT_EQ(container.read(reader), "Shop");
  container.notifier(businessProvider).set({"b9", "New"});
  // The old name is the right answer here: read took the value of that moment, and the later
  // change does not reach this provider.
  EXPECT_EQ(container.read(reader), "Shop");
  EXPECT_EQ(builds, 1);
}

TEST(ProviderContainer, ListenerSeesTheNewValueAtOnce) {
  ProviderContainer container;
  auto log = container.read(logProvider);
  std::vector<std::string> seen;
  // Subscribing does not call the callback for the value already there; one change later, seen
  // holds exactly one entry. The callback reads the container while it is being notified, so the
  // read must already give the new value.
  auto subscription = container.listen(repositoryProvider,
                                       [&] { seen.push_back(container.read(repositoryProvider)); });
  container.notifier(businessProvider).set({"b2", "Other"});
  EXPECT_EQ(seen, (std::vector<std::string>{"repo(db:b2)"}));
  EXPECT_EQ(log->back(), "repo on db:b2");  // made again without a read
  // After cancelling, the change to b3 must add nothing, so the size stays 1.
  subscription.cancel();
  container.notifier(businessProvider).set({"b3", "Third"});
  EXPECT_EQ(seen.size(), 1u);
}

TEST(ProviderContainer, FailureIsSeenByReadersAndDependantsAndRecovers) {
  const NotifierProvider<BusinessNotifier> open("open");
  const Provider<std::string> database("database", [&](Ref& ref) -> std::string {
    // The selection comes before the throw, so even a failed build depends on the id. That
    // dependency is what lets a later change of the id discard the failure.
    const auto id = ref.select(open, [](const Business& b) { return b.id; });
    if (id.empty()) throw std::runtime_error("No business is open.");
    return "db:" + id;
  });
  const Provider<std::string> queries("queries",
                                      [&](Ref& ref) { return "q(" + ref.watch(database) + ")"; });
  ProviderContainer container;
  // An empty id makes the database build throw; the notifier can be set before anything has read
  // it.
  container.notifier(open).set({"", ""});
  // The database's exception passes through ref.watch into the build of queries and out of the
  // read. Reading the database directly gives the same type of exception.
  EXPECT_THROW(container.read(queries), std::runtime_error);
  EXPECT_THROW(container.read(database), std::runtime_error);
  // The selected id goes from "" to "b5", so both failed values are dropped and the next read
  // builds them afresh.
  container.notifier(open).set({"b5", "Shop"});
  EXPECT_EQ(container.read(queries), "q(db:b5)");
}

TEST(ProviderContainer, ManualInvalidationRunsCleanUpAndRemakes) {
  ProviderContainer container;
  auto log = container.read(logProvider);
  container.read(repositoryProvider);
  container.invalidate(databaseProvider);
  // Entries 0 and 1 are the two builds, so clean-up begins at index 2. The repository is cleaned
  // up too, although only the database was invalidated.
  EXPECT_EQ((*log)[2], "close b1");
  EXPECT_EQ((*log)[3], "repo stopped");
  container.read(repositoryProvider);
  // The id has not changed, so the remade repository logs the same text as the first time.
  EXPECT_EQ(log->back(), "repo on db:b1");
}

TEST(ProviderContainer, EndingTheContainerCleansUpDependantsFirst) {
  // Made outside the block so that the entries written while the container ends can still be read
  // afterwards.
  auto log = std::make_shared<Log>();
  {
    // The override puts the test's own vector in place of the one logProvider would make, so
    // builds and clean-ups write to it.
    ProviderContainer container({overrideWithValue(logProvider, log)});
    container.read(repositoryProvider);
  }
  // The reverse of a watched change, where "close b1" comes before "repo stopped": at the end of
  // the container the repository stops while its database is still open.
  EXPECT_EQ(*log, (Log{"open b1", "repo on db:b1", "repo stopped", "close b1"}));
}

TEST(ProviderContainer, ProviderThatNeedsItselfFailsInsteadOfLooping) {
  ProviderContainer container;
  const Provider<int>* self = nullptr;
  const Provider<int> loop("loop", [&](Ref& ref) { return ref.watch(*self) + 1; });
  // The lambda captured the pointer by reference, so it sees this assignment. It has to happen
  // before the first read, as the build dereferences the pointer.
  self = &loop;
  try {
    container.read(loop);
    // Reached only if the read returns normally, which would otherwise let the test pass without
    // any exception.
    FAIL();
  } catch (const MorvaneError& e) {
    // The code is checked as well as the type, so another MorvaneError does not count as the
    // detected cycle.
    EXPECT_EQ(e.code(), "provider_cycle");
  }
}

TEST(ProviderContainer, OverrideReplacesAProviderAndAFamily) {
  const Family<Provider<std::string>, Business> label("label", [](const Business& b) {
    // The argument is captured by value because the provider's build runs after this function has
    // returned and its reference parameter is gone.
    return Provider<std::string>([b](Ref&) { return b.name; });
  });
  ProviderContainer container(
      {overrideWithValue(databaseProvider, std::string("db:fake")),
       overrideWith(label, Family<Provider<std::string>, Business>("label", [](const Business& b) {
                      return Provider<std::string>([b](Ref&) { return "fake " + b.name; });
                    }))});
  // The repository itself is not overridden; its real build runs and finds the replacement when it
  // watches the database.
  EXPECT_EQ(container.read(repositoryProvider), "repo(db:fake)");
  EXPECT_EQ(container.read(label(Business{"1", "A"})), "fake A");
}

TEST(ProviderContainer, FamilyGivesOneInstancePerEqualArgument) {
  int builds = 0;
  const Family<Provider<std::shared_ptr<std::string>>, Business> card(
      "card", [&](const Business& b) {
        // The counter is shared by reference across all members, while each member keeps its own
        // copy of its argument.
        return Provider<std::shared_ptr<std::string>>([&builds, b](Ref&) {
          ++builds;
          return std::make_shared<std::string>(b.id + "/" + b.name);
        });
      });
  ProviderContainer container;
  const auto first = container.read(card(Business{"1", "A"}));
  // A separately made but equal argument must lead to the same member, so the two results are
  // compared by address and not by text.
  const auto equal = container.read(card(Business{"1", "A"}));
  const auto other = container.read(card(Business{"1", "B"}));
  EXPECT_EQ(first.get(), equal.get());
  EXPECT_NE(first.get(), other.get());
  EXPECT_EQ(*other, "1/B");
  // Three reads but two builds: one for {"1", "A"}, shared by two reads, and one for {"1", "B"}.
  EXPECT_EQ(builds, 2);
}

TEST(ProviderContainer, FutureIsLoadingThenDataAndIgnoresLateResultsOfADiscardedRun) {
  // Each run's sink is stored instead of answered, so the test decides when, and in which order,
  // the runs finish.
  std::vector<AsyncSink<int>> pending;
  const FutureProvider<int> answer("answer", [&](Ref& ref, AsyncSink<int> sink) {
    // This watch is what makes a change of business discard the run in progress.
    ref.watch(businessProvider);
    pending.push_back(sink);
  });
  const Provider<std::string> shown("shown", [&](Ref& ref) {
    const auto v = ref.watch(answer);
    if (v.isLoading()) return std::string("loading");
    if (v.hasError()) return std::string("error");
    return std::to_string(v.value());
  });
  ProviderContainer container;
  EXPECT_EQ(container.read(shown), "loading");
  container.notifier(businessProvider).set({"b2", "Other"});  // a new run starts
  EXPECT_EQ(container.read(shown), "loading");
  // Fatal on failure, because pending[1] is used below and would be out of range without a second
  // run.
  ASSERT_EQ(pending.size(), 2u);
  pending[0].data(1);  // the discarded run
  EXPECT_EQ(container.read(shown), "loading");
  pending[1].data(42);
  EXPECT_EQ(container.read(shown), "42");
  pending[1].data(43);  // a future gives one result
  EXPECT_EQ(container.read(shown), "42");
}

TEST(ProviderContainer, StreamGivesEveryEventAndClosesWhenWatchedChanges) {
  int closed = 0;
  std::vector<AsyncSink<int>> open;
  const StreamProvider<int> counts("counts", [&](Ref& ref, AsyncSink<int> sink) {
    ref.watch(businessProvider);
    open.push_back(sink);
    // The counter is declared before the container and so outlives it, which this callback needs:
    // ending the container runs it once more for the second run.
    ref.onDispose([&] { ++closed; });
  });
  ProviderContainer container;
  EXPECT_TRUE(container.read(counts).isLoading());
  open[0].data(1);
  open[0].data(2);
  // The state holds the latest event: 1 was replaced by 2 without a new run.
  EXPECT_EQ(container.read(counts).value(), 2);
  open[0].error(std::make_exception_ptr(std::runtime_error("lost")));
  // The error takes the place of the data, and asking for the value then throws the stored
  // exception instead of returning the earlier 2.
  EXPECT_TRUE(container.read(counts).hasError());
  EXPECT_THROW(container.read(counts).value(), std::runtime_error);
  container.notifier(businessProvider).set({"b2", "Other"});
  EXPECT_EQ(closed, 1);
  // The new run starts from loading, not from the old run's error, and it has stored the second
  // sink counted below.
  EXPECT_TRUE(container.read(counts).isLoading());
  EXPECT_EQ(open.size(), 2u);
}

// Its build only keeps the sink, so the state stays loading until the test sends a result through
// pending.
class Counter : public AsyncNotifier<int> {
 public:
  void build(Ref&, AsyncSink<int> result) override { pending = result; }
  // Needs a state that holds data, since it builds on the current value: 5 becomes 6.
  void add() { setData(state().value() + 1); }
  // Empty until build has run, so it may be dereferenced only once the notifier has been made.
  std::optional<AsyncSink<int>> pending;
};

TEST(ProviderContainer, AsyncNotifierLoadsThenItsOperationsReplaceTheState) {
  const AsyncNotifierProvider<Counter> counter("counter");
  ProviderContainer container;
  int changes = 0;
  auto subscription = container.listen(counter, [&] { ++changes; });
  EXPECT_TRUE(container.read(counter).isLoading());
  container.notifier(counter).pending->data(5);
  container.notifier(counter).add();
  EXPECT_EQ(container.read(counter).value(), 6);
  // One call for the loaded 5 and one for the 6 set by add; subscribing and the loading state add
  // none.
  EXPECT_EQ(changes, 2);
}

class Visits : public Notifier<std::string> {
 public:
  // Watches the whole business, so any change of it discards the state together with the visits
  // added since.
  std::string build(Ref& ref) override { return ref.watch(businessProvider).id + ":0"; }
  void visit() { setState(state() + "+"); }
};

TEST(ProviderContainer, NotifierOperationAfterItsBuildWasDiscardedBuildsAgainFirst) {
  const NotifierProvider<Visits> visits("visits");
  ProviderContainer container;
  // Nothing has read the notifier yet, so the operation needs the first build to supply "b1:0"
  // before it can append.
  container.notifier(visits).visit();
  EXPECT_EQ(container.read(visits), "b1:0+");
  container.notifier(businessProvider).set({"b2", "Other"});
  // The change to b2 discarded "b1:0+". The operation must append to a fresh "b2:0"; working on
  // the old state would give "b1:0++".
  container.notifier(visits).visit();
  EXPECT_EQ(container.read(visits), "b2:0+");
}

TEST(ProviderContainer, EveryReadOfAStreamSharesItsListInsteadOfCopyingIt) {
  // A screen reads a live list of thousands of rows on every change; no read copies it.
  const StreamProvider<std::vector<std::string>> rows(
      "rows", [](Ref&, AsyncSink<std::vector<std::string>> sink) {
        // The data is sent during the build itself, so the very first read already finds the list
        // and not loading.
        sink.data(std::vector<std::string>(5000, "Party"));
      });
  ProviderContainer container;
  const auto first = container.read(rows);
  const auto second = container.read(rows);
  // Fatal on failure, because the pointer is dereferenced below.
  ASSERT_NE(first.valueOrNull(), nullptr);
  // Two separately returned values point at the same list, which a copy per read could not do.
  EXPECT_EQ(first.valueOrNull(), second.valueOrNull());
  EXPECT_EQ(first.valueOrNull()->size(), 5000u);
}

// A value without data, such as one still loading, has a null pointer and counts as 0.
int orZero(const AsyncValue<int>& value) {
  const int* v = value.valueOrNull();
  return v ? *v : 0;
}

// A family of streams that logs when each member opens and closes, and a kept provider
// over one of them, for the release of values nobody watches.
struct Feeds {
  Log log;
  // The builders capture this, so the object must stay in place and outlive the container, whose
  // end runs the "close" callbacks. The tests declare it before the container for that reason.
  Family<StreamProvider<int>, std::string> feed{
      "feed", [this](const std::string& name) {
        return StreamProvider<int>([this, name](Ref& ref, AsyncSink<int> sink) {
          log.push_back("open " + name);
          ref.onDispose([this, name] { log.push_back("close " + name); });
          sink.data(1);
        });
      }};
  // The feed sends 1 while it is built, so this value is 1 + 1 = 2. It stands outside any family
  // and stays built when nobody watches, unlike the family members in these tests.
  Provider<int> keptSum{"keptSum",
                        [this](Ref& ref) { return orZero(ref.watch(feed("kept"))) + 1; }};
};

TEST(ProviderContainer, AMemberNobodyWatchesIsReleasedOnTheNextTurnUnlessWatchedAgain) {
  Feeds feeds;
  ProviderContainer container;
  auto first = container.listen(feeds.feed("a"), [] {});
  auto second = container.listen(feeds.feed("b"), [] {});
  // Assigning an empty subscription ends the old one, leaving the member without a watcher.
  first = {};
  second = {};
  second = container.listen(feeds.feed("b"), [] {});  // back within the same turn
  EXPECT_EQ(feeds.log, (Log{"open a", "open b"})) << "released only on the next turn";
  // Releases are carried out by the event loop, so nothing is closed until it runs. By then "b" is
  // watched again and only "a" goes.
  QCoreApplication::processEvents();
  EXPECT_EQ(feeds.log, (Log{"open a", "open b", "close a"}));
  EXPECT_FALSE(container.isBuilt(feeds.feed("a")));
  EXPECT_TRUE(container.isBuilt(feeds.feed("b")));

  // Made again on its next read.
  EXPECT_EQ(orZero(container.read(feeds.feed("a"))), 1);
  EXPECT_EQ(feeds.log.back(), "open a");
}

TEST(ProviderContainer, AKeptValueStaysAndKeepsWhatItWatches) {
  Feeds feeds;
  ProviderContainer container;
  {
    // The subscription ends with this block, leaving the sum with no listener before the event
    // loop runs.
    auto sum = container.listen(feeds.keptSum, [] {});
    EXPECT_EQ(container.read(feeds.keptSum), 2);
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(container.isBuilt(feeds.keptSum));
  EXPECT_TRUE(container.isBuilt(feeds.feed("kept"))) << "its dependant still watches it";
  EXPECT_EQ(feeds.log, (Log{"open kept"}));
}

TEST(ProviderContainer, AValueOnlyReadIsReleasedAFewSecondsAfterItsLastReadAndAKeptOneStays) {
  Feeds feeds;
  ProviderContainer container;
  // No listener is ever attached here, so only the read itself keeps this member for a while.
  EXPECT_EQ(orZero(container.read(feeds.feed("once"))), 1);
  EXPECT_EQ(container.read(feeds.keptSum), 2);
  QCoreApplication::processEvents();
  EXPECT_TRUE(container.isBuilt(feeds.feed("once"))) << "a read value waits out a grace";

  // The loop ends as soon as the member is released; the ten seconds only bound the wait when that
  // does not happen.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (container.isBuilt(feeds.feed("once")) && std::chrono::steady_clock::now() < deadline) {
    // The release needs the event loop to run, so sleeping alone would wait out the whole
    // deadline.
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(container.isBuilt(feeds.feed("once")));
  EXPECT_TRUE(container.isBuilt(feeds.keptSum));
  EXPECT_TRUE(container.isBuilt(feeds.feed("kept"))) << "its kept dependant still watches it";
  EXPECT_EQ(feeds.log, (Log{"open once", "open kept", "close once"}));
}

TEST(ProviderContainer, ReleasingAValueReleasesWhatOnlyItWatched) {
  Feeds feeds;
  const Family<Provider<int>, std::string> doubled("doubled", [&](const std::string& name) {
    // The name is copied for the later build, while feeds is used by reference and must outlive
    // the container.
    return Provider<int>([&, name](Ref& ref) { return 2 * orZero(ref.watch(feeds.feed(name))); });
  });
  ProviderContainer container;
  {
    auto watch = container.listen(doubled("x"), [] {});
    EXPECT_EQ(container.read(doubled("x")), 2);
  }
  QCoreApplication::processEvents();  // the dependant, which asks for its source
  QCoreApplication::processEvents();
  EXPECT_FALSE(container.isBuilt(doubled("x")));
  // Each entry appears once: the source was closed although nothing had listened to it directly,
  // only through the doubled value.
  EXPECT_EQ(feeds.log, (Log{"open x", "close x"}));
}

}  // namespace
}  // namespace morvane
