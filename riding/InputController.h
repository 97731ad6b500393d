// The base of every input source of a motorbike: the player's input
// controller and the computer rider. A source reports the two riding axes,
// steering (`Handle`, -1 full left .. +1 full right) and throttle/brake
// (`AcceleratorBrake`, +1 full throttle .. -1 full brake), over `onInput`.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class MotorbikeController;

class InputController : public engine::Component {
 public:
  enum class InputCode { Start = 0, Escape = 1, AcceleratorBrake = 2, Handle = 3 };

  // The callback list of a source. Calling it copies nothing, so a source may
  // report every frame without allocating; listeners added while it runs are
  // heard from the next call on.
  class InputEvent {
   public:
    using Listener = std::function<void(InputCode, float)>;
    void Add(Listener l) { listeners_.push_back(std::move(l)); }
    void Clear() { listeners_.clear(); }
    // Drops every listener and keeps only `l`.
    void Set(Listener l) {
      listeners_.clear();
      listeners_.push_back(std::move(l));
    }
    size_t size() const { return listeners_.size(); }
    void operator()(InputCode code, float value) const {
      for (size_t i = 0, n = listeners_.size(); i < n && i < listeners_.size(); ++i)
        if (listeners_[i]) listeners_[i](code, value);
    }

   private:
    std::vector<Listener> listeners_;
  };

  InputEvent onInput;

  template <class F>
  static void Declare(F&) {}

  // Connects the source to its racer; the racer link calls it after it has set `onInput`.
  virtual void Initialize(int motorbikePositionIndex, MotorbikeController* motorbike);
};
