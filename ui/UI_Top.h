// The bar across the top of the menu screens: a title in a coloured frame (or
// a plain line) with a back button on the left, and on the right, laid out
// from the right edge, the quit and camera buttons, the helmets with their
// recharge time, the oil, the coins and the player's level with the user
// icon. The counters follow the game data live; the bar lives and dies with
// the screen that opened it.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/TimeCount.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

class UI_Top : public engine::Component {
 public:
  enum class TitleFrameColor { Purple = 0, Red = 1, Blue = 2 };
  using Callback = std::function<void()>;

  // Extra width the recharge time takes left of the helmets.
  static constexpr float HELMET_CHARGE_TIME_WIDTH = 75;
  static constexpr float OIL_ICON_OFFSET = -7;

  engine::Vector3 INFORMATION_BASE_POSITION{560, 330, 0};
  int INFORMATION_FRAME_WIDTH_OFFSET = 140;
  engine::Vector3 INFORMATION_BUTTON_SIZE{0, 60, 0};
  float INFORMATION_ITEM_SORT_SECTION_SPACE = 35;
  float INFORMATION_ITEM_SORT_SPACE = 10;
  float INFORMATION_LEVEL_TITLE_SPACE = 5;
  float INFORMATINO_CAMERA_ICON_WIDTH = 44;
  float INFORMATINO_QUIT_ICON_WIDTH = 44;

  engine::Ref<engine::GameObject> UI_title;
  engine::Ref<engine::UISprite> UI_titleFrame;
  engine::Ref<engine::UILabel> UI_titleLabel;
  engine::Ref<engine::GameObject> UI_lineFrame;
  engine::Ref<engine::UISprite> UI_informationFrame;
  engine::Ref<engine::UITweener> UI_informationUserTweener;
  engine::Ref<engine::UIButton> UI_informationUserButton;
  engine::Ref<engine::UISprite> UI_informationUserIcon;
  engine::Ref<engine::UILabel> UI_informationLevelTitle;
  engine::Ref<engine::UILabel> UI_informationLevelLabel;
  engine::Ref<engine::UITweener> UI_informationCoinTweener;
  engine::Ref<engine::UIButton> UI_informationCoinButton;
  engine::Ref<engine::UISprite> UI_informationCoinIcon;
  engine::Ref<engine::UILabel> UI_informationCoinLabel;
  engine::Ref<engine::UITweener> UI_informationOilTweener;
  engine::Ref<engine::UIButton> UI_informationOilButton;
  engine::Ref<engine::UISprite> UI_informationOilIcon;
  engine::Ref<engine::UILabel> UI_informationOilLabel;
  engine::Ref<engine::UITweener> UI_informationHelmetTweener;
  engine::Ref<engine::UIButton> UI_informationHelmetButton;
  engine::Ref<engine::UISprite> UI_informationHelmetIcon;
  engine::Ref<engine::UILabel> UI_informationHelmetLabel;
  engine::Ref<engine::UILabel> UI_informationHelmetChargeTimeLabel;
  engine::Ref<engine::UIButton> UI_informationCameraButton;
  engine::Ref<engine::UISprite> UI_informationCameraIcon;
  engine::Ref<engine::UIButton> UI_informationQuitButton;
  engine::Ref<engine::UISprite> UI_informationQuitIcon;
  // Authoring trigger: the editor-time refresh lays the row out once.
  bool updateUIPosition = false;

  // The bar under the opening screen, with its callbacks and title.
  static UI_Top* Show(const std::string& title, Callback onBack, Callback onQuit, engine::Component* parent,
                      bool quit);
  // The same, the title frame tinted.
  static UI_Top* Show(const std::string& title, const engine::Color& frameColor, Callback onBack, Callback onQuit,
                      engine::Component* parent, bool quit);
  // The same, the title frame drawn with the sprite of that colour.
  static UI_Top* Show(const std::string& title, TitleFrameColor frameColor, Callback onBack, Callback onQuit,
                      engine::Component* parent, bool quit);

  std::string title() const;
  // An empty title hides the title and its frame and shows the plain line instead.
  void set_title(const std::string& text);

  void UI_OnBackClick();
  void UI_OnQuitClick();
  void UI_OnUserClick();
  void UI_OnCoinClick();
  void UI_OnOilClick();
  void UI_OnHelmetClick();
  void UI_OnCameraClick();

  // Lays the row out from right to left.
  void UpdateUIPosition();

