/*
 * Builds a reward row by cloning the template object, switching the copy on, placing it and
 * resetting its scale, then hands back the copy's own linker.
 */
#include "race/UI_RaceRewardExplain_UILinker.h"

#include "engine/scene/Resources.h"

REGISTER_COMPONENT(UI_RaceRewardExplain_UILinker);

UI_RaceRewardExplain_UILinker* UI_RaceRewardExplain_UILinker::New(float y) {
  // Without a root the clone goes beside the template, under the template's own parent.
  engine::Transform* parent = root ? root.get() : transform()->parent();
  engine::GameObject* go = engine::Instantiate(gameObject(), parent);
  if (!go) return nullptr;
  go->SetActive(true);
  go->transform()->set_localPosition(engine::Vector3(0, y + ROW_OFFSET_Y, 0));
  go->transform()->set_localScale(engine::Vector3::one());
  return go->GetComponent<UI_RaceRewardExplain_UILinker>();
}
