// How the container makes, discards and re-makes provider values. A discarded value's
// clean-up steps run before anything that depended on it is discarded or made again, and
// edges are checked against the live list so a dependant made again meanwhile is left be.
// A release waits on the event loop and is void when something listened again meanwhile.
#include "app/state/container.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <exception>

#include "app/state/provider_errors.h"
#include "core/errors/morvane_error.h"

namespace morvane {

namespace {
// Long enough for a screen that is replaced by itself (a language change, a page popped
// and pushed again) to find its values still made.
constexpr std::chrono::milliseconds kReleaseGrace{3000};
}  // namespace

ElementBase::ElementBase(ProviderContainer& container, std::string name, Retention retention)
    : container_(container),
      name_(std::move(name)),
      retention_(retention),
      ref_(std::make_unique<Ref>(*this)) {}

ElementBase::~ElementBase() = default;

void ElementBase::stateReplaced() { container_.notifyDependents(*this); }

void ElementBase::rebuildIfDiscarded() {
  if (!built_ && !building_) container_.ensureBuilt(*this);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    cancel();
    containerAlive_ = std::move(other.containerAlive_);
    element_ = std::exchange(other.element_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

void Subscription::cancel() {
  const auto alive = containerAlive_.lock();
  if (alive && *alive && element_) element_->container_.removeListener(*element_, id_);
  element_ = nullptr;
}

void Ref::invalidateSelf() { owner_.container_.invalidateElement(owner_); }

ProviderContainer::ProviderContainer(std::vector<Override> overrides) {
  for (auto& o : overrides) overrides_[o.target] = std::move(o.replacement);
}

ProviderContainer::~ProviderContainer() {
  ending_ = true;
  std::vector<ElementBase*> all;
  all.reserve(elements_.size());
  for (auto& [key, element] : elements_) all.push_back(element.get());
  for (auto* element : all) discardWithDependents(*element);
  *alive_ = false;
  elements_.clear();
}

void ProviderContainer::ensureBuilt(ElementBase& element) {
  if (element.built_) return;
  if (element.building_) throw ProviderCycle(element.name_);
  // A clean-up step that reads a provider while the container ends gets a failure
  // rather than a new value whose own clean-up would never run.
  if (ending_) throw MorvaneError("state", "The state container has ended.");
  element.building_ = true;
  element.alive_ = std::make_shared<bool>(true);
  try {
    element.performBuild(*element.ref_);
  } catch (...) {
    element.storeBuildFailure(std::current_exception());
  }
  element.building_ = false;
  element.built_ = true;
}

void ProviderContainer::invalidateElement(ElementBase& element) {
  if (!element.built_) return;
  discard(element);
  notifyDependents(element);
}

void ProviderContainer::notifyDependents(ElementBase& element) {
  const auto dependents = element.dependents_;
  for (const auto& dependent : dependents) {
    const auto& live = element.dependents_;
    const bool stillThere = std::any_of(live.begin(), live.end(),
                                        [&](const auto& d) { return d.edge == dependent.edge; });
    if (!stillThere) continue;
    if (!dependent.selectionChanged || dependent.selectionChanged())
      invalidateElement(*dependent.element);
  }
  if (element.listeners_.empty()) return;
  ensureBuilt(element);
  const auto listeners = element.listeners_;
  for (const auto& listener : listeners) {
    const auto& live = element.listeners_;
    if (std::any_of(live.begin(), live.end(), [&](const auto& l) { return l.id == listener.id; }))
      listener.onChange();
  }
}

void ProviderContainer::discard(ElementBase& element) {
  auto cleanups = std::move(element.cleanups_);
  element.cleanups_.clear();
  // Clean-up steps must not throw; one that does still lets the others run.
  for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
    }
  }
  const auto dependencies = std::move(element.dependencies_);
  element.dependencies_.clear();
  for (auto* dependency : dependencies) {
    auto& list = dependency->dependents_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& d) { return d.element == &element; }),
               list.end());
    releaseWhenUnwatched(*dependency);
  }
  if (element.alive_) *element.alive_ = false;
  element.clearState();
  element.built_ = false;
}

