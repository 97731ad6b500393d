// The full settings screen opened from the lobby: five pages (display,
// controller, audio, user, credits) over the user settings. Volumes and the
// language change at once; the rest is written back on back, then saved
// and applied once.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"
#include "ui/UI_BasicMonitor.h"

// The controls hold the working copy of the settings: Start loads them, click and change handlers
// redraw from them, and OnBack stores them. Bars, labels and the flag may be unset; the code that
// uses them then skips that step.
class UI_Setting : public UI_BasicMonitor {
 public:
  // RGB 163, 47, 47 scaled to the range 0 to 1; handed to the top bar in Awake.
  engine::Color TITLE_FRAME_COLOR{163 / 255.0f, 47 / 255.0f, 47 / 255.0f, 1};
  engine::Color BLUR_DISABLE_SHADOW_COLOR{0, 0, 0, 1};
  // Also the number of steps on each sensitivity bar, so 20 gives the whole values 1 to 20. Must
  // stay above 1, since BarOf divides by this minus 1.
  int CONTROLLER_MAX_SENSITIVITY = 20;
  // This and the next three values are copied to the lobby camera effect in Start.
  float cameraFieldOfView = 30;
  engine::Vector3 cameraBasePosition{0, 0, 0};
  engine::Vector3 cameraBaseRotation{0, 0, 0};
  float cameraBeginRotationAngle = 45;

  // Language buttons: the first at (-315, -42), 210 apart, four to a row, rows 88 apart.
  static constexpr float LANGUAGE_X0 = -315, LANGUAGE_Y0 = -42, LANGUAGE_DX = 210, LANGUAGE_DY = 88;
  // Splits an index into row and column in LanguagePosition; the four columns span x from -315 to
  // 315.
  static constexpr int LANGUAGES_PER_ROW = 4;
  // Height of the reverse row under two sensitivity bars or one; with one bar it sits 103 higher.
  static constexpr float REVERSE_ROW_Y_TWO_BARS = -387.8f, REVERSE_ROW_Y_ONE_BAR = -284.8f;

  engine::Ref<engine::UIWidget> UI_shadow;
  engine::Ref<engine::UILabel> UI_version;
  // Pages in the order the click handlers count on: display, controller, audio, user, credits.
  std::vector<engine::Ref<engine::GameObject>> UI_insides;
  // Each value is an index or an enum number; for on/off settings 1 means on. OnBack converts
  // several straight to enums, so the toggle order must match the enum order.
  ToggleController UI_graphics, UI_camera, UI_drivingGuide, UI_speedUnit, UI_controller, UI_controllerReverse,
      UI_languages;
  engine::Ref<engine::Transform> UI_controllerButton_Image, UI_controllerButton_HandleGripIcon;
  // The arrows change size with sensitivity; the images turn with the mirroring.
  engine::Ref<engine::UIWidget> UI_controllerTouch1_Image, UI_controllerTouch1_ArrowLeftRight,
      UI_controllerTouch1_ArrowUpDown, UI_controllerTouch2_Image, UI_controllerTouch2_ArrowLeftRight;
  engine::Ref<engine::Transform> UI_controllerAccelerometer1_Image, UI_controllerAccelerometer1_HandleGripIcon;
  engine::Ref<engine::UIWidget> UI_controllerAccelerometer1_ArrowUp, UI_controllerAccelerometer1_ArrowDown,
      UI_controllerAccelerometer2_ArrowUp, UI_controllerAccelerometer2_ArrowDown;
  // Shown in pairs for the button and touch schemes, alone for the accelerometer.
  engine::Ref<engine::GameObject> UI_buttonHandleSensitivityRoot, UI_buttonAcceleratorSensitivityRoot,
      UI_touchHandleSensitivityRoot, UI_touchAcceleratorSensitivityRoot, UI_accelerometerSensitivityRoot;
  // Bar values run from 0 to 1 and hold the unsaved sensitivities; SensitivityOf turns them into
  // the stored scale.
  engine::Ref<engine::UIScrollBar> UI_buttonHandleSensitivity, UI_buttonAcceleratorSensitivity,
      UI_touchHandleSensitivity, UI_touchAcceleratorSensitivity, UI_accelerometerSensitivity;
  engine::Ref<engine::UILabel> UI_buttonHandleSensitivityLabel, UI_buttonAcceleratorSensitivityLabel,
      UI_touchHandleSensitivityLabel, UI_touchAcceleratorSensitivityLabel, UI_accelerometerSensitivityLabel;
  engine::Ref<engine::Transform> UI_controllerReverseRoot;
  engine::Ref<engine::UIScrollBar> UI_BGM, UI_effect;
  // Template for the language buttons. Start clones it, destroys it and clears the reference, so
  // it is null afterwards.
  engine::Ref<engine::GameObject> UI_baseLanguage;
  // Its sprite name is the stored country, set by Start and by the picker's callback.
  engine::Ref<engine::UISprite> UI_flag;
  engine::Ref<engine::UILabel> UI_credits;

