/*
 * Sells one upgrade step and pulses a text when the coins fall short. RunKind turns a kind number
 * into its KINDS entry of member pointers, builds two callbacks from it and hands them to Run,
 * which checks the level, then the pieces, then the coins before it changes anything. The three
 * Maxed-style queries compare levels with the same table size that Run uses.
 */
#include "menus/UpgradeProcess.h"

#include "app/GameData.h"
#include "app/MotorbikeData.h"
#include "app/PlayerPrefsTool.h"
#include "core/AudioController.h"
#include "engine/tween/TweenShortcuts.h"
#include "menus/UpgradeElement.h"
#include "services/IGAWorksHelper.h"

UpgradeProcess::Result UpgradeProcess::Run(const std::string& eventName, int upgradePiece, int upgradeLevel,
                                           const std::function<void(int)>& addUpgradePieceFunction,
                                           const std::function<void(int)>& addUpgradeLevelFunction,
                                           engine::Text* txtNotEnoughCash, engine::TweenRef& txtTween) {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  // Maxed also stands for no selected bike, no bike data and a level outside the table, so callers
  // should read it as nothing to sell.
  if (!bike || !bike->data) return Result::Maxed;
  const MotorbikeData& motorbike = *bike->data;
  const int entries = static_cast<int>(motorbike.upgradeRequireds.size());
  if (upgradeLevel < 0 || upgradeLevel >= entries) return Result::Maxed;
  const MotorbikeData::UpgradeRequired required = motorbike.upgradeRequireds[upgradeLevel];
  if (upgradePiece < required.piece) return Result::NotEnoughPieces;
  if (data->coin.value() < required.coin) {
    ShowNotEnoughCash(txtNotEnoughCash, txtTween);
    return Result::NotEnoughCoins;
  }
  const std::string class_ = motorbike.class_;
  // Pieces, coins, level and events change inside one Save call so that they are stored together.
  // The lambda captures locals by reference, so it has to run before Run returns.
  PlayerPrefsTool::Save([&] {
    if (IGAWorksHelper* retention = IGAWorksHelper::instance()) {
      retention->AdbrixRetention("use_piece_upgrade_" + eventName);
      retention->AdbrixRetention("use_coin_upgrade_" + eventName);
    }
    if (addUpgradePieceFunction) addUpgradePieceFunction(required.piece);
    data->coin.set_value(data->coin.value() - required.coin);
    if (addUpgradeLevelFunction) addUpgradeLevelFunction(1);
    data->SetRewardEvent(class_ + " class motorbike first upgrade");
    // upgradeLevel is still the level before the step: with 5 entries, a purchase at level 4
    // reaches 5 and is the full upgrade. The first-upgrade event above is raised at whatever level
    // the purchase starts.
    if (upgradeLevel + 1 >= entries) data->SetRewardEvent(class_ + " class motorbike " + eventName + " full upgrade");
    return true;
  });
  if (AudioController* audio = AudioController::instance()) audio->Play(UPGRADE_AUDIO_ID, nullptr);
  return Result::Upgraded;
}

void UpgradeProcess::ShowNotEnoughCash(engine::Text* text, engine::TweenRef& txtTween) {
  // Stopping the held step first keeps its follow-up steps from running beside the new ones.
  if (engine::Tween* running = txtTween.get()) running->Kill();
  if (!text) return;
  engine::TweenRef fade = engine::DOFade(text, 1, CASH_FADE_IN_TIME)->SetEase(engine::Ease::Linear);
  txtTween = fade;
  engine::Ref<engine::Text> target(text);
  // A plain pointer to the caller's TweenRef, which must therefore outlive the whole chain; the
  // text is held by a Ref and tested instead. Growth 0.1 s, shrink 0.2 s, delay 0.2 s and fade-out
  // 0.5 s add up to 1 s, and the 0.2 s fade-in beside the growth ends before the fade-out begins.
  engine::TweenRef* holder = &txtTween;
  txtTween = engine::DOScale(text->transform(), CASH_GROW_SCALE, CASH_GROW_TIME)
                 ->SetEase(engine::Ease::Linear)
                 ->SetUpdate(true)
                 ->OnComplete([target, holder] {
                   if (!target) return;
                   *holder = engine::DOScale(target->transform(), 1, CASH_SHRINK_TIME)->OnComplete([target, holder] {
                     if (!target) return;
                     *holder = engine::DOFade(target.get(), 0, CASH_FADE_OUT_TIME)
                                   ->SetEase(engine::Ease::Linear)
                                   ->SetDelay(CASH_FADE_OUT_DELAY);
                   });
                 });
}

// The position in this array is the kind number. FullyUpgraded and NoneMaxed pass 0 to 2 as
// literals, so a new order would change which stats they test.
const UpgradeProcess::Kind UpgradeProcess::KINDS[4] = {
    {"speed", &GameData::upgradeSpeedPiece, &GameData::PurchaseMotorbike::upgradeSpeedLevel,
     &GameData::AddUpgradeSpeedLevel},
    {"torque", &GameData::upgradeTorquePiece, &GameData::PurchaseMotorbike::upgradeTorqueLevel,
     &GameData::AddUpgradeTorqueLevel},
    {"curve", &GameData::upgradeCurvePiece, &GameData::PurchaseMotorbike::upgradeCurveLevel,
     &GameData::AddUpgradeCurveLevel},
    {"brake", &GameData::upgradeBrakePiece, &GameData::PurchaseMotorbike::upgradeBrakeLevel,
     &GameData::AddUpgradeBrakeLevel},
};

// bike must be the selected motorbike: its level is read here, but Run takes the requirement table
// from the selected one.
UpgradeProcess::Result UpgradeProcess::RunKind(int kind, GameData::PurchaseMotorbike& bike, UpgradeElement* row,
                                               engine::Text* txtNotEnoughCash, engine::TweenRef& txtTween) {
  GameData* data = GameData::instance.get();
  if (!data || kind < 0 || kind >= 4) return Result::Maxed;
  const Kind& k = KINDS[kind];
  intItemData& balance = data->*k.piece;
  engine::Ref<UpgradeElement> glow(row);
  // Run calls this only after its checks pass, so a refused press keeps the glow. Clearing isLose
  // as well stops a later CheckBtnUpgrade from turning it on again.
  auto pay = [&balance, glow](int n) {
    balance.set_value(balance.value() - n);
    if (UpgradeElement* e = glow.get()) {
      e->ShowEffect(false);
      e->isLose = false;
    }
  };
  auto addLevel = [data, &k](int n) { (data->*k.addLevel)(n); };
  return Run(k.eventName, balance.value(), bike.*k.level, pay, addLevel, txtNotEnoughCash, txtTween);
}

// A bike without data has 0 entries, so level 0 already counts as maxed. A kind outside 0 to 3
// gives false here, although RunKind answers Maxed for it.
bool UpgradeProcess::Maxed(const GameData::PurchaseMotorbike& bike, int kind) {
  const int entries = bike.data ? static_cast<int>(bike.data->upgradeRequireds.size()) : 0;
  return kind >= 0 && kind < 4 && bike.*KINDS[kind].level >= entries;
}

bool UpgradeProcess::FullyUpgraded(const GameData::PurchaseMotorbike& bike) {
  return Maxed(bike, 0) && Maxed(bike, 1) && Maxed(bike, 2);
}

// Not the opposite of FullyUpgraded: with 5 entries, levels 5, 2 and 0 make both false.
bool UpgradeProcess::NoneMaxed(const GameData::PurchaseMotorbike& bike) {
  return !Maxed(bike, 0) && !Maxed(bike, 1) && !Maxed(bike, 2);
}
