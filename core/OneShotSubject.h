// A stream of at most one value: the first OnNext is delivered and completes
// the stream, later ones are dropped; a subscriber that comes afterwards hears
// the value (when there was one) and the end at once. The publisher layer's
// one-off requests (a picture download, a login) answer through it.
#pragma once
#include <mutex>
#include <optional>

#include "core/Subject.h"

template <class T>
class OneShotSubject {
 public:
  OneShotSubject() : shared_(std::make_shared<Shared>()) {}

  void OnNext(const T& value) {
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->done) return;
      shared_->done = true;
      shared_->value = value;
    }
    shared_->subject.OnNext(value);
    shared_->subject.OnCompleted();
  }
  // Ends the stream without a value.
  void OnCompleted() {
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->done) return;
      shared_->done = true;
    }
    shared_->subject.OnCompleted();
  }

  Subscription Subscribe(Observer<T> observer) { return Join(shared_, std::move(observer)); }
  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted), nullptr});
  }
  Observable<T> AsObservable() const {
    auto shared = shared_;
    return Observable<T>([shared](Observer<T> o) { return Join(shared, std::move(o)); });
  }
  bool done() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->done;
  }
  std::optional<T> value() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->value;
  }

 private:
  struct Shared {
    std::mutex mutex;
    bool done = false;
    std::optional<T> value;
    Subject<T> subject;
  };
  static Subscription Join(const std::shared_ptr<Shared>& shared, Observer<T> observer) {
    std::unique_lock lock(shared->mutex);
    if (shared->done) {
      auto value = shared->value;
      lock.unlock();
      if (value) observer.Next(*value);
      observer.Completed();
      return Subscription();
    }
    // Subscribed under the lock, so a value given meanwhile cannot slip past.
    return shared->subject.Subscribe(std::move(observer));
  }
  std::shared_ptr<Shared> shared_;
};
