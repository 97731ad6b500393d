/*
 * Show creates the bar and hands it the title and callbacks, while Awake and OnEnable take the
 * quit flag and the current counter values. From then on Update compares the game data with the
 * values last shown, and a difference rewrites the label, replays the tween and asks for a new
 * layout. The layout walks from the right edge to the left, each item starting where the previous
 * one ended, so a wider number pushes everything to its left. It runs at most once per Update,
 * after all counters have been handled.
 */
#include "ui/UI_Top.h"

#include "app/GameData.h"
#include "core/AudioController.h"
#include "core/CTime.h"
#include "core/DoubleTool.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIBoxCollider.h"
#include "menus/UI_PurchaseCoin.h"
#include "menus/UI_PurchaseHelmet.h"
#include "menus/UI_PurchaseOil.h"
#include "menus/UI_User.h"
#include "ui/UI.h"
#include "ui/UI_Capture.h"

REGISTER_COMPONENT(UI_Top);

namespace {
// Changes x only; y and z come from the base position, which keeps the whole row on one line. A
// missing item is skipped.
void SetX(engine::Component* c, float x, const engine::Vector3& base) {
  if (c) c->transform()->set_localPosition({x, base.y, base.z});
}
float Width(const engine::UIWidget* w) { return w ? static_cast<float>(w->width()) : 0.0f; }
}  // namespace

UI_Top* UI_Top::Show(const std::string& title, Callback onBack, Callback onQuit, engine::Component* parent,
                     bool quit) {
  // Must be set before UI::Show, because Awake copies the flag while the bar is being created. A
  // later Show may change the shared flag, but each bar keeps its own copy.
  quitFlag_ = quit;
  UI_Top* top = UI::Show<UI_Top>(parent);
  if (!top) return nullptr;
  top->_onBackClick = std::move(onBack);
  top->_onQuitClick = std::move(onQuit);
  top->set_title(title);
  return top;
}

UI_Top* UI_Top::Show(const std::string& title, const engine::Color& frameColor, Callback onBack, Callback onQuit,
                     engine::Component* parent, bool quit) {
  UI_Top* top = Show(title, std::move(onBack), std::move(onQuit), parent, quit);
  if (top && top->UI_titleFrame) top->UI_titleFrame->set_color(frameColor);
  return top;
}

UI_Top* UI_Top::Show(const std::string& title, TitleFrameColor frameColor, Callback onBack, Callback onQuit,
                     engine::Component* parent, bool quit) {
  UI_Top* top = Show(title, std::move(onBack), std::move(onQuit), parent, quit);
  if (top && top->UI_titleFrame) {
    static const char* const names[] = {"Rectangle Top Frame (Purple)", "Rectangle Top Frame (Red)",
                                        "Rectangle Top Frame (Blue)"};
    int i = static_cast<int>(frameColor);
    // A value outside the three names leaves the sprite as it is.
    if (i >= 0 && i < 3) top->UI_titleFrame->set_spriteName(names[i]);
    top->UI_titleFrame->set_color(engine::Color::white());
  }
  return top;
}

std::string UI_Top::title() const { return UI_titleLabel ? UI_titleLabel->text() : std::string(); }

void UI_Top::set_title(const std::string& text) {
  if (UI_titleLabel) UI_titleLabel->set_text(text);
  bool has = !text.empty();
  if (UI_title) UI_title->SetActive(has);
  if (UI_titleFrame) UI_titleFrame->gameObject()->SetActive(has);
  if (UI_lineFrame) UI_lineFrame->SetActive(!has);
}

void UI_Top::UI_OnBackClick() {
  if (_onBackClick) _onBackClick();
}
void UI_Top::UI_OnQuitClick() {
  if (_onQuitClick) _onQuitClick();
}
void UI_Top::UI_OnUserClick() { UI::Show<UI_User>(nullptr); }
void UI_Top::UI_OnCoinClick() { UI::Show<UI_PurchaseCoin>(nullptr); }
void UI_Top::UI_OnOilClick() { UI::Show<UI_PurchaseOil>(nullptr); }
void UI_Top::UI_OnHelmetClick() { UI::Show<UI_PurchaseHelmet>(nullptr); }
void UI_Top::UI_OnCameraClick() { UI::Show<UI_Capture>(nullptr); }

void UI_Top::Awake() { _quit = quitFlag_; }

