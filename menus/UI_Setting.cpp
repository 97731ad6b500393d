/*
 * Loads the user settings into the controls of the settings screen, keeps labels and controller
 * pictures in step with those controls, and writes the values back when the player leaves. Start
 * fills the toggles and bars and builds the language buttons; the change handlers then redraw from
 * the control values, not from GameSetting. Volumes, language and country reach the settings while
 * the screen is open, whereas the other values wait in the controls until OnBack copies them and
 * calls SaveApply once. Start must therefore have run before OnBack, or unfilled controls would be
 * stored.
 */
#include "menus/UI_Setting.h"

#include <cstdio>

#include "app/GameData.h"
#include "app/GameSetting.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"
#include "menus/LobbyCameraEffect.h"
#include "menus/UISetting.h"
#include "menus/UI_SelectCountry.h"
#include "services/TavroUMP.h"
#include "ui/ComponentLinker.h"
#include "ui/ShowTool.h"
#include "ui/UI_Top.h"

REGISTER_COMPONENT(UI_Setting);

namespace {

// Up to seven significant digits without trailing zeros, so 10.5 reads "10.5" and 20 reads "20".
std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void SetWidth(engine::UIWidget* w, float width) {
  if (w) w->set_width(static_cast<int>(width));
}
void SetHeight(engine::UIWidget* w, float height) {
  if (w) w->set_height(static_cast<int>(height));
}
void Turn(engine::Transform* t, const engine::Vector3& euler) {
  if (t) t->set_localEulerAngles(euler);
}
void TurnY(engine::Component* c, float y) {
  if (c) Turn(c->transform(), {0, y, 0});
}

}  // namespace

const std::string& UI_Setting::CreditsText() {
  static const std::string text =
      "QUINDLE\n\n"
      "Game design and programming\nThe Quindle team\n\n"
      "Motorbikes, riders and roads\nThe Quindle art team\n\n"
      "Music and sound\nThe Quindle sound team\n\n"
      "Thanks for riding!";
  return text;
}

// Fills rows left to right and then downwards: n = 5 is row 1, column 1, so x = -315 + 210 = -105
// and y = -42 - 88 = -130.
engine::Vector3 UI_Setting::LanguagePosition(int n) {
  int row = n / LANGUAGES_PER_ROW, col = n % LANGUAGES_PER_ROW;
  return {LANGUAGE_X0 + LANGUAGE_DX * static_cast<float>(col), LANGUAGE_Y0 - LANGUAGE_DY * static_cast<float>(row), 0};
}

void UI_Setting::Awake() {
  UI_BasicMonitor::Awake();
  // Both callbacks lead to OnBack, so leaving through the top bar stores the settings too.
  UI_Top::Show("SETTINGS", TITLE_FRAME_COLOR, [this] { OnBack(); }, [this] { OnBack(); }, this, true);
}

