/*
 * Fills the scene with clones and lets a developer act on them from the overlay. Start collects
 * the clones' renderers in _renderers, and the second button runs ChangeMaterial over that list,
 * so a clone without a renderer is placed but never recoloured.
 */
#include "devtools/PerformanceCheck.h"

#include <string>

#include "core/SceneObjectTool.h"
#include "core/Vector3Tool.h"
#include "devtools/EasyGUI.h"
#include "devtools/FPS.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(PerformanceCheck);

void PerformanceCheck::Start() {
  if (!target) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* clone = SceneObjectTool::Instantiate(target.get(), true);
    if (!clone) continue;
    clone->transform()->SetParent(transform(), false);
    // The parent is set first, so this position counts from the check's own object: a range of (1,
    // 2, 3) puts x between -1 and 1.
    clone->transform()->set_localPosition(Vector3Tool::Random(positionRange * -1.0f, positionRange, false));
    if (auto* renderer = clone->GetComponent<engine::MeshRenderer>()) {
      renderer->sharedMaterial = material;
      _renderers.push_back(renderer);
    }
  }
}

void PerformanceCheck::ChangeMaterial() {
  // A renderer destroyed since Start leaves an empty reference, which is skipped.
  for (auto& renderer : _renderers)
    if (renderer) renderer->sharedMaterial = material;
}

void PerformanceCheck::OnGUI() {
  engine::DebugOverlay::buttonStyle().fontSize = BUTTON_FONT_SIZE;
  EasyGUI& gui = EasyGUI::instance();
  gui.Set(0, 0, 100, 50);
  FPS* fps = FPS::instance();
  std::string rate = fps ? std::to_string(fps->value) + "/" + std::to_string(fps->averageValue) : "0/0";
  gui.Button(rate, [] {
    if (FPS* f = FPS::existing()) f->Reset();
  });
  gui.Button("Change Material", [this] { ChangeMaterial(); });
}
