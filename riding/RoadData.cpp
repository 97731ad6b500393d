/*
 * Finds where a position lies on a closed road of cross lines, and which point or line lies a
 * given distance along the racing line. Awake has to run first: it repairs the authored data and
 * sums the lap lengths, and the later walks rely on non-empty point lists and positive distances.
 * Searches start at a line the caller passes, so a near start keeps them short. They share scratch
 * members such as _i, so calls on one object must not overlap.
 */
#include "riding/RoadData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Vector3Tool.h"
#include "engine/core/Debug.h"

using engine::Vector3;

REGISTER_COMPONENT(RoadData);

void RoadData::Awake() {
  int n = static_cast<int>(datas.size());
  if (count != n || lastIndex != n - 1) {
    engine::Debug::LogError("RoadData of \"" + name() + "\": count " + std::to_string(count) + " and last index " +
                            std::to_string(lastIndex) + " do not match its " + std::to_string(n) +
                            " lines; the lines count");
    count = n;
    lastIndex = n - 1;
  }
  // The racing lines are bounded by the points the lines hold, so a number
  // cannot make the check allocate without limit.
  int most = 1;
  // Starts at 1 so that the clamp range stays valid when no line holds a point. If the fullest
  // line has 3 points, a length of 5 becomes 3 and 0 becomes 1.
  for (const Data& d : datas) most = std::max(most, static_cast<int>(d.drivings.size()));
  if (drivingsLength < 1 || drivingsLength > most) {
    engine::Debug::LogError("RoadData of \"" + name() + "\": drivingsLength " + std::to_string(drivingsLength) +
                            " is outside 1.." + std::to_string(most) + " (the most racing points a line holds); " +
                            std::to_string(std::clamp(drivingsLength, 1, most)) + " is used");
    drivingsLength = std::clamp(drivingsLength, 1, most);
  }
  auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!std::isfinite(width) || width < 0) width = 0;
  if (!std::isfinite(halfWidth) || halfWidth < 0) halfWidth = 0;
  for (int i = 0; i < n; ++i) {
    Data& d = datas[i];
    std::string where = "RoadData of \"" + name() + "\", line " + std::to_string(i);
    for (Vector3* v : {&d.lineLeft, &d.lineRight, &d.lineForwardDirection, &d.lineRightDirection})
      if (!finite(*v)) {
        engine::Debug::LogError(where + ": a position or direction is not a number; 0 is used");
        *v = Vector3::zero();
      }
    // Comes after the repair of the line ends, because the substitute middle is computed from
    // them.
    for (Data::Driving& r : d.drivings)
      for (Vector3* v : {&r.point, &r.forwardDirection, &r.rightDirection})
        if (!finite(*v)) {
          engine::Debug::LogError(where + ": a racing point or direction is not a number; the line's middle is used");
          *v = v == &r.point ? (d.lineLeft + d.lineRight) * 0.5f : Vector3::zero();
        }
    if (!std::isfinite(d.drivingGuideAngle)) d.drivingGuideAngle = 0;
    if (d.drivings.empty()) {
      engine::Debug::LogError(where + ": no racing point; the middle of the line stands in");
      d.drivings.resize(1);
      d.drivings[0].point = (d.lineLeft + d.lineRight) * 0.5f;
      d.drivings[0].rightDirection = d.lineRightDirection;
    }
    if (static_cast<int>(d.drivings.size()) < drivingsLength) {
      engine::Debug::LogError(where + ": fewer racing points than racing lines; the last one is repeated");
      d.drivings.resize(drivingsLength, d.drivings.back());
    }
  }
  _lowestHeight = n > 0 ? datas[0].lineLeft.y : 0;
  for (const Data& d : datas) {
    _lowestHeight = std::min({_lowestHeight, d.lineLeft.y, d.lineRight.y});
    for (const Data::Driving& r : d.drivings) _lowestHeight = std::min(_lowestHeight, r.point.y);
  }
  // A racing point must lead somewhere: a length of 0 or less would stall
  // or run away the walk along the racing line.
  for (int i = 0; i < n; ++i)
    for (size_t k = 0; k < datas[i].drivings.size(); ++k) {
      Data::Driving& d = datas[i].drivings[k];
      if (d.distance >= MIN_DRIVING_DISTANCE && std::isfinite(d.distance)) continue;
      const Data& next = datas[i + 1 >= n ? 0 : i + 1];
      Vector3 to = next.drivings[std::min(k, next.drivings.size() - 1)].point;
      float straight = Vector3::Distance(d.point, to);
      engine::Debug::LogError("RoadData of \"" + name() + "\", line " + std::to_string(i) + ", racing line " +
                              std::to_string(k) + ": distance " + std::to_string(d.distance) +
                              " is not a length of at least " + std::to_string(MIN_DRIVING_DISTANCE) +
                              "; the straight distance to the next point stands in");
      d.distance = std::isfinite(straight) && straight > MIN_DRIVING_DISTANCE ? straight : MIN_DRIVING_DISTANCE;
    }
  // Summed after the repairs, one lap length per racing line: distances 10, 12 and 8 give 30.
  _ringLengths.assign(static_cast<size_t>(drivingsLength), 0.0f);
  for (const Data& d : datas)
    for (size_t k = 0; k < _ringLengths.size(); ++k) _ringLengths[k] += d.drivings[std::min(k, d.drivings.size() - 1)].distance;
}

