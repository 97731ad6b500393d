// The map and road choice: a canvas popup loaded on first use in a scene that
// lists the roads of the first campaign map as cards with their stars and
// locks, highlights and scrolls to the road to race next, and starts a road
// from its card's play button by spending its helmets and handing it to the
// race request. Also the road cards and the map cards (which nothing fills).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

// Resource paths and names of the popup layer.
struct StringHelpler {
  struct PathPrefabs {
    static inline const std::string SELECT_MAP_BOX = "UI/Popups/SelectMapBox";
  };
  struct Upgrade {
    static inline const std::string SPEED = "bike_speed";
  };
};

// One road card.
class RoadElement : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> iconRoad;
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::GameObject> lockObj, imgLock;
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> imgGreen, imgBlue, imgWhite;
  // The card's own display name, authored with it.
  std::string indexNameText;
  int idRoad = 0, idMap = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("nameText", &RoadElement::nameText).field("iconRoad", &RoadElement::iconRoad);
    f.field("stars", &RoadElement::stars).field("lockObj", &RoadElement::lockObj);
    f.field("imgLock", &RoadElement::imgLock).field("playBtn", &RoadElement::playBtn);
    f.field("canvasGroup", &RoadElement::canvasGroup).field("imgGreen", &RoadElement::imgGreen);
    f.field("imgBlue", &RoadElement::imgBlue).field("imgWhite", &RoadElement::imgWhite);
    f.field("indexNameText", &RoadElement::indexNameText);
    f.field("idRoad", &RoadElement::idRoad).field("idMap", &RoadElement::idMap);
  }

  void Init() {}
  void LoadRoadData(const std::string& name, engine::Object* icon, int starIndex, bool lockStt, int mapId, int roadId);
  void CheckStar(int ind);
  void CheckLock(bool lockStatus);
  void OnClick_PlayBtn();
};

// One map card.
class MapElement : public engine::Component {
 public:
  int id = 0;
  engine::Ref<engine::Text> mapName, mapProcessText;
  engine::Ref<engine::Image> iconMap;
  engine::Ref<engine::GameObject> lockObj, txtSoon;
  engine::Ref<engine::Button> PlayBtn;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  template <class F>
  static void Declare(F& f) {
    f.field("id", &MapElement::id).field("mapName", &MapElement::mapName);
    f.field("mapProcessText", &MapElement::mapProcessText).field("iconMap", &MapElement::iconMap);
    f.field("lockObj", &MapElement::lockObj).field("txtSoon", &MapElement::txtSoon);
    f.field("PlayBtn", &MapElement::PlayBtn).field("canvasGroup", &MapElement::canvasGroup);
  }

  void Init(int Id, const std::string& name, engine::Object* icon, const std::string& mapProcess, bool lockStatus);
  void OnClick_SelectMap();
};

class SelectMapBox : public engine::Component {
 public:
  std::vector<engine::Ref<RoadElement>> roadElements;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Text> levelText, moneyText, totalProcessText;
  engine::Ref<engine::GameObject> selectMapGroup, selectRoadGroup, selectRoadGroupFix;
  engine::Ref<engine::ScrollRect> selectMapScroll, scrollRectRoad;
  engine::Ref<engine::GameObject> mapElementPrefab;
  engine::Ref<engine::Transform> mapParentContent;
  int curMap = 0;
  int currentRoadIndex = 0;
  float scrollSpeed = 10;
  std::vector<engine::Ref<MapElement>> mapElements;
  engine::Coroutine showRoadCorou;
  // Where the road list's running scroll goes (vertical, 1 = top).
  float scrollTarget = 1;

  template <class F>
  static void Declare(F& f) {
    f.field("roadElements", &SelectMapBox::roadElements).field("backBtn", &SelectMapBox::backBtn);
    f.field("levelText", &SelectMapBox::levelText).field("moneyText", &SelectMapBox::moneyText);
    f.field("totalProcessText", &SelectMapBox::totalProcessText);
    f.field("selectMapGroup", &SelectMapBox::selectMapGroup).field("selectRoadGroup", &SelectMapBox::selectRoadGroup);
    f.field("selectRoadGroupFix", &SelectMapBox::selectRoadGroupFix);
    f.field("selectMapScroll", &SelectMapBox::selectMapScroll).field("scrollRectRoad", &SelectMapBox::scrollRectRoad);
    f.field("mapElementPrefab", &SelectMapBox::mapElementPrefab);
    f.field("mapParentContent", &SelectMapBox::mapParentContent);
    f.field("scrollSpeed", &SelectMapBox::scrollSpeed);
  }

  // The live popup of the scene, or null.
  static SelectMapBox* instance() { return instance_.get(); }
  // Opens the popup (made from its template when the scene has none) with
  // these texts; `datas` is not read: the roads come from the game data.
  static SelectMapBox* Setup(const std::string& levelStr, const std::string& moneyStr,
                             const std::string& totalProcessStr,
                             const std::vector<GameData::CampaignGroupData>& datas);
  void UpdateData(const std::string& levelStr, const std::string& moneyStr, const std::string& totalProcessStr);
  void Show();
  void Hide();
  void LoadRoadByIdMap(int id);
  // Starts the campaign road of that map: the next road queued, its helmets spent.
  void UI_OnCampaignStartClick(int mapIndex, int roadIndex);
  // The same start for any screen with a campaign row (the shop's too); a road
  // that cannot start leaves the race request as it was.
  static void StartCampaignRoad(int mapIndex, int roadIndex);
  // Spends a race's cost in one save transaction and hands it to the race
  // request. A row without a map name or without its race scene is refused
  // before anything is spent (false, with a log line).
  static bool StartRace(GameData::RaceType raceType, GameData::RaceData& raceData,
                        const std::function<void()>& onStart);
  void OnClick_BackBtn();
  engine::Routine IE_ShowMap();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowRoad(int id);
  engine::Routine ScrollRoad(float target);
  void ResetMap();
  static inline engine::Ref<SelectMapBox> instance_;
};
