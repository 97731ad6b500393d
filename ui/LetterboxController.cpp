/*
 * Decides in Awake whether the screen leaves a band beyond the design height, then either dresses
 * the background and logo or removes them. The first entry of shows that fits the platform
 * supplies the textures. The measurements are static and recomputed when the screen size changes,
 * so later controllers reuse the position and scale found by the first.
 */
#include "ui/LetterboxController.h"

#include <algorithm>

#include "app/GameEnvironment.h"
#include "core/SceneObjectTool.h"
#include "core/ScreenTool.h"
#include "core/TransformTool.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

REGISTER_COMPONENT(LetterboxController);

namespace {
// The comma expression gives a static initialiser to hang the call on, so the hook that clears the
// shared cache is installed at start-up.
const bool g_resetInstalled = (AddResetHook([] {
                                 LetterboxController::_screenWidth = LetterboxController::_screenHeight = 0;
                                 LetterboxController::_enable = false;
                                 LetterboxController::_CIPositionY = 0;
                                 LetterboxController::_CIScale = {};
                               }),
                               true);

void SetTexture(GameObject* go, const std::string& texturePath) {
  if (!go) return;
  auto* r = go->GetComponent<MeshRenderer>();
  if (!r) return;
  std::shared_ptr<Texture2D> tex = texturePath.empty() ? nullptr : Sprite::LoadTexture(texturePath);
  // A shared material is changed in place, which affects other renderers using it; without one the
  // renderer's own material is set.
  if (MaterialAsset* shared = r->sharedMaterial.get())
    shared->mainTexture = tex;
  else
    r->material.mainTexture = tex;
}
}  // namespace

void LetterboxController::RemoveObjects() {
  SceneObjectTool::Destroy(background.get());
  SceneObjectTool::Destroy(CI.get());
}

void LetterboxController::Awake() {
  // Entries for every platform count as well as this platform's own.
  auto show = std::find_if(shows.begin(), shows.end(), [](const Show& s) {
    return s.platform == RUNTIME_PLATFORM || s.platform == Platform::All;
  });
  if (show == shows.end()) {
    RemoveObjects();
    return;
  }
  if (ScreenTool::width <= 0 || ScreenTool::height <= 0) ScreenTool::Refresh();
  Camera* cam = GetComponent<Camera>();
  if (_screenWidth != ScreenTool::width || _screenHeight != ScreenTool::height) {
    _screenWidth = ScreenTool::width;
    _screenHeight = ScreenTool::height;
    // Screen height in design units at the design width: for a 1280 by 720 design, a 1600 by 1200
    // screen gives h = 960.
    float h = static_cast<float>(GameEnvironment::TARGET_RESOLUTION_WIDTH) / static_cast<float>(_screenWidth) *
              static_cast<float>(_screenHeight);
    float H = static_cast<float>(GameEnvironment::TARGET_RESOLUTION_HEIGHT);
    _enable = _screenWidth > 0 && h > H;
    if (_enable) {
      // With h = 960 and H = 720 this is (120 + 720) / 960 = 0.875 of the orthographic size, the
      // middle of the upper band, which spans 0.75 to 1.
      _CIPositionY = ((h - H) * 0.5f + H) / h * (cam ? cam->orthographicSize : 0.0f);
      Vector3 scale = CI ? CI->transform()->localScale() : Vector3::one();
      _CIScale = scale * std::min(1.0f, (h - H) / CI_RESOLUTION);
    }
  }
  if (!_enable) {
    RemoveObjects();
    return;
  }
  if (cam) cam->cullingMask = cullingMask;
  SetTexture(background.get(), show->background);
  SetTexture(CI.get(), show->CI);
  if (CI) {
    TransformTool::LocalPositionY(CI->transform(), _CIPositionY);
    CI->transform()->set_localScale(_CIScale);
  }
  if (background) background->SetActive(true);
}
