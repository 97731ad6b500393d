// The reward block that the reward message screen and the race result's
// reward page share: the level bar, the count-ups of what was paid, the
// mileage and the engine-oil and tire wear with their repair shortcuts and
// reminder bubbles. It takes the game data's recorded changes, shows the
// state before them and counts up to the state after.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "ui/UI.h"
#include "ui/UI_Message.h"

class GameData;

struct RewardBoard {
  // One paid item: its block, the highlight tween and the amount.
  struct Item {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::UITweener> tweener;
    engine::Ref<engine::UILabel> label;
    int change = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("root", &Item::root).field("tweener", &Item::tweener).field("label", &Item::label);
    }
  };
  // The wear of one part: its bar and the repair buttons (shown disabled
  // until the count-up ends).
  struct Part {
    engine::Ref<engine::GameObject> root, repairButton, enabledRepairButton;
    engine::Ref<engine::UISlider> conditionBar;
    engine::Ref<engine::UISprite> conditionImage;
    engine::Ref<engine::UILabel> conditionValue;
    UI::TweenersController alertTweeners;
    template <class F>
    static void Declare(F& f) {
      f.field("root", &Part::root).field("repairButton", &Part::repairButton);
      f.field("enabledRepairButton", &Part::enabledRepairButton).field("conditionBar", &Part::conditionBar);
      f.field("conditionImage", &Part::conditionImage).field("conditionValue", &Part::conditionValue);
      f.field("alertTweeners", &Part::alertTweeners);
    }
  };
  enum ItemKind { Experience, Coin, Oil, Helmet, SpeedPiece, TorquePiece, CurvePiece, BrakePiece, SpecialCoin, ItemCount };

  static constexpr float ITEM_SHOW_DELAY = 0.5f;
  static constexpr float ITEM_LEVEL_VALUE_SHOW_TIME = 0.25f;
  static constexpr float ITEM_TWEENER_DURATION = 0.5f;
  static constexpr float ITEM_VALUE_SHOW_TIME = 0.25f;
  static inline const std::string LEVEL_UP_AUDIO_ID = "Best Beep";
  static inline const engine::Color DISABLE_COLOR{1, 1, 1, 40 / 255.0f};
  // The colour range of a part's condition, worn (0) to new (1).
  static inline const engine::Color CONDITION_WORN{0.9f, 0.2f, 0.15f, 1}, CONDITION_NEW{0.3f, 0.85f, 0.35f, 1};

  engine::Ref<engine::GameObject> levelRoot;
  engine::Ref<engine::UITweener> fromLevelTweenScale, fromLevelTweenColor;
  engine::Ref<engine::UILabel> fromLevel, levelExperienceValue, toLevel;
  engine::Ref<engine::UISlider> level;
  engine::Ref<engine::GameObject> maximumLevel;
  std::array<Item, ItemCount> items;
  engine::Ref<engine::GameObject> mileageRoot;
  engine::Ref<engine::UISprite> mileageLine;
  engine::Ref<engine::UILabel> mileage;
  Part engineOil, tire;
  engine::Ref<engine::GameObject> motorbikeStatusRoot;
  engine::Ref<engine::UIButton> motorbikeStatusButton;
  // The mileage line fills the rest of this width beside the label.
  float mileageLineWidth = 743;

  template <class F>
  static void Declare(F& f) {
    f.field("levelRoot", &RewardBoard::levelRoot).field("fromLevelTweenScale", &RewardBoard::fromLevelTweenScale);
    f.field("fromLevelTweenColor", &RewardBoard::fromLevelTweenColor).field("fromLevel", &RewardBoard::fromLevel);
    f.field("level", &RewardBoard::level).field("levelExperienceValue", &RewardBoard::levelExperienceValue);
    f.field("toLevel", &RewardBoard::toLevel).field("maximumLevel", &RewardBoard::maximumLevel);
    f.field("items", &RewardBoard::items).field("mileageRoot", &RewardBoard::mileageRoot);
    f.field("mileageLine", &RewardBoard::mileageLine).field("mileage", &RewardBoard::mileage);
    f.field("engineOil", &RewardBoard::engineOil).field("tire", &RewardBoard::tire);
    f.field("motorbikeStatusRoot", &RewardBoard::motorbikeStatusRoot);
    f.field("motorbikeStatusButton", &RewardBoard::motorbikeStatusButton);
    f.field("mileageLineWidth", &RewardBoard::mileageLineWidth);
  }

  // The values shown: taken from the game data, whose recorded changes are then cleared.
  int _level = 0, _experience = 0, _levelDifferent = 0, _experienceDifferent = 0, _mileageDifferent = 0;
  int _startLevel = 0, _startExperience = 0;
  bool _maximumLevel = false;
  // Level-up flashes the level routine has played.
  int levelUps = 0;

  // With experience and a level at or above 0, finds the level the
  // experience reaches from `level` on: the level, the threshold of the next
  // and how far between the two the experience stands. The threshold before
  // the first counts as 0; two equal thresholds give a full bar. Unchanged
  // at the cap or beyond the last threshold.
  static void GetExperienceInformation(int experience, int& level, float& experienceRatio, int& nextLevelExperience);
  // The condition after `mileageOffset` more metres (negative: before them).
  static float GetEngineOilConditionRatio(int mileageOffset);
  static float GetTireConditionRatio(int mileageOffset);

  // Takes the level, the experience and every recorded change (the coin
  // amounts too unless the caller sets them), then clears the changes.
  void Take(GameData& data, bool takeCoin);
  // Every widget under root takes DISABLE_COLOR.
  static void Dim(const engine::Ref<engine::GameObject>& root);
  // The level block at the start: before the change, dimmed without one when asked.
  void ShowLevelStart(bool dimWithoutChange);
  void ShowLevel(int level, int experience);
  void SetMileage(int metres);
  void SetEngineOilConditionRatio(float r) { SetConditionRatio(engineOil, r); }
  void SetTireConditionRatio(float r) { SetConditionRatio(tire, r); }
  // The bars before the race's mileage, the repair and status buttons disabled.
  void ShowWearBefore();
  void ShowWearNow();
  // Every changed item at r of its change, the mileage and the bars with it.
  void ShowCount(float r);
  void EnableTweeners();
  // The end of the count-up: the repair shortcuts and the status button usable.
  void EnableRepair();
  void HideDisabledRepair();

  // The repair and status shortcuts of both screens.
  static void OpenEngineOilList();
  static void OpenTireList();
  static void OpenMotorbikeStatus();

  // The count-up, every frame while `showing` holds (waits otherwise). At
  // the end `atEnd` runs once, then the maintenance watch runs for ever
  // with the two bubbles placed by `bubbles`; with `endWithoutMileage` the
  // routine ends there instead when the mileage did not change.
  struct Bubbles {
    engine::Ref<engine::Component> parent;
    std::array<engine::Vector3, 2> positions;
    std::array<float, 2> ratios;
  };
  engine::Routine CountUp(engine::Component* owner, std::function<bool()> showing, std::function<void()> onStart,
                          std::function<void(bool mileage)> atEnd, Bubbles bubbles, bool endWithoutMileage = false);
  engine::Routine LevelUp(engine::Component* owner, std::function<bool()> showing);
  // One frame of the maintenance watch.
  void Watch(const Bubbles& bubbles);

 private:
  void SetConditionRatio(Part& part, float r);
  int _trackedOilID = -1, _trackedOilMileage = -1, _trackedTireID = -1, _trackedTireMileage = -1;
  std::array<engine::Ref<UI_Message>, 2> _bubbles;
};
