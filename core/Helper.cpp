/*
 * Collects gameplay helpers: routines that run callbacks after a wait, direction and rotation
 * math, random picks and rounding, screen ratio tests, and the split of a count into rows. The
 * routines are coroutines that skip empty callbacks through RunIfSet. Several LookAt forms turn a
 * direction into an angle with AtanDegrees and pass it to LookAtAngle, which eases the transform
 * about the z axis a little per call, so they are meant to be called repeatedly. Random picks draw
 * from engine::Random.
 */
#include "core/Helper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Routine;
using engine::Time;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

void RunIfSet(const std::function<void()>& f) {
  if (f) f();
}

// A vector no longer than 1e-5 counts as having no direction and gives zero, so the point helpers
// built on this add nothing for it.
Vector3 Unit(const Vector3& v) { return v.magnitude() <= 1e-5f ? Vector3::zero() : v.normalized(); }

// The result lies between -180 and 180 degrees, and is 0 when both arguments are 0.
float AtanDegrees(float y, float x) { return std::atan2(y, x) * Mathf::Rad2Deg; }

// Shared by both GetDirectionFromAngle variants: the fixed answers for 90, 0,
// 180 and 360 degrees; false when the angle needs the general construction.
bool FixedDirection(const Vector3& v, float angle, Vector3& out) {
  float a = Vector2(v.x, v.y).magnitude();
  // 90 degrees must be caught before the general construction, whose tangent grows without bound
  // there. The answer is a quarter turn clockwise of length 1, (1, 0) giving (0, -1), while the
  // answers for 0 and 180 keep the length of v.
  if (angle == 90.0f) {
    out = a <= 1e-5f ? Vector3::zero() : Vector3(v.y / a, -v.x / a, 0);
    return true;
  }
  if (angle == 0.0f) {
    out = v;
    return true;
  }
  if (angle == 180.0f) {
    out = -v;
    return true;
  }
  if (angle == 360.0f) {
    out = a <= 1e-5f ? Vector3::zero() : Vector3(-v.y / a, v.x / a, 0);
    return true;
  }
  return false;
}

// Builds a right triangle: one step along v, then tan(angle) sideways along its clockwise normal,
// and takes the direction from the start to that corner. For v = (1, 0, 0) and 45 degrees the
// corner is (1, -1) from the start, giving about (0.707, -0.707, 0). The sign of the angle is
// dropped, and the angle comes out exact for a v of length 1 in the xy plane.
Vector3 DirectionByTangent(const Vector3& v, float angle, const Vector3& positionStart) {
  float d = std::tan(std::fabs(angle) * Mathf::Deg2Rad);
  Vector3 p1 = Helper::GetPointDistanceFromObject(1, v, positionStart);
  Vector3 p2 = Helper::GetPointDistanceFromObject(d, Vector3(v.y, -v.x, 0), p1);
  return Unit(p2 - positionStart);
}

}  // namespace

// ---------------------------------------------------------------- delayed actions

Routine Helper::StartAction(std::function<void()> action, float time) {
  co_await engine::Seconds(time);
  RunIfSet(action);
}

Routine Helper::StartAction(std::function<void()> action, std::function<bool()> condition) {
  co_await engine::Until(std::move(condition));
  RunIfSet(action);
}

Routine Helper::StartActionRealTime(std::function<void()> action, float time) {
  co_await engine::RealSeconds(time);
  RunIfSet(action);
}

Routine Helper::StartThread(std::function<void()> action, std::function<bool()> conditionStop,
                            std::function<void()> actionStop, float time) {
  // Waits first and tests the stop condition before acting, so the turn that stops runs actionStop
  // and not action. With an empty conditionStop the loop has no end of its own.
  for (;;) {
    co_await engine::RealSeconds(time);
    if (conditionStop && conditionStop()) {
      RunIfSet(actionStop);
      co_return;
    }
    RunIfSet(action);
  }
}

Routine Helper::StartThread(std::function<void()> action, float timeToStop, std::function<void()> actionStop) {
  constexpr double kStep = 0.02;
  // The timer is the step count times the step, so a sum of rounded steps
  // cannot drift one step past the stop time.
  int steps = 0;
  co_await engine::Seconds(kStep);
  for (;;) {
    ++steps;
    // The stop comes one second before timeToStop. With 3 the limit is 2.0, reached at step 100,
    // after 99 calls of action; with 1 or less the first step stops and action never runs.
    if (steps * kStep >= static_cast<double>(timeToStop) - 1.0) {
      RunIfSet(actionStop);
      co_return;
    }
    RunIfSet(action);
    co_await engine::Seconds(kStep);
  }
}

