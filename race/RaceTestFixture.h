// Test fixture of the race tests: the application root of the Ride scene
// (without the component that starts a race by itself) with the saved data
// loaded, a race request to fill, and the race run through the request, the
// loading overlay and the race manager, frame by frame.
#pragma once
#include <functional>
#include <string>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameSetting.h"
#include "app/LoadingController.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "race/GamePlaying.h"
#include "race/InGameManager.h"
#include "race/LoadingRace.h"
#include "race/UIResult.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"

#include "engine/io/PlayerPrefs.h"
#include "services/TavroUMP.h"

namespace race_test {

constexpr double kFrame = 1.0 / 60.0;

// On the plain engine fixture, or on the offscreen GL one for pictures.
template <class Base>
class RaceTestOn : public Base {
 protected:
  using Base::Base;
  using Base::Step;
  using Base::StepUntil;
  // The root scene is the Ride scene less its "Ride" object, which goes before it starts.
  void StartRoot() {
    // A returning player who has answered the consent form: the adverts start at once.
    engine::PlayerPrefs::SetInt(TavroUMP::IS_CHOOSE_CMP, 1);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
    engine::GameObject* ride = engine::GameObject::Find("Ride");
    ASSERT_TRUE(ride);
    engine::DestroyImmediate(ride);
    for (int i = 0; i < 5 && !GameData::instance; ++i) Step(1);
    ASSERT_TRUE(GameData::instance);
    LoadingController::LoadSavedData();
    ASSERT_TRUE(GamePlaying::instance());
    ASSERT_TRUE(LoadingRace::instance);
  }
  GameData& data() { return *GameData::instance; }
  GamePlaying& request() { return *GamePlaying::instance(); }
  LoadingRace& overlay() { return *LoadingRace::instance; }
  GameData::RaceData& FirstRoad() { return data().campaignGroupDatas[0].amateurs[0]; }
  // Asks for the first campaign road (changed by `edit` first) and steps until its field is built.
  InGameManager* Race(const std::function<void(GameData::RaceData&)>& edit = nullptr) {
    request().SetRace(GameData::RaceType::Campaign, FirstRoad());
    if (edit) edit(request().raceData);
    engine::Ref<InGameManager> old(InGameManager::instance());
    request().StartRace(0, nullptr);
    auto built = [&old] {
      InGameManager* m = InGameManager::instance();
      return m && m != old.get() && m->fieldBuilt();
    };
    return StepUntil(built, 900)
               ? InGameManager::instance()
               : nullptr;
  }
  // The first campaign road of `laps` laps and `racers` riders, started as
  // the map popup starts it (its helmets spent, the next road queued), with
  // the player's bike on a computer rider; steps until the field is built.
  InGameManager* CampaignRace(int laps, int racers) {
    GameSetting::Current()->controller = GameSetting::Controller::Accelerometer1;
    GameData::CampaignData& road = data().campaignGroupDatas[0].amateurs[0];
    road.lapCount = laps;
    road.playerCount = racers;
    GameController::Instance()->idMap = 0;
    GameController::Instance()->idRoad = 0;
    request().nextRaceDatas.assign(1, &data().campaignGroupDatas[0].amateurs[1]);
    engine::Ref<InGameManager> old(InGameManager::instance());
    UIResult::StartRace2(road, nullptr);
    auto built = [&old] {
      InGameManager* m = InGameManager::instance();
      return m && m != old.get() && m->fieldBuilt();
    };
    if (!StepUntil(built, 900)) return nullptr;
    InGameManager* m = InGameManager::instance();
    if (AIController* ai = InGameManager::NewAIController()) {
      ai->Init();
      m->userLink->InitializeInput(m->AILinkCount, ai);
    }
    return m;
  }
};

using RaceTest = RaceTestOn<engine::EngineTest>;

}  // namespace race_test
