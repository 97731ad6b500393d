// Small shared services: delayed actions as frame-stepped routines, direction
// and look-at helpers, shuffles and a selection sort, random picks, screen
// aspect checks and a row layout.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/core/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector.h"

// The reply of a network-address country lookup.
struct IpInfo {
  std::string country;  // two-letter country code

  template <class F>
  static void Declare(F& f) {
    f.field("country", &IpInfo::country);
  }
};

class Helper {
 public:
  enum class FacingDirection : int32_t { RIGHT = 0, DOWN = 90, LEFT = 180, UP = 270 };

  // Negative when a sorts before b.
  template <class T>
  using Compare = std::function<int(const T& a, const T& b)>;
  using CompareMono = std::function<int(const engine::Component* a, const engine::Component* b)>;

  // ---- delayed actions: each returns a routine that the caller starts on one
  // of its own components, so stopping that component stops the action.

  // Runs action once after `time` seconds of engine time.
  static engine::Routine StartAction(std::function<void()> action, float time);
  // Runs action once when condition() holds (tested once per frame).
  static engine::Routine StartAction(std::function<void()> action, std::function<bool()> condition);
  // Runs action once after `time` seconds of unscaled time.
  static engine::Routine StartActionRealTime(std::function<void()> action, float time);
  // Every `time` seconds of unscaled time: actionStop and the end when
  // conditionStop() holds, otherwise action.
  static engine::Routine StartThread(std::function<void()> action, std::function<bool()> conditionStop,
                                     std::function<void()> actionStop, float time);
  // Runs action every 0.02 s of engine time and ends with actionStop one
  // second before timeToStop.
  static engine::Routine StartThread(std::function<void()> action, float timeToStop, std::function<void()> actionStop);
  // Turns objLookAt's local rotation toward endValue until within 8 degrees,
  // then runs actionComplete.
  static engine::Routine DOLocalRotateQuaternion(engine::Quaternion endValue, float speedRotate,
                                                 engine::Transform* objLookAt, std::function<void()> actionComplete);
  // Does nothing.
  static void StartActionNotUseCorutines(std::function<void()> action, float time);

  // ---- geometry
  static engine::Vector3 GetPointDistanceFromObject_new(float distance, const engine::Vector3& direction,
                                                        const engine::Vector3& fromPoint);
  static engine::Vector3 GetPointDistanceFromObject(float distance, const engine::Vector3& direction,
                                                    const engine::Vector3& fromPoint);
  // (x, y) of vectorP turned counter-clockwise by angle degrees.
  static engine::Vector2 GetDirectionFromAngle(const engine::Vector3& vectorP, float angle);
  static engine::Vector3 GetDirectionFromAngle(const engine::Vector3& vectorP, float angle,
                                               const engine::Vector3& positionStart);
  // As above, but angles between 90 and 270 start from the opposite direction.
  static engine::Vector3 GetDirectionFromAngle_2(const engine::Vector3& vectorP, float angle,
                                                 const engine::Vector3& positionStart);
  // True when the turn about the vertical axis is not longer with increasing yaw.
  static bool GetRotateDirection(const engine::Quaternion& from, const engine::Quaternion& to);

  static void LookAtToDirection3D(const engine::Vector3& direction, engine::Transform* objLookAt, float speedLockAt);
  static void LookAtToDirection(const engine::Vector3& direction, engine::Transform* objLookAt, float speedLockAt);
  static void LookAtToDirectionAngleDetal(const engine::Vector3& direction, engine::Transform* objLookAt,
                                          float AngleDetal, float speedLockAt);
  static void LookAtToPosition(const engine::Vector3& position, engine::Transform* objLookAt, float speedRotate);
  static void LookAtToPositionAngleDetal(const engine::Vector3& position, engine::Transform* objLookAt,
                                         float AngleDetal, float speedRotate);
  static void LookAtToPosition(const engine::Vector3& position, engine::Transform* objLookAt,
                               const engine::Vector3& forwardobjLookAt, float speedRotate);
  static void LookAt2D(const engine::Vector3& theTarget, float theSpeed, engine::Transform* objLookAt,
                       FacingDirection facing);
  // A relative turn about the object's own Z axis.
  static void LookAt2D(const engine::Vector3& theTarget, engine::Transform* objLookAt);
  static void LookAt2D(const engine::Vector3& theTarget, engine::Transform* objLookAt, float speed);

