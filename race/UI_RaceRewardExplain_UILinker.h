// A row template of the race reward explanation: a bracketed title, or a
// value with the "EXP" caption or one of the coin, oil and upgrade-box icons.
// Rows are clones of it under its root.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

class UI_RaceRewardExplain_UILinker : public engine::Component {
 public:
  static constexpr float ROW_OFFSET_Y = 207;

  engine::Ref<engine::Transform> root;
  engine::Ref<engine::UILabel> title;
  engine::Ref<engine::GameObject> coinIcon, oilIcon, upgradeBoxIcon;
  engine::Ref<engine::UILabel> value;

  template <class F>
  static void Declare(F& f) {
    f.field("root", &UI_RaceRewardExplain_UILinker::root).field("title", &UI_RaceRewardExplain_UILinker::title);
    f.field("coinIcon", &UI_RaceRewardExplain_UILinker::coinIcon);
    f.field("oilIcon", &UI_RaceRewardExplain_UILinker::oilIcon);
    f.field("upgradeBoxIcon", &UI_RaceRewardExplain_UILinker::upgradeBoxIcon);
    f.field("value", &UI_RaceRewardExplain_UILinker::value);
  }

  // A new active row cloned from this template under its root, at local (0, y + 207).
  UI_RaceRewardExplain_UILinker* New(float y);
};
