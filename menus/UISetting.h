// The lobby's short settings popup on the canvas layer: three control
// schemes, three graphics levels and the music and effect volumes, each
// saved at once. Opening it arms the developer cheat panel when the scene
// has one.
#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

// The popup's references and colours are named in Declare under the same spelling as the members.
// The click handlers take no arguments, so each one stands for a fixed scheme or level, which
// travels on to the Choose and Show methods as a number.
class UISetting : public engine::Component {
 public:
  engine::Ref<engine::Button> btnInputButton, btnACceleration1, btnACceleration2, btnExit, btnLow, btnMedium,
      btnHight;
  // One marker per scheme on offer. After a choice exactly one is active; a stored touch scheme
  // has none of its own and leaves them as authored.
  engine::Ref<engine::GameObject> imgSelectedButtonCtr, imgSelectedAcceleration1, imgSelectedAcceleration2;
  engine::Ref<engine::Text> txtLow, txtMedium, txtHight, txtSliderMusic, txtSliderSfx;
  engine::Ref<engine::Slider> sliderMusic, sliderSfx;
  engine::Ref<engine::Sprite> sprClickButtonGraphics, sprNotClickButtonGraphics;
  // Both colours start white, so the chosen and the other level texts look alike until at least
  // one is set.
  engine::Color corlorClickButtonGraphics = engine::Color::white();
  engine::Color corlorNotClickButtonGraphics = engine::Color::white();

  // A volume's text: the value times 100, truncated.
  static int VolumePercent(float value) { return static_cast<int>(value * 100); }

  void OnClickButton();
  void OnClickAcceleration1();
  void OnClickAcceleration2();
  void OnClickExit();
  void OnClickLow();
  void OnClickMedium();
  void OnClickHight();
  // The text must be the truncated percentage: a slider at 0.555 gives 55.5 and shows 55, not 56.
  void OnSliderMusicChange();
  void OnSliderSfxChange();

  void OnEnable() override;
  void OnDisable() override;

  // The strings are separate from the members, so renaming a member, odd spelling included, does
  // not rename its entry here.
  template <class F>
  static void Declare(F& f) {
    using T = UISetting;
    f.field("btnInputButton", &T::btnInputButton).field("btnACceleration1", &T::btnACceleration1);
    f.field("btnACceleration2", &T::btnACceleration2).field("btnExit", &T::btnExit);
    f.field("btnLow", &T::btnLow).field("btnMedium", &T::btnMedium).field("btnHight", &T::btnHight);
    f.field("imgSelectedButtonCtr", &T::imgSelectedButtonCtr);
    f.field("imgSelectedAcceleration1", &T::imgSelectedAcceleration1);
    f.field("imgSelectedAcceleration2", &T::imgSelectedAcceleration2);
    f.field("txtLow", &T::txtLow).field("txtMedium", &T::txtMedium).field("txtHight", &T::txtHight);
    f.field("txtSliderMusic", &T::txtSliderMusic).field("txtSliderSfx", &T::txtSliderSfx);
    f.field("sliderMusic", &T::sliderMusic).field("sliderSfx", &T::sliderSfx);
    f.field("sprClickButtonGraphics", &T::sprClickButtonGraphics);
    f.field("sprNotClickButtonGraphics", &T::sprNotClickButtonGraphics);
    f.field("corlorClickButtonGraphics", &T::corlorClickButtonGraphics);
    f.field("corlorNotClickButtonGraphics", &T::corlorNotClickButtonGraphics);
    // Exit and the two slider handlers are registered by name; the six scheme and level handlers
    // are not.
    f.method("OnClickExit", &T::OnClickExit);
    f.method("OnSliderMusicChange", &T::OnSliderMusicChange).method("OnSliderSfxChange", &T::OnSliderSfxChange);
  }

 private:
  // The handler is a member pointer, so calling it needs a popup instance as well as the pair.
  struct Binding {
    engine::Button* button;
    void (UISetting::*method)();
  };
  template <class Fn>
  void EachBinding(Fn&& fn);
  // Scheme and level are plain ints here, so this header compiles without the GameSetting enums.
  void ChooseScheme(int controller);
  void ChooseGraphics(int graphics);
  void ShowScheme(int controller);
  void ShowGraphics(int graphics);

 public:
  // One volume for both settings views: the popup's store and the settings' own.
  static void StoreMusicVolume(float volume);
  // Static, so a volume can be stored with no popup in the scene.
  static void StoreEffectVolume(float volume);
};
