// One upgrade row of the lobby panel and the shop: the stat's current value
// bar, the bonus bar of the next level with its gain, the price and the
// button, a maxed look, and the glow offered when the coins cover the next
// step after a lost race.
#pragma once
#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class GameController;
class GameData;

class UpgradeElement : public engine::Component {
 public:
  enum class UpElement { Speed = 0, Accele = 1, Handing = 2, Brake = 3 };

  UpElement Element = UpElement::Speed;
  float maxValue = 1;
  // Filled sprites: the current value and the value after the next step.
  engine::Ref<engine::UISprite> ValueProcessImage, BonusProcessImage;
  engine::Ref<engine::UILabel> value, bonusValue, priceText;
  engine::Ref<engine::UIButton> upgradeBtn;
  // The bar whose sprite shows the maxed look.
  engine::Ref<engine::UISprite> valueBarChild;
  std::string maxBarSpt, defBarSpt;
  engine::Ref<engine::GameObject> skeletonEffect;
  bool isUpgrade = false;
  bool isLose = false;
  engine::Ref<engine::GameObject> maxUpgradeObj;
  engine::Ref<engine::UILabel> lockText;

  template <class F>
  static void Declare(F& f) {
    f.field("Element", &UpgradeElement::Element).field("maxValue", &UpgradeElement::maxValue);
    f.field("ValueProcessImage", &UpgradeElement::ValueProcessImage);
    f.field("BonusProcessImage", &UpgradeElement::BonusProcessImage);
    f.field("value", &UpgradeElement::value).field("bonusValue", &UpgradeElement::bonusValue);
    f.field("priceText", &UpgradeElement::priceText).field("upgradeBtn", &UpgradeElement::upgradeBtn);
    f.field("valueBarChild", &UpgradeElement::valueBarChild);
    f.field("maxBarSpt", &UpgradeElement::maxBarSpt).field("defBarSpt", &UpgradeElement::defBarSpt);
    f.field("skeletonEffect", &UpgradeElement::skeletonEffect);
    f.field("maxUpgradeObj", &UpgradeElement::maxUpgradeObj).field("lockText", &UpgradeElement::lockText);
  }

  GameData* gameData() const;
  GameController* gameController() const;

  // isUpgrade = the coins cover the next step of that stat of the selected
  // owned motorbike; left as it was for a maxed stat.
  void CheckUpgradeElement(UpElement element);
  // The same test, then the glow when the stat is not maxed.
  void CheckBtnUpgrade(UpElement element);
  void CheckBarValue(float barAmount);
  void CheckBonusValue(float bonusAmount, float bonusVl);
  void UpgradeProcces(float barAmount, float bonusAmount, float bonusVl, const std::string& priceString);
  void UpgradeMax(float barVl, bool isLock);
  void ShowEffect(bool show) {
    if (skeletonEffect) skeletonEffect->SetActive(show);
  }

  void OnEnable() override;
  void Start() override;

 private:
  // The stat's level and the price of its next step; false when maxed or no bike is selected.
  bool NextPrice(UpElement element, int& coin) const;
};
