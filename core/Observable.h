// Push streams of values, after the reactive-extensions pattern the publisher
// layer is written against: a stream is subscribed with an observer (next
// value, completion, error) and gives a subscription that stops it again.
// Streams made by the operators below hold their own state, so a stream or a
// subscription may outlive the object that made it.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <utility>

// The bare signal of a stream that carries no value.
struct Unit {
  bool operator==(const Unit&) const = default;
};

// Stops a subscription; copies share it, and disposing twice does nothing.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> dispose) : state_(std::make_shared<State>()) {
    state_->dispose = std::move(dispose);
  }
  void Dispose() {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    auto fn = std::move(state_->dispose);
    state_->dispose = nullptr;
    if (fn) fn();
  }
  bool disposed() const { return !state_ || state_->disposed; }

 private:
  struct State {
    std::function<void()> dispose;
    bool disposed = false;
  };
  std::shared_ptr<State> state_;
};

template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
  std::function<void(std::exception_ptr)> onError;

  void Next(const T& value) const {
    if (onNext) onNext(value);
  }
  void Completed() const {
    if (onCompleted) onCompleted();
  }
  void Error(std::exception_ptr error) const {
    if (onError) onError(error);
  }
};

template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Subscription(Observer<T>)>;

  Observable() = default;
  explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

  // A stream that was never made (the null stream) subscribes to nothing.
  explicit operator bool() const { return static_cast<bool>(subscribe_); }

  Subscription Subscribe(Observer<T> observer) const {
    return subscribe_ ? subscribe_(std::move(observer)) : Subscription();
  }
  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr,
                         std::function<void(std::exception_ptr)> onError = nullptr) const {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted), std::move(onError)});
  }

  // One value, then completion, to every subscriber.
  static Observable Return(T value) {
    return Observable([value](Observer<T> o) {
      o.Next(value);
      o.Completed();
      return Subscription();
    });
  }
  // Completion only.
  static Observable Empty() {
    return Observable([](Observer<T> o) {
      o.Completed();
      return Subscription();
    });
  }

  // The values that pass `predicate`.
  Observable Where(std::function<bool(const T&)> predicate) const {
    auto source = *this;
    return Observable([source, predicate](Observer<T> o) {
      auto next = o.onNext;
      o.onNext = [next, predicate](const T& v) {
        if (predicate(v) && next) next(v);
      };
      return source.Subscribe(std::move(o));
    });
  }

  // Each value turned into another.
  template <class F>
  auto Select(F map) const -> Observable<std::decay_t<decltype(map(std::declval<const T&>()))>> {
    using U = std::decay_t<decltype(map(std::declval<const T&>()))>;
    auto source = *this;
    return Observable<U>([source, map](Observer<U> o) {
      Observer<T> up;
      up.onNext = [next = o.onNext, map](const T& v) {
        if (next) next(map(v));
      };
      up.onCompleted = o.onCompleted;
      up.onError = o.onError;
      return source.Subscribe(std::move(up));
    });
  }

  // The first value, then completion; the source is left at once. A source
  // that completes without a value completes the stream without one.
  Observable First() const {
    auto source = *this;
    return Observable([source](Observer<T> o) {
      struct State {
        bool done = false;
        Subscription upstream;
      };
      auto state = std::make_shared<State>();
      Observer<T> up;
      up.onNext = [state, o](const T& v) {
        if (state->done) return;
        state->done = true;
        state->upstream.Dispose();
        o.Next(v);
        o.Completed();
      };
      up.onCompleted = [state, o] {
        if (state->done) return;
        state->done = true;
        o.Completed();
      };
      up.onError = [state, o](std::exception_ptr e) {
        if (state->done) return;
        state->done = true;
        o.Error(e);
      };
      Subscription sub = source.Subscribe(std::move(up));
      // A source that answered while being subscribed is left here.
      if (state->done)
        sub.Dispose();
      else
        state->upstream = sub;
      return Subscription([state] {
        state->done = true;
        state->upstream.Dispose();
      });
    });
  }

 private:
  SubscribeFn subscribe_;
};
