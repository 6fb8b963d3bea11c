// The kinds of provider that the application declares: value, future, stream, notifier
// (also with an asynchronous build) and family (one member per argument value, compared
// with ==). A provider is an immutable description; its state lives in a container, so
// the same provider can be read in many containers (every test makes its own).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/state/async_value.h"
#include "app/state/container.h"

namespace morvane {

// The name under which a provider appears in failures and the error log.
class ProviderBase {
 public:
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Retention retention() const { return retention_; }
  void setRetention(Retention retention) { retention_ = retention; }

 protected:
  explicit ProviderBase(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  Retention retention_ = Retention::kept;
};

// Hands an asynchronous result to its provider. Results that arrive after the provider
// was discarded are dropped. Call on the UI thread only.
template <class T>
class AsyncSink {
 public:
  explicit AsyncSink(std::function<void(AsyncValue<T>)> deliver) : deliver_(std::move(deliver)) {}
  void data(T value) const { deliver_(AsyncValue<T>::data(std::move(value))); }
  void error(std::exception_ptr error) const { deliver_(AsyncValue<T>::error(std::move(error))); }

 private:
  std::function<void(AsyncValue<T>)> deliver_;
};

template <class T>
class Provider;
template <class T>
class FutureProvider;
template <class T>
class StreamProvider;

// ---- value provider ----

template <class T>
class ValueElement : public ElementBase {
 public:
  using Value = T;
  ValueElement(ProviderContainer& container, const Provider<T>& provider)
      : ElementBase(container, provider.name(), provider.retention()), provider_(provider) {}
  T value() const {
    if (error_) std::rethrow_exception(error_);
    if (!state_) throw ProviderLoading();
    return *state_;
  }

 protected:
  void performBuild(Ref& ref) override { state_.emplace(provider_.builder()(ref)); }
  void storeBuildFailure(std::exception_ptr error) override { error_ = std::move(error); }
  void clearState() override {
    state_.reset();
    error_ = nullptr;
  }

 private:
  const Provider<T>& provider_;
  std::optional<T> state_;
  std::exception_ptr error_;
};

// Computes its value from what it watches on first read and keeps it until one of those
// changes. A builder that throws makes a failed value: every reader gets the failure.
template <class T>
class Provider : public ProviderBase {
 public:
  using Element = ValueElement<T>;
  using Builder = std::function<T(Ref&)>;
  Provider(std::string name, Builder build, Retention retention = Retention::kept)
      : ProviderBase(std::move(name)), build_(std::move(build)) {
    setRetention(retention);
  }
  explicit Provider(Builder build) : Provider(std::string(), std::move(build)) {}
  const Builder& builder() const { return build_; }

 private:
  Builder build_;
};

template <class T>
Override overrideWithValue(const Provider<T>& target, T value) {
  return overrideWith(target, Provider<T>(target.name(), [value](Ref&) { return value; }));
}

// ---- future and stream providers ----

template <class T, class P>
class AsyncElement : public ElementBase {
 public:
  using Value = AsyncValue<T>;
  AsyncElement(ProviderContainer& container, const P& provider)
      : ElementBase(container, provider.name(), provider.retention()), provider_(provider) {}
  AsyncValue<T> value() const { return state_; }

 protected:
  void performBuild(Ref& ref) override {
    state_ = AsyncValue<T>::loading();
    provider_.builder()(ref, AsyncSink<T>([this, alive = aliveToken()](AsyncValue<T> next) {
                          if (!*alive) return;
                          if (P::kSingleResult && !state_.isLoading()) return;
                          state_ = std::move(next);
                          if (!isBuilding()) stateReplaced();
                        }));
  }
  void storeBuildFailure(std::exception_ptr error) override {
    state_ = AsyncValue<T>::error(std::move(error));
  }
  void clearState() override { state_ = AsyncValue<T>::loading(); }

