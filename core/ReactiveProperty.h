// A value that announces its changes: a subscriber hears the current value at
// once and then every new one; setting an equal value announces nothing.
// Copying a property copies its value, not its subscribers. Main thread only.
#pragma once
#include <memory>

#include "core/Subject.h"

template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() : state_(std::make_shared<State>()) {}
  explicit ReactiveProperty(T value) : ReactiveProperty() { state_->value = std::move(value); }
  ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.Value()) {}
  ReactiveProperty& operator=(const ReactiveProperty& other) {
    SetValue(other.Value());
    return *this;
  }

  const T& Value() const { return state_->value; }
  void SetValue(const T& value) {
    if (value == state_->value) return;
    state_->value = value;
    T copy = value;  // an observer may set the property again
    state_->changes.OnNext(copy);
  }

  // The current value, then each change.
  Subscription Subscribe(std::function<void(const T&)> onNext) {
    return AsObservable().Subscribe(std::move(onNext));
  }
  Observable<T> AsObservable() const {
    auto state = state_;
    return Observable<T>([state](Observer<T> o) {
      o.Next(state->value);
      return state->changes.Subscribe(std::move(o));
    });
  }
  // The changes only, without the current value.
  Observable<T> Changes() const { return state_->changes.AsObservable(); }

 private:
  struct State {
    T value{};
    Subject<T> changes;
  };
  std::shared_ptr<State> state_;
};

using BoolReactiveProperty = ReactiveProperty<bool>;
