// A row of the race menu's race lists, holding a left and a right race card,
// and each of those cards; a card kind uses only the widgets it needs.
#pragma once
#include <vector>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "race/UI_Race_WorldRecordRecordUILinker.h"
#include "ui/UIScrollViewHelperUILinker.h"

// A row reaches its cards through _1 and _2, and each card is another object of this same type
// with its own data and widgets. itemIndex therefore counts rows on a row and races on a card:
// race 5 sits on card _2 of row 2.
class UI_Race_UILinker : public UIScrollViewHelperUILinker {
 public:
  // As a row: its two cards.
  engine::Ref<UI_Race_UILinker> _1, _2;
  // As a card: the race it shows.
  GameData::RaceData* data = nullptr;
  engine::Ref<engine::UIButton> frameButton;
  engine::Ref<engine::UISprite> frameImage, mapTitleImage, classGuide;
  engine::Ref<engine::UILabel> class_, title;
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::GameObject> updateButton, progressBar;
  engine::Ref<engine::UILabel> level;
  engine::Ref<engine::GameObject> newBadge;
  // contents holds plain text, such as the map name on a campaign card; highlightContents holds a
  // notice, such as the one for a restarted board.
  engine::Ref<engine::UILabel> contents, highlightContents;
  // Parent of the record rows, switched off as a whole while a text is shown in their place.
  engine::Ref<engine::GameObject> worldRecordRecords;
  // Matched by index with the display rows of the board, where the separator takes a place too.
  std::vector<engine::Ref<UI_Race_WorldRecordRecordUILinker>> worldRecordRecordUILinkers;
  // Marker moved to the height of the player's row, and hidden when no row is selected.
  engine::Ref<engine::Transform> selectUser;
  engine::Ref<engine::UILabel> totalLapTime, bestLapTime;

  template <class F>
  static void Declare(F& f) {
    // The base row's fields have to be declared here as well, or this type would lack them.
    UIScrollViewHelperUILinker::Declare(f);
    f.field("_1", &UI_Race_UILinker::_1).field("_2", &UI_Race_UILinker::_2);
    f.field("frameButton", &UI_Race_UILinker::frameButton).field("frameImage", &UI_Race_UILinker::frameImage);
    f.field("mapTitleImage", &UI_Race_UILinker::mapTitleImage).field("classGuide", &UI_Race_UILinker::classGuide);
    f.field("class_", &UI_Race_UILinker::class_).field("title", &UI_Race_UILinker::title);
    f.field("stars", &UI_Race_UILinker::stars).field("updateButton", &UI_Race_UILinker::updateButton);
    f.field("progressBar", &UI_Race_UILinker::progressBar).field("level", &UI_Race_UILinker::level);
    f.field("newBadge", &UI_Race_UILinker::newBadge).field("contents", &UI_Race_UILinker::contents);
    f.field("highlightContents", &UI_Race_UILinker::highlightContents);
    f.field("worldRecordRecords", &UI_Race_UILinker::worldRecordRecords);
    f.field("worldRecordRecordUILinkers", &UI_Race_UILinker::worldRecordRecordUILinkers);
    f.field("selectUser", &UI_Race_UILinker::selectUser);
    f.field("totalLapTime", &UI_Race_UILinker::totalLapTime).field("bestLapTime", &UI_Race_UILinker::bestLapTime);
  }
};
