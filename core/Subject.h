// A stream fed by hand: every value given to OnNext goes to the observers
// subscribed at that moment. Once completed or failed it stays so, and a later
// subscriber hears only the end. Values are delivered on the thread that feeds
// the subject; an observer may dispose itself or others while it runs.
#pragma once
#include <mutex>
#include <vector>

#include "core/Observable.h"

template <class T>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) {}

  void OnNext(const T& value) {
    for (auto& [id, o] : Live())
      if (IsSubscribed(id)) o.Next(value);
  }
  void OnCompleted() {
    if (!End(false, nullptr)) return;
    for (auto& [id, o] : TakeAll()) o.Completed();
  }
  void OnError(std::exception_ptr error) {
    if (!End(true, error)) return;
    for (auto& [id, o] : TakeAll()) o.Error(error);
  }

  Subscription Subscribe(Observer<T> observer) { return SubscribeWith(std::move(observer), nullptr); }
  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted), nullptr});
  }
  Observable<T> AsObservable() const {
    auto state = state_;
    return Observable<T>([state](Observer<T> o) { return Subject(state).Subscribe(std::move(o)); });
  }

  bool HasObservers() const {
    std::lock_guard lock(state_->mutex);
    return !state_->observers.empty();
  }
  bool IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->ended;
  }

 protected:
  using Entry = std::pair<int, Observer<T>>;
  struct State {
    std::mutex mutex;
    std::vector<Entry> observers;
    int nextId = 1;
    bool ended = false;
    bool failed = false;
    std::exception_ptr error;
  };
  explicit Subject(std::shared_ptr<State> state) : state_(std::move(state)) {}

  // Subscribes the observer; `before` runs first, outside the lock, with the
  // observer (a replaying subject hands over its past values there).
  Subscription SubscribeWith(Observer<T> observer, const std::function<void(const Observer<T>&)>& before) {
    if (before) before(observer);
    std::unique_lock lock(state_->mutex);
    if (state_->ended) {
      bool failed = state_->failed;
      auto error = state_->error;
      lock.unlock();
      if (failed)
        observer.Error(error);
      else
        observer.Completed();
      return Subscription();
    }
    int id = state_->nextId++;
    state_->observers.emplace_back(id, std::move(observer));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) {
        std::lock_guard l(s->mutex);
        std::erase_if(s->observers, [id](const Entry& e) { return e.first == id; });
      }
    });
  }
  std::vector<Entry> Live() const {
    std::lock_guard lock(state_->mutex);
    return state_->observers;
  }
  bool IsSubscribed(int id) const {
    std::lock_guard lock(state_->mutex);
    for (auto& e : state_->observers)
      if (e.first == id) return true;
    return false;
  }
  bool End(bool failed, std::exception_ptr error) {
    std::lock_guard lock(state_->mutex);
    if (state_->ended) return false;
    state_->ended = true;
    state_->failed = failed;
    state_->error = error;
    return true;
  }
  std::vector<Entry> TakeAll() {
    std::lock_guard lock(state_->mutex);
    return std::exchange(state_->observers, {});
  }

  std::shared_ptr<State> state_;
};
