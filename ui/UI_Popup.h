// A modal message screen: an optional title, a title line, a translated text
// and a centred row of as many buttons as its template holds, over an
// optional dimming shadow. The frame fits the content; every press (and the
// back key or an auto-close, as "Close") goes to one callback with the
// pressed button's object name, and the callback decides when it closes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/ComponentLinker.h"
#include "ui/UI_BasicMonitor.h"

// Opened through the static functions. Layout runs once, at the start, so changing a size or a
// text after that does not fit the frame again.
class UI_Popup : public UI_BasicMonitor {
 public:
  using ButtonCallback = std::function<void(UI_Popup*, const std::string&)>;

  // Show does not fill this in for an empty title, which hides the title line instead; a caller
  // that wants it passes it.
  static inline const std::string DEFAULT_TITLE = "QUINDLE";
  static constexpr float DEFAULT_AUTO_CLOSE_TIME = 5;
  static constexpr engine::Color DEFAULT_BUTTON_COLOR{1, 1, 1, 240 / 255.0f};
  // Show compares with this value to pick HIGHLIGHT1_SPRITE and then applies no tint, so changing
  // it here changes which buttons get the sprite, not their colour.
  static constexpr engine::Color DEFAULT_BUTTON_HIGHLIGHT1_COLOR{1, 181 / 255.0f, 0, 1};
  // Show treats this and the next one as ordinary tints.
  static constexpr engine::Color DEFAULT_BUTTON_HIGHLIGHT2_COLOR{73 / 255.0f, 210 / 255.0f, 1, 240 / 255.0f};
  static constexpr engine::Color DEFAULT_BUTTON_HIGHLIGHT3_COLOR{95 / 255.0f, 190 / 255.0f, 10 / 255.0f, 240 / 255.0f};
  // Also the label colour of a button for which none was given.
  static constexpr engine::Color DEFAULT_BUTTON_LABLE_BLACK_COLOR{0, 0, 0, 179 / 255.0f};
  static constexpr engine::Color DEFAULT_BUTTON_LABLE_WHITE_COLOR{1, 1, 1, 240 / 255.0f};
  static inline const std::string HIGHLIGHT1_SPRITE = "Frame - Round Rectangle Orange Gradient (128)";

  // Least width of the content; FRAME_WIDTH_SPACE is added on both sides afterwards.
  float FRAME_MIN_WIDTH = 0;
  float FRAME_WIDTH_SPACE = 0;
  float TITLE_TOP_SPACE = 0;
  // Without a title this is also the gap under the text.
  float TITLE_BOTTOM_SPACE = 0;
  float TITLE_LINE_TOP_SPACE = 0;
  float TITLE_LINE_BOTTOM_SPACE = 0;
  float CONTENTS_TOP_SPACE = 0;
  // A wider text wraps at x; if it is then higher than y, it shrinks to fit a box of exactly this
  // size.
  engine::Vector2 CONTENTS_MAX_SIZE{1100, 310};
  float CONTENTS_BOTTOM_SPACE = 0;
  // Enters the height of the button frame alone, not that of the popup's frame.
  float BUTTON_FRAME_HEIGHT_OFFSET = 0;
  float BUTTON_TOP_SPACE = 0;
  engine::Vector2 BUTTON_SIZE{0, 0};
  // Gap between neighbours, so a single button has none.
  float BUTTON_WIDTH_SPACE = 0;
  // Takes the place of the text's lower margin at the frame's edge once there is a button.
  float BUTTON_BOTTOM_SPACE = 0;

  engine::Ref<engine::UISprite> UI_shadow;
  engine::Ref<engine::UISprite> UI_frame;
  engine::Ref<engine::UISprite> UI_frameShadow;
  engine::Ref<engine::UISprite> UI_frameGuide;
  engine::Ref<engine::UIButton> UI_quitButton;
  engine::Ref<engine::UILabel> UI_title;
  engine::Ref<engine::UISprite> UI_titleLine;
  engine::Ref<engine::UILabel> UI_contents;
  engine::Ref<engine::UISprite> UI_buttonFrame;
  // In row order. Each links a button at 0, its sprite at 1 and its label at 2. Their number is
  // the most buttons Show can fill.
  std::vector<engine::Ref<ComponentLinker>> UI_buttons;