 private:
  const P& provider_;
  AsyncValue<T> state_ = AsyncValue<T>::loading();
};

// Runs one asynchronous computation; its value is loading until the sink gets a result.
template <class T>
class FutureProvider : public ProviderBase {
 public:
  static constexpr bool kSingleResult = true;
  using Element = AsyncElement<T, FutureProvider>;
  using Builder = std::function<void(Ref&, AsyncSink<T>)>;
  FutureProvider(std::string name, Builder build)
      : ProviderBase(std::move(name)), build_(std::move(build)) {}
  explicit FutureProvider(Builder build) : FutureProvider(std::string(), std::move(build)) {}
  const Builder& builder() const { return build_; }

 private:
  Builder build_;
};

// Opens a stream in its build step (closing it again in an onDispose step); its value is
// the latest event. The stream is opened again when what it watches changes, and closed
// once nothing watches it unless it is declared kept.
template <class T>
class StreamProvider : public ProviderBase {
 public:
  static constexpr bool kSingleResult = false;
  using Element = AsyncElement<T, StreamProvider>;
  using Builder = std::function<void(Ref&, AsyncSink<T>)>;
  StreamProvider(std::string name, Builder build, Retention retention = Retention::released)
      : ProviderBase(std::move(name)), build_(std::move(build)) {
    setRetention(retention);
  }
  explicit StreamProvider(Builder build) : StreamProvider(std::string(), std::move(build)) {}
  const Builder& builder() const { return build_; }

 private:
  Builder build_;
};

// ---- notifiers ----

template <class N>
class NotifierElement;
template <class N>
class AsyncNotifierElement;

// An object with a state and operations that replace it. build runs on first read and
// again (on the same object) whenever something it watched changes.
template <class S>
class Notifier {
 public:
  using State = S;
  virtual ~Notifier() = default;
  virtual S build(Ref& ref) = 0;
  // The current state; rethrows a failed build.
  S state() const { return get_(); }

 protected:
  Notifier() = default;
  void setState(S state) { set_(std::move(state)); }
  // For operations: reading other providers and their notifiers.
  Ref& ref() { return *ref_; }

 private:
  template <class N>
  friend class NotifierElement;
  std::function<S()> get_;
  std::function<void(S)> set_;
  Ref* ref_ = nullptr;
};

// A notifier whose build step finishes later (a preference read, a query).
template <class S>
class AsyncNotifier {
 public:
  using State = S;
  virtual ~AsyncNotifier() = default;
  virtual void build(Ref& ref, AsyncSink<S> result) = 0;
  AsyncValue<S> state() const { return get_(); }

 protected:
  AsyncNotifier() = default;
  void setState(AsyncValue<S> state) { set_(std::move(state)); }
  void setData(S value) { set_(AsyncValue<S>::data(std::move(value))); }
  Ref& ref() { return *ref_; }

 private:
  template <class N>
  friend class AsyncNotifierElement;
  std::function<AsyncValue<S>()> get_;
  std::function<void(AsyncValue<S>)> set_;
  Ref* ref_ = nullptr;
};

template <class N>
class NotifierProvider;
template <class N>
class AsyncNotifierProvider;

template <class N>
class NotifierElement : public ElementBase {
 public:
  using S = typename N::State;
  using Value = S;
  NotifierElement(ProviderContainer& container, const NotifierProvider<N>& provider)
      : ElementBase(container, provider.name(), provider.retention()), provider_(provider) {}
  S value() const {
    if (error_) std::rethrow_exception(error_);
    if (!state_) throw ProviderLoading();
    return *state_;
  }
  N& notifier() { return *notifier_; }

