// One upgrade step of the selected owned motorbike, the rule the lobby panel
// and the shop both sell by: the price is the requirement entry of the
// stat's current level; too few pieces do nothing, too few coins play the
// not-enough-cash text, otherwise pieces, coins and the new level go in one
// save transaction with the reward events, and the upgrade sound plays.
#pragma once
#include <functional>
#include <string>

#include "app/GameData.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"

class UpgradeElement;

class UpgradeProcess {
 public:
  enum class Result { Maxed, NotEnoughPieces, NotEnoughCoins, Upgraded };
  static inline const std::string UPGRADE_AUDIO_ID = "efx_ui_up_05";
  static constexpr float CASH_FADE_IN_TIME = 0.2f, CASH_GROW_TIME = 0.1f, CASH_SHRINK_TIME = 0.2f;
  static constexpr float CASH_FADE_OUT_DELAY = 0.2f, CASH_FADE_OUT_TIME = 0.5f, CASH_GROW_SCALE = 1.2f;

  // eventName: "speed", "torque", "curve" or "brake". addUpgradePieceFunction(n)
  // pays n pieces of the stat; addUpgradeLevelFunction(n) raises its level.
  // txtNotEnoughCash and txtTween: the feedback text and its running tween.
  static Result Run(const std::string& eventName, int upgradePiece, int upgradeLevel,
                    const std::function<void(int)>& addUpgradePieceFunction,
                    const std::function<void(int)>& addUpgradeLevelFunction, engine::Text* txtNotEnoughCash,
                    engine::TweenRef& txtTween);
  // Fades the text in and pulses it, then fades it out; a second call
  // restarts from where the first left it. txtTween holds the latest step.
  static void ShowNotEnoughCash(engine::Text* txtNotEnoughCash, engine::TweenRef& txtTween);

  // The four upgrade kinds in row order (speed, torque, curve, brake): the
  // event name, the piece balance, the level and the level adder of the game data.
  struct Kind {
    const char* eventName;
    intItemData GameData::*piece;
    int GameData::PurchaseMotorbike::*level;
    void (GameData::*addLevel)(int);
  };
  static const Kind KINDS[4];

  // One step of kind (0 speed, 1 torque, 2 curve, 3 brake) for the owned
  // motorbike bike: its pieces paid from the game data's balance, which also
  // takes the row's glow of a lost race away, and its level raised.
  static Result RunKind(int kind, GameData::PurchaseMotorbike& bike, UpgradeElement* row,
                        engine::Text* txtNotEnoughCash, engine::TweenRef& txtTween);
  // The stat of that kind has reached the last entry of the bike's table.
  static bool Maxed(const GameData::PurchaseMotorbike& bike, int kind);
  // Speed, torque and curve all maxed: the bike has nothing left to sell in
  // the shop's rows (the brake is not one of them).
  static bool FullyUpgraded(const GameData::PurchaseMotorbike& bike);
  // None of speed, torque and curve maxed: upgrade-all may raise all three.
  static bool NoneMaxed(const GameData::PurchaseMotorbike& bike);
};
