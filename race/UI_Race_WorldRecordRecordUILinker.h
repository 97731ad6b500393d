// One row of a world-record board card: flag, class badge, player name and
// race time laid out centred, the name clipped with an ellipsis to keep the
// row within a maximum width; the other rows of the board align on the widest.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "race/LeaderboardHelper.h"

class UI_Race_WorldRecordRecordUILinker : public engine::Component {
 public:
  static constexpr float FLAG_SPACE = 10;
  static constexpr float CLASS_SPACE = 10;
  static constexpr float USER_NAME_SPACE = 20;
  // The separator row between the top rows and the rows around the player.
  static inline const std::string MORE_TEXT = "\xC2\xB7\xC2\xB7\xC2\xB7";
  static inline const std::string ELLIPSIS = "...";

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::UISprite> flag;
  engine::Ref<engine::UISprite> classGuide;
  engine::Ref<engine::UILabel> class_;
  engine::Ref<engine::UILabel> userName;
  engine::Ref<engine::UILabel> totalLapTime;

  template <class F>
  static void Declare(F& f) {
    f.field("root", &UI_Race_WorldRecordRecordUILinker::root).field("flag", &UI_Race_WorldRecordRecordUILinker::flag);
    f.field("classGuide", &UI_Race_WorldRecordRecordUILinker::classGuide);
    f.field("class_", &UI_Race_WorldRecordRecordUILinker::class_);
    f.field("userName", &UI_Race_WorldRecordRecordUILinker::userName);
    f.field("totalLapTime", &UI_Race_WorldRecordRecordUILinker::totalLapTime);
  }

  // Lays the row out for one display row; its width.
  float Set(const LeaderboardHelper::Leaderboard::ShowData& data, float maxWidth);
  // Takes the horizontal places of the given row's four widgets (not for a separator row).
  void AlignBy(const UI_Race_WorldRecordRecordUILinker* worldRecordRecordUILinker);
  bool more() const { return _more; }

 private:
  // Cuts the name until it and the ellipsis fit the width.
  void ClampName(int width);

  bool _more = false;
  // Scratch values of the layout, shared by all rows: rows are laid out one after another.
  static inline float _width = 0, _overWidth = 0, _flagWidth = 0, _classGuideWidth = 0, _userNameWidth = 0,
                      _totalLapTimeWidth = 0, _x = 0;
};
