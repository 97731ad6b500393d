// The track of a race scene: a ring of cross-section lines laid across the
// road in driving order, each with the track's forward direction, a corner
// hint and one point per racing line. It answers which line a position has
// passed last, where a racing line leads, and which line has an index.
// Main thread only: the lookups keep their working values in fields.
#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class RoadData : public engine::Component {
 public:
  enum class DrivingGuide { Forward = 0, LeftLong = 1, RightLong = 2, LeftShort = 3, RightShrot = 4 };

  class Data {
   public:
    class Driving {
     public:
      engine::Vector3 point;
      engine::Vector3 forwardDirection;
      engine::Vector3 rightDirection;
      float distance = 0;  // along the racing line to its point on the next line

      template <class F>
      static void Declare(F& f) {
        f.field("point", &Driving::point).field("forwardDirection", &Driving::forwardDirection);
        f.field("rightDirection", &Driving::rightDirection).field("distance", &Driving::distance);
      }
    };

    engine::Vector3 lineLeft;
    engine::Vector3 lineRight;
    engine::Vector3 lineForwardDirection;
    engine::Vector3 lineRightDirection;  // unit, from lineLeft toward lineRight
    std::vector<Driving> drivings = std::vector<Driving>(1);
    float drivingGuideAngle = 0;
    DrivingGuide drivingGuide = DrivingGuide::Forward;

    template <class F>
    static void Declare(F& f) {
      f.field("lineLeft", &Data::lineLeft).field("lineRight", &Data::lineRight);
      f.field("lineForwardDirection", &Data::lineForwardDirection);
      f.field("lineRightDirection", &Data::lineRightDirection).field("drivings", &Data::drivings);
      f.field("drivingGuideAngle", &Data::drivingGuideAngle).field("drivingGuide", &Data::drivingGuide);
    }
  };

  // How far (metres) the distance measurement reaches back from a position
  // and beyond each end of a line.
  static inline float CHECK_LINE_DISTANCE = 100;
  // The shortest stretch of a racing line between two lines, in metres: a
  // shorter authored one is read as this, so a walk along the line advances.
  static constexpr float MIN_DRIVING_DISTANCE = 0.01f;

  std::vector<Data> datas;
  float width = 0;
  float halfWidth = 0;
  int drivingIndex = 0;    // the racing line of the racing-line lookups
  int drivingsLength = 1;  // racing lines per line
  int lastIndex = 0;
  int count = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("datas", &RoadData::datas).field("width", &RoadData::width).field("halfWidth", &RoadData::halfWidth);
    f.field("drivingIndex", &RoadData::drivingIndex).field("drivingsLength", &RoadData::drivingsLength);
    f.field("lastIndex", &RoadData::lastIndex).field("count", &RoadData::count);
  }

  // Checks the authored track and mends what the lookups cannot work with:
  // every number is finite, every racing stretch at least
  // MIN_DRIVING_DISTANCE long, and the racing lines are no more than the
  // lines hold points for; what it mends is logged with the line.
  void Awake() override;

  // The line that `position` has passed last, searched from `lineIndex` (the
  // caller's previous result, updated), its forward direction and how far
  // `position` is beyond it (0 when farther than CHECK_LINE_DISTANCE). Null
  // on a track without lines.
  const Data* GetData(const engine::Vector3& position, int& lineIndex, engine::Vector3& lineForwardDirection,
                      float& distanceFromLine);
  // The point `distance` metres along racing line `drivingIndex` after its
  // point on line `startLineIndex`, shifted `right` metres sideways.
  engine::Vector3 GetDrivingPoint(float distance, float right, int startLineIndex);
  // The line at the index clamped into the track (no wrap-around); null on a track without lines.
  const Data* GetData(int lineIndex) const;
  // The line at the index taken around the track: one past the last is the first.
  const Data* GetDataAround(int lineIndex) const;
  // The line on which the point `distance` metres along racing line
  // `drivingIndex` after line `startLineIndex` lies, and that line.
  int GetLineIndex(float distance, int startLineIndex);
  const Data* GetData(float distance, int startLineIndex);
  void DrawGizmos() {}
  // The height of the lowest point of the track's lines.
  float lowestHeight() const { return _lowestHeight; }

 private:
  // Whether p lies beyond line k (on its forward side), in the horizontal plane.
  bool Passed(const engine::Vector3& p, int k) const;
  int Next(int i) const { return i + 1 >= count ? 0 : i + 1; }
  int Before(int i) const { return i - 1 < 0 ? lastIndex : i - 1; }
  const Data::Driving& DrivingOf(int line) const;

  // Working values of the lookups.
  int _i = 0;
  const Data* _data1 = nullptr;
  const Data* _data2 = nullptr;
  const Data::Driving* _driving1 = nullptr;
  const Data::Driving* _driving2 = nullptr;
  engine::Vector3 _v1, _v2, _v3;
  float _lowestHeight = 0;
  std::vector<float> _ringLengths;  // per racing line: its length once around the track
  // The distance brought into one lap of the current racing line: a walk
  // goes round the track at most once.
  float WithinLap(float distance) const;
};
