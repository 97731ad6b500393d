// A short translated notice that closes itself after 3 s; its frame fits the text.
#pragma once
#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UI.h"

class UI_Toast : public UI {
 public:
  static constexpr float DEFAULT_AUTO_CLOSE_TIME = 3;
  // Margin on each side, counted twice: a label 200 wide and 40 high gets a frame of 260 by 72.
  float FRAME_WIDTH_SPACE = 30;
  float FRAME_HEIGHT_SPACE = 16;
  engine::Ref<engine::UISprite> UI_frame;
  engine::Ref<engine::UILabel> UI_contents;

  static UI_Toast* Show(engine::Component* parent, const std::string& contents);
  void OnBack() { Close(); }
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
    f.field("FRAME_WIDTH_SPACE", &UI_Toast::FRAME_WIDTH_SPACE);
    f.field("FRAME_HEIGHT_SPACE", &UI_Toast::FRAME_HEIGHT_SPACE);
    f.field("UI_frame", &UI_Toast::UI_frame);
    f.field("UI_contents", &UI_Toast::UI_contents);
    // Show schedules the close by this string, so the name here and the one passed to Invoke must
    // stay the same.
    f.method("OnBack", &UI_Toast::OnBack);
  }
};
