/*
 * Runs the small settings popup: opening it connects the buttons and shows the stored choices, and
 * a press or a slider move stores the new value and redraws its marker or label. Control schemes
 * and graphics levels are saved in GameSetting; volumes go both there and to the audio side.
 * Widgets are optional, so a layout may leave some out.
 */
#include "menus/UISetting.h"

#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "core/AudioController_T.h"
#include "devtools/Cheat.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UISetting);

// The one list of buttons and handlers, used for both connecting and disconnecting, so the two
// cannot drift apart. A new button belongs here; the sliders are not part of it.
template <class Fn>
void UISetting::EachBinding(Fn&& fn) {
  const Binding bindings[] = {
      {btnInputButton.get(), &UISetting::OnClickButton}, {btnACceleration1.get(), &UISetting::OnClickAcceleration1},
      {btnACceleration2.get(), &UISetting::OnClickAcceleration2}, {btnExit.get(), &UISetting::OnClickExit},
      {btnLow.get(), &UISetting::OnClickLow}, {btnMedium.get(), &UISetting::OnClickMedium},
      {btnHight.get(), &UISetting::OnClickHight},
  };
  for (const Binding& b : bindings)
    if (b.button) fn(b);
}

void UISetting::OnEnable() {
  // One listener each, however often the popup opens.
  EachBinding([this](const Binding& b) {
    b.button->onClick.RemoveListener(this, b.method);
    b.button->onClick.AddListener(this, b.method);
  });
  // With no current setting the markers keep whatever the layout shows.
  if (GameSetting* setting = GameSetting::Current()) {
    ShowScheme(static_cast<int>(setting->controller));
    ShowGraphics(static_cast<int>(setting->graphics));
  }
  float music = VariableSystem::volumeMusic(), sfx = VariableSystem::volumeSFX();
  // Set without notifying, so that showing the stored volume does not count as a change by the
  // player and get written back.
  if (sliderMusic) sliderMusic->SetValueWithoutNotify(music);
  if (sliderSfx) sliderSfx->SetValueWithoutNotify(sfx);
  ShowTool::SetText(txtSliderMusic.get(), std::to_string(VolumePercent(music)));
  ShowTool::SetText(txtSliderSfx.get(), std::to_string(VolumePercent(sfx)));
  // A scene without the developer panel has nothing to arm.
  if (Cheat* cheat = Cheat::Instance()) cheat->isCheat = true;
}

void UISetting::OnDisable() {
  EachBinding([this](const Binding& b) { b.button->onClick.RemoveListener(this, b.method); });
}

void UISetting::ShowScheme(int controller) {
  // A touch scheme chosen on the full settings page has no button here: no
  // marker, rather than the one of a scheme no longer in use.
  ShowTool::Show(imgSelectedButtonCtr.get(), controller == 0);
  // The numbers are GameSetting::Controller values, the same ones the click handlers pass to
  // ChooseScheme; a value other than 0, 3 or 4 hides all three markers.
  ShowTool::Show(imgSelectedAcceleration1.get(), controller == 3);
  ShowTool::Show(imgSelectedAcceleration2.get(), controller == 4);
}

void UISetting::ShowGraphics(int graphics) {
  // Very low (from the full settings page) lights none of the three.
  const struct {
    engine::Button* button;
    engine::Text* text;
  } rows[] = {{btnLow.get(), txtLow.get()}, {btnMedium.get(), txtMedium.get()}, {btnHight.get(), txtHight.get()}};
  for (int i = 0; i < 3; ++i) {
    // Rows count from 0 and levels from 1: level 2 matches i = 1, the medium row, while level 0
    // matches none. The row order must therefore follow the levels.
    bool chosen = i + 1 == graphics;
    if (rows[i].button)
      if (auto* image = rows[i].button->GetComponent<engine::Image>())
        image->sprite = chosen ? sprClickButtonGraphics : sprNotClickButtonGraphics;
    if (rows[i].text) rows[i].text->color = chosen ? corlorClickButtonGraphics : corlorNotClickButtonGraphics;
  }
}

void UISetting::ChooseScheme(int controller) {
  GameSetting* setting = GameSetting::Current();
  // Nothing is redrawn either, so the popup never marks a choice that was not stored.
  if (!setting) return;
  setting->controller = static_cast<GameSetting::Controller>(controller);
  setting->controllerGuide = false;
  // The new values are set before this call, which would otherwise save and apply the old ones.
  setting->SaveApply();
  ShowScheme(controller);
}

void UISetting::ChooseGraphics(int graphics) {
  GameSetting* setting = GameSetting::Current();
  if (!setting) return;
  setting->graphics = static_cast<GameSetting::Graphics>(graphics);
  setting->SaveApply();
  ShowGraphics(graphics);
}

void UISetting::OnClickButton() { ChooseScheme(0); }
void UISetting::OnClickAcceleration1() { ChooseScheme(3); }
void UISetting::OnClickAcceleration2() { ChooseScheme(4); }
void UISetting::OnClickExit() { gameObject()->SetActive(false); }
void UISetting::OnClickLow() { ChooseGraphics(1); }
void UISetting::OnClickMedium() { ChooseGraphics(2); }
void UISetting::OnClickHight() { ChooseGraphics(3); }

void UISetting::OnSliderMusicChange() {
  if (!sliderMusic) return;
  float v = sliderMusic->value();
  StoreMusicVolume(v);
  ShowTool::SetText(txtSliderMusic.get(), std::to_string(VolumePercent(v)));
}

void UISetting::OnSliderSfxChange() {
  if (!sliderSfx) return;
  float v = sliderSfx->value();
  StoreEffectVolume(v);
  ShowTool::SetText(txtSliderSfx.get(), std::to_string(VolumePercent(v)));
}

// The popup and the full settings page show one music and one effects volume
// to the player: each writes both stores, so either view shows the last choice.
void UISetting::StoreMusicVolume(float v) {
  // Goes through the audio controller when there is one; a scene without it still stores the
  // volume, which OnEnable reads back from VariableSystem.
  if (AudioController_T* audio = AudioController_T::Instance()) audio->SetVolumeMusic(v);
  else VariableSystem::set_volumeMusic(v);
  if (GameSetting* setting = GameSetting::Current()) setting->set_BGM(v);
}

void UISetting::StoreEffectVolume(float v) {
  if (AudioController_T* audio = AudioController_T::Instance()) audio->SetVolumeSfx(v);
  else VariableSystem::set_volumeSFX(v);
  if (GameSetting* setting = GameSetting::Current()) setting->set_effect(v);
}