void ProviderContainer::discardWithDependents(ElementBase& element) {
  if (!element.built_) return;
  const auto dependents = element.dependents_;
  for (const auto& dependent : dependents) discardWithDependents(*dependent.element);
  discard(element);
}

std::uint64_t ProviderContainer::addEdge(ElementBase& dependency, ElementBase& dependent,
                                         std::function<bool()> selectionChanged) {
  if (!selectionChanged) {
    for (const auto& d : dependency.dependents_)
      if (d.element == &dependent && !d.selectionChanged) return d.edge;
  }
  const std::uint64_t edge = ++nextId_;
  dependency.dependents_.push_back({&dependent, edge, std::move(selectionChanged)});
  auto& deps = dependent.dependencies_;
  if (std::find(deps.begin(), deps.end(), &dependency) == deps.end()) deps.push_back(&dependency);
  return edge;
}

Subscription ProviderContainer::addListener(ElementBase& element, std::function<void()> onChange) {
  const std::uint64_t id = ++nextId_;
  element.listeners_.push_back({id, std::move(onChange)});
  return Subscription(alive_, &element, id);
}

void ProviderContainer::removeListener(ElementBase& element, std::uint64_t id) {
  auto& list = element.listeners_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l.id == id; }),
             list.end());
  releaseWhenUnwatched(element);
}

void ProviderContainer::releaseWhenUnwatched(ElementBase& element) {
  if (ending_ || element.retention_ == Retention::kept || !element.built_) return;
  if (!element.listeners_.empty() || !element.dependents_.empty()) return;
  // Without an event loop (a plain engine run) nothing is released.
  if (QCoreApplication::instance() == nullptr) return;
  const std::uint64_t ticket = ++nextId_;
  element.releaseTicket_ = ticket;
  const auto delay =
      element.retention_ == Retention::releasedLater ? kReleaseGrace : std::chrono::milliseconds(0);
  QTimer::singleShot(delay, [alive = std::weak_ptr<bool>(alive_), this, &element, ticket] {
    const auto containerAlive = alive.lock();
    if (containerAlive && *containerAlive) releaseIfStillUnwatched(element, ticket);
  });
}

void ProviderContainer::releaseAfterReads(ElementBase& element) {
  if (ending_ || element.retention_ == Retention::kept || !element.built_) return;
  if (!element.listeners_.empty() || !element.dependents_.empty()) return;
  if (QCoreApplication::instance() == nullptr) return;
  element.lastRead_ = std::chrono::steady_clock::now();
  // One timer per element however often it is read: a value polled until it has loaded
  // stays made while it is polled.
  if (!element.readReleasePending_) armReadRelease(element, kReleaseGrace);
}

void ProviderContainer::armReadRelease(ElementBase& element,
                                       std::chrono::steady_clock::duration delay) {
  element.readReleasePending_ = true;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(delay);
  QTimer::singleShot(wait, [alive = std::weak_ptr<bool>(alive_), this, &element] {
    const auto containerAlive = alive.lock();
    if (!containerAlive || !*containerAlive) return;
    element.readReleasePending_ = false;
    if (ending_ || !element.built_ || element.building_) return;
    // Something that listens or watches now releases the element when it leaves.
    if (!element.listeners_.empty() || !element.dependents_.empty()) return;
    const auto idle = std::chrono::steady_clock::now() - element.lastRead_;
    if (idle < kReleaseGrace) return armReadRelease(element, kReleaseGrace - idle);
    discard(element);
  });
}

void ProviderContainer::releaseIfStillUnwatched(ElementBase& element, std::uint64_t ticket) {
  if (ending_ || element.releaseTicket_ != ticket || !element.built_ || element.building_) return;
  if (!element.listeners_.empty() || !element.dependents_.empty()) return;
  discard(element);
}

}  // namespace morvane