Routine Helper::DOLocalRotateQuaternion(Quaternion endValue, float speedRotate, Transform* objLookAt,
                                        std::function<void()> actionComplete) {
  // The object may go away before or while the routine runs: hold it weakly
  // from the moment of the call.
  return RotateLocally(endValue, speedRotate, engine::Ref<Transform>(objLookAt), std::move(actionComplete));
}

Routine Helper::RotateLocally(Quaternion endValue, float speedRotate, engine::Ref<Transform> objLookAt,
                              std::function<void()> actionComplete) {
  for (;;) {
    co_await engine::RealSeconds(Time::deltaTime());
    // Fetched again after each wait, since the transform may have been destroyed meanwhile; the
    // routine then ends without calling actionComplete.
    Transform* t = objLookAt.get();
    if (!t) co_return;
    // Slerp covers a share of the remaining angle, so the steps keep shrinking; within 8 degrees
    // counts as arrived. The rotation is left where it is, not set to endValue.
    if (Quaternion::Angle(t->localRotation(), endValue) <= 8.0f) {
      RunIfSet(actionComplete);
      co_return;
    }
    // A frame of 0.02 s at speed 5 covers a tenth of what remains, so 40 degrees become 36.
    t->set_localRotation(Quaternion::Slerp(t->localRotation(), endValue, Time::deltaTime() * speedRotate));
  }
}

void Helper::StartActionNotUseCorutines(std::function<void()> /*action*/, float /*time*/) {}

// ---------------------------------------------------------------- geometry

Vector3 Helper::GetPointDistanceFromObject_new(float distance, const Vector3& direction, const Vector3& fromPoint) {
  return fromPoint + Unit(direction) * distance;
}

// Adds the whole direction and then distance - 1 unit steps, so the point lies distance away when
// direction has length 1. A direction of length 3 with distance 5 ends 7 away.
// GetPointDistanceFromObject_new normalizes first and does not depend on the length.
Vector3 Helper::GetPointDistanceFromObject(float distance, const Vector3& direction, const Vector3& fromPoint) {
  return fromPoint + direction + Unit(direction) * (distance - 1);
}

// Rotates counter-clockwise and keeps the length: (1, 0) by 90 degrees gives (0, 1). The overloads
// that take a start position turn the other way, giving (0, -1) for the same input.
Vector2 Helper::GetDirectionFromAngle(const Vector3& vectorP, float angle) {
  float r = angle * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {vectorP.x * c - vectorP.y * s, vectorP.x * s + vectorP.y * c};
}

Vector3 Helper::GetDirectionFromAngle(const Vector3& vectorP, float angle, const Vector3& positionStart) {
  Vector3 fixed;
  if (FixedDirection(vectorP, angle, fixed)) return fixed;
  if (angle > 360.0f) angle -= 360.0f;
  return DirectionByTangent(vectorP, angle, positionStart);
}

Vector3 Helper::GetDirectionFromAngle_2(const Vector3& vectorP, float angle, const Vector3& positionStart) {
  Vector3 fixed;
  if (FixedDirection(vectorP, angle, fixed)) return fixed;
  if (angle > 360.0f) angle -= 360.0f;
  angle = std::fabs(angle);
  // The tangent repeats every 180 degrees and cannot tell 135 from 315, so the vector is flipped
  // for angles in the left half. With (1, 0) and 135 degrees the flipped vector is (-1, 0) and the
  // result about (-0.707, -0.707), which is 135 degrees clockwise.
  Vector3 v = angle > 90.0f && angle < 270.0f ? -vectorP : vectorP;
  return DirectionByTangent(v, angle, positionStart);
}

// True when turning towards a larger yaw is the shorter way, or when both ways are equal. From 350
// to 10 degrees the increasing way is 20 and the decreasing one 340, so it returns true; Repeat
// handles the wrap past 360.
bool Helper::GetRotateDirection(const Quaternion& from, const Quaternion& to) {
  float a = from.eulerAngles().y, b = to.eulerAngles().y;
  float increasing = Mathf::Repeat(b - a, 360.0f);
  float decreasing = Mathf::Repeat(a - b, 360.0f);
  return increasing <= decreasing;
}

