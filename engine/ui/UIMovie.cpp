/*
 * Plays numbered PNG frames into one texture that is reused for the whole movie and shown by the
 * object's UITexture. Play() and Update() turn time_ into a frame index, and ShowFrame() reads a
 * file only when that index changes.
 */
#include "engine/ui/UIMovie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UITexture.h"

namespace engine {

REGISTER_COMPONENT(UIMovie);

void UIMovie::Awake() {
  if (playOnAwake) Play();
}

void UIMovie::Play() {
  if (playing_) return;
  // Written as a negation so that a NaN rate is refused too.
  if (frameCount <= 0 || !(frameRate > 0)) {
    Debug::LogError("UIMovie " + name() + ": no frames to play at " + framesPath);
    return;
  }
  if (time_ >= duration()) time_ = 0;
  playing_ = true;
  ShowFrame(std::min(static_cast<int>(time_ * frameRate), frameCount - 1));
}

void UIMovie::Stop() {
  playing_ = false;
  time_ = 0;
  // -1 matches no frame, so the next Play() loads its frame again.
  shownFrame_ = -1;
}

void UIMovie::Update() {
  if (!playing_) return;
  time_ += Time::unscaledDeltaTime();
  float length = duration();
  if (time_ >= length) {
    if (loop) {
      // Keeps the overshoot: 2.1 s into a 2 s movie goes on at 0.1.
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      playing_ = false;
    }
  }
  // The cap matters at the very end: 2 s at 25 frames a second gives index 50, but the last of 50
  // frames is 49.
  ShowFrame(std::min(static_cast<int>(time_ * frameRate), frameCount - 1));
}

void UIMovie::ShowFrame(int index) {
  if (index == shownFrame_) return;
  shownFrame_ = index;
  if (!Renderer::Current().drawsPixels()) return;
  char file[16];
  std::snprintf(file, sizeof file, "/%03d.png", index);
  std::string path = Resources::ContentPath(framesPath + file);
  if (!texture_) texture_ = std::make_shared<Texture2D>(1, 1);
  if (!texture_->LoadImageFile(path)) {
    Debug::LogError("UIMovie " + name() + ": frame " + path + " cannot be read; the movie stops");
    playing_ = false;
    return;
  }
  texture_->Apply();
  UITexture* target = GetComponent<UITexture>();
  if (target && target->mainTexture2D() != texture_) target->set_mainTexture(texture_);
}

}  // namespace engine
