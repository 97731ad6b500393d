// A subject that hands every past value, in order, to a new subscriber before
// the live ones (and then the end, once it came).
#pragma once
#include <mutex>
#include <vector>

#include "core/Subject.h"

// The state sits behind a shared pointer, so copies of the subject and the observables made from
// it use one history, which grows with each OnNext.
template <class T>
class ReplaySubject {
 public:
  ReplaySubject() : shared_(std::make_shared<Shared>()) {}

  void OnNext(const T& value) {
    {
      std::lock_guard lock(shared_->mutex);
      shared_->history.push_back(value);
    }
    // Delivered outside the lock: an observer that publishes or subscribes from its callback would
    // otherwise deadlock on the mutex.
    shared_->subject.OnNext(value);
  }
  void OnCompleted() { shared_->subject.OnCompleted(); }
  void OnError(std::exception_ptr error) { shared_->subject.OnError(error); }

  Subscription Subscribe(Observer<T> observer) { return Replay(shared_, std::move(observer)); }
  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted), nullptr});
  }
  Observable<T> AsObservable() const {
    // Capturing the state instead of `this` lets the observable outlive the subject.
    auto shared = shared_;
    return Observable<T>([shared](Observer<T> o) { return Replay(shared, std::move(o)); });
  }
  size_t replayCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->history.size();
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::vector<T> history;
    Subject<T> subject;
  };
  static Subscription Replay(const std::shared_ptr<Shared>& shared, Observer<T> observer) {
    std::vector<T> past;
    {
      std::lock_guard lock(shared->mutex);
      // Observers run on a copy, so a value published during the replay cannot invalidate the
      // loop.
      past = shared->history;
    }
    for (const T& v : past) observer.Next(v);
    // The observer is moved only here because the loop above still needs it.
    return shared->subject.Subscribe(std::move(observer));
  }
  std::shared_ptr<Shared> shared_;
};
