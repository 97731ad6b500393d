// The renderer the frame loop draws with: a null renderer by default
// (headless runs), or the OpenGL renderer once a window or an off-screen
// context exists. Graphics resources tell it when they die so it can free
// what it uploaded for them. Both give the frame's 2D batch from the shown
// screen layers, so headless runs see the same screen-space geometry; the
// null renderer builds it only when it is asked for, since nothing draws it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/ScreenBatch.h"

namespace engine {

class Texture2D;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual bool drawsPixels() const = 0;
  // One frame: every camera by depth, then sprites and texts in screen space.
  virtual void Render() = 0;
  // Copies a rectangle of the active target (RenderTexture::active or the
  // screen) into dest at (destX, destY); false when nothing can be read.
  virtual bool ReadPixels(const Rect& source, Texture2D& dest, int destX, int destY) = 0;
  virtual void ForgetResource(uint64_t id) = 0;
  int framesRendered() const { return framesRendered_; }
  // The screen-space quads of the last frame rendered.
  const ScreenBatch& screenBatch() {
    if (screenBatchStale_) {
      screenBatchStale_ = false;
      BuildScreenBatch();
    }
    return screenBatch_;
  }

  static Renderer& Current();
  // Replaces the renderer (null: back to the null renderer).
  static void Set(std::unique_ptr<Renderer> renderer);
  // The frame hook the world calls: the developer overlay's and gizmos'
  // passes, the frame, then the frame count.
  static void RenderFrame();
  // Off: the frame hook does everything but draw, as the null renderer does
  // (a test that reads back only some frames skips drawing the others).
  static void SetDrawing(bool draw) { drawing_ = draw; }

 protected:
  // Asks every shown screen layer, in screen order, for its quads.
  void BuildScreenBatch();
  int framesRendered_ = 0;
  ScreenBatch screenBatch_;
  // Set by a frame that left the batch to be built when asked for.
  bool screenBatchStale_ = false;

 private:
  static inline bool drawing_ = true;
  std::vector<class ScreenLayer*> layers_;
};

// Draws nothing and reads nothing; keeps the frame count so logic that waits
// for rendered frames behaves the same headless.
class NullRenderer : public Renderer {
 public:
  bool drawsPixels() const override { return false; }
  void Render() override {
    ++framesRendered_;
    screenBatchStale_ = true;
  }
  bool ReadPixels(const Rect&, Texture2D&, int, int) override { return false; }
  void ForgetResource(uint64_t) override {}
};

}  // namespace engine
