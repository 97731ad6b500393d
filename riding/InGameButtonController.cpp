/*
 * Turns fingers, keys and gamepad into steering and throttle values of -1, 0 or 1, and draws the
 * matching bands. Process copies the touches into per-finger records, tests the live ones against
 * the bands, lets the axes fill in what the fingers left alone, then passes the result to the
 * sprites, the race UI and the rider. Initialize comes first, since it copies the view and creates
 * the sprites. After HideBands the input still works, as PlaceBands skips missing sprites.
 */
#include "riding/InGameButtonController.h"

#include <algorithm>

#include "core/ScreenTool.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/GameObject.h"
#include "race/InGameCameraEffect.h"
#include "race/RaceUIRoot.h"
#include "riding/UserInputController.h"

using engine::TouchPhase;

void InGameButtonController::Initialize(const std::function<void()>&) {
  _cameraRect = InGameCameraEffect::ViewRect();
  for (PointData& p : _touches) p = PointData();
  ShowBands(true);
  PlaceBands(false, false, false, false);
}

void InGameButtonController::Reset() {
  for (PointData& p : _touches) p = PointData();
  PlaceBands(false, false, false, false);
}

void InGameButtonController::HideBands() { ShowBands(false); }

void InGameButtonController::ShowBands(bool show) {
  for (auto& band : _bands) {
    if (!show) {
      // The game object was made only to carry the sprite, so it goes as a whole; clearing the
      // reference lets a later show build a new one.
      if (band) engine::Destroy(band->gameObject());
      band = nullptr;
    } else if (!band) {
      band = (new engine::GameObject("Button Band"))->AddComponent<engine::ScreenSprite>();
      band->sortingOrder = -10;  // under the race readouts and the HUD's own control widgets
    }
  }
}

void InGameButtonController::PlaceBands(bool left, bool right, bool grip, bool brake) {
  const floatMinMax* areas[4] = {&leftAreaRatio, &rightAreaRatio, &brakeAreaRatio, &acceleratorAreaRatio};
  // Brake comes before grip here, unlike in the parameters, to match the order of the areas and
  // tints.
  const bool pressed[4] = {left, right, brake, grip};
  const engine::Color tints[4] = {{0.85f, 0.9f, 1, 1}, {0.85f, 0.9f, 1, 1}, {1, 0.35f, 0.3f, 1}, {0.4f, 1, 0.45f, 1}};
  float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  // The view in pixels: the race camera's share of the screen.
  bool whole = _cameraRect.width == 0;
  float vx = whole ? 0 : _cameraRect.x * sw, vw = whole ? sw : _cameraRect.width * sw;
  float vy = whole ? 0 : _cameraRect.y * sh, vh = whole ? sh : _cameraRect.height * sh;
  for (int i = 0; i < 4; ++i) {
    engine::ScreenSprite* band = _bands[i].get();
    if (!band) continue;
    float x0 = vx + areas[i]->min * vw, x1 = vx + areas[i]->max * vw;
    // Leaves 2 pixels free on each side: a band from 0 to 150 is drawn from 2 with width 146. The
    // max keeps a very narrow band from getting a negative width.
    band->rect = {x0 + 2, vy + 2, std::max(0.0f, x1 - x0 - 4), vh * BAND_HEIGHT_RATIO};
    band->color = tints[i];
    band->color.a = pressed[i] ? 0.55f : 0.22f;
  }
}

float InGameButtonController::GetFadeTime(float min, float max, float sensitivity) {
  float s = std::clamp(sensitivity, 1.0f, 10.0f);
  // With min 0.1 and max 1, a sensitivity of 5.5 gives 1 - 0.1 * 4.5 = 0.55.
  return max - (max - min) / 9 * (s - 1);
}

void InGameButtonController::Process() {
  _xDir = 0;
  _ySpeed = 0;
  const auto& touches = engine::Input::touches();
  for (const engine::Touch& t : touches) {
    // The finger id indexes _touches directly, so ids other than 0 and 1 must be dropped.
    if (t.fingerId < 0 || t.fingerId >= CHECK_TOUCH_COUNT) continue;
    PointData& p = _touches[t.fingerId];
    p.id = t.fingerId;
    p.phase = t.phase;
    p.position = t.position;
  }
  // The pressed flags are worked out afresh each frame from the fingers that
  // are down, so a lifted finger's button never stays lit under another one.
  bool left = false, right = false, grip = false, brake = false;
  // Records outlive the frame with their last phase, so none may press a band when no touch is
  // reported.
  if (!touches.empty()) {
    for (const PointData& p : _touches) {
      if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
      engine::Vector2 ratio = ScreenTool::ToRatio(p.position);
      if (ratio.y > 0.5f) continue;
      // For a view at x 0.5 with width 0.5, a touch at 0.95 becomes 0.9, which is in the default
      // throttle band.
      float r = _cameraRect.width != 0 ? (ratio.x - _cameraRect.x) / _cameraRect.width : ratio.x;
      // If bands overlap, the earlier test wins. With one finger on left and the other on right,
      // both flags light but _xDir comes from the later record.
      if (leftAreaRatio.Contains(r)) {
        _xDir = -1;
        left = true;
      } else if (rightAreaRatio.Contains(r)) {
        _xDir = 1;
        right = true;
      } else if (acceleratorAreaRatio.Contains(r)) {
        _ySpeed = 1;
        grip = true;
      } else if (brakeAreaRatio.Contains(r)) {
        _ySpeed = -1;
        brake = true;
      }
    }
  }
  // The desktop's keys and gamepad press the bands as fingers would; a finger on a band wins.
  float h = engine::Input::GetAxis(engine::InputAxis::Horizontal);
  float v = engine::Input::GetAxis(engine::InputAxis::Vertical);
  // Setting the flag here also blocks the opposite test below. Steering and throttle are checked
  // apart, so a finger that steers leaves the throttle keys working.
  if (!left && !right && h <= -0.5f) _xDir = -1, left = true;
  if (!left && !right && h >= 0.5f) _xDir = 1, right = true;
  if (!grip && !brake && v >= 0.5f) _ySpeed = 1, grip = true;
  if (!grip && !brake && v <= -0.5f) _ySpeed = -1, brake = true;
  PlaceBands(left, right, grip, brake);
  if (RaceUIRoot* root = RaceUIRoot::instance()) root->SetBoolBUtton(left, right, grip, brake);
  UserInputController::SetUserRider(_xDir, _ySpeed);
}
