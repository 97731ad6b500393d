// How many frames the renderer has drawn since the engine started (or was
// last reset), whichever renderer drew them: the frame-rate monitors divide
// it by real time. Headless runs count the null renderer's frames too.
#pragma once
#include <cstdint>

namespace engine {

class FrameCount {
 public:
  static int64_t rendered() { return rendered_; }
  // The renderer's frame hook counts each frame once it is drawn.
  static void Count() { ++rendered_; }
  static void Reset() { rendered_ = 0; }

 private:
  static inline int64_t rendered_ = 0;
};

}  // namespace engine