// Keeps the walks along the racing line to about one lap. With a lap of 30, 75 becomes 15 and
// exactly 30 stays 30; a negative or non-finite distance becomes 0.
float RoadData::WithinLap(float distance) const {
  if (!std::isfinite(distance) || distance < 0) return 0;
  if (_ringLengths.empty()) return distance;
  float lap = _ringLengths[static_cast<size_t>(std::clamp(drivingIndex, 0, static_cast<int>(_ringLengths.size()) - 1))];
  return lap > 0 && distance > lap ? std::fmod(distance, lap) : distance;
}

bool RoadData::Passed(const Vector3& p, int k) const {
  const Data& d = datas[k];
  return Vector3Tool::IsLeftZ(p, d.lineLeft, d.lineRight);
}

const RoadData::Data* RoadData::GetData(const Vector3& position, int& lineIndex, Vector3& lineForwardDirection,
                                        float& distanceFromLine) {
  if (count <= 0) return nullptr;
  if (lineIndex < 0 || lineIndex >= count) lineIndex = 0;
  _i = lineIndex;
  // From a passed line, walk forward to the first line not passed and step back one: with 4 and 5
  // passed and 6 not, the result is 5. Otherwise walk backward to the first passed line. Coming
  // back to the start line ends either walk, so it cannot circle forever.
  if (Passed(position, _i)) {
    do {
      _i = Next(_i);
    } while (Passed(position, _i) && _i != lineIndex);
    _i = Before(_i);
  } else {
    do {
      _i = Before(_i);
    } while (!Passed(position, _i) && _i != lineIndex);
  }
  lineIndex = _i;
  _data1 = &datas[_i];
  lineForwardDirection = _data1->lineForwardDirection;
  // Where a line drawn back from the position crosses the (lengthened) line.
  _v1 = position - lineForwardDirection * CHECK_LINE_DISTANCE;
  _v2 = Vector3(position.x, 0, position.z);
  // Lengthening the line at both ends lets a position beside the road still meet it.
  Vector3 reach = _data1->lineRightDirection * CHECK_LINE_DISTANCE;
  _v3 = Vector3::zero();
  if (Vector3Tool::IntersectionZ(_v1, _v2, _data1->lineLeft - reach, _data1->lineRight + reach, _v3)) {
    // Both points now have height 0, so the distance is horizontal.
    _v3.y = 0;
    distanceFromLine = Vector3::Distance(_v3, _v2);
  } else {
    distanceFromLine = 0;
  }
  return _data1;
}

const RoadData::Data::Driving& RoadData::DrivingOf(int line) const {
  const std::vector<Data::Driving>& d = datas[line].drivings;
  // An index past the end takes the last point. The clamp needs a non-empty list, which Awake
  // provides.
  return d[std::clamp(drivingIndex, 0, static_cast<int>(d.size()) - 1)];
}

Vector3 RoadData::GetDrivingPoint(float distance, float right, int startLineIndex) {
  if (count <= 0) return Vector3::zero();
  _i = startLineIndex < 0 || startLineIndex >= count ? 0 : startLineIndex;
  distance = WithinLap(distance);
  for (;;) {
    _driving1 = &DrivingOf(_i);
    _i = _i + 1;
    if (distance <= _driving1->distance) break;
    if (_i >= count) _i = 0;
    distance -= _driving1->distance;
  }
  if (_i >= count) _i = 0;
  _driving2 = &DrivingOf(_i);
  float t = _driving1->distance > 0 ? distance / _driving1->distance : 0;
  return Vector3::Lerp(_driving1->point, _driving2->point, t) + _driving2->rightDirection * right;
}

const RoadData::Data* RoadData::GetData(int lineIndex) const {
  if (datas.empty()) return nullptr;
  return &datas[std::clamp(lineIndex, 0, static_cast<int>(datas.size()) - 1)];
}

// Wraps where GetData clamps. A C++ remainder keeps its sign, so with 10 lines -3 stays -3 and is
// lifted to 7, while 12 becomes 2.
const RoadData::Data* RoadData::GetDataAround(int lineIndex) const {
  int n = static_cast<int>(datas.size());
  if (n == 0) return nullptr;
  int i = lineIndex % n;
  return &datas[i < 0 ? i + n : i];
}

int RoadData::GetLineIndex(float distance, int startLineIndex) {
  if (count <= 0) return 0;
  _i = startLineIndex < 0 || startLineIndex >= count ? 0 : startLineIndex;
  distance = WithinLap(distance);
  while (distance > DrivingOf(_i).distance) {
    distance -= DrivingOf(_i).distance;
    _i = Next(_i);
  }
  return _i;
}

const RoadData::Data* RoadData::GetData(float distance, int startLineIndex) {
  // GetLineIndex answers 0 for an empty road, which would not be a valid element here.
  if (count <= 0) return nullptr;
  return &datas[GetLineIndex(distance, startLineIndex)];
}