void UI_Setting::Start() {
  UI_BasicMonitor::Start();
  GameSetting* setting = GameSetting::Current();
  GameData* data = GameData::Current();
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get()) {
    camera->fieldOfView = cameraFieldOfView;
    camera->basePosition = cameraBasePosition;
    camera->baseRotation = cameraBaseRotation;
    camera->beginRotationAngle = cameraBeginRotationAngle;
    engine::Component* blur = camera->allBlur.get();
    if ((!blur || !blur->enabled()) && UI_shadow) UI_shadow->set_color(BLUR_DISABLE_SHADOW_COLOR);
  }
  if (UI_version && data) UI_version->set_text(data->version_versionCode());
  if (!setting) return;
  UI_graphics.set_value(static_cast<int>(setting->graphics));
  UI_camera.set_value(static_cast<int>(setting->camera));
  UI_drivingGuide.set_value(setting->drivingGuide ? 1 : 0);
  UI_speedUnit.set_value(static_cast<int>(setting->speedUnit));
  UI_controller.set_value(static_cast<int>(setting->controller));
  // Reads the controller toggle, so it must follow the set_value above.
  ShowControllerType();

  const struct {
    engine::UIScrollBar* bar;
    float value;
  } bars[] = {{UI_buttonHandleSensitivity.get(), setting->buttonHandleSensitivity},
              {UI_buttonAcceleratorSensitivity.get(), setting->buttonAcceleratorSensitivity},
              {UI_touchHandleSensitivity.get(), setting->touchHandleSensitivity},
              {UI_touchAcceleratorSensitivity.get(), setting->touchAcceleratorSensitivity},
              {UI_accelerometerSensitivity.get(), setting->accelerometerSensitivity}};
  for (const auto& b : bars) {
    if (!b.bar) continue;
    // The step count goes in first, so the bar already has its 20 steps when the value arrives. A
    // sensitivity of 10.5 becomes (10.5 - 1) / 19 = 0.5.
    b.bar->numberOfSteps = CONTROLLER_MAX_SENSITIVITY;
    b.bar->set_value(BarOf(b.value));
  }
  // These handlers also size the arrows in the controller pictures, so they run once for the
  // loaded values.
  UI_OnTouchHandleSensitivityValueChange();
  UI_OnTouchAcceleratorSensitivityValueChange();
  UI_OnAccelerometerSensitivityValueChange();

  UI_controllerReverse.set_value(setting->controllerReverse ? 1 : 0);
  ShowControllerReverse();
  if (UI_BGM) UI_BGM->set_value(setting->BGM());
  if (UI_effect) UI_effect->set_value(setting->effect());

  if (engine::GameObject* base = UI_baseLanguage.get()) {
    int selected = 0;
    UI_languages.toggles.clear();
    const int count = data ? static_cast<int>(data->localizeDatas.size()) : 0;
    for (int n = 0; n < count; ++n) {
      const GameData::LocalizeData& entry = data->localizeDatas[static_cast<size_t>(n)];
      engine::GameObject* clone = engine::Instantiate(static_cast<const engine::Object*>(base), base->transform()->parent());
      if (!clone) continue;
      // The name carries the language: UI_OnLanguageButtonClick passes it to set_language.
      clone->set_name(entry.language);
      clone->transform()->set_localPosition(LanguagePosition(n));
      ComponentLinker* linker = clone->GetComponent<ComponentLinker>();
      // With a ComponentLinker, slot 0 holds the toggle and slot 1 the label; without one the
      // label text stays as cloned.
      engine::UIToggle* toggle = linker ? linker->Get<engine::UIToggle>(0) : clone->GetComponent<engine::UIToggle>();
      if (engine::UILabel* label = linker ? linker->Get<engine::UILabel>(1) : nullptr) label->set_text(entry.showText);
      // Pushed even when null, so that the toggles after it keep their place in the language
      // order.
      UI_languages.toggles.push_back(toggle);
      if (auto* button = clone->GetComponent<engine::UIButton>())
        button->onClick.Add([this, go = engine::Ref<engine::GameObject>(clone)] { UI_OnLanguageButtonClick(go.get()); });
      if (entry.language == setting->language()) selected = n;
    }
    // The template is only needed for cloning; clearing the reference keeps a later run of this
    // block from using a destroyed object.
    engine::Destroy(base);
    UI_baseLanguage = nullptr;
    UI_languages.set_value(selected);
  }
  if (UI_flag && !setting->country.empty()) UI_flag->set_spriteName(setting->country);
  if (UI_credits) UI_credits->set_text(CreditsText());
}

// One pass shows the wanted page and hides the others; an index outside the list hides them all.
void UI_Setting::ShowInside(int index) {
  for (size_t i = 0; i < UI_insides.size(); ++i) ShowTool::Show(UI_insides[i].get(), static_cast<int>(i) == index);
}

// Works from the toggle, not the stored setting, so a choice shows before it is saved. 0 is the
// button scheme, 1 and 2 are the touch schemes, and anything else is the accelerometer.
void UI_Setting::ShowControllerType() {
  int scheme = UI_controller.value();
  bool button = scheme == 0, touch = scheme == 1 || scheme == 2, accelerometer = !button && !touch;
  ShowTool::Show(UI_buttonHandleSensitivityRoot.get(), button);
  ShowTool::Show(UI_buttonAcceleratorSensitivityRoot.get(), button);
  ShowTool::Show(UI_touchHandleSensitivityRoot.get(), touch);
  ShowTool::Show(UI_touchAcceleratorSensitivityRoot.get(), touch);
  ShowTool::Show(UI_accelerometerSensitivityRoot.get(), accelerometer);
  if (engine::Transform* row = UI_controllerReverseRoot.get()) {
    engine::Vector3 p = row->localPosition();
    // The accelerometer has one bar instead of two, so the reverse row moves up by 103 units.
    p.y = accelerometer ? REVERSE_ROW_Y_ONE_BAR : REVERSE_ROW_Y_TWO_BARS;
    row->set_localPosition(p);
  }
}