  static const std::string& CreditsText();
  // The sensitivity a bar value stands for (1 to the maximum) and back.
  float SensitivityOf(float barValue) const { return barValue * (CONTROLLER_MAX_SENSITIVITY - 1) + 1; }
  // Inverse of SensitivityOf: with a maximum of 20, sensitivity 1 gives 0, 10.5 gives 0.5 and 20
  // gives 1. Not clamped, so a value outside 1 to 20 leaves the 0 to 1 range.
  float BarOf(float sensitivity) const { return (sensitivity - 1) / (CONTROLLER_MAX_SENSITIVITY - 1); }
  // Where the n-th language button goes.
  static engine::Vector3 LanguagePosition(int n);

  // Shows one page and hides the rest without storing anything, so values changed on a hidden page
  // are kept in their controls.
  void ShowInside(int index);
  void UI_OnDisplayClick() { ShowInside(0); }
  void UI_OnControllerClick() { ShowInside(1); }
  void UI_OnAudioClick() { ShowInside(2); }
  void UI_OnUserClick() { ShowInside(3); }
  void UI_OnCreditsClick() { ShowInside(4); }
  // This and the next handler only redraw from the toggles; the stored controller and mirroring
  // change in OnBack.
  void UI_OnControllerTypeClick() { ShowControllerType(); }
  void UI_OnControllerReverseClick() { ShowControllerReverse(); }
  void ShowControllerType();
  void ShowControllerReverse();
  // The sensitivity handlers refresh the label; the touch and accelerometer ones also resize
  // arrows. None of them stores the sensitivity.
  void UI_OnButtonHandleSensitivityValueChange();
  void UI_OnButtonAcceleratorSensitivityValueChange();
  void UI_OnTouchHandleSensitivityValueChange();
  void UI_OnTouchAcceleratorSensitivityValueChange();
  void UI_OnAccelerometerSensitivityValueChange();
  // Unlike the sensitivities, volumes are stored on every change, and again in OnBack.
  void UI_OnBGMVolumeValueChange();
  void UI_OnEffectVolumeValueChange();
  void UI_OnLanguageClick();
  // The button's object name must be the language, as Start sets it on the clones.
  void UI_OnLanguageButtonClick(engine::GameObject* button);
  void UI_OnFlagClick();
  void UI_OnHelpMailClick();
  void UI_OnPrivacyPolicyClick();
  void UI_OnPrivacyOptionsClick();
  void UI_OnFacebookClick();

  void Awake() override;
  void Start() override;
  void OnBack() override;

