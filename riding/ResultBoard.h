// A motorbike's lap board: its race clock from the start signal, the passes
// over the finish line that count (one owed for the first pass from the grid,
// one more for each wrong-way pass), the race time at each counted pass, the
// best single lap, their display texts, and the finish event. Times are game
// time (CTime.realtimeSinceStartup), so they stand still while the race pauses.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Content.h"

class MotorbikeController;

class ResultBoard {
 public:
  class LapTime {
   public:
    std::string sTime = "00:00.000";
    bool record = false;

    LapTime() = default;
    explicit LapTime(float t) { set_time(t); }
    float time() const { return _time; }
    void set_time(float t);
    void UpdateTime(float t) { set_time(t); }
    LapTime& Copy(const LapTime& other);
    void Reset();
    // "mm:ss.fff" with the minutes not limited to 59.
    static std::string FormatTime(float time);
    // "[hh:]mm:ss.fff" of the time rounded to the millisecond.
    static std::string ToString(float time);
    // "[hh:]mm:ss.ff", hundredths.
    static std::string ToHHMMSSmmString(float time);

    template <class F>
    static void Declare(F& f) {
      f.field("_time", &LapTime::_time).field("sTime", &LapTime::sTime).field("record", &LapTime::record);
    }

   private:
    float _time = 0;
  };

  class LapDiffTime {
   public:
    std::string sTime = "00.000";
    bool record = false;

    LapDiffTime() = default;
    explicit LapDiffTime(float t) { set_time(t); }
    float time() const { return _time; }
    // "+" or "-", then "[hh:][mm:]ss.fff" of the size rounded to the millisecond.
    void set_time(float t);
    LapDiffTime& Copy(const LapDiffTime& other);
    void Reset();
    // The value, a line break, and the text.
    std::string ToString() const;

    template <class F>
    static void Declare(F& f) {
      f.field("_time", &LapDiffTime::_time).field("sTime", &LapDiffTime::sTime).field("record", &LapDiffTime::record);
    }

   private:
    float _time = 0;
  };

  // Seconds within which a second hit in the same direction is ignored.
  static inline float RETRY_CHECK_TIME = 5;

  engine::Ref<MotorbikeController> motorbike;
  bool start = false;
  int lap = 1;
  int wrongLap = 1;
  LapTime beginLapTime;
  LapTime nowLapTime;
  LapDiffTime nowToBestLapDiffTime;  // this lap minus the best lap before it
  LapTime totalLapTime;
  LapTime bestLapTime;  // the shortest single lap
  LapTime lastLapTime;
  std::vector<LapTime> lapTimes;  // the race time at each counted pass
  // (motorbike, a new best lap, a best lap was recorded before this pass)
  engine::Event<MotorbikeController*, bool, bool> onFinish;

  template <class F>
  static void Declare(F& f) {
    f.field("motorbike", &ResultBoard::motorbike);
  }

  void Reset();
  void Start();
  const LapTime& CalculateNowLapTime();
  const LapTime& CalculateNowLapTime(float realtimeSinceStartup);
  // A hit of the finish line by the forward probe, which covered checkDistance
  // metres along probeDirection during the last step of checkDeltaTime seconds.
  void CheckFinish(const engine::RaycastHit& raycastHit, float checkDistance, float checkDeltaTime,
                   const engine::Vector3& probeDirection);
  void CheckStopBooster(const engine::RaycastHit& raycastHit, float checkDistance, float checkDeltaTime);

 private:
  float _checkBeginTime = 0;
  engine::Vector3 _checkCourse{10, 0, 0};
};
