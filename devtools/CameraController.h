// Fits a camera's viewport to a design resolution (letterbox, pillarbox,
// stretch, anchored placement, split-screen halves) and converts lens focal
// lengths to fields of view.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class CameraController : public engine::Component {
 public:
  enum class AutoScale { None = 0, FitWidth = 1, FitHeight = 2, FitVisible = 3, StretchToFit = 4 };
  enum class FitMode {
    TopLeft = 0, TopCenter = 1, TopRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8
  };

  struct Resolution {
    engine::Ref<CameraController> parent;  // a camera whose viewport encloses this one
    int width = 1920;
    int height = 1080;
    bool matchRatio = false;  // an override also takes screens of the same aspect ratio
    AutoScale autoScale = AutoScale::FitVisible;
    FitMode fitMode = FitMode::MiddleCenter;
    engine::Vector2 positionOffset;  // design pixels

    template <class F>
    static void Declare(F& f) {
      f.field("parent", &Resolution::parent).field("width", &Resolution::width).field("height", &Resolution::height);
      f.field("matchRatio", &Resolution::matchRatio).field("autoScale", &Resolution::autoScale);
      f.field("fitMode", &Resolution::fitMode).field("positionOffset", &Resolution::positionOffset);
    }
  };

  struct DisplayVR {
    bool use = false;
    bool keepScale = false;
    bool right = false;

    template <class F>
    static void Declare(F& f) {
      f.field("use", &DisplayVR::use).field("keepScale", &DisplayVR::keepScale).field("right", &DisplayVR::right);
    }
  };

  Resolution nativeResolution;
  std::vector<Resolution> overrideResolutions;
  DisplayVR displayVR;

  template <class F>
  static void Declare(F& f) {
    f.field("nativeResolution", &CameraController::nativeResolution);
    f.field("overrideResolutions", &CameraController::overrideResolutions);
    f.field("displayVR", &CameraController::displayVR);
  }

  void Awake() override { UpdateCamera(); }

  // Sets the camera's viewport, orthographic size and the object's scale;
  // the record used, or none when no fitting applies (or it is refused).
  std::optional<Resolution> UpdateCamera();
  const Resolution* SearchOverride() const;
  static void GetViewPortSize(const engine::Vector2& offset, int width, int height, AutoScale autoScale,
                              engine::Rect& rect, engine::Vector3& scale);
  static void GetViewPortPosition(const engine::Rect& area, engine::Rect& rect, FitMode fitMode);

  // Fields of view in degrees from focal lengths in millimetres.
  static float LensToFOVXof35mmFilm(float Lens) { return LensToFOVX(36, Lens); }
  static float LensToFOVYof35mmFilm(float Lens) { return LensToFOVY(24, Lens); }
  static float LensToFOVof35mmFilm(float Lens) { return LensToFOV(Lens, 43.266616f); }
  static float LensToFOVX(float FilmWidth, float Lens) { return LensToFOV(Lens, FilmWidth); }
  static float LensToFOVY(float FilmHeight, float Lens) { return LensToFOV(Lens, FilmHeight); }
  static float LensToFOV(float FilmWidth, float FilmHeight, float Lens);

 private:
  static float LensToFOV(float lens, float d);
  void NoFit();
};