void UI_Top::OnEnable() {
  // Only hides the two objects; UpdateUIPosition tests the same flag and reserves no space for
  // them.
  if (!_quit) {
    if (UI_informationQuitButton) UI_informationQuitButton->gameObject()->SetActive(false);
    if (UI_informationQuitIcon) UI_informationQuitIcon->gameObject()->SetActive(false);
  }
  if (GameData* data = GameData::instance.get()) {
    // Storing the values before the first Update means Refresh finds nothing changed, so opening
    // the bar plays no tweens or counter sounds.
    _level = data->level.value();
    _coin = data->coin.value();
    _oil = data->oil.value();
    _helmet = data->helmet.value();
  }
  ShowNumber(UI_informationLevelLabel.get(), _level);
  ShowNumber(UI_informationCoinLabel.get(), _coin);
  ShowNumber(UI_informationOilLabel.get(), _oil);
  ShowNumber(UI_informationHelmetLabel.get(), _helmet);
  // Skips the timer so the recharge text is already filled or empty when the layout below decides
  // whether to make room for it.
  UpdateHelmetChargeTime(true);
  UpdateUIPosition();
}

void UI_Top::Update() {
  _layoutNeeded = false;
  GameData* data = GameData::instance.get();
  if (!data) return;
  Refresh({&_level, UI_informationUserTweener.get(), UI_informationLevelLabel.get(), nullptr}, data->level.value());
  Refresh({&_coin, UI_informationCoinTweener.get(), UI_informationCoinLabel.get(), "efx_ui_coin_01"},
          data->coin.value());
  Refresh({&_oil, UI_informationOilTweener.get(), UI_informationOilLabel.get(), "efx_ui_oil_01"}, data->oil.value());
  // A changed helmet count skips the half-second timer, so the recharge text follows in the same
  // frame.
  bool helmetChanged = Refresh({&_helmet, UI_informationHelmetTweener.get(), UI_informationHelmetLabel.get(),
                                "efx_ui_helmet_change_01"},
                               data->helmet.value());
  UpdateHelmetChargeTime(helmetChanged);
  // The width comparison catches what no counter reports: labels that measure themselves late, or
  // a recharge text that has just appeared.
  if (_layoutNeeded || LabelWidths() != _laidOutWidths) UpdateUIPosition();
}

std::array<int, 7> UI_Top::LabelWidths() const {
  auto w = [](const engine::UIWidget* l) { return l ? l->width() : 0; };
  return {w(UI_informationLevelTitle.get()), w(UI_informationLevelLabel.get()), w(UI_informationCoinLabel.get()),
          w(UI_informationOilLabel.get()),   w(UI_informationHelmetLabel.get()),
          w(UI_informationHelmetChargeTimeLabel.get()), w(UI_informationUserIcon.get())};
}

bool UI_Top::Refresh(const Counter& counter, int value) {
  if (*counter.shown == value) return false;
  *counter.shown = value;
  ShowNumber(counter.label, value);
  if (counter.tweener) {
    // Rewound first, so a tween that is finished or halfway starts over from the beginning.
    counter.tweener->ResetToBeginning();
    counter.tweener->PlayForward();
  }
  if (counter.sound)
    if (AudioController* sound = AudioController::instance()) sound->Play(counter.sound, nullptr);
  _layoutNeeded = true;
  return true;
}

void UI_Top::ShowNumber(engine::UILabel* label, int value) {
  if (label) label->set_text(DoubleTool::ToStringN_(value));
}

void UI_Top::UpdateHelmetChargeTime(bool skipTimer) {
  if (!skipTimer) {
    CTime* clock = CTime::instance();
    // Between ticks the text stays as it is; without a clock the timer advances by zero.
    if (!_helmetChargeTimer.Update(clock ? clock->deltaTime() : 0.0f)) return;
  }
  GameData* data = GameData::instance.get();
  if (!data || !UI_informationHelmetChargeTimeLabel) return;
  if (data->helmet.UpdateAll()) {
    UI_informationHelmetChargeTimeLabel->set_text("(" + data->helmet.viewTime() + ")");
  } else {
    UI_informationHelmetChargeTimeLabel->set_text(std::string());
    // Asks for a layout so the row takes back the space the recharge time occupied.
    _layoutNeeded = true;
  }
}