// Does not test objLookAt for null, so callers must do it first. The share turned per call is
// deltaTime times speed, which keeps the pace roughly independent of the frame rate.
void Helper::LookAtAngle(Transform* objLookAt, float angle, float speed) {
  Quaternion target = Quaternion::AngleAxis(angle, Vector3::forward());
  objLookAt->set_rotation(Quaternion::Slerp(objLookAt->rotation(), target, Time::deltaTime() * speed));
}

void Helper::LookAtToDirection3D(const Vector3& direction, Transform* objLookAt, float /*speedLockAt*/) {
  if (!objLookAt) return;
  objLookAt->set_rotation(Quaternion::AngleAxis(AtanDegrees(direction.z, direction.x), Vector3::forward()));
}

void Helper::LookAtToDirection(const Vector3& direction, Transform* objLookAt, float speedLockAt) {
  if (!objLookAt) return;
  LookAtAngle(objLookAt, AtanDegrees(direction.y, direction.x), speedLockAt);
}

void Helper::LookAtToDirectionAngleDetal(const Vector3& direction, Transform* objLookAt, float AngleDetal,
                                         float speedLockAt) {
  if (!objLookAt) return;
  // With AngleDetal 0, a direction of (1, 0) gives a target of 90 degrees, which points the
  // object's local -y axis along the direction.
  LookAtAngle(objLookAt, AtanDegrees(direction.y, direction.x) + 90.0f + AngleDetal, speedLockAt);
}

void Helper::LookAtToPosition(const Vector3& position, Transform* objLookAt, float speedRotate) {
  // Tested here as well as in LookAtToDirection, because position() is read before that call.
  if (!objLookAt) return;
  LookAtToDirection(position - objLookAt->position(), objLookAt, speedRotate);
}

void Helper::LookAtToPositionAngleDetal(const Vector3& position, Transform* objLookAt, float AngleDetal,
                                        float speedRotate) {
  if (!objLookAt) return;
  LookAtToDirectionAngleDetal(position - objLookAt->position(), objLookAt, AngleDetal, speedRotate);
}

void Helper::LookAtToPosition(const Vector3& position, Transform* objLookAt, const Vector3& /*forwardobjLookAt*/,
                              float speedRotate) {
  LookAtToPosition(position, objLookAt, speedRotate);
}

void Helper::LookAt2D(const Vector3& theTarget, float theSpeed, Transform* objLookAt, FacingDirection facing) {
  if (!objLookAt) return;
  Vector3 d = theTarget - objLookAt->position();
  // The numeric value of facing is subtracted as degrees, so changing an enumerator's number
  // changes the rotation.
  LookAtAngle(objLookAt, AtanDegrees(d.y, d.x) - static_cast<float>(facing), theSpeed);
}

void Helper::LookAt2D(const Vector3& theTarget, Transform* objLookAt) {
  if (!objLookAt) return;
  // In local space the angle is already relative to the current rotation, so it can be added as a
  // turn. A target on the local -x axis gives 180 - 180 = 0 and no turn, so that is the axis aimed
  // at it.
  Vector3 local = objLookAt->InverseTransformPoint(theTarget);
  objLookAt->Rotate(Vector3(0, 0, AtanDegrees(local.y, local.x) - 180.0f));
}

void Helper::LookAt2D(const Vector3& theTarget, Transform* objLookAt, float /*speed*/) {
  if (!objLookAt) return;
  Vector3 diff = theTarget - objLookAt->position();
  Vector3 d = Unit(Vector3(diff.x, diff.y, 0));
  Vector3 u = objLookAt->up();
  objLookAt->set_eulerAngles(Vector3(0, 0, d.x * u.y - d.y * u.x));
}