// Half a turn about y mirrors the pictures; the angles are absolute, so repeated calls do not add
// up.
void UI_Setting::ShowControllerReverse() {
  bool mirrored = UI_controllerReverse.value() != 0;
  float y = mirrored ? 180.0f : 0.0f;
  Turn(UI_controllerButton_Image.get(), {0, y, 0});
  Turn(UI_controllerButton_HandleGripIcon.get(), {0, y, 0});
  TurnY(UI_controllerTouch1_Image.get(), y);
  TurnY(UI_controllerTouch2_Image.get(), y);
  Turn(UI_controllerAccelerometer1_HandleGripIcon.get(), {0, y, 0});
  // This picture is also tilted 15 degrees about z, and the sign flips with the mirroring.
  Turn(UI_controllerAccelerometer1_Image.get(), {0, y, mirrored ? 15.0f : -15.0f});
}

void UI_Setting::SensitivityLabel(engine::UIScrollBar* bar, engine::UILabel* label) {
  if (bar && label) label->set_text(FloatText(SensitivityOf(bar->value())));
}

void UI_Setting::UI_OnButtonHandleSensitivityValueChange() {
  SensitivityLabel(UI_buttonHandleSensitivity.get(), UI_buttonHandleSensitivityLabel.get());
}

void UI_Setting::UI_OnButtonAcceleratorSensitivityValueChange() {
  SensitivityLabel(UI_buttonAcceleratorSensitivity.get(), UI_buttonAcceleratorSensitivityLabel.get());
}

void UI_Setting::UI_OnTouchHandleSensitivityValueChange() {
  engine::UIScrollBar* bar = UI_touchHandleSensitivity.get();
  SensitivityLabel(bar, UI_touchHandleSensitivityLabel.get());
  if (!bar) return;
  // The arrow shrinks as sensitivity grows: bar 0 gives 79, 0.5 gives 55 and 1 gives 31, with
  // fractions cut off.
  float width = ((1 - bar->value()) * 0.6f + 0.4f) * 79;
  SetWidth(UI_controllerTouch1_ArrowLeftRight.get(), width);
  SetWidth(UI_controllerTouch2_ArrowLeftRight.get(), width);
}

void UI_Setting::UI_OnTouchAcceleratorSensitivityValueChange() {
  engine::UIScrollBar* bar = UI_touchAcceleratorSensitivity.get();
  SensitivityLabel(bar, UI_touchAcceleratorSensitivityLabel.get());
  // The same scaling with a floor of 48 percent: bar 1 gives 63 * 0.48 = 30.24, cut to 30.
  if (bar) SetWidth(UI_controllerTouch1_ArrowUpDown.get(), ((1 - bar->value()) * 0.52f + 0.48f) * 63);
}

void UI_Setting::UI_OnAccelerometerSensitivityValueChange() {
  engine::UIScrollBar* bar = UI_accelerometerSensitivity.get();
  SensitivityLabel(bar, UI_accelerometerSensitivityLabel.get());
  if (!bar) return;
  float height = ((1 - bar->value()) * 0.6f + 0.4f) * 55;
  for (engine::UIWidget* arrow : {UI_controllerAccelerometer1_ArrowUp.get(), UI_controllerAccelerometer1_ArrowDown.get(),
                                  UI_controllerAccelerometer2_ArrowUp.get(), UI_controllerAccelerometer2_ArrowDown.get()})
    SetHeight(arrow, height);
}

// Through the lobby popup's store as well, so the popup shows the same volumes.
void UI_Setting::UI_OnBGMVolumeValueChange() {
  if (UI_BGM) UISetting::StoreMusicVolume(UI_BGM->value());
}