  // Lists fields and handlers by name for the visitor. The names are plain text that the compiler
  // cannot compare with the members, so a rename has to be made in both places.
  template <class F>
  static void Declare(F& f) {
    using T = UI_Setting;
    UI_BasicMonitor::Declare(f);
    f.field("TITLE_FRAME_COLOR", &T::TITLE_FRAME_COLOR).field("BLUR_DISABLE_SHADOW_COLOR", &T::BLUR_DISABLE_SHADOW_COLOR);
    f.field("CONTROLLER_MAX_SENSITIVITY", &T::CONTROLLER_MAX_SENSITIVITY);
    f.field("cameraFieldOfView", &T::cameraFieldOfView).field("cameraBasePosition", &T::cameraBasePosition);
    f.field("cameraBaseRotation", &T::cameraBaseRotation).field("cameraBeginRotationAngle", &T::cameraBeginRotationAngle);
    f.field("UI_shadow", &T::UI_shadow).field("UI_version", &T::UI_version).field("UI_insides", &T::UI_insides);
    f.field("UI_graphics", &T::UI_graphics).field("UI_camera", &T::UI_camera);
    f.field("UI_drivingGuide", &T::UI_drivingGuide).field("UI_speedUnit", &T::UI_speedUnit);
    f.field("UI_controller", &T::UI_controller).field("UI_controllerReverse", &T::UI_controllerReverse);
    f.field("UI_languages", &T::UI_languages);
    f.field("UI_controllerButton_Image", &T::UI_controllerButton_Image);
    f.field("UI_controllerButton_HandleGripIcon", &T::UI_controllerButton_HandleGripIcon);
    f.field("UI_controllerTouch1_Image", &T::UI_controllerTouch1_Image);
    f.field("UI_controllerTouch1_ArrowLeftRight", &T::UI_controllerTouch1_ArrowLeftRight);
    f.field("UI_controllerTouch1_ArrowUpDown", &T::UI_controllerTouch1_ArrowUpDown);
    f.field("UI_controllerTouch2_Image", &T::UI_controllerTouch2_Image);
    f.field("UI_controllerTouch2_ArrowLeftRight", &T::UI_controllerTouch2_ArrowLeftRight);
    f.field("UI_controllerAccelerometer1_Image", &T::UI_controllerAccelerometer1_Image);
    f.field("UI_controllerAccelerometer1_HandleGripIcon", &T::UI_controllerAccelerometer1_HandleGripIcon);
    f.field("UI_controllerAccelerometer1_ArrowUp", &T::UI_controllerAccelerometer1_ArrowUp);
    f.field("UI_controllerAccelerometer1_ArrowDown", &T::UI_controllerAccelerometer1_ArrowDown);
    f.field("UI_controllerAccelerometer2_ArrowUp", &T::UI_controllerAccelerometer2_ArrowUp);
    f.field("UI_controllerAccelerometer2_ArrowDown", &T::UI_controllerAccelerometer2_ArrowDown);
    // Each sensitivity has three entries: the row that is shown or hidden, the bar and its label.
    f.field("UI_buttonHandleSensitivityRoot", &T::UI_buttonHandleSensitivityRoot);
    f.field("UI_buttonHandleSensitivity", &T::UI_buttonHandleSensitivity);
    f.field("UI_buttonHandleSensitivityLabel", &T::UI_buttonHandleSensitivityLabel);
    f.field("UI_buttonAcceleratorSensitivityRoot", &T::UI_buttonAcceleratorSensitivityRoot);
    f.field("UI_buttonAcceleratorSensitivity", &T::UI_buttonAcceleratorSensitivity);
    f.field("UI_buttonAcceleratorSensitivityLabel", &T::UI_buttonAcceleratorSensitivityLabel);
    f.field("UI_touchHandleSensitivityRoot", &T::UI_touchHandleSensitivityRoot);
    f.field("UI_touchHandleSensitivity", &T::UI_touchHandleSensitivity);
    f.field("UI_touchHandleSensitivityLabel", &T::UI_touchHandleSensitivityLabel);
    f.field("UI_touchAcceleratorSensitivityRoot", &T::UI_touchAcceleratorSensitivityRoot);
    f.field("UI_touchAcceleratorSensitivity", &T::UI_touchAcceleratorSensitivity);
    f.field("UI_touchAcceleratorSensitivityLabel", &T::UI_touchAcceleratorSensitivityLabel);
    f.field("UI_accelerometerSensitivityRoot", &T::UI_accelerometerSensitivityRoot);
    f.field("UI_accelerometerSensitivity", &T::UI_accelerometerSensitivity);
    f.field("UI_accelerometerSensitivityLabel", &T::UI_accelerometerSensitivityLabel);
    f.field("UI_controllerReverseRoot", &T::UI_controllerReverseRoot);
    f.field("UI_BGM", &T::UI_BGM).field("UI_effect", &T::UI_effect);
    f.field("UI_baseLanguage", &T::UI_baseLanguage).field("UI_flag", &T::UI_flag).field("UI_credits", &T::UI_credits);
    // Handlers listed by name take no arguments. UI_OnLanguageButtonClick needs the button, so it
    // is reached from code or through UI_OnLanguageClick.
    f.method("UI_OnDisplayClick", &T::UI_OnDisplayClick).method("UI_OnControllerClick", &T::UI_OnControllerClick);
    f.method("UI_OnAudioClick", &T::UI_OnAudioClick).method("UI_OnUserClick", &T::UI_OnUserClick);
    f.method("UI_OnCreditsClick", &T::UI_OnCreditsClick);
    f.method("UI_OnControllerTypeClick", &T::UI_OnControllerTypeClick);
    f.method("UI_OnControllerReverseClick", &T::UI_OnControllerReverseClick);
    f.method("UI_OnButtonHandleSensitivityValueChange", &T::UI_OnButtonHandleSensitivityValueChange);
    f.method("UI_OnButtonAcceleratorSensitivityValueChange", &T::UI_OnButtonAcceleratorSensitivityValueChange);
    f.method("UI_OnTouchHandleSensitivityValueChange", &T::UI_OnTouchHandleSensitivityValueChange);
    f.method("UI_OnTouchAcceleratorSensitivityValueChange", &T::UI_OnTouchAcceleratorSensitivityValueChange);
    f.method("UI_OnAccelerometerSensitivityValueChange", &T::UI_OnAccelerometerSensitivityValueChange);
    f.method("UI_OnBGMVolumeValueChange", &T::UI_OnBGMVolumeValueChange);
    f.method("UI_OnEffectVolumeValueChange", &T::UI_OnEffectVolumeValueChange);
    f.method("UI_OnLanguageClick", &T::UI_OnLanguageClick).method("UI_OnFlagClick", &T::UI_OnFlagClick);
    f.method("UI_OnHelpMailClick", &T::UI_OnHelpMailClick);
    f.method("UI_OnPrivacyPolicyClick", &T::UI_OnPrivacyPolicyClick);
    f.method("UI_OnPrivacyOptionsClick", &T::UI_OnPrivacyOptionsClick);
    f.method("UI_OnFacebookClick", &T::UI_OnFacebookClick);
  }

 private:
  // Needs both the bar and the label; otherwise the text is left as it is.
  void SensitivityLabel(engine::UIScrollBar* bar, engine::UILabel* label);
};
