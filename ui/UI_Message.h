// A speech bubble with an optional icon and a translated text; its pointer
// sits on any side at any point along it, and the bubble is placed so that
// the pointer's tip lies on the opener's anchor (the screen's origin).
#pragma once
#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UI.h"

// The fields registered in Declare hold the look and the parts of the bubble; the private ones
// hold what one Show call asked for. The layout reads both.
class UI_Message : public UI {
 public:
  enum class PointPosition { Top = 0, Bottom = 1, Left = 2, Right = 3 };
  using ButtonCallback = std::function<void(UI_Message*, const std::string&)>;

  // In seconds. Neither Show has default arguments, so a caller that wants this passes it.
  static constexpr float DEFAULT_AUTO_CLOSE_TIME = 5;
  static constexpr int ICON_HEIGHT = 35;
  // From the icon's position to the text's left edge; counted once in the frame's width.
  static constexpr float ICON_SPACE = 20;

  // Margin on each side, so it counts twice: a text 30 wide without an icon gets a frame 130 wide.
  float FRAME_WIDHT_SPACE = 50;
  float FRAME_HEIGHT_SPACE = 20;
  // Offset of the close button from the frame's top-right corner.
  engine::Vector2 CLOSE_BUTTON_SPACE;
  std::string SHOW_AUDIO_ID = "efx_ui_buy_get_10";

  engine::Ref<engine::GameObject> UI_action;
  engine::Ref<engine::UISprite> UI_frame;
  engine::Ref<engine::UIBoxCollider> UI_frameBoxCollider;
  engine::Ref<engine::UISprite> UI_frameShadow;
  engine::Ref<engine::UISprite> UI_frameGuide;
  engine::Ref<engine::UISprite> UI_point;
  engine::Ref<engine::UIButton> UI_quitButton;
  // Null after Show if the icon's name was empty or not in its atlas; the text is then centred
  // alone.
  engine::Ref<engine::UISprite> UI_icon;
  engine::Ref<engine::UILabel> UI_contents;

  // Returns null if the screen could not be opened. A limitWidth of -1 means no limit, and an
  // autoCloseTime of zero or less means no timer.
  static UI_Message* Show(engine::Component* parent, const std::string& icon, int iconHeight,
                          const std::string& contents, PointPosition pointPosition, float pointPositionRatio,
                          ButtonCallback onButtonClick, int limitWidth, float autoCloseTime);
  static UI_Message* Show(engine::Component* parent, const std::string& contents, PointPosition pointPosition,
                          float pointPositionRatio, ButtonCallback onButtonClick, int limitWidth, float autoCloseTime);
  void ContentsRefresh();
  // Moves the pointer of an open bubble: stores the new side and ratio, then lays everything out
  // again with the same text and limit.
  void ContentsRefresh(PointPosition pointPosition, float pointPositionRatio);
  // Closed: nothing. With a callback: tells it "Close" and leaves closing to it.
  void OnBack();

  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
    f.field("FRAME_WIDHT_SPACE", &UI_Message::FRAME_WIDHT_SPACE);
    f.field("FRAME_HEIGHT_SPACE", &UI_Message::FRAME_HEIGHT_SPACE);
    f.field("CLOSE_BUTTON_SPACE", &UI_Message::CLOSE_BUTTON_SPACE);
    f.field("SHOW_AUDIO_ID", &UI_Message::SHOW_AUDIO_ID);
    f.field("UI_action", &UI_Message::UI_action);
    f.field("UI_frame", &UI_Message::UI_frame);
    f.field("UI_frameBoxCollider", &UI_Message::UI_frameBoxCollider);
    f.field("UI_frameShadow", &UI_Message::UI_frameShadow);
    f.field("UI_frameGuide", &UI_Message::UI_frameGuide);
    f.field("UI_point", &UI_Message::UI_point);
    f.field("UI_quitButton", &UI_Message::UI_quitButton);
    f.field("UI_icon", &UI_Message::UI_icon);
    f.field("UI_contents", &UI_Message::UI_contents);
    // Show's timer calls OnBack by this string, so the two must stay equal.
    f.method("OnBack", &UI_Message::OnBack);
  }

 protected:
  void OnActivate() override;

 private:
  bool _started = false;
  // Kept as passed in; each refresh looks up the translation again.
  std::string _contents;
  PointPosition _pointPosition = PointPosition::Top;
  float _pointPositionRatio = 0.5f;
  ButtonCallback _onButtonClick;
  int _limitWidth = -1;
};