  bool quit() const { return _quit; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    f.field("INFORMATION_BASE_POSITION", &UI_Top::INFORMATION_BASE_POSITION);
    f.field("INFORMATION_FRAME_WIDTH_OFFSET", &UI_Top::INFORMATION_FRAME_WIDTH_OFFSET);
    f.field("INFORMATION_BUTTON_SIZE", &UI_Top::INFORMATION_BUTTON_SIZE);
    f.field("INFORMATION_ITEM_SORT_SECTION_SPACE", &UI_Top::INFORMATION_ITEM_SORT_SECTION_SPACE);
    f.field("INFORMATION_ITEM_SORT_SPACE", &UI_Top::INFORMATION_ITEM_SORT_SPACE);
    f.field("INFORMATION_LEVEL_TITLE_SPACE", &UI_Top::INFORMATION_LEVEL_TITLE_SPACE);
    f.field("INFORMATINO_CAMERA_ICON_WIDTH", &UI_Top::INFORMATINO_CAMERA_ICON_WIDTH);
    f.field("INFORMATINO_QUIT_ICON_WIDTH", &UI_Top::INFORMATINO_QUIT_ICON_WIDTH);
    f.field("UI_title", &UI_Top::UI_title).field("UI_titleFrame", &UI_Top::UI_titleFrame);
    f.field("UI_titleLabel", &UI_Top::UI_titleLabel).field("UI_lineFrame", &UI_Top::UI_lineFrame);
    f.field("UI_informationFrame", &UI_Top::UI_informationFrame);
    f.field("UI_informationUserTweener", &UI_Top::UI_informationUserTweener);
    f.field("UI_informationUserButton", &UI_Top::UI_informationUserButton);
    f.field("UI_informationUserIcon", &UI_Top::UI_informationUserIcon);
    f.field("UI_informationLevelTitle", &UI_Top::UI_informationLevelTitle);
    f.field("UI_informationLevelLabel", &UI_Top::UI_informationLevelLabel);
    f.field("UI_informationCoinTweener", &UI_Top::UI_informationCoinTweener);
    f.field("UI_informationCoinButton", &UI_Top::UI_informationCoinButton);
    f.field("UI_informationCoinIcon", &UI_Top::UI_informationCoinIcon);
    f.field("UI_informationCoinLabel", &UI_Top::UI_informationCoinLabel);
    f.field("UI_informationOilTweener", &UI_Top::UI_informationOilTweener);
    f.field("UI_informationOilButton", &UI_Top::UI_informationOilButton);
    f.field("UI_informationOilIcon", &UI_Top::UI_informationOilIcon);
    f.field("UI_informationOilLabel", &UI_Top::UI_informationOilLabel);
    f.field("UI_informationHelmetTweener", &UI_Top::UI_informationHelmetTweener);
    f.field("UI_informationHelmetButton", &UI_Top::UI_informationHelmetButton);
    f.field("UI_informationHelmetIcon", &UI_Top::UI_informationHelmetIcon);
    f.field("UI_informationHelmetLabel", &UI_Top::UI_informationHelmetLabel);
    f.field("UI_informationHelmetChargeTimeLabel", &UI_Top::UI_informationHelmetChargeTimeLabel);
    f.field("UI_informationCameraButton", &UI_Top::UI_informationCameraButton);
    f.field("UI_informationCameraIcon", &UI_Top::UI_informationCameraIcon);
    f.field("UI_informationQuitButton", &UI_Top::UI_informationQuitButton);
    f.field("UI_informationQuitIcon", &UI_Top::UI_informationQuitIcon);
    f.field("updateUIPosition", &UI_Top::updateUIPosition);
    f.method("UI_OnBackClick", &UI_Top::UI_OnBackClick).method("UI_OnQuitClick", &UI_Top::UI_OnQuitClick);
    f.method("UI_OnUserClick", &UI_Top::UI_OnUserClick).method("UI_OnCoinClick", &UI_Top::UI_OnCoinClick);
    f.method("UI_OnOilClick", &UI_Top::UI_OnOilClick).method("UI_OnHelmetClick", &UI_Top::UI_OnHelmetClick);
    f.method("UI_OnCameraClick", &UI_Top::UI_OnCameraClick);
  }

 private:
  // One counter: its value last shown, its tweener, label and sound.
  struct Counter {
    int* shown;
    engine::UITweener* tweener;
    engine::UILabel* label;
    const char* sound;  // null: none
  };
  // Places one item with its number right-aligned at x; the width it takes.
  float UpdateUIPositionItem(float x, engine::UIButton* button, float extraButtonWidth, engine::UISprite* icon,
                             float iconWidth, float iconOffset, engine::UILabel* number, float extraNumberWidth);
  // Advances the recharge timer unless skipped and rewrites the recharge text.
  void UpdateHelmetChargeTime(bool skipTimer);
  // Shows one counter's new value; true when it changed.
  bool Refresh(const Counter& counter, int value);
  static void ShowNumber(engine::UILabel* label, int value);

  static inline bool quitFlag_ = true;
  bool _quit = true;
  int _level = -1, _coin = -1, _oil = -1, _helmet = -1;
  TimeCount _helmetChargeTimer{0.5f, false};
  Callback _onBackClick, _onQuitClick;
  bool _layoutNeeded = false;
  // The label widths the last layout used: the labels measure themselves
  // after the bar wakes, and a new width lays the row out again.
  std::array<int, 7> _laidOutWidths{};
  std::array<int, 7> LabelWidths() const;
};
