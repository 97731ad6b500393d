/*
 * Works out which part of the screen a camera draws to, from a design resolution and the real
 * screen size. UpdateCamera picks the record, sizes and places the viewport, halves it for split
 * screen, then writes it to the camera and the scale to the object. Viewports are fractions of the
 * screen, with y growing upwards. A controller with a parent refits that parent first, so the
 * chain of parents must come to an end.
 */
#include "devtools/CameraController.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(CameraController);

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
// The part 1 - c of the viewport that stays; a negative c (nothing to cut)
// grows the object's scale by as much instead.
float Shrink(float c, Vector3& scale) {
  // With FitWidth, a 2400 x 1080 screen and a 1920 x 1080 design give c = 1 - 1.25 = -0.25: the
  // viewport stays full and the scale becomes 1.25.
  if (c < 0) {
    scale.x = scale.y = 1 - c;
    c = 0;
  }
  return 1 - c;
}
}  // namespace

float CameraController::LensToFOV(float lens, float d) { return 2 * std::atan(d / 2 / lens) * 57.29578f; }

float CameraController::LensToFOV(float FilmWidth, float FilmHeight, float Lens) {
  return LensToFOV(Lens, std::sqrt(FilmWidth * FilmWidth + FilmHeight * FilmHeight));
}

const CameraController::Resolution* CameraController::SearchOverride() const {
  int sw = engine::Screen::width(), sh = engine::Screen::height();
  // Ratios are compared in whole hundredths, cut and not rounded: 1920 x 1080 and 1366 x 768 both
  // give 177. A screen without height gets -1 and matches no ratio.
  int screenRatio = sh > 0 ? static_cast<int>(static_cast<float>(sw) / static_cast<float>(sh) * 100) : -1;
  // List order decides, so an earlier ratio match beats a later exact one.
  for (auto& r : overrideResolutions) {
    if (r.width == sw && r.height == sh) return &r;
    if (r.matchRatio && r.height > 0 && screenRatio >= 0 &&
        static_cast<int>(static_cast<float>(r.width) / static_cast<float>(r.height) * 100) == screenRatio)
      return &r;
  }
  return nullptr;
}

void CameraController::GetViewPortSize(const Vector2& offset, int width, int height, AutoScale autoScale, Rect& rect,
                                       Vector3& scale) {
  rect = Rect(0, 0, 1, 1);
  scale = Vector3{1, 1, 1};
  float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  float b = static_cast<float>(width) / static_cast<float>(height);
  switch (autoScale) {
    case AutoScale::FitWidth:
      rect.height = Shrink(1 - a / b, scale);
      break;
    case AutoScale::FitHeight:
      rect.width = Shrink(1 - b / a, scale);
      break;
    case AutoScale::FitVisible:
      if (a <= b)
        rect.height = a / b;
      else
        rect.width = b / a;
      break;
    case AutoScale::StretchToFit:
      scale.x = a / b;
      break;
    case AutoScale::None:
      break;
  }
  // The offset shrinks with the viewport: 192 of 1920 design pixels in a width of 0.8 give 0.08.
  rect.x = offset.x * rect.width / static_cast<float>(width);
  rect.y = offset.y * rect.height / static_cast<float>(height);
}

void CameraController::GetViewPortPosition(const Rect& area, Rect& rect, FitMode fitMode) {
  int mode = static_cast<int>(fitMode);
  float ax = (mode % 3) * 0.5f;           // left, centre, right
  float ay = 1 - (mode / 3) * 0.5f;       // top, middle, bottom
  // Added to the offset already in rect. MiddleRight is 5, so ax is 1 and ay 0.5; a width of 0.8
  // then moves right by 0.2.
  rect.x += area.x + ax * (area.width - rect.width);
  rect.y += area.y + ay * (area.height - rect.height);
}

void CameraController::NoFit() {
  if (auto* camera = gameObject()->GetComponent<engine::Camera>()) camera->rect = Rect(0, 0, 1, 1);
  transform()->set_localScale(Vector3{1, 1, 1});
}

std::optional<CameraController::Resolution> CameraController::UpdateCamera() {
  Resolution r = nativeResolution;
  if (const Resolution* found = SearchOverride()) {
    // An override replaces all of the native record but its parent and offset.
    r = *found;
    r.parent = nativeResolution.parent;
    r.positionOffset = nativeResolution.positionOffset;
  }
  if (r.autoScale == AutoScale::None) {
    NoFit();
    return std::nullopt;
  }
  // A zero height has no aspect ratio to fit to.
  if (r.height <= 0 || r.width <= 0 || engine::Screen::height() <= 0) {
    engine::Debug::LogWarning("CameraController: cannot fit " + gameObject()->name() + " to " +
                              std::to_string(r.width) + " x " + std::to_string(r.height) + " on a screen of " +
                              std::to_string(engine::Screen::width()) + " x " +
                              std::to_string(engine::Screen::height()));
    // Unlike NoFit, a refusal leaves the viewport and scale as they were.
    return std::nullopt;
  }
  Rect rect, area(0, 0, 1, 1);
  Vector3 scale{1, 1, 1};
  if (CameraController* parent = r.parent.get(); !parent) {
    GetViewPortSize(r.positionOffset, r.width, r.height, r.autoScale, rect, scale);
  } else {
    // Must come before the reads below, which take the parent's fresh viewport and scale.
    std::optional<Resolution> p = parent->UpdateCamera();
    if (!p) {
      NoFit();
      return std::nullopt;
    }
    auto* parentCamera = parent->gameObject()->GetComponent<engine::Camera>();
    area = parentCamera ? parentCamera->rect : Rect(0, 0, 1, 1);
    scale = parent->transform()->localScale();
    // Screen fraction per design pixel of the parent: 0.8 over 1920 makes a child of 960 pixels
    // 0.4 wide.
    float kx = area.width / static_cast<float>(p->width), ky = area.height / static_cast<float>(p->height);
    rect = Rect(r.positionOffset.x * kx, r.positionOffset.y * ky, static_cast<float>(r.width) * kx,
                static_cast<float>(r.height) * ky);
  }
  GetViewPortPosition(area, rect, r.fitMode);
  if (displayVR.use) {
    rect.width = rect.width / 2;
    if (displayVR.right) rect.x += rect.width;
    if (displayVR.keepScale) {
      rect.height = rect.height / 2;
      // The height is already halved, so this moves up by a quarter of the old height and centres
      // the view.
      rect.y += rect.height / 2;
    }
  }
  if (auto* camera = gameObject()->GetComponent<engine::Camera>()) {
    camera->orthographicSize = static_cast<float>(r.height) / 2;
    camera->rect = rect;
  }
  transform()->set_localScale(scale);
  return r;
}