  // Empty button texts leave their slots as the template has them.
  static UI_Popup* Show(const std::string& title, const std::string& contents, const std::vector<std::string>& buttons,
                        const std::vector<engine::Color>& buttonColors,
                        const std::vector<engine::Color>& buttonLabelColors, ButtonCallback onButtonClick,
                        bool shadow, float autoCloseTime);
  // One orange "OK" button; closes on "1" or "Close".
  static UI_Popup* ShowOK(const std::string& title, const std::string& contents, bool shadow, float autoCloseTime);
  // The same, running onClose after it closed.
  static UI_Popup* ShowOK(const std::string& title, const std::string& contents, std::function<void()> onClose,
                          bool shadow, float autoCloseTime);
  // Nothing closes the popup for this callback; it must call Close itself on the names it accepts.
  static UI_Popup* ShowOK(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                          bool shadow, float autoCloseTime);
  // Both buttons have the plain look. "No" takes the first slot and "Yes" the second, in this and
  // the next two, so a callback can serve all three.
  static UI_Popup* ShowNoYes(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                             bool shadow);
  // Highlights "Yes" with the orange sprite and a white label.
  static UI_Popup* ShowNoYES(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                             bool shadow);
  // Highlights "No" in the same way.
  static UI_Popup* ShowNOYes(const std::string& title, const std::string& contents, ButtonCallback onButtonClick,
                             bool shadow);

  // The template binds its buttons here; the pressed button is UIButton::current.
  void UI_OnButtonClick();
  // Reports the object's name to the callback; a null button or an empty callback is ignored.
  void UI_OnButtonClick(engine::GameObject* button);
  // Lets the base act first, then reports "Close" if the popup is still open.
  void OnBack() override;
  void SetContentsColor(const engine::Color& color);

  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("FRAME_MIN_WIDTH", &UI_Popup::FRAME_MIN_WIDTH);
    f.field("FRAME_WIDTH_SPACE", &UI_Popup::FRAME_WIDTH_SPACE);
    f.field("TITLE_TOP_SPACE", &UI_Popup::TITLE_TOP_SPACE);
    f.field("TITLE_BOTTOM_SPACE", &UI_Popup::TITLE_BOTTOM_SPACE);
    f.field("TITLE_LINE_TOP_SPACE", &UI_Popup::TITLE_LINE_TOP_SPACE);
    f.field("TITLE_LINE_BOTTOM_SPACE", &UI_Popup::TITLE_LINE_BOTTOM_SPACE);
    f.field("CONTENTS_TOP_SPACE", &UI_Popup::CONTENTS_TOP_SPACE);
    f.field("CONTENTS_MAX_SIZE", &UI_Popup::CONTENTS_MAX_SIZE);
    f.field("CONTENTS_BOTTOM_SPACE", &UI_Popup::CONTENTS_BOTTOM_SPACE);
    f.field("BUTTON_FRAME_HEIGHT_OFFSET", &UI_Popup::BUTTON_FRAME_HEIGHT_OFFSET);
    f.field("BUTTON_TOP_SPACE", &UI_Popup::BUTTON_TOP_SPACE);
    f.field("BUTTON_SIZE", &UI_Popup::BUTTON_SIZE);
    f.field("BUTTON_WIDTH_SPACE", &UI_Popup::BUTTON_WIDTH_SPACE);
    f.field("BUTTON_BOTTOM_SPACE", &UI_Popup::BUTTON_BOTTOM_SPACE);
    f.field("UI_shadow", &UI_Popup::UI_shadow);
    f.field("UI_frame", &UI_Popup::UI_frame);
    f.field("UI_frameShadow", &UI_Popup::UI_frameShadow);
    f.field("UI_frameGuide", &UI_Popup::UI_frameGuide);
    f.field("UI_quitButton", &UI_Popup::UI_quitButton);
    f.field("UI_title", &UI_Popup::UI_title);
    f.field("UI_titleLine", &UI_Popup::UI_titleLine);
    f.field("UI_contents", &UI_Popup::UI_contents);
    f.field("UI_buttonFrame", &UI_Popup::UI_buttonFrame);
    f.field("UI_buttons", &UI_Popup::UI_buttons);
    // Two overloads share the name, so the cast has to say which one is registered.
    f.method("UI_OnButtonClick", static_cast<void (UI_Popup::*)()>(&UI_Popup::UI_OnButtonClick));
  }

  // Slots without a text are left out, so an index here may differ from the one in UI_buttons:
  // after {"", "Yes"} the single entry is slot 1.
  const std::vector<ComponentLinker*>& usedButtons() const { return _useButtons; }

 private:
  void Layout();
  // Plain pointers taken from UI_buttons; this list does not own them.
  std::vector<ComponentLinker*> _useButtons;
  ButtonCallback _onButtonClick;
};