  // numberOfPoints + 1 points from pointA to pointB with a sine wave on y.
  static std::vector<engine::Vector2> GenerateSinWavePoints(const engine::Vector2& pointA,
                                                            const engine::Vector2& pointB, int numberOfPoints,
                                                            float amplitude);

  // ---- numbers, lists and random picks

  // Cuts Num to Round decimals toward zero.
  static float DecimalRounding(float Num, int Round);

  // Shuffles in place: n random swaps of two positions drawn from [0, n).
  template <class T>
  static std::vector<T>& DisruptiveListObject(std::vector<T>& list) {
    return Disrupt(list);
  }
  template <class T>
  static std::vector<T>& DisruptiveList(std::vector<T>& list) {
    return Disrupt(list);
  }
  template <class T>
  static std::vector<T>& DisruptiveListSelf(std::vector<T>& list) {
    return Disrupt(list);
  }
  template <class T>
  static std::span<T> DisruptiveArrayObject(std::span<T> array) {
    return Disrupt(array);
  }

  // Selection sort in place; the first of equal elements wins each position,
  // so the sort is not stable.
  template <class T>
  static std::vector<T>& SelectionSortList(std::vector<T>& list, const std::type_identity_t<Compare<T>>& compare) {
    return SelectionSort(list, compare);
  }
  template <class T>
  static std::vector<T>& SelectionSortListSelf(std::vector<T>& list,
                                               const std::type_identity_t<Compare<T>>& compare) {
    return SelectionSort(list, compare);
  }
  template <class T>
  static std::vector<T*>& SelectionSortListMono(std::vector<T*>& list, const CompareMono& compareMono) {
    static_assert(std::is_base_of_v<engine::Component, T>, "a list of components");
    return SelectionSort(list, [&](T* a, T* b) { return compareMono(a, b); });
  }

  // A value of [first, last) that is 0 or more and not in diff, drawn
  // uniformly from those values; throws std::invalid_argument when none is left.
  static int RandomCustom(int first, int last, const std::vector<int>& diff);
  // First element of a shuffled copy of diff that differs from oldValue
  // (oldValue when there is none).
  static int RandomUnduplicated(int oldValue, const std::vector<int>& diff);
  // First element of a shuffled copy of diff not in oldValues (0 when none).
  static int RandomUnduplicated(const std::vector<int>& diff, const std::vector<int>& oldValues);
  static std::string RandomCountryCode();
  static std::string RandomNamePlayer();
  static const std::vector<std::string>& CountryCodes();
  static const std::vector<std::string>& BotNames();

  static int gcd(int a, int b);
  static bool IsFourThreeAspect();
  static bool IsSixteenNineAspect();

  // Row sizes for laying out numCount items, rows at most MaxERow long.
  static std::vector<int> SetPos(int numCount, int MaxERow);

 private:
  template <class C>
  static C& Disrupt(C& c) {
    int n = static_cast<int>(c.size());
    for (int i = 0; i < n; ++i) {
      int a = engine::Random::Range(0, n);
      int b = engine::Random::Range(0, n);
      std::swap(c[a], c[b]);
    }
    return c;
  }
  template <class T, class Cmp>
  static std::vector<T>& SelectionSort(std::vector<T>& list, const Cmp& compare) {
    size_t n = list.size();
    for (size_t i = 0; i + 1 < n; ++i) {
      size_t smallest = i;
      for (size_t j = i + 1; j < n; ++j)
        if (compare(list[j], list[smallest]) < 0) smallest = j;
      if (smallest != i) std::swap(list[i], list[smallest]);
    }
    return list;
  }
  static std::vector<int> BuildRows(int n, int maxRow);
  static engine::Routine RotateLocally(engine::Quaternion endValue, float speedRotate,
                                       engine::Ref<engine::Transform> objLookAt, std::function<void()> actionComplete);
  static void LookAtAngle(engine::Transform* objLookAt, float angle, float speed);
};