void UI_Top::UpdateUIPosition() {
  _laidOutWidths = LabelWidths();
  const engine::Vector3& base = INFORMATION_BASE_POSITION;
  // x is the right edge of the space still free and total the width used so far. Each item is
  // placed at the current x before take moves it, so the order of the calls below is the order on
  // screen from right to left.
  float x = base.x, total = 0;
  auto take = [&](float width) {
    x -= width;
    total += width;
  };
  // With the declared defaults an icon without a number takes 35 + 44 = 79: quit moves x from 560
  // to 481 and the camera moves it to 402. Without quit the camera starts at 560.
  if (_quit)
    take(UpdateUIPositionItem(x, UI_informationQuitButton.get(), 0, UI_informationQuitIcon.get(),
                              INFORMATINO_QUIT_ICON_WIDTH, 0, nullptr, 0));
  take(UpdateUIPositionItem(x, UI_informationCameraButton.get(), 0, UI_informationCameraIcon.get(),
                            INFORMATINO_CAMERA_ICON_WIDTH, 0, nullptr, 0));
  float helmetExtra = 0;
  // The time takes a fixed 75 however wide its text is. The same amount goes to the helmet button,
  // whose touch area then covers the time as well.
  if (UI_informationHelmetChargeTimeLabel && !UI_informationHelmetChargeTimeLabel->text().empty()) {
    SetX(UI_informationHelmetChargeTimeLabel.get(), x, base);
    take(HELMET_CHARGE_TIME_WIDTH);
    helmetExtra = HELMET_CHARGE_TIME_WIDTH;
  }
  // Also used for the oil and coin icons, so those three slots are equally wide whatever the
  // icons' own widths.
  float helmetIconWidth = Width(UI_informationHelmetIcon.get());
  take(UpdateUIPositionItem(x, UI_informationHelmetButton.get(), helmetExtra, UI_informationHelmetIcon.get(),
                            helmetIconWidth, 0, UI_informationHelmetLabel.get(), 0));
  // The offset of -7 doesn't move the oil icon; it shortens the slot, bringing the items to its
  // left 7 closer.
  take(UpdateUIPositionItem(x, UI_informationOilButton.get(), 0, UI_informationOilIcon.get(), helmetIconWidth,
                            OIL_ICON_OFFSET, UI_informationOilLabel.get(), 0));
  take(UpdateUIPositionItem(x, UI_informationCoinButton.get(), 0, UI_informationCoinIcon.get(), helmetIconWidth, 0,
                            UI_informationCoinLabel.get(), 0));
  // The extra number width reserves room between the level number and the user icon for the
  // caption, which is placed afterwards.
  take(UpdateUIPositionItem(x, UI_informationUserButton.get(), 0, UI_informationUserIcon.get(),
                            Width(UI_informationUserIcon.get()), 0, UI_informationLevelLabel.get(),
                            INFORMATION_LEVEL_TITLE_SPACE + Width(UI_informationLevelTitle.get())));
  if (UI_informationLevelTitle && UI_informationLevelLabel) {
    // The level number ends at levelX, so the caption ends one space before the number begins:
    // with a number 20 wide, at levelX - 25.
    float levelX = UI_informationLevelLabel->transform()->localPosition().x;
    SetX(UI_informationLevelTitle.get(), levelX - (INFORMATION_LEVEL_TITLE_SPACE + Width(UI_informationLevelLabel.get())),
         base);
  }
  if (UI_informationFrame)
    UI_informationFrame->set_width(static_cast<int>(static_cast<float>(INFORMATION_FRAME_WIDTH_OFFSET) + total));
}

float UI_Top::UpdateUIPositionItem(float x, engine::UIButton* button, float extraButtonWidth, engine::UISprite* icon,
                                   float iconWidth, float iconOffset, engine::UILabel* number,
                                   float extraNumberWidth) {
  const engine::Vector3& base = INFORMATION_BASE_POSITION;
  // With x = 402, a number 40 wide and an icon 50 wide: the number ends at 402, width becomes 10 +
  // 40 = 50 and a becomes 25 + 50 = 75, so the icon is centred at 327. The section space and the
  // icon bring width to 135, and the next item starts at 267.
  float a = iconWidth / 2, width = 0;
  if (number) {
    SetX(number, x, base);
    width = INFORMATION_ITEM_SORT_SPACE + Width(number) + extraNumberWidth;
    a += width;
  }
  SetX(icon, x - a, base);
  width += INFORMATION_ITEM_SORT_SECTION_SPACE + iconWidth + iconOffset;
  if (button) {
    SetX(button, x - width, base);
    if (auto* area = button->GetComponent<engine::UIBoxCollider>()) {
      float w = width + extraButtonWidth;
      area->size = {w, INFORMATION_BUTTON_SIZE.y, INFORMATION_BUTTON_SIZE.z};
      // The button sits at the item's left end, so the box is centred half its width to the right,
      // plus half the section space. For a width of 135 it spans 17.5 to 152.5, splitting each gap
      // evenly so that neighbouring touch areas meet without overlapping.
      area->center = {w / 2 + INFORMATION_ITEM_SORT_SECTION_SPACE / 2, 0, 0};
    }
  }
  return width;
}
