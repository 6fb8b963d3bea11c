// The application-wide state container: it owns every long-lived object under a named
// provider, makes each on its first read, records who watches whom, and when something
// watched changes runs the old object's clean-up at once and cascades to the dependants.
// A value whose provider is not kept is discarded a little after its last listener and
// its last dependant left, so a search text that was replaced stops costing anything; one
// that was only read, never listened to or watched, goes a few seconds after its last read.
// Everything here runs on the UI thread; asynchronous results must be delivered there.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morvane {

class ProviderContainer;
class Ref;

// How long a provider's value stays made once nothing listens to it or watches it.
enum class Retention {
  kept,           // for as long as the container lives (the business, the session, settings)
  released,       // at the next turn of the event loop
  releasedLater,  // after a few seconds, for what a screen may come back to at once
};

// One provider's live instance inside a container: its state, its clean-up steps and
// the edges to what it watched and to who watches it.
class ElementBase {
 public:
  ElementBase(ProviderContainer& container, std::string name,
              Retention retention = Retention::kept);
  virtual ~ElementBase();
  ElementBase(const ElementBase&) = delete;
  ElementBase& operator=(const ElementBase&) = delete;

  const std::string& name() const { return name_; }
  bool isBuilt() const { return built_; }

 protected:
  // Makes the state; an escaping exception becomes the element's failure.
  virtual void performBuild(Ref& ref) = 0;
  virtual void storeBuildFailure(std::exception_ptr error) = 0;
  virtual void clearState() = 0;

  // The state was replaced from outside a build (a notifier operation, a stream event).
  void stateReplaced();
  // A token that stays true until this build is discarded; late results check it.
  std::shared_ptr<bool> aliveToken() const { return alive_; }
  bool isBuilding() const { return building_; }
  // Makes the state again when it was discarded (for notifier operations).
  void rebuildIfDiscarded();
  Ref& ref() { return *ref_; }
  ProviderContainer& container() { return container_; }

 private:
  friend class ProviderContainer;
  friend class Ref;
  friend class Subscription;

  struct Dependent {
    ElementBase* element;
    std::uint64_t edge;
    // Null for a plain watch; for a selection, tells whether the selected part changed.
    std::function<bool()> selectionChanged;
  };
  struct Listener {
    std::uint64_t id;
    std::function<void()> onChange;
  };

  ProviderContainer& container_;
  std::string name_;
  Retention retention_;
  std::uint64_t releaseTicket_ = 0;  // the release last asked for; an older one is void
  // A release after plain reads is pending; it waits until the last read is a grace old.
  bool readReleasePending_ = false;
  std::chrono::steady_clock::time_point lastRead_;
  std::unique_ptr<Ref> ref_;
  bool built_ = false;
  bool building_ = false;
  std::shared_ptr<bool> alive_;
  std::vector<ElementBase*> dependencies_;
  std::vector<Dependent> dependents_;
  std::vector<std::function<void()>> cleanups_;
  std::vector<Listener> listeners_;
};

// Ends a listener when it goes out of scope (or on cancel); safe after the container ended.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<bool> containerAlive, ElementBase* element, std::uint64_t id)
      : containerAlive_(std::move(containerAlive)), element_(element), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }
  void cancel();

 private:
  std::weak_ptr<bool> containerAlive_;
  ElementBase* element_ = nullptr;
  std::uint64_t id_ = 0;
};

// Replaces a provider (or a whole family) by another of the same kind, for tests.
struct Override {
  const void* target;
  std::shared_ptr<const void> replacement;
};

template <class P>
Override overrideWith(const P& target, P replacement) {
  return Override{&target, std::make_shared<const P>(std::move(replacement))};
}

template <class P, class Arg>
class Family;

// One argument's member of a family; resolved to its own provider by the container.
template <class P, class Arg>
struct FamilyMember {
  const Family<P, Arg>* family;
  Arg arg;
};

