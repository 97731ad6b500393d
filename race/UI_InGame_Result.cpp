/*
 * Runs the end of a race as one coroutine: Start launches Process, which settles the race in the
 * saved data, changes the camera behind a curtain, waits for a pending score report and then has
 * the pages built. The settlement leaves its outcome in members such as the ranks, the new star
 * and the coin change, which the page code reads later, so it has to come first. _rewardComplete
 * is the gate between the two: the world record lowers it and the report's answer raises it.
 * Routines and callbacks that use the screen after a wait hold a Ref to it and test that first.
 */
#include "race/UI_InGame_Result.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "app/GameController.h"
#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "app/PlayerPrefsTool.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/CTime.h"
#include "core/Localization.h"
#include "core/UIToolkitSound.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "menus/LobbyMonitor.h"
#include "menus/UI_Lobby.h"
#include "race/GamePlaying.h"
#include "race/GameServiceHelper.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "race/UIRootResult.h"
#include "race/UI_RaceRewardExplain.h"
#include "race/UI_SetWorldRecordPublicProfileMessage.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeCamera.h"
#include "riding/MotorbikeController.h"
#include "services/AdmobAds.h"
#include "services/IGAWorksHelper.h"
#include "ui/ShowTool.h"
#include "ui/UI_Curtain.h"
#include "ui/UI_ProductPopup.h"

REGISTER_COMPONENT(UI_InGame_Result);

namespace {
// Reports the named event, or does nothing while the helper has no instance.
void Retention(const std::string& name) {
  if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention(name);
}
}  // namespace

UI_InGame_Result* UI_InGame_Result::Show(AudioObject* bgm) {
  UI_InGame_Result* screen = UI::Show<UI_InGame_Result>(nullptr);
  // Set after UI::Show returns, so code that runs inside that call still finds _BGM empty.
  if (screen) screen->_BGM = bgm;
  return screen;
}

void UI_InGame_Result::Awake() {
  UI_BasicMonitor::Awake();
  instance_ = this;
}