std::vector<Vector2> Helper::GenerateSinWavePoints(const Vector2& pointA, const Vector2& pointB, int numberOfPoints,
                                                   float amplitude) {
  std::vector<Vector2> points;
  // Must come before reserve, where a negative count would turn into a huge size.
  if (numberOfPoints < 0) return points;
  points.reserve(static_cast<size_t>(numberOfPoints) + 1);
  // Both ends are included, so numberOfPoints + 1 points come out. From (0, 0) to (4, 0) with 4
  // and amplitude 1, the heights are about 0, 1, 0, -1, 0: one full wave.
  for (int i = 0; i <= numberOfPoints; ++i) {
    // With no steps asked for, the wave is its start point alone (not 0 / 0).
    float t = numberOfPoints == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(numberOfPoints);
    Vector2 p = Vector2::Lerp(pointA, pointB, t);
    p.y += amplitude * std::sin(2.0f * Mathf::PI * t);
    points.push_back(p);
  }
  return points;
}

// ---------------------------------------------------------------- numbers and picks

float Helper::DecimalRounding(float Num, int Round) {
  double p = std::pow(10.0, Round);
  if (p == 0.0) return 0.0f;  // so many negative decimals that nothing is left
  double product = static_cast<double>(Num) * p;
  // An infinite or NaN product cannot be cut, so the number is returned unchanged.
  if (!std::isfinite(product)) return Num;
  // Cut in double precision: a 32-bit integer would overflow past about 2.1e9.
  return static_cast<float>(std::trunc(product) / p);
}

int Helper::RandomCustom(int first, int last, const std::vector<int>& diff) {
  // A negative first is raised to 0, so negative values are never drawn.
  int lo = std::max(first, 0);
  std::vector<int> excluded;
  for (int v : diff)
    if (v >= lo && v < last) excluded.push_back(v);
  std::sort(excluded.begin(), excluded.end());
  // Each excluded value must count once, or the number of allowed values below would come out too
  // small.
  excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
  int64_t allowed = last > lo ? static_cast<int64_t>(last) - lo - static_cast<int64_t>(excluded.size()) : 0;
  if (allowed <= 0)
    throw std::invalid_argument("RandomCustom: no value of [" + std::to_string(first) + ", " + std::to_string(last) +
                                ") is left to draw");
  // The k-th allowed value: step over every excluded value at or below it.
  int64_t v = lo + engine::Random::Range(0, static_cast<int>(allowed));
  for (int e : excluded) {
    if (e <= v)
      ++v;
    else
      break;
  }
  return static_cast<int>(v);
}

int Helper::RandomUnduplicated(int oldValue, const std::vector<int>& diff) {
  std::vector<int> copy = diff;
  Disrupt(copy);
  for (int v : copy)
    if (v != oldValue) return v;
  // Reached when diff is empty or holds nothing but oldValue; this is the one case in which the
  // old value comes back.
  return oldValue;
}

int Helper::RandomUnduplicated(const std::vector<int>& diff, const std::vector<int>& oldValues) {
  std::vector<int> copy = diff;
  Disrupt(copy);
  for (int v : copy)
    if (std::find(oldValues.begin(), oldValues.end(), v) == oldValues.end()) return v;
  // 0 means that no value is left, so callers who need to recognize this must keep 0 out of diff.
  return 0;
}

const std::vector<std::string>& Helper::CountryCodes() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> codes = {
      "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ", "BA", "BB",
      "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BV", "BW", "BY",
      "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CR", "CU", "CV", "CW", "CX",
      "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK",
      "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF", "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS",
      "GT", "GU", "GW", "GY", "HK", "HM", "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR",
      "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA",
      "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK",
      "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA", "NC", "NE",
      "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF", "PG", "PH", "PK", "PL", "PM",
      "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS", "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG",
      "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS", "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF",
      "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY",
      "UZ", "VA", "VC", "VE", "VG", "VI", "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW"};
  return codes;
}

const std::vector<std::string>& Helper::BotNames() {
  static const std::vector<std::string> names = {
      "Alex",       "Marco",      "Lena",        "Diego",      "Yuki",       "Sofia",     "Ivan",
      "Noah",       "Mia",        "Kenji",       "Lucas",      "Emma",       "Omar",      "Hana",
      "Tomas",      "Aria",       "Felix",       "Nina",       "Rafael",     "Zoe",       "Mateo",
      "Leila",      "Oscar",      "Ingrid",      "Pablo",      "Chloe",      "Viktor",    "Amara",
      "Jonas",      "Keiko",      "Samir",       "Elena",      "Bruno",      "Freya",     "Dario",
      "Maya",       "Turbo",      "Ace",         "Blaze",      "Ghost",      "Nitro",     "Viper",
      "Rocket",     "Shadow",     "Storm",       "Flash",      "Bolt",       "Drifter",   "Maverick",
      "Wheelie",    "Throttle",   "SpeedKing",   "RedLine",    "DustDevil",  "NightRider", "ApexHunter",
      "KickStart",  "GearGrinder", "ZeroToSixty", "MudSlinger", "IronHorse",  "ChromeWolf"};
  return names;
}