 protected:
  void performBuild(Ref& ref) override {
    if (!notifier_) {
      notifier_ = provider_.factory()();
      Notifier<S>& base = *notifier_;
      base.ref_ = &ref;
      base.get_ = [this] {
        rebuildIfDiscarded();
        return value();
      };
      base.set_ = [this](S next) {
        state_.emplace(std::move(next));
        error_ = nullptr;
        if (!isBuilding()) stateReplaced();
      };
    }
    state_.emplace(notifier_->build(ref));
  }
  void storeBuildFailure(std::exception_ptr error) override { error_ = std::move(error); }
  void clearState() override {
    state_.reset();
    error_ = nullptr;
  }

 private:
  const NotifierProvider<N>& provider_;
  std::unique_ptr<N> notifier_;
  std::optional<S> state_;
  std::exception_ptr error_;
};

template <class N>
class AsyncNotifierElement : public ElementBase {
 public:
  using S = typename N::State;
  using Value = AsyncValue<S>;
  AsyncNotifierElement(ProviderContainer& container, const AsyncNotifierProvider<N>& provider)
      : ElementBase(container, provider.name(), provider.retention()), provider_(provider) {}
  AsyncValue<S> value() const { return state_; }
  N& notifier() { return *notifier_; }

 protected:
  void performBuild(Ref& ref) override {
    if (!notifier_) {
      notifier_ = provider_.factory()();
      AsyncNotifier<S>& base = *notifier_;
      base.ref_ = &ref;
      base.get_ = [this] {
        rebuildIfDiscarded();
        return state_;
      };
      base.set_ = [this](AsyncValue<S> next) { replace(std::move(next)); };
    }
    state_ = AsyncValue<S>::loading();
    notifier_->build(ref, AsyncSink<S>([this, alive = aliveToken()](AsyncValue<S> next) {
                       if (*alive) replace(std::move(next));
                     }));
  }
  void storeBuildFailure(std::exception_ptr error) override {
    state_ = AsyncValue<S>::error(std::move(error));
  }
  void clearState() override { state_ = AsyncValue<S>::loading(); }

 private:
  void replace(AsyncValue<S> next) {
    state_ = std::move(next);
    if (!isBuilding()) stateReplaced();
  }

  const AsyncNotifierProvider<N>& provider_;
  std::unique_ptr<N> notifier_;
  AsyncValue<S> state_ = AsyncValue<S>::loading();
};

template <class N>
class NotifierProvider : public ProviderBase {
 public:
  using Element = NotifierElement<N>;
  using NotifierType = N;
  using Factory = std::function<std::unique_ptr<N>()>;
  explicit NotifierProvider(
      std::string name, Factory factory = [] { return std::make_unique<N>(); })
      : ProviderBase(std::move(name)), factory_(std::move(factory)) {}
  const Factory& factory() const { return factory_; }

 private:
  Factory factory_;
};

template <class N>
class AsyncNotifierProvider : public ProviderBase {
 public:
  using Element = AsyncNotifierElement<N>;
  using NotifierType = N;
  using Factory = std::function<std::unique_ptr<N>()>;
  explicit AsyncNotifierProvider(
      std::string name, Factory factory = [] { return std::make_unique<N>(); })
      : ProviderBase(std::move(name)), factory_(std::move(factory)) {}
  const Factory& factory() const { return factory_; }

 private:
  Factory factory_;
};

// ---- families ----

// A provider keyed by an argument: family(arg) names the member for that value, and
// equal arguments (==) share one member. A member's value is released once nothing
// watches it (as its retention says) and made again on its next read.
template <class P, class Arg>
class Family {
 public:
  using Maker = std::function<P(const Arg&)>;
  Family(std::string name, Maker make, Retention retention = Retention::released)
      : name_(std::move(name)), make_(std::move(make)), retention_(retention) {}
  FamilyMember<P, Arg> operator()(Arg arg) const { return {this, std::move(arg)}; }
  P make(const Arg& arg) const {
    P provider = make_(arg);
    provider.setName(name_);
    provider.setRetention(retention_);
    return provider;
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  Maker make_;
  Retention retention_;
};

}  // namespace morvane