void UI_InGame_Result::OnDestroy() {
  // A screen destroyed late must not clear the pointer of a newer one that has already published
  // itself.
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_InGame_Result::Start() { StartCoroutine(Process()); }

void UI_InGame_Result::OnActivate() {
  UI_BasicMonitor::OnActivate();
  // Paired with OnDeactivate, so the advert goes when the screen does.
  AdmobAds::SetScreenMRec(true);
}

void UI_InGame_Result::OnDeactivate() {
  UI_BasicMonitor::OnDeactivate();
  AdmobAds::SetScreenMRec(false);
}

std::string UI_InGame_Result::PlaceText(int place) { return UI_RaceRewardExplain::LapPositionToString(place); }

// ------------------------------------------------------------ settlements

void UI_InGame_Result::SettleCampaign(GameData::CampaignData& race, int place) {
  GameData* data = GameData::instance.get();
  if (!data) return;
  // Nested in the save that Process has open, which also carries the mileage.
  PlayerPrefsTool::Save([&] {
    // First place earns 3 stars, second 2 and any other place 1, including the 0 that Settle
    // passes when there is no manager.
    int stars = place == 1 ? 3 : place == 2 ? 2 : 1;
    // Stars only go up. A race held at 3 stars and now finished second keeps its 3, and
    // _newCampaignStar stays 0, which tells the page to show the place instead of a star.
    if (race.star < stars) {
      race.star = stars;
      _newCampaignStar = stars;
    }
    if (GamePlaying* request = GamePlaying::instance())
      for (GameData::RaceData* next : request->nextRaceDatas) {
        // A negative star marks a race that is still locked. Raising it to 0 opens it, while races
        // already open keep what they have earned.
        if (!next || next->star >= 0) continue;
        next->star = 0;
        // A newly opened race of another class means that class has just become playable, so the
        // lobby monitor is given its name.
        if (next->class_ != race.class_)
          if (LobbyMonitor* monitor = LobbyMonitor::instance()) monitor->classCampaignEnabled = next->class_;
      }
    data->SaveCampaign();
    Retention("get_coin_campaign");
    data->AddExperience(CampaignExperience(place));
    return true;
  });
  // Only the finish and result popups pay campaign coins; the pages show no other.
  _coinDifferent = 0;
  _specialCoinDifferent = 0;
}

void UI_InGame_Result::SettlePractice(const std::string& mapName, const ResultBoard& board) {
  GameData* data = GameData::instance.get();
  if (!data) return;
  PlayerPrefsTool::Save([&] {
    // The address is kept because FillPracticePage lists these stored times later.
    _practiceLapTimeData = &data->GetLapTimeData(GameData::RaceType::Practice, mapName);
    _practiceTotalTimeRank = _practiceLapTimeData->PutTotalTime(board.totalLapTime);
    _practiceBestTimeRank = _practiceLapTimeData->PutBestTime(board.bestLapTime);
    data->SaveLapTime();
    // Rank 0 is the fastest stored total. The total time alone decides a record; a new best lap
    // does not raise the reward.
    bool record = _practiceTotalTimeRank == 0;
    Retention("get_coin_practice");
    Retention(record ? "get_piece_practice_newrecord" : "get_piece_practice_complete");
    const GameData::PracticeRewardData& reward = data->practiceRewardData;
    data->AddExperience(record ? reward.newRecordExperience : reward.experience);
    data->coin.set_value(data->coin.value() + (record ? reward.newRecordCoin : reward.coin));
    int count = (record ? reward.newRecordUpgradePiece : reward.upgradePiece).random();
    // The pieces drawn are split over four kinds. Entry i of this array is added to entry i of
    // kinds, so the two must keep the same order.
    std::array<int, 4> pieces{0, 0, 0, 0};
    GameData::GetRandomUpgradePieces(count, pieces);
    intItemData* kinds[4] = {&data->upgradeSpeedPiece, &data->upgradeTorquePiece, &data->upgradeCurvePiece,
                             &data->upgradeBrakePiece};
    for (size_t i = 0; i < 4; ++i) kinds[i]->set_value(kinds[i]->value() + pieces[i]);
    return true;
  });
  // Process calls ResetDifferent before settling, so this is the coin change of this race alone.
  _coinDifferent = data->coin.different;
}

void UI_InGame_Result::SettleWorldRecord(GameData::WorldRecordData& race) {
  _worldRecordData = &race;
  _worldRecordLeaderboard = race.leaderboard;
  // Leaves _rewardComplete true, so Process goes on to the pages without waiting.
  if (!GameServiceHelper::isAuthenticated() || !_worldRecordLeaderboard) return;
  // Lowered before the report is sent. Done afterwards, it would undo an answer that came back
  // during the call, and Process would wait for ever.
  _rewardComplete = false;
  // The service's texts may be empty; a set message shows all the same.
  _hasWaitingMessage = true;
  _waitingMessage = Localization::Get(GameServiceHelper::text_leaderboard3);
  engine::Ref<UI_InGame_Result> self(this);
  Process_WorldRecordLeaderboardReportScore([self](bool success) {
    if (UI_InGame_Result* s = self.get()) s->OnWorldRecordReport(success);
  });
}

void UI_InGame_Result::Process_WorldRecordLeaderboardReportScore(const std::function<void(bool)>& onResult) {
  MotorbikeController* bike = InGameManager::PlayerBike();
  GameSetting* setting = GameSetting::Current();
  // Without a board the caller still gets its answer, a failure, so nothing is left waiting.
  if (!_worldRecordLeaderboard) {
    if (onResult) onResult(false);
    return;
  }
  _worldRecordLeaderboard->ReportScore(setting ? setting->country : std::string(),
                                       bike && bike->data ? bike->data->class_ : std::string(),
                                       bike ? bike->resultBoard.totalLapTime.time() : 0, onResult);
}

void UI_InGame_Result::OnWorldRecordReport(bool success) {
  GameData* data = GameData::instance.get();
  // A failed report skips the reward but still reaches the last line, which lets Process continue.
  if (success && data && _worldRecordLeaderboard) {
    _worldRecordLeaderboardReportScore = true;
    LeaderboardHelper::Leaderboard& board = *_worldRecordLeaderboard;
    // The previous result moves to beforeUserData before keepUserData is overwritten further down;
    // the record text shows it as the rank before this race.
    board.beforeUserData = board.keepUserData;
    if (board.isUserRankValueUp()) {
      int rank = board.userData.rank;
      for (const GameData::WorldRecordRewardData& row : data->worldRecordRewardDatas) {
        // Rows are tried in order and the first match pays. With min 4 and max 10, rank 7 matches
        // and rank 11 moves on to the next row; a max of -1 accepts whatever rank is left, so such
        // a row belongs at the end.
        if (row.rank.max != -1 && (rank < row.rank.min || rank > row.rank.max)) continue;
        Retention("get_oil_worldrecord");
        PlayerPrefsTool::Save([&] {
          data->oil.set_value(data->oil.value() + row.oil);
          return true;
        });
        break;
      }
    }
    board.keepUserData = board.userData;
    // An unranked player is asked, once a day, to make the profile public.
    if (board.userData.rank <= 0 && !UI_SetWorldRecordPublicProfileMessage::IsSilencedToday(1))
      UI_SetWorldRecordPublicProfileMessage::Show(1);
  }
  // Raised last, once the oil is saved, because Process builds the pages as soon as it sees this.
  _rewardComplete = true;
}

void UI_InGame_Result::Settle() {
  GamePlaying* request = GamePlaying::instance();
  InGameManager* manager = InGameManager::instance();
  MotorbikeController* bike = InGameManager::PlayerBike();
  // Process calls this only after checking the request and its race data. The casts rely on
  // raceType matching the real type of realRaceData.
  switch (request->raceType) {
    case GameData::RaceType::Campaign:
      SettleCampaign(static_cast<GameData::CampaignData&>(*request->realRaceData), manager ? manager->lapPosition : 0);
      break;
    case GameData::RaceType::WorldRecord:
      SettleWorldRecord(static_cast<GameData::WorldRecordData&>(*request->realRaceData));
      break;
    case GameData::RaceType::Practice:
      // Without a bike or a manager there is no time to store, and the practice ranks stay at -1.
      if (bike && manager) SettlePractice(manager->mapName, bike->resultBoard);
      break;
  }
}

// ------------------------------------------------------------ the routine

engine::Routine UI_InGame_Result::Process() {
  // The screen can be destroyed during any wait, so self is tested after each co_await before a
  // member is touched.
  engine::Ref<UI_InGame_Result> self(this);
  // The race may have ended at another time scale, and the screen is to run at normal speed.
  if (CTime* clock = CTime::instance()) clock->timeScale = 1;
  GamePlaying* request = GamePlaying::instance();
  InGameManager* manager = InGameManager::instance();
  GameData* data = GameData::instance.get();
  LobbyMonitor::instance();
  if (request && !request->adbrixRetentionName.empty()) Retention(request->adbrixRetentionName);

  _rewardComplete = true;
  bool noRace = !request || !request->realRaceData || !data;
  // The race's mileage and its settlement reach the file together or not at all.
  PlayerPrefsTool::Save([&] {
    // Clears the recorded changes first, so that those read later cover just this race's mileage
    // and rewards.
    if (data) data->ResetDifferent();
    if (manager) manager->SetMileage();
    if (!noRace) Settle();
    return true;
  });
  settled = !noRace;
  // With nothing to settle there is nothing to show, so the routine goes straight to the lobby.
  if (noRace) {
    engine::SceneManager::LoadScene("Lobby");
    co_return;
  }

  MotorbikeCamera::UI_Default_action = UI_temp;
  MotorbikeCamera::UI_Default_actionLeft = UI_temp;
  MotorbikeCamera::UI_Default_actionRight = UI_temp;
  if (AudioObject* bgm = _BGM.get()) bgm->StopFadeOut(AUDIO_FADE_OUT_TIME);

  LinkController* player = InGameManager::PlayerLink();
  // A bike that a computer rider already steers is left as it is; otherwise a new one takes over
  // its input.
  if (player && !player->AI)
    if (AIController* ai = InGameManager::NewAIController()) {
      player->InitializeInput(0, ai);
      ai->ready = true;
    }

  engine::Ref<UI_Curtain> curtain(UI_Curtain::Show_0(nullptr));
  // Shared with the curtain's routine, which may outlive this one.
  auto curtainComplete = std::make_shared<bool>(false);
  if (UI_Curtain* c = curtain.get()) {
    c->set_stackIndex(0);
    MotorbikeController* bike = InGameManager::PlayerBike();
    engine::Ref<MotorbikeController> bikeRef(bike);
    // The first callback switches the camera and starts the music while the curtain covers the
    // view, so the cut is not seen. It holds the bike by Ref because it runs some frames later.
    engine::Routine fade = c->RunHere(c->Fade_010_Process(
        CURTAIN_VISIBLE_TIME, 0,
        [bikeRef](UI_Curtain*, float, bool complete) {
          if (!complete) return;
          if (InGameCameraEffect* race = InGameCameraEffect::instance())
            if (MotorbikeCamera* camera = race->motorbikeCamera.get()) camera->ChangeCamera(3);
          if (AudioController* sounds = AudioController::instance())
            sounds->PlayFadeIn(AUDIO_ID, bikeRef ? bikeRef->transform() : nullptr, AUDIO_FADE_IN_TIME);
        },
        CURTAIN_REMOVE_TIME, SHOW_REWARD_RECORD_DELAY,
        [curtainComplete](UI_Curtain*, float, bool complete) {
          if (complete) *curtainComplete = true;
        }));
    co_await fade;
    if (!self) co_return;
    while (!*curtainComplete) {
      co_await engine::NextFrame();
      if (!self) co_return;
    }
    // Started without being awaited: it loops beside this routine, using the same curtain, while
    // the pages open.
    StartCoroutine(CameraProcess(curtain));
  }
  if (_hasWaitingMessage) {
    if (UI_messageContents) UI_messageContents->set_text(_waitingMessage);
    ShowTool::Show(UI_message, true);
  }
  // Passes at once unless a world-record report is still out.
  while (!_rewardComplete) {
    co_await engine::NextFrame();
    if (!self) co_return;
  }
  ShowTool::Show(UI_message, false);
  // Until this point OnBack plays its advert but does not leave for the lobby.
  _closeEnable = true;
  ShowRewardRecord();
  if (UIRootResult* root = uiRootResult.get())
    if (root->uiFinish) root->uiFinish->gameObject()->SetActive(true);
  pagesShown = true;
}

engine::Routine UI_InGame_Result::CameraProcess(engine::Ref<UI_Curtain> curtain) {
  engine::Ref<UI_InGame_Result> self(this);
  // The camera that Process has just switched to.
  int current = 3;
  for (;;) {
    co_await engine::Seconds(10);
    if (!self) co_return;
    // Picks 3 or 4. Drawing 3 while 3 is showing would change nothing, so it waits another ten
    // seconds; drawing 4 twice is allowed, since each time it gets a new random offset.
    int k = engine::Random::Range(3, 5);
    if (k != 4 && k == current) continue;
    current = k;
    UI_Curtain* c = curtain.get();
    if (!c) co_return;
    auto done = std::make_shared<bool>(false);
    engine::Routine fade = c->RunHere(c->Fade_010_Process(
        CURTAIN_VISIBLE_TIME, 0,
        [k](UI_Curtain*, float, bool complete) {
          if (!complete) return;
          InGameCameraEffect* race = InGameCameraEffect::instance();
          MotorbikeCamera* camera = race ? race->motorbikeCamera.get() : nullptr;
          if (!camera) return;
          // The offset is set before the switch so that the camera opens at its new place: up to 1
          // to either side, 0.5 to 2 up, and 3 along z in one direction or the other.
          if (k == 4)
            camera->thirdPersonFixCamera2.translatePositionOffset1 =
                engine::Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.5f, 2.0f),
                                engine::Random::Range(0, 2) == 0 ? 3.0f : -3.0f);
          camera->ChangeCamera(k);
        },
        CURTAIN_REMOVE_TIME, 0, [done](UI_Curtain*, float, bool complete) {
          if (complete) *done = true;
        }));
    co_await fade;
    if (!self) co_return;
    // The next ten-second wait starts only after the curtain has reported its removal, so two
    // fades do not overlap.
    while (!*done) {
      co_await engine::NextFrame();
      if (!self) co_return;
    }
    ++cameraChanges;
  }
}

