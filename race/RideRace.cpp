/*
 * Carries one race from request to finish order, half in a coroutine and half in the frame update.
 * Run waits for the game data, fills and starts the request, then waits for the player's link
 * before TakeRacers fills results_. Update idles while results_ is empty, so that fill is what
 * hands control over to it. From then on it waits for the start flag, adds up the race clock and
 * copies finish times off the bikes until Finish sets over_, which stops it for good.
 */
#include "race/RideRace.h"

#include <algorithm>
#include <cctype>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "app/LoadingController.h"
#include "core/CTime.h"
#include "core/SceneObjectTool.h"
#include "core/stringTool.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "race/ButtonControllerUI.h"
#include "race/GamePlaying.h"
#include "race/InGameManager.h"
#include "race/UI_InGame_Main.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/ResultBoard.h"

REGISTER_COMPONENT(RideRace);

// The object has to outlive the scene change, since both the coroutine and the per-frame watch
// carry on in the race scene. Holding the headless run keeps it open until Finish, or the error
// exit in Run, quits.
void RideRace::Awake() {
  SceneObjectTool::DontDestroyOnLoad(gameObject());
  if (engine::Application::headless()) {
    engine::Application::set_holdHeadlessRun(true);
    if (!engine::Input::scriptedSource()) userAutomatic = true;
  }
}

void RideRace::Start() { StartCoroutine(Run()); }

LinkController* RideRace::user() const { return InGameManager::PlayerLink(); }

engine::Routine RideRace::Run() {
  // The boot component publishes the game data a frame after the start.
  auto dataReady = engine::Until([] { return GameData::instance.get() != nullptr; });
  co_await dataReady;
  LoadingController::LoadSavedData();
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  auto* group = campaignGroup >= 0 && campaignGroup < static_cast<int>(data->campaignGroupDatas.size())
                    ? &data->campaignGroupDatas[static_cast<size_t>(campaignGroup)]
                    : nullptr;
  // The order of the tests matters: group is null for an index out of range and must be ruled out
  // before its amateurs are counted.
  if (!request || !group || road < 0 || road >= static_cast<int>(group->amateurs.size())) {
    engine::Debug::LogError("RideRace: the game data has no campaign road " + std::to_string(road + 1) +
                            " in group " + std::to_string(campaignGroup + 1));
    if (engine::Application::headless()) engine::Application::Quit();
    co_return;
  }
  // A campaign start: the next road queued, the retention name, then the request.
  GameData::RaceData& row = group->amateurs[static_cast<size_t>(road)];
  request->nextRaceDatas.clear();
  // The queue points into the amateurs list itself, so that list must not be reallocated while the
  // request holds it. On the last road the queue stays empty.
  if (road + 1 < static_cast<int>(group->amateurs.size()))
    request->nextRaceDatas.push_back(&group->amateurs[static_cast<size_t>(road + 1)]);
  if (GameController* root = GameController::Instance()) {
    root->idMap = campaignGroup;
    root->idRoad = road;
  }
  std::string class_ = stringTool::ToLower(row.class_);
  request->adbrixRetentionName = "campaign_" + class_ + "_ama_" + std::to_string(road);
  request->SetRace(GameData::RaceType::Campaign, row);
  if (racers > 0) request->raceData.playerCount = racers;
  if (laps > 0) request->raceData.lapCount = laps;
  request->StartRace(0, nullptr);
  requested_ = true;

  // TakeRacers uses both the manager and its userLink unchecked, so both must exist first.
  auto built = engine::Until([] { return InGameManager::instance() && InGameManager::instance()->userLink; });
  co_await built;
  TakeRacers();
}

void RideRace::TakeRacers() {
  InGameManager* manager = InGameManager::instance();
  LinkController* player = manager->userLink;
  if (userAutomatic && !player->AI) {
    // As automatic driving does: a computer rider takes the player's bike before the start.
    if (AIController* ai = InGameManager::NewAIController()) {
      ai->Init();
      player->InitializeInput(manager->AILinkCount, ai);
    }
  }
  // The player takes no number: links in the order rival, player, rival become R1, YOU, R2.
  int number = 0;
  for (const auto& link : manager->allLinks) {
    bool isUser = link.get() == player;
    results_.push_back({isUser ? "YOU" : "R" + std::to_string(++number), link.get(), false, 0});
  }
}

void RideRace::Update() {
  InGameManager* manager = InGameManager::instance();
  if (!manager || results_.empty() || over_) return;
  // The frame that sees the start flag returns here, so the clock starts with the next one.
  if (!started_) {
    started_ = manager->isStartLogicAI;
    return;
  }
  raceTime_ += CTime::instance() ? CTime::instance()->deltaTime() : engine::Time::deltaTime();
  // The computer rider on the player's bike reads a tutorial card at once.
  if (userAutomatic && manager->isDoneTutorial && !tutorialRead_) {
    // Set before the lookups, so the card is tried once even when the HUD or its controls are not
    // found.
    tutorialRead_ = true;
    if (UI_InGame_Main* hud = UI_InGame_Main::instance())
      if (auto* controls = hud->GetComponentInChildren<ButtonControllerUI>(true)) {
        controls->OnclickTutorialLevel1();
        controls->OnclickTutorial();
      }
  }
  int laps = manager->lapCount;
  bool all = true;
  for (Racer& r : results_) {
    MotorbikeController* bike = r.link->motorbike.get();
    // With three laps the time is read from entry 2 once three are recorded. A racer without a
    // bike stays unfinished, leaving the time limit to end the race.
    if (!r.finished && bike && static_cast<int>(bike->resultBoard.lapTimes.size()) >= laps) {
      r.finished = true;
      r.time = bike->resultBoard.lapTimes[static_cast<size_t>(laps - 1)].time();
    }
    all = all && r.finished;
  }
  if (all || raceTime_ > timeLimit) Finish();
}

std::string RideRace::FinishLine() const {
  std::vector<const Racer*> order;
  for (const Racer& r : results_) order.push_back(&r);
  // Two unfinished racers compare equal, so the stable sort leaves them in results_ order. Times
  // of 62 s, none and 61 s come out as 61, 62, DNF.
  std::stable_sort(order.begin(), order.end(), [](const Racer* a, const Racer* b) {
    if (a->finished != b->finished) return a->finished;
    return a->finished && a->time < b->time;
  });
  std::string line;
  for (const Racer* r : order) {
    if (!line.empty()) line += ", ";
    line += r->name + " " + (r->finished ? ResultBoard::LapTime(r->time).sTime : std::string("DNF"));
  }
  return line;
}

void RideRace::Finish() {
  over_ = true;
  std::string line = FinishLine();
  engine::Debug::Log("Race over: " + line);
  if (engine::Application::headless()) {
    engine::Application::set_summaryNote("finish: " + line);
    engine::Application::Quit();
  }
}