void UI_Setting::UI_OnEffectVolumeValueChange() {
  if (UI_effect) UISetting::StoreEffectVolume(UI_effect->value());
}

void UI_Setting::UI_OnLanguageClick() {
  if (engine::UIButton* button = engine::UIButton::current) UI_OnLanguageButtonClick(button->gameObject());
}

void UI_Setting::UI_OnLanguageButtonClick(engine::GameObject* button) {
  GameSetting* setting = GameSetting::Current();
  if (!setting || !button) return;
  setting->set_language(button->name());
  // The toggle is reloaded because OnBack writes it back: a unit altered by the language change
  // would otherwise be overwritten with the old one.
  UI_speedUnit.set_value(static_cast<int>(setting->speedUnit));
}

void UI_Setting::UI_OnFlagClick() {
  // The picker keeps this callback, so it holds a Ref and checks it in case this screen is gone
  // first. The picker also calls it at its start, which fills in a country that was empty.
  UI_SelectCountry::Show([self = engine::Ref<UI_Setting>(this)] {
    GameSetting* setting = GameSetting::Current();
    if (self && self->UI_flag && setting) self->UI_flag->set_spriteName(setting->country);
  });
}

void UI_Setting::UI_OnHelpMailClick() {
  if (GameData* data = GameData::Current()) engine::UrlOpener::Open(data->helpMailURL());
}

void UI_Setting::UI_OnPrivacyPolicyClick() {
  if (GameData* data = GameData::Current()) engine::UrlOpener::Open(data->defaultPrivacyPolicyURL);
}

void UI_Setting::UI_OnPrivacyOptionsClick() {
  // The form's answer is ignored, as nothing on this screen depends on it.
  TavroUMP::ShowPrivacyOptionsForm([](const std::string&) {});
}

void UI_Setting::UI_OnFacebookClick() {
  if (GameData* data = GameData::Current()) engine::UrlOpener::Open(data->defaultFacebookURL);
}

void UI_Setting::OnBack() {
  UI_BasicMonitor::OnBack();
  GameSetting* setting = GameSetting::Current();
  if (setting) {
    GameSetting::Controller oldController = setting->controller;
    bool oldReverse = setting->controllerReverse;
    setting->graphics = UI_graphics.ToEnum<GameSetting::Graphics>();
    setting->camera = UI_camera.ToEnum<GameSetting::Camera>();
    setting->drivingGuide = UI_drivingGuide.value() != 0;
    setting->speedUnit = UI_speedUnit.ToEnum<GameSetting::SpeedUnit>();
    setting->controller = UI_controller.ToEnum<GameSetting::Controller>();
    const struct {
      engine::UIScrollBar* bar;
      float* value;
    } bars[] = {{UI_buttonHandleSensitivity.get(), &setting->buttonHandleSensitivity},
                {UI_buttonAcceleratorSensitivity.get(), &setting->buttonAcceleratorSensitivity},
                {UI_touchHandleSensitivity.get(), &setting->touchHandleSensitivity},
                {UI_touchAcceleratorSensitivity.get(), &setting->touchAcceleratorSensitivity},
                {UI_accelerometerSensitivity.get(), &setting->accelerometerSensitivity}};
    for (const auto& b : bars)
      if (b.bar) *b.value = SensitivityOf(b.bar->value());
    setting->controllerReverse = UI_controllerReverse.value() != 0;
    if (UI_BGM) setting->set_BGM(UI_BGM->value());
    if (UI_effect) setting->set_effect(UI_effect->value());
    // The button scheme turns the guide off; another scheme turns it on only if the scheme or the
    // mirroring changed, and otherwise leaves the flag alone. Going from touch to accelerometer
    // turns it on.
    if (setting->controller == GameSetting::Controller::Button)
      setting->controllerGuide = false;
    else if (setting->controller != oldController || setting->controllerReverse != oldReverse)
      setting->controllerGuide = true;
    // Comes after the fields are written, so that one save covers them together.
    setting->SaveApply();
  }
  // Outside the check, so the screen closes even without settings.
  Close();
}
