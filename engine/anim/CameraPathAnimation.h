// A camera fly-over: keyed points (time, position, euler angles and an
// optional field of view) in the space of the path's own object. While it
// plays, every late step puts the animated object (a camera) on the path,
// so a copy of one authored path placed at any pose flies around that pose.
// The points are passed through smoothly (Catmull-Rom for positions,
// spherical interpolation for rotations); time counts engine time.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class Transform;

class CameraPathAnimation : public Component {
 public:
  struct Point {
    float time = 0;
    Vector3 position;
    Vector3 eulerAngles;
    float fieldOfView = 0;  // 0: the camera's own is kept

    template <class F>
    static void Declare(F& f) {
      f.field("time", &Point::time).field("position", &Point::position);
      f.field("eulerAngles", &Point::eulerAngles).field("fieldOfView", &Point::fieldOfView);
    }
  };

  // In time order; a point out of order is read at the time of the one before.
  std::vector<Point> points;
  // What the path moves; a camera on it also takes the points' field of view.
  Ref<Transform> animationObject;
  bool playOnAwake = false;
  bool loop = false;
  float speed = 1;

  template <class F>
  static void Declare(F& f) {
    f.field("points", &CameraPathAnimation::points).field("animationObject", &CameraPathAnimation::animationObject);
    f.field("playOnAwake", &CameraPathAnimation::playOnAwake).field("loop", &CameraPathAnimation::loop);
    f.field("speed", &CameraPathAnimation::speed);
  }

  // From the start; the object is put on the first point at once.
  void Play();
  // Leaves the object where it is.
  void Stop();
  // Holds the path at its time; Resume goes on from there.
  void Pause() { playing_ = false; }
  void Resume() { playing_ = !points.empty(); }
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  // The time of the last point.
  float length() const;
  // The pose at time t in world space (the path object's transform applied).
  void Sample(float t, Vector3& position, Quaternion& rotation, float& fieldOfView) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply();
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