namespace detail {
template <class P>
struct ProviderOf {
  using type = P;
};
template <class P, class Arg>
struct ProviderOf<FamilyMember<P, Arg>> {
  using type = P;
};
template <class X>
using ProviderOfT = typename ProviderOf<X>::type;
template <class X>
using ValueOf = typename ProviderOfT<X>::Element::Value;

struct FamilyStoreBase {
  virtual ~FamilyStoreBase() = default;
};
template <class P, class Arg>
struct FamilyStore : FamilyStoreBase {
  std::vector<std::pair<Arg, std::unique_ptr<const P>>> members;
};
}  // namespace detail

// What a provider's build step (and a notifier's operations) see of the container.
class Ref {
 public:
  explicit Ref(ElementBase& owner) : owner_(owner) {}

  // The value, and this provider is made again when it changes.
  template <class X>
  detail::ValueOf<X> watch(const X& provider);
  // The value once; later changes do not affect this provider.
  template <class X>
  detail::ValueOf<X> read(const X& provider);
  // One part of the value; this provider is made again only when that part changes
  // (compared with ==).
  template <class X, class F>
  auto select(const X& provider, F selector)
      -> std::decay_t<decltype(selector(std::declval<const detail::ValueOf<X>&>()))>;
  // The notifier object of a notifier provider, to call its operations.
  template <class X>
  typename detail::ProviderOfT<X>::NotifierType& notifier(const X& provider);
  // Calls onChange after each change of the provider, until this provider is discarded.
  template <class X>
  void listen(const X& provider, std::function<void()> onChange);

  // Runs when this provider's value is discarded, before any replacement is made.
  void onDispose(std::function<void()> cleanup) { owner_.cleanups_.push_back(std::move(cleanup)); }
  void invalidateSelf();
  ProviderContainer& container() { return owner_.container_; }

 private:
  ElementBase& owner_;
};

class ProviderContainer {
 public:
  explicit ProviderContainer(std::vector<Override> overrides = {});
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  // The provider's value; a failed value provider rethrows its failure. A value that is
  // not kept and that nothing listens to or watches is released a few seconds after its
  // last read.
  template <class X>
  detail::ValueOf<X> read(const X& provider) {
    auto& element = builtElement(resolve(provider));
    releaseAfterReads(element);
    return element.value();
  }
  template <class X>
  typename detail::ProviderOfT<X>::NotifierType& notifier(const X& provider) {
    return builtElement(resolve(provider)).notifier();
  }
  // Keeps the provider made and calls onChange after each change (the new value is then
  // already made, so onChange may read it).
  template <class X>
  [[nodiscard]] Subscription listen(const X& provider, std::function<void()> onChange) {
    auto& element = builtElement(resolve(provider));
    return addListener(element, std::move(onChange));
  }
  // Discards the value: its clean-up runs at once, dependants follow, and it is made
  // again on the next read (at once while someone listens).
  template <class X>
  void invalidate(const X& provider) {
    if (auto* element = existingElement(resolve(provider))) invalidateElement(*element);
  }
  // Whether the provider has been made (for tests of laziness).
  template <class X>
  bool isBuilt(const X& provider) {
    auto* element = existingElement(resolve(provider));
    return element && element->isBuilt();
  }

 private:
  friend class Ref;
  friend class ElementBase;
  friend class Subscription;

  template <class P>
  const P& resolve(const P& provider) {
    return provider;
  }
  template <class P, class Arg>
  const P& resolve(const FamilyMember<P, Arg>& member);

  template <class P>
  typename P::Element* existingElement(const P& provider) {
    const auto it = elements_.find(&provider);
    return it == elements_.end() ? nullptr : static_cast<typename P::Element*>(it->second.get());
  }
  template <class P>
  typename P::Element& builtElement(const P& provider) {
    auto* element = existingElement(provider);
    if (!element) {
      const P* effective = &provider;
      if (const auto it = overrides_.find(&provider); it != overrides_.end())
        effective = static_cast<const P*>(it->second.get());
      auto made = std::make_unique<typename P::Element>(*this, *effective);
      element = made.get();
      elements_.emplace(&provider, std::move(made));
    }
    ensureBuilt(*element);
    return *element;
  }