std::string Helper::RandomCountryCode() {
  const auto& codes = CountryCodes();
  // The upper bound of Range is exclusive here, so the size itself is passed and the last entry
  // can still be drawn.
  return codes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(codes.size())))];
}

std::string Helper::RandomNamePlayer() {
  const auto& names = BotNames();
  return names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

int Helper::gcd(int a, int b) {
  // Wide, so the lowest int divided by -1 cannot overflow.
  int64_t x = a, y = b;
  // Euclid's algorithm: 1080 and 1920 pass through the remainders 1080, 840, 240, 120 and 0,
  // leaving 120. The result is 0 only when both inputs are 0.
  while (y != 0) {
    int64_t r = x % y;
    x = y;
    y = r;
  }
  return static_cast<int>(x);
}

bool Helper::IsFourThreeAspect() {
  int w = engine::Screen::width(), h = engine::Screen::height();
  int g = gcd(w, h);
  // Matches portrait screens with the exact ratio: 1536 x 2048 has the divisor 512 and reduces to
  // 3 and 4. The test of g prevents a division by zero when both sides are 0.
  return g != 0 && w / g == 3 && h / g == 4;
}

bool Helper::IsSixteenNineAspect() {
  int w = engine::Screen::width(), h = engine::Screen::height();
  int g = gcd(w, h);
  return g != 0 && w / g == 9 && h / g == 16;
}

// ---------------------------------------------------------------- row layout

std::vector<int> Helper::SetPos(int numCount, int MaxERow) {
  switch (numCount) {
    case 1: return {1};
    case 2: return {2};
    case 3: return {1, 2};
    case 4: return {2, 2};
    case 5: return {1, 2, 2};
    case 6: return {1, 2, 2, 1};
    case 7: return {1, 2, 2, 2};
    case 8: return {1, 2, 3, 2};
    case 9: return {1, 2, 3, 3};
    case 10: return {2, 3, 3, 2};
    default: break;
  }
  // The second half is appended in reverse, so rows widen towards the middle and narrow again: 22
  // with a largest row of 7 gives 5, 6, 6, 5. An odd count puts the extra item in the second half,
  // so 23 gives 5, 6, 6, 5, 1.
  int firstHalf = numCount / 2;
  std::vector<int> rows = BuildRows(firstHalf, MaxERow);
  std::vector<int> second = BuildRows(numCount - firstHalf, MaxERow);
  rows.insert(rows.end(), second.rbegin(), second.rend());
  return rows;
}

std::vector<int> Helper::BuildRows(int n, int maxRow) {
  std::vector<int> rows;
  int k = 5;
  // Rows growing from 5 up to the largest row; each row taken is added once.
  while (n > 0 && n >= k) {
    rows.push_back(k);
    n -= k;
    if (k < maxRow) ++k;
  }
  if (n <= 0) return rows;
  // For n below 5 no row was taken, so last is 0 and n becomes the only row. A rest as large as
  // the last row goes behind it: 10 gives 5, 5.
  int last = rows.empty() ? 0 : rows.back();
  if (n >= last) {
    rows.push_back(n);
    return rows;
  }
  // A small rest becomes a short row at the front, which keeps the sizes growing: 12 gives 1, 5,
  // 6.
  if (n < 6) {
    rows.insert(rows.begin(), n);
    return rows;
  }
  // Spread the rest: a row of 5 at the front, then one more item on each
  // following row while it stays within the largest row.
  while (n > 0) {
    rows.insert(rows.begin(), 5);
    n -= 5;
    // With 32 items and a largest row of 8, rows 5, 6, 7, 8 leave 6. The new front row takes 5 and
    // the next row the last one, giving 5, 6, 6, 7, 8.
    for (size_t i = 1; i < rows.size() && n > 0; ++i) {
      if (rows[i] + 1 > maxRow) break;
      ++rows[i];
      --n;
    }
  }
  return rows;
}
