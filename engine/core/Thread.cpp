/*
 * Runs a body on its own thread and keeps what it throws for the handle that joins. The thread
 * holds only the Shared block, so the last handle can go first: State then detaches the thread.
 */
#include "engine/core/Thread.h"

#include <utility>

namespace engine {

namespace {
// Captured during static initialisation, which runs on the program's first thread.
const std::thread::id kMainThread = std::this_thread::get_id();
}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == kMainThread; }

Thread::State::~State() {
  if (thread.joinable()) thread.detach();
}

Thread Thread::Start(std::function<void()> body) {
  Thread t;
  t.state_ = std::make_shared<State>();
  auto shared = std::make_shared<Shared>();
  t.state_->shared = shared;
  t.state_->thread = std::thread([shared, body = std::move(body)] {
    try {
      if (body) body();
    } catch (...) {
      shared->failure = std::current_exception();
    }
    // The release store pairs with the acquire load in IsAlive.
    shared->done.store(true, std::memory_order_release);
  });
  return t;
}

bool Thread::IsAlive() const { return state_ && !state_->shared->done.load(std::memory_order_acquire); }

void Thread::Join() {
  if (!state_) return;
  if (state_->thread.joinable()) state_->thread.join();
  // The exchange empties the slot, so a second Join does not raise the failure again.
  if (auto failure = std::exchange(state_->shared->failure, nullptr)) std::rethrow_exception(failure);
}

}  // namespace engine
