// Debounces a stream in engine update frames: a value is passed on once
// `frames` frames have gone by without a newer one (the latest wins). A burst
// of signals inside one frame thus arrives once, a frame later. The check
// rides on the main-thread dispatcher, so the stream must be fed on the main
// thread. Completion passes the waiting value on first.
#pragma once
#include <memory>
#include <optional>

#include "core/Observable.h"
#include "core/RunOnGameThread.h"
#include "engine/core/Time.h"

template <class T>
Observable<T> ThrottleFrame(Observable<T> source, int frames = 1) {
  return Observable<T>([source, frames](Observer<T> o) {
    struct State {
      Observer<T> down;
      std::optional<T> pending;
      int lastFrame = 0;
      bool queued = false;
      bool stopped = false;
      Subscription upstream;
    };
    auto state = std::make_shared<State>();
    state->down = std::move(o);
    // Checked once per frame until the source has been quiet long enough.
    auto check = std::make_shared<std::function<void()>>();
    std::weak_ptr<State> weak = state;
    std::weak_ptr<std::function<void()>> weakCheck = check;
    *check = [weak, weakCheck, frames] {
      auto s = weak.lock();
      auto again = weakCheck.lock();
      if (!s || s->stopped || !s->pending) {
        if (s) s->queued = false;
        return;
      }
      if (engine::Time::frameCount() - s->lastFrame >= frames) {
        s->queued = false;
        T value = std::move(*s->pending);
        s->pending.reset();
        s->down.Next(value);
      } else if (again) {
        RunOnGameThread::Run([again] { (*again)(); });
      }
    };
    Observer<T> up;
    up.onNext = [state, check](const T& v) {
      if (state->stopped) return;
      state->pending = v;
      state->lastFrame = engine::Time::frameCount();
      if (state->queued) return;
      state->queued = true;
      RunOnGameThread::Run([check] { (*check)(); });
    };
    up.onCompleted = [weak] {
      auto s = weak.lock();
      if (!s || s->stopped) return;
      s->stopped = true;
      if (s->pending) {
        T value = std::move(*s->pending);
        s->pending.reset();
        s->down.Next(value);
      }
      s->down.Completed();
    };
    up.onError = [weak](std::exception_ptr e) {
      auto s = weak.lock();
      if (!s || s->stopped) return;
      s->stopped = true;
      s->down.Error(e);
    };
    state->upstream = source.Subscribe(std::move(up));
    return Subscription([state, check] {
      state->stopped = true;
      state->pending.reset();
      state->upstream.Dispose();
    });
  });
}