  void ensureBuilt(ElementBase& element);
  void invalidateElement(ElementBase& element);
  void notifyDependents(ElementBase& element);
  void discard(ElementBase& element);
  void discardWithDependents(ElementBase& element);
  // Asks for the element's release when it is not kept and nothing watches it any more.
  void releaseWhenUnwatched(ElementBase& element);
  void releaseIfStillUnwatched(ElementBase& element, std::uint64_t ticket);
  // Asks for the release of an element that is only read, never listened to or watched.
  void releaseAfterReads(ElementBase& element);
  void armReadRelease(ElementBase& element, std::chrono::steady_clock::duration delay);
  std::uint64_t addEdge(ElementBase& dependency, ElementBase& dependent,
                        std::function<bool()> selectionChanged);
  Subscription addListener(ElementBase& element, std::function<void()> onChange);
  void removeListener(ElementBase& element, std::uint64_t id);

  std::unordered_map<const void*, std::shared_ptr<const void>> overrides_;
  std::unordered_map<const void*, std::unique_ptr<ElementBase>> elements_;
  std::unordered_map<const void*, std::unique_ptr<detail::FamilyStoreBase>> families_;
  std::uint64_t nextId_ = 0;
  bool ending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class P, class Arg>
const P& ProviderContainer::resolve(const FamilyMember<P, Arg>& member) {
  auto& slot = families_[member.family];
  if (!slot) slot = std::make_unique<detail::FamilyStore<P, Arg>>();
  auto& store = static_cast<detail::FamilyStore<P, Arg>&>(*slot);
  for (const auto& [arg, provider] : store.members)
    if (arg == member.arg) return *provider;
  const Family<P, Arg>* family = member.family;
  if (const auto it = overrides_.find(member.family); it != overrides_.end())
    family = static_cast<const Family<P, Arg>*>(it->second.get());
  auto provider = std::make_unique<const P>(family->make(member.arg));
  const P& made = *provider;
  store.members.emplace_back(member.arg, std::move(provider));
  return made;
}

template <class X>
detail::ValueOf<X> Ref::watch(const X& provider) {
  auto& container = owner_.container_;
  auto& dependency = container.builtElement(container.resolve(provider));
  if (owner_.building_) container.addEdge(dependency, owner_, nullptr);
  return dependency.value();
}

template <class X>
detail::ValueOf<X> Ref::read(const X& provider) {
  return owner_.container_.read(provider);
}

template <class X, class F>
auto Ref::select(const X& provider, F selector)
    -> std::decay_t<decltype(selector(std::declval<const detail::ValueOf<X>&>()))> {
  using Selected = std::decay_t<decltype(selector(std::declval<const detail::ValueOf<X>&>()))>;
  auto& container = owner_.container_;
  auto& dependency = container.builtElement(container.resolve(provider));
  if (!owner_.building_) return selector(dependency.value());
  auto last = std::make_shared<std::optional<Selected>>();
  auto* dep = &dependency;
  container.addEdge(dependency, owner_, [&container, dep, selector, last] {
    try {
      container.ensureBuilt(*dep);
      Selected now = selector(dep->value());
      if (*last && **last == now) return false;
      *last = std::move(now);
      return true;
    } catch (...) {
      last->reset();
      return true;
    }
  });
  *last = selector(dependency.value());
  return **last;
}

template <class X>
typename detail::ProviderOfT<X>::NotifierType& Ref::notifier(const X& provider) {
  return owner_.container_.notifier(provider);
}

template <class X>
void Ref::listen(const X& provider, std::function<void()> onChange) {
  auto subscription =
      std::make_shared<Subscription>(owner_.container_.listen(provider, std::move(onChange)));
  onDispose([subscription] { subscription->cancel(); });
}

}  // namespace morvane
