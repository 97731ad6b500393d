/*
 * Prices the next step of one stat of the selected motorbike and draws it as bars, labels and a
 * glow. OnEnable copies the controller's lost-race flag into the row and Start then clears it on
 * the controller, so OnEnable must come first; later glow checks use the row's own copy.
 * UpgradeProcces draws a row that can still be bought and UpgradeMax a finished one, each undoing
 * the other's look.
 */
#include "menus/UpgradeElement.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/MotorbikeData.h"
#include "core/SingleTool.h"

REGISTER_COMPONENT(UpgradeElement);

GameData* UpgradeElement::gameData() const { return GameData::instance.get(); }
GameController* UpgradeElement::gameController() const { return GameController::Instance(); }

void UpgradeElement::OnEnable() {
  GameController* root = gameController();
  isLose = root && root->isLose;
  ShowEffect(false);
  CheckUpgradeElement(Element);
  if (root && root->isLose && isUpgrade) ShowEffect(true);
}

void UpgradeElement::Start() {
  // The glow of a lost race is offered once.
  if (GameController* root = gameController(); root && root->isLose) root->isLose = false;
}

bool UpgradeElement::NextPrice(UpElement element, int& coin) const {
  GameData* data = gameData();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!bike || !bike->data) return false;
  int level = 0;
  switch (element) {
    case UpElement::Speed: level = bike->upgradeSpeedLevel; break;
    case UpElement::Accele: level = bike->upgradeTorqueLevel; break;
    case UpElement::Handing: level = bike->upgradeCurveLevel; break;
    case UpElement::Brake: level = bike->upgradeBrakeLevel; break;
    default: return false;
  }
  const auto& table = bike->data->upgradeRequireds;
  // The level is the index of the next step's entry: with 5 entries, levels 0 to 4 have a price
  // and level 5 is maxed. On false, coin keeps its old value.
  if (level < 0 || level >= static_cast<int>(table.size())) return false;
  coin = table[level].coin;
  return true;
}

void UpgradeElement::CheckUpgradeElement(UpElement element) {
  int coin = 0;
  if (NextPrice(element, coin)) isUpgrade = gameData()->coin.value() >= coin;
}

void UpgradeElement::CheckBtnUpgrade(UpElement element) {
  int coin = 0;
  // A maxed stat leaves both isUpgrade and the glow as they were.
  if (!NextPrice(element, coin)) return;
  isUpgrade = gameData()->coin.value() >= coin;
  ShowEffect(isLose && isUpgrade);
}

void UpgradeElement::CheckBarValue(float barAmount) {
  // A zero maxValue skips the division, but the label is still written. A value of 30 with a
  // maximum of 120 fills a quarter.
  if (ValueProcessImage && maxValue != 0) ValueProcessImage->set_fillAmount(barAmount / maxValue);
  if (value) value->set_text(SingleTool::ToStringN_(barAmount));
}

// bonusAmount is the full value after the step and sets the fill, while bonusVl is only the gain.
// Going from 30 to 36 of 120 fills 0.3 and labels the gain of 6 with a plus sign.
void UpgradeElement::CheckBonusValue(float bonusAmount, float bonusVl) {
  if (BonusProcessImage) {
    BonusProcessImage->gameObject()->SetActive(true);
    if (maxValue != 0) BonusProcessImage->set_fillAmount(bonusAmount / maxValue);
  }
  if (bonusValue) bonusValue->set_text("+" + SingleTool::ToStringN_(bonusVl));
}

void UpgradeElement::UpgradeProcces(float barAmount, float bonusAmount, float bonusVl, const std::string& priceString) {
  if (valueBarChild) valueBarChild->set_spriteName(defBarSpt);
  if (bonusValue) bonusValue->gameObject()->SetActive(true);
  CheckBarValue(barAmount);
  CheckBonusValue(bonusAmount, bonusVl);
  if (priceText) priceText->set_text(priceString);
}

void UpgradeElement::UpgradeMax(float barVl, bool isLock) {
  CheckBarValue(barVl);
  if (BonusProcessImage) BonusProcessImage->gameObject()->SetActive(false);
  if (bonusValue) bonusValue->gameObject()->SetActive(false);
  if (valueBarChild) valueBarChild->set_spriteName(isLock ? defBarSpt : maxBarSpt);
}