// ------------------------------------------------------------ buttons

void UI_InGame_Result::UI_OnPageClick() {
  // Swaps the two pages. With the reward page showing, it is hidden, the record page appears and
  // the label reads "2/2"; the next click reverses this.
  bool reward = UI_reward.root && UI_reward.root->activeSelf();
  ShowTool::Show(UI_reward.root, !reward);
  ShowTool::Show(UI_record.root, reward);
  if (UI_page) UI_page->set_text(reward ? "2/2" : "1/2");
}

void UI_InGame_Result::UI_OnMotorbikeEngineOilRepairClick() { RewardBoard::OpenEngineOilList(); }
void UI_InGame_Result::UI_OnMotorbikeTireRepairClick() { RewardBoard::OpenTireList(); }
void UI_InGame_Result::UI_OnMotorbikeStatusClick() { RewardBoard::OpenMotorbikeStatus(); }

void UI_InGame_Result::UI_OnRestartClick() {
  // The race restarts whatever the advert's result. The callback does not capture the screen, so
  // it works even if the screen has gone by then.
  UI_Lobby::PlaySkippableAdvertise([](UI_Advertise::Result) {
    if (GamePlaying* request = GamePlaying::instance()) request->StartRace(1, nullptr);
  });
}

void UI_InGame_Result::UI_OnAdvertiseClick() {
  engine::Ref<UI_InGame_Result> self(this);
  UI_Lobby::PlayAdvertise([self](UI_Advertise::Result result) {
    UI_InGame_Result* s = self.get();
    GameData* data = GameData::instance.get();
    // Only an advert watched to its end pays, and only while the screen still exists.
    if (!s || !data || result != UI_Advertise::Result::Complete) return;
    // Offered once per screen: the bar without the advert button takes over.
    if (!s->UI_bottomRCA || !s->UI_bottomRCA->activeSelf()) return;
    PlayerPrefsTool::Save([&] {
      data->oil.set_value(data->oil.value() + ADVERTISE_REWARD_OIL);
      return true;
    });
    ShowTool::Show(s->UI_bottomRCA, false);
    ShowTool::Show(s->UI_bottomRC, true);
    UI_Lobby::playSkippableAdvertiseReset = true;
    UI_ProductPopup::Show("(Oil) 10", ADVERTISE_REWARD_OIL);
  });
}

void UI_InGame_Result::OnBack() {
  engine::Ref<UI_InGame_Result> self(this);
  UI_Lobby::PlaySkippableAdvertise([self](UI_Advertise::Result) {
    // The advert's result does not matter here, but the screen must still exist and have its pages
    // ready.
    if (UI_InGame_Result* s = self.get(); s && s->_closeEnable) engine::SceneManager::LoadScene("Lobby");
  });
}
