// A movie shown on the widget texture of its object: an authored image
// sequence ("<framesPath>/000.png", "001.png", ...) played at its frame rate
// on unscaled time. With a renderer that draws, each frame shown is decoded
// into the texture; headless nothing is decoded and the movie only takes its
// time, so whatever waits for its end behaves the same.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace engine {

class UIMovie : public Component {
 public:
  std::string framesPath;  // folder under the content root
  int frameCount = 0;
  float frameRate = 15;
  bool loop = false;
  bool playOnAwake = false;

  template <class F>
  static void Declare(F& f) {
    f.field("framesPath", &UIMovie::framesPath).field("frameCount", &UIMovie::frameCount);
    f.field("frameRate", &UIMovie::frameRate).field("loop", &UIMovie::loop);
    f.field("playOnAwake", &UIMovie::playOnAwake);
  }

  // From the start, or on from where Pause left it. A movie without frames,
  // or whose frame cannot be read, is reported and does not play.
  void Play();
  void Pause() { playing_ = false; }
  // Back to the start.
  void Stop();
  bool isPlaying() const { return playing_; }
  float duration() const { return frameRate > 0 ? static_cast<float>(frameCount) / frameRate : 0; }
  float time() const { return time_; }
  // The frame on show; -1 before the first.
  int frame() const { return shownFrame_; }
  // The decoded picture; null headless.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  void Awake() override;
  void Update() override;

 private:
  void ShowFrame(int index);
  bool playing_ = false;
  float time_ = 0;
  int shownFrame_ = -1;
  std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
