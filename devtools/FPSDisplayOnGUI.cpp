/*
 * A hook registered during static initialisation runs before a scene loads and, in developer mode,
 * places one persistent object that carries this display. Once started, the display listens to the
 * sampler and rebuilds its text on each change. The overlay calls OnGUI to draw that stored text,
 * so drawing never touches the sampler.
 */
#include "devtools/FPSDisplayOnGUI.h"

#include <cstdio>

#include "core/SceneObjectTool.h"
#include "devtools/AdminShortcut.h"
#include "devtools/FPS.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(FPSDisplayOnGUI);

namespace {
const bool g_hookInstalled = (engine::AddBeforeSceneLoadHook(&FPSDisplayOnGUI::ShowForDeveloper), true);
}  // namespace

void FPSDisplayOnGUI::ShowForDeveloper() {
  if (!engine::Application::developerMode()) return;
  // The hooks can run more than once, and the object outlives scene changes, so an existing one is
  // kept.
  if (engine::GameObject::Find(DEVELOPER_OBJECT)) return;
  auto* go = new engine::GameObject(DEVELOPER_OBJECT);
  go->AddComponent<FPSDisplayOnGUI>();
  go->AddComponent<AdminShortcut>();
  SceneObjectTool::DontDestroyOnLoad(go);
}

void FPSDisplayOnGUI::Start() {
  FPS* fps = FPS::instance();
  if (fps && listener_ == 0) listener_ = fps->onChanged.Add([this] { UpdateFPSDisplay(); });
}

void FPSDisplayOnGUI::OnDestroy() {
  // Uses existing() because instance() would create a sampler during teardown just to leave it.
  if (FPS* fps = FPS::existing(); fps && listener_ != 0) fps->onChanged.Remove(listener_);
  listener_ = 0;
}

void FPSDisplayOnGUI::UpdateFPSDisplay() {
  FPS* fps = FPS::existing();
  if (!fps) return;
  char text[64];
  std::snprintf(text, sizeof text, "FPS: %d (Avg: %d)", fps->value, fps->averageValue);
  fpsText = text;
}

void FPSDisplayOnGUI::OnGUI() {
  engine::GUIStyle style = engine::DebugOverlay::labelStyle();
  style.fontSize = FONT_SIZE;
  style.textColor = TEXT_COLOR;
  engine::DebugOverlay::Label(LABEL_RECT, fpsText, style);
}
