/*
 * Builds one row by copying a template, then wires the copy's button to its own toggle.
 */
#include "devtools/AdminRow.h"

#include "core/SceneObjectLinker.h"
#include "core/SceneObjectTool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

engine::UIToggle* AdminRow::Clone(engine::GameObject* rowTemplate, const std::string& name,
                                  const engine::Vector3& localPosition,
                                  const std::function<void(engine::UIToggle*)>& onClick) {
  // A null template or a failed copy ends in null before anything is registered.
  if (!rowTemplate) return nullptr;
  engine::GameObject* row = SceneObjectTool::Instantiate(rowTemplate);
  if (!row) return nullptr;
  row->set_name(name);
  // False keeps the copy's local values instead of preserving its world placement; the local
  // position set next is relative to this parent.
  row->transform()->SetParent(rowTemplate->transform()->parent(), false);
  row->transform()->set_localPosition(localPosition);
  if (auto* linker = row->GetComponent<SceneObjectLinker>(); linker && !linker->sceneObjects.empty() &&
                                                              linker->sceneObjects[0])
    if (auto* label = linker->sceneObjects[0]->GetComponent<engine::UILabel>()) label->set_text(name);
  // The lambda outlives this call, so it holds a Ref and tests it on each click, when the toggle
  // may be gone. A row without a toggle still gets the listener, which then does nothing.
  engine::Ref<engine::UIToggle> toggle = row->GetComponent<engine::UIToggle>();
  if (auto* button = row->GetComponent<engine::UIButton>())
    button->onClick.Add([toggle, onClick] {
      if (toggle && onClick) onClick(toggle.get());
    });
  return toggle.get();
}
